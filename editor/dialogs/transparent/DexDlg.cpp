/*
 * Runs the modal dialog that inserts a transparent picture or edits the attributes of one already
 * in a document. The form owns a picture it loads from a file until TakePicture moves it out, and
 * merely borrows the one that SetEditing hands it; picture_ points at whichever is shown, for the
 * preview, the size label and the header. OK reads a typed name first, then fills the header from
 * the controls, then checks it. The functions at the end turn that result into an object or copy
 * the header back to one.
 */
#include "editor/dialogs/transparent/DexDlg.h"

#include "controls/scheme/ColorScheme.h"
#include "controls/style/StylePainter.h"
#include "editor/dialogs/objectlayout/DialogHeader.h"
#include "editor/dialogs/objectlayout/PictureFitting.h"
#include "editor/dialogs/transparent/TransparentPicture.h"
#include "editor/objects/EditorObjects.h"
#include "editor/objects/ImageObjects.h"
#include "editor/objects/ObjectDialogs.h"
#include "editor/window/EditorMessageBox.h"
#include "editor/window/FileDialogs.h"
#include "graphics/device/DibDeviceDrawing.h"
#include "graphics/device/PackedDibDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/regions/Region.h"

namespace vxedit {

namespace {

// The stretched alpha drawing takes 8-bit pictures with an alpha plane. Any
// other (a 24-bit DEX file, a picture without alpha) is shown as its object
// draws it: with its alpha at its own size, stretched without it otherwise.
void DrawPreviewPicture(HDC dc, const RECT& fit, TDibBaseObj& picture) {
  if (picture.BytesPerPixel == 1 && picture.AlphaDib != nullptr) {
    // The fit rectangle leaves out its right and bottom edges, while this call is given the last
    // column and row inside it: a fit from 10 to 110 passes 10 and 109.
    StretchAlphaDibOnDC(dc, fit.left, fit.top, fit.right - 1, fit.bottom - 1, &picture);
    return;
  }
  const LONG width = fit.right - fit.left;
  const LONG height = fit.bottom - fit.top;
  if (width == picture.Width && height == picture.Height)
    picture.Draw(dc, fit.left, fit.top);
  else
    PutDIBit(dc, fit.left, fit.top, width, height, picture.Handle);
}

constexpr int kWidth = 440, kHeight = 240;
constexpr int kPreviewSize = 165;
constexpr int kNoteLimit = 128;
// The note edit starts at 8 and the link box at 126, so 112 leaves a gap of 6 between them; 190 is
// the width once the box is hidden.
constexpr int kFileEditWidth = 190, kLinkedNoteWidth = 112;

const TLayoutPagePlaces kLayoutPlaces{.Floating = {8, 6},
                                      .FloatingWidth = 120,
                                      .SideLabel = {8, 28},
                                      .SideLabelWidth = 70,
                                      .LeftRadio = {80, 28},
                                      .RightRadio = {144, 28},
                                      .RadioWidth = 60,
                                      .Wrap = {8, 50},
                                      .MarginsLabel = {8, 72},
                                      .MarginsLabelWidth = 80,
                                      .MarginsCaption = u"Lề:",
                                      .Edges = {POINT{8, 90}, POINT{8, 116}, POINT{124, 90}, POINT{124, 116}},
                                      .EdgeLabelWidth = 40,
                                      .EditOffset = 40,
                                      .EditWidth = 70};

}  // namespace

// header_ starts zeroed, so on an insertion the fields that neither StoreHeader nor the layout
// page writes go out as zero.
TDexFrm::TDexFrm(TComponent* owner, const TTextArea& area)
    : TFormatDialogForm(owner, "Transparent Image Object Attributes", u"Thuộc tính đối tượng ảnh không nền",
                        kWidth, kHeight),
      header_(ZeroedObjectInfo()) {
  pbPreview = PlaceControl<TPaintBox>(this, this, 10, 30, kPreviewSize, kPreviewSize);
  pbPreview->OnPaint = [this](TPersistent*) { PaintPreview(); };
  lbSize = PlaceLabel(this, this, 10, 200, kPreviewSize, u"");
  lbSize->SetAlignment(taCenter);
  pcPages = PlaceControl<TAdvPageControl>(this, this, 185, 28, 245, 170);
  TWideStringList captions;
  for (const char16_t* caption : {u"Hình", u"Bố trí"}) captions.Add(caption);
  TTabSheet* picture = AddPage(this, pcPages);
  TTabSheet* layout = AddPage(this, pcPages);
  pcPages->SetUCaptions(&captions);
  BuildPicturePage(picture);
  Layout = std::make_unique<TObjectLayoutPage>(this, layout, area, kLayoutPlaces);
  cmdOK = PlaceButton(this, this, 270, 206, 76, u"OK");
  cmdOK->SetDefault(true);
  cmdOK->OnClick = [this](TPersistent*) { OkClick(); };
  // Cancel has no click handler: the modal result given here ends ShowModal, and the functions
  // below copy nothing out unless that result is mrOk.
  cmdCancel = PlaceButton(this, this, 354, 206, 76, u"Thôi", mrCancel);
  ControlsBuilt();
}

void TDexFrm::BuildPicturePage(TTabSheet* page) {
  PlaceLabel(this, page, 8, 8, 100, u"Tên file:");
  edFileName = PlaceFileNameEdit(this, page, 8, 26, kFileEditWidth);
  cmdOpen = PlaceButton(this, page, 202, 24, 28, u"...");
  cmdOpen->OnClick = [this](TPersistent*) { OpenClick(); };
  lbNote = PlaceLabel(this, page, 8, 56, 100, u"Ghi chú:");
  edNote = PlaceControl<TEdit256>(this, page, 8, 74, kLinkedNoteWidth, 21);
  edNote->SetMaxLength(kNoteLimit);
  chkLink = PlaceControl<TCheckboxW>(this, page, 126, 76, 106, 17);
  chkLink->SetCaptionW(u"File nằm ngoài");
  chkReduce = PlaceControl<TCheckboxW>(this, page, 8, 108, 200, 17);
  chkReduce->SetCaptionW(u"Chuyển thành 8 bit");
  // LoadFile reads this box at the moment it loads, so changing it later does not convert a
  // picture already shown.
  chkReduce->SetChecked(true);
}

// The hidden box keeps its check mark and StoreHeader still reads it, so a linked object edited
// without the box on view stays linked.
void TDexFrm::SetAllowLink(bool allow) {
  chkLink->SetVisible(allow);
  edNote->SetWidth(allow ? kLinkedNoteWidth : kFileEditWidth);
}

void TDexFrm::SetEditing(TDibBaseObj* picture, const TObjectInfo& header) {
  editing_ = true;
  // The whole header is kept, so the fields without a control return to the caller as they came.
  header_ = header;
  edNote->SetText(header.GetName());
  chkLink->SetChecked(header.Linked != 0);
  chkLink->SetEnabled(false);
  cmdOpen->SetVisible(false);
  // The caller's picture stays: no other file can be chosen.
  edFileName->SetReadOnly(true);
  Layout->Load(header);
  // A picture loaded earlier is freed here; picture_ may still point at it until ShowPicture
  // replaces it on the next line.
  owned_.reset();
  // With an empty name in both the edit and shownName_, ReadTypedName has nothing to read on OK.
  ShowPicture(picture, "");
}

// Changes what is shown, not who owns it. The edit and shownName_ are set together, because
// ReadTypedName takes a difference between them as typing by the user. A null picture leaves the
// size label empty.
void TDexFrm::ShowPicture(TDibBaseObj* picture, const std::string& fileName) {
  picture_ = picture;
  shownName_ = fileName;
  edFileName->SetText(fileName);
  std::u16string size;
  if (picture != nullptr) {
    const std::string text =
        std::to_string(picture->Width) + "x" + std::to_string(picture->Height) + " pixels";
    // The text is plain ASCII, such as "64x64 pixels", so copying it character by character gives
    // correct UTF-16.
    size.assign(text.begin(), text.end());
  }
  lbSize->SetContent(size);
  pbPreview->Invalidate();
}

void TDexFrm::SayCannotLoad() {
  EditorMessageBox(Handle(), u"Cannot load the image!", EMB_ICON_ERROR, EMB_OK);
}

bool TDexFrm::LoadFile(const std::string& fileName) {
  // Returns before anything is cleared, so a name with another extension leaves the shown picture
  // in place and raises no message here.
  if (TransparentSourceOf(fileName) == TTransparentSource::None) return false;
  // Drops the pointer before owned_ is replaced below, so picture_ never refers to a freed
  // picture, and a failed load leaves the dialog empty.
  ShowPicture(nullptr, "");
  owned_ = LoadTransparentPicture(fileName, chkReduce->Checked());
  if (owned_ == nullptr) {
    SayCannotLoad();
    return false;
  }
  ShowPicture(owned_.get(), fileName);
  return true;
}

// True means that OK may go on, not that a picture is loaded: an empty name passes and is left for
// OkClick to judge. A name equal to shownName_ is not read a second time. LoadFile is silent about
// other extensions, hence the message here.
bool TDexFrm::ReadTypedName() {
  const std::string typed = FileName();
  if (typed.empty() || typed == shownName_) return true;
  if (TransparentSourceOf(typed) != TTransparentSource::None) return LoadFile(typed);
  SayCannotLoad();
  return false;
}

void TDexFrm::OpenClick() {
  std::string fileName = FileName();
  // LoadFile tells the user about a failed read itself, so its result is not needed.
  if (OpenTransparentPictureDialog(Handle(), fileName)) LoadFile(fileName);
}

void TDexFrm::StoreHeader() {
  header_.SetName(edNote->Text());
  header_.Linked = chkLink->Checked() ? 1 : 0;
  Layout->Store(header_);
  header_.KindParam = 0;
  // The size is zero when no picture is held, as when OK is pressed with the link box checked and
  // no file named.
  header_.Width = picture_ != nullptr ? WORD(picture_->Width) : 0;
  header_.Height = picture_ != nullptr ? WORD(picture_->Height) : 0;
}

void TDexFrm::OkClick() {
  if (!ReadTypedName()) return;
  // Must come before the room check, which needs the picture's width from header_. When a check
  // refuses, the dialog stays open and the next OK fills the header again.
  StoreHeader();
  if (Layout->Floating() && !Layout->ConfirmTextRoom(Handle(), header_.Width)) return;
  // One of the three is enough. A checked link box therefore lets an empty name through, and
  // TakePicture then returns null.
  if (editing_ || chkLink->Checked() || !FileName().empty()) {
    SetModalResult(mrOk);
    return;
  }
  EditorMessageBox(Handle(), u"Please specify the picture filename!", EMB_ICON_ERROR, EMB_OK);
}

void TDexFrm::PaintPreview() {
  const HDC dc = pbPreview->Canvas()->Handle();
  const RECT panel{0, 0, pbPreview->Width(), pbPreview->Height()};
  FillRectColor(dc, panel, CurrentShadColor);
  if (picture_ != nullptr && picture_->HasImage()) {
    const RECT fit = PreviewPlace(picture_->Width, picture_->Height, panel.right, panel.bottom);
    FramePreview(dc, fit);
    DrawPreviewPicture(dc, fit, *picture_);
  }
  // The frame is drawn last so that neither the background nor the picture covers it.
  DrawDoubleFrame3D(dc, panel, CurrentShadColor, CurrentHighColor, clBlack);
}

std::unique_ptr<TDibBaseObj> TDexFrm::TakePicture() {
  // Cleared so that the form keeps no pointer to a picture it has given away. In editing owned_ is
  // empty, so the caller's picture is never returned as a new one.
  picture_ = nullptr;
  return std::move(owned_);
}

std::unique_ptr<TDibBaseObj> InsertTransPictureDialog(std::string& fileName, TObjectInfo& header,
                                                      bool allowLink, const TTextArea& area) {
  TDexFrm form(nullptr, area);
  form.SetAllowLink(allowLink);
  // Null can mean cancel or an OK without a picture; fileName and header are overwritten in the
  // second case alone.
  if (form.ShowModal() != mrOk) return nullptr;
  fileName = form.FileName();
  header = form.Header();
  return form.TakePicture();
}

bool EditTransPictureDialog(TDibBaseObj* picture, TObjectInfo& header, bool allowLink,
                            const TTextArea& area) {
  TDexFrm form(nullptr, area);
  form.SetAllowLink(allowLink);
  form.SetEditing(picture, header);
  if (form.ShowModal() != mrOk) return false;
  header = form.Header();
  return true;
}

namespace {

TObjectItem* InsertTransparentPicture(TObjectSettings& settings) {
  const HWND window = settings.Window;
  std::string fileName;
  TObjectInfo header;
  std::unique_ptr<TDibBaseObj> picture = InsertTransPictureDialog(
      fileName, header, LinkOffered(settings), EditorTextArea(window).value_or(TTextArea{}));
  // Covers OK with the link box checked and no file loaded too: without a picture no object is
  // made.
  if (picture == nullptr) return nullptr;
  auto object = std::make_unique<TDEXObject>(settings);
  // Goes before the renaming below, since the dialog's header carries the note as its name and
  // would overwrite the file name.
  TakeDialogHeader(*object, header);
  // A linked picture is named by its file, which the host gives its content.
  if (header.Linked != 0) object->Info.SetName(fileName);
  // The picture is handed over by release(); if SetDib refuses it, the new object is deleted on
  // return.
  if (!object->SetDib(picture.release())) return nullptr;
  return object.release();
}

bool EditTransparentPicture(TObjectItem& object) {
  auto* dex = dynamic_cast<TDEXObject*>(&object);
  if (dex == nullptr) return false;
  // The dialog works on a copy, so a cancel leaves the object's own header untouched.
  TObjectInfo header = dex->Info;
  const TObjectSettings& settings = dex->Settings();
  if (!EditTransPictureDialog(dex->Dib(), header, LinkOffered(settings),
                              EditorTextArea(settings.Window).value_or(TTextArea{})))
    return false;
  TakeDialogHeader(*dex, header);
  return true;
}

}  // namespace

void InstallTransparentPictureDialogs() {
  // The insertion hook comes first and the editing hook second; installing again just assigns the
  // same pair.
  ObjectDialog(OBJ_DEX) = {InsertTransparentPicture, EditTransparentPicture};
}

}  // namespace vxedit
