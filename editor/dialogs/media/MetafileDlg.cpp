/*
 * Runs the form in which a metafile is chosen, previewed, sized and laid out, for a new object or
 * an existing one. The form collects its answers in header_, which StoreHeader fills when OK is
 * clicked. picture_ points at what the preview shows: the form's own owned_ after LoadFile, or the
 * caller's picture after BeginEdit. updating_ is set while code writes the size edits, so that
 * their change handlers do not answer each other.
 */
#include "editor/dialogs/media/MetafileDlg.h"

#include <stdexcept>

#include "editor/objects/ObjectItem.h"
#include "editor/window/EditorMessageBox.h"
#include "editor/window/FileDialogs.h"
#include "platform/files/Streams.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/vcl/graphics/Metafile.h"

namespace vxedit {

namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 249;
// The top of WORD's range, the type StoreHeader casts the sizes to.
constexpr int kMostSize = 0xFFFF;

TAdvSpinEdit* PlaceSizeEdit(TComponent* owner, TWinControl* parent, int left, int top) {
  auto edit = PlaceControl<TAdvSpinEdit>(owner, parent, left, top, 56, 21);
  edit->SetMin(0);
  edit->SetMax(kMostSize);
  edit->SetValue(0);
  return edit;
}

std::u16string SizeText(int width, int height) {
  const std::string text = std::to_string(width) + "x" + std::to_string(height) + " pixels";
  // The text holds nothing but ASCII, so widening it char by char is correct.
  return std::u16string(text.begin(), text.end());
}

}  // namespace

TWMFFrm::TWMFFrm(TComponent* owner, const TTextArea& area)
    : TFormatDialogForm(owner, "Metafile Image Object Attributes", u"Thuộc tính đối tượng ảnh vector", kWidth,
                        kHeight) {
  BuildControls(area);
  ControlsBuilt();
  // The design gives the whole form's height, its frame included.
  SetHeight(kHeight);
}

TWMFFrm::~TWMFFrm() = default;

void TWMFFrm::BuildControls(const TTextArea& area) {
  pbPreview = PlaceControl<TPaintBox>(this, this, 10, 30, 165, 165);
  pbPreview->OnPaint = [this](TPersistent*) {
    // Without a picture the preview is given a size of 0 by 0.
    const int w = picture_ != nullptr ? picture_->Width() : 0;
    const int h = picture_ != nullptr ? picture_->Height() : 0;
    PaintObjectPreview(pbPreview, w, h, [this](HDC dc, const RECT& rect) {
      TCanvas canvas;
      canvas.SetHandle(dc);
      canvas.StretchDraw(rect, picture_);
      // The canvas only borrows the DC, which belongs to the preview, so it is detached before the
      // canvas is destroyed.
      canvas.SetHandle(0);
    });
  };
  lbSize = PlaceLabel(this, this, 10, 200, 165, u"");
  lbSize->SetAlignment(taCenter);
  const TObjectPages pages = PlaceObjectPages(this, this, {185, 28, 490, 212}, u"Hình", u"Bố trí");
  pcPages = pages.Control;
  TTabSheet* picturePage = pages.Own;
  TTabSheet* layoutPage = pages.Layout;
  const TFileRow file = PlaceFileRow(this, picturePage, 250, [this] { OpenClick(); });
  edFileName = file.Edit;
  // The name comes from LoadFile and is emptied by ClearPicture, so a name standing here means
  // that a file was loaded. OkClick relies on this.
  edFileName->SetReadOnly(true);
  cmdOpen = file.Open;
  PlaceLabel(this, picturePage, 8, 56, 120, u"Ghi chú:");
  edNote = PlaceControl<TEdit256>(this, picturePage, 8, 74, 200, 21);
  edNote->SetMaxLength(int(kObjectNameSize - 1));
  chLink = PlaceCheck(this, picturePage, 8, 106, 150, u"File nằm ngoài");

  layout = std::make_unique<TObjectLayoutPage>(this, layoutPage, area, MediaLayoutPlaces(u"Các lề:"));
  PlaceLabel(this, layoutPage, 8, 112, 80, u"Kích thước:");
  chKeepRatio = PlaceCheck(this, layoutPage, 140, 111, 100, u"Giữ tỉ lệ");
  PlaceLabel(this, layoutPage, 8, 133, 70, u"Chiều rộng:");
  edWidth = PlaceSizeEdit(this, layoutPage, 76, 130);
  PlaceLabel(this, layoutPage, 140, 133, 64, u"Chiều cao:");
  edHeight = PlaceSizeEdit(this, layoutPage, 204, 130);
  chKeepRatio->SetChecked(true);
  // The handlers are attached after PlaceSizeEdit has set the first values, so building the form
  // does not run them.
  edWidth->OnChange = [this](TPersistent*) { WidthChange(); };
  edHeight->OnChange = [this](TPersistent*) { HeightChange(); };

  cmdOK = PlaceButton(this, this, 330, 218, 76, u"OK");
  cmdOK->SetDefault(true);
  cmdOK->OnClick = [this](TPersistent*) { OkClick(); };
  cmdCancel = PlaceButton(this, this, 414, 218, 76, u"Thôi", mrCancel);
}

void TWMFFrm::SetAllowLink(bool allowLink) {
  chLink->SetVisible(allowLink);
  // With the link box hidden, the note widens from 200 to the width of the file name edit.
  if (!allowLink) edNote->SetWidth(edFileName->Width());
}

// The caller's picture is used by pointer and must outlive the form. Opening another file and
// changing the link are both closed off here.
void TWMFFrm::BeginEdit(TMetafile& picture, const TObjectInfo& header) {
  editing_ = true;
  header_ = header;
  picture_ = &picture;
  owned_.reset();
  cmdOpen->SetVisible(false);
  chLink->SetEnabled(false);
  edNote->SetText(header.GetName());
  chLink->SetChecked(header.Linked != 0);
  layout->Load(header);
  // The stored size need not have the picture's proportion. For a 200 by 200 picture stored as 300
  // by 100, unguarded handlers would turn the width of 300 into a height of 300, then the height
  // of 100 into a width of 100, and the stored width would be lost.
  updating_ = true;
  edWidth->SetValue(header.Width);
  edHeight->SetValue(header.Height);
  updating_ = false;
  lbSize->SetContent(SizeText(picture.Width(), picture.Height()));
  pbPreview->Invalidate();
}

bool TWMFFrm::LoadFile(const std::string& fileName) {
  // The file is read into a new metafile, so owned_ is replaced only once loading has worked.
  // After a failure ClearPicture drops the earlier picture and its name as well.
  auto loaded = std::make_unique<TMetafile>();
  try {
    loaded->LoadFromFile(fileName);
  } catch (const std::runtime_error&) {
    EditorMessageBox(Handle(), u"Cannot load the image!", EMB_ICON_ERROR, EMB_OK);
    ClearPicture();
    return false;
  }
  owned_ = std::move(loaded);
  picture_ = owned_.get();
  edFileName->SetText(fileName);
  ShowPicture();
  return true;
}

void TWMFFrm::ShowPicture() {
  lbSize->SetContent(SizeText(picture_->Width(), picture_->Height()));
  updating_ = true;
  edWidth->SetValue(picture_->Width());
  edHeight->SetValue(picture_->Height());
  updating_ = false;
  pbPreview->Invalidate();
}

void TWMFFrm::ClearPicture() {
  owned_.reset();
  picture_ = nullptr;
  lbSize->SetContent(u"");
  edFileName->SetText("");
  pbPreview->Invalidate();
}

void TWMFFrm::OpenClick() {
  std::string fileName = edFileName->Text();
  // The result can be ignored because LoadFile shows its own error.
  if (OpenMetafileDialog(Handle(), fileName)) LoadFile(fileName);
}

// For a 400 by 300 picture, typing a width of 200 calls this with along 400 and across 300, and
// the height becomes 200 * 300 / 400 = 150. The flag around SetValue stops the other edit's
// handler from scaling the typed value in return.
void TWMFFrm::KeepProportion(int typed, int along, int across, TAdvSpinEdit* other) {
  // A picture without extent in the typed direction has no proportion to keep.
  if (updating_ || !chKeepRatio->Checked() || picture_ == nullptr || along <= 0) return;
  updating_ = true;
  other->SetValue(ScaleNearest(typed, across, along));
  updating_ = false;
}

void TWMFFrm::WidthChange() {
  // Tested here as well as in KeepProportion, because the arguments already read the picture's
  // size.
  if (picture_ != nullptr)
    KeepProportion(int(edWidth->GetValue()), picture_->Width(), picture_->Height(), edHeight);
}

void TWMFFrm::HeightChange() {
  if (picture_ != nullptr)
    KeepProportion(int(edHeight->GetValue()), picture_->Height(), picture_->Width(), edWidth);
}

void TWMFFrm::StoreHeader() {
  header_.SetName(edNote->Text());
  header_.Linked = chLink->Checked() ? 1 : 0;
  header_.KindParam = 0;
  header_.Width = WORD(edWidth->GetValue());
  header_.Height = WORD(edHeight->GetValue());
  layout->Store(header_);
}

void TWMFFrm::OkClick() {
  // Stored first, because the check for text room reads Floating and Width from header_.
  StoreHeader();
  if (header_.Floating != 0 && !layout->ConfirmTextRoom(Handle(), header_.Width)) return;
  // Editing needs no file name: BeginEdit hides the open button and leaves that edit empty.
  if (editing_ || chLink->Checked() || !edFileName->Text().empty()) {
    SetModalResult(mrOk);
    return;
  }
  EditorMessageBox(Handle(), u"Please specify the picture filename!", EMB_ICON_ERROR, EMB_OK);
}

bool InsertMetafileDialog(std::string& fileName, TObjectInfo& header, bool allowLink, const TTextArea& area,
                          std::vector<BYTE>& content) {
  TWMFFrm form(nullptr, area);
  form.SetAllowLink(allowLink);
  if (!HeaderOnOk(form, header)) return false;
  fileName = form.edFileName->Text();
  // Emptied first, so a linked object or one without a picture returns no bytes even if the vector
  // held some.
  content.clear();
  if (form.Picture() != nullptr && header.Linked == 0) {
    TMemoryStream stream;
    form.Picture()->SaveToStream(stream);
    // Copied out because the stream's memory ends with this block.
    content.assign(stream.Memory(), stream.Memory() + stream.Size());
  }
  return true;
}

bool EditMetafileDialog(TMetafile& picture, TObjectInfo& header, bool allowLink, const TTextArea& area) {
  TWMFFrm form(nullptr, area);
  form.SetAllowLink(allowLink);
  form.BeginEdit(picture, header);
  return HeaderOnOk(form, header);
}

}  // namespace vxedit
