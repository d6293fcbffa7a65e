/*
 * Builds and runs the form shared by the picture dialogs. A file name reaches LoadFile from the
 * open button, a double-clicked thumbnail or the typed text; the derived class reads the file, and
 * ShowPictureName then updates the name, size line and preview together. In the browser, a change
 * in the folder tree makes ListFolder refill files_ and the grid, whose cells share one index.
 * TryOk gathers the controls into Header and decides whether the dialog may close. Height changes
 * go through SetExpanded, which moves the size limits along with the form.
 */
#include "editor/dialogs/pictures/PictureForm.h"

#include <algorithm>

#include "controls/style/StylePainter.h"
#include "controls/wide/WideStringList.h"
#include "editor/dialogs/kit/DialogKit.h"
#include "editor/dialogs/objectlayout/PictureFitting.h"
#include "editor/dialogs/pictures/PictureBrowsing.h"
#include "editor/objects/ObjectItem.h"
#include "editor/window/EditorMessageBox.h"
#include "graphics/device/PackedDibDrawing.h"
#include "graphics/formats/PackedDib.h"
#include "platform/files/FileCalls.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/controls/lists/TreeNode.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/vcl/forms/Screen.h"

namespace vxedit {

namespace {

constexpr int kFormWidth = 440;
constexpr int kTreeWidth = 150;
constexpr int kScrollBarSize = 17;
// Height kept free below a thumbnail's frame. The caption fills the lower 18 pixels, which leaves
// a gap of 2.
constexpr int kCaptionStrip = 20;
constexpr int kLabelStrip = 18;
constexpr int kFileEditWidth = 200;
constexpr int kNoteWidth = 120;

// The owner frees the panel, as usual for VCL components; the parent only decides where it
// appears.
TPanel* PlainPanel(TComponent* owner, TWinControl* parent, TAlign align) {
  auto panel = new TPanel(owner);
  panel->SetParent(parent);
  panel->SetBevelOuter(bvNone);
  panel->SetAlign(align);
  return panel;
}

void DrawCaptionStrip(HDC dc, const RECT& strip, const std::string& text, TColor fill, TColor ink) {
  FillRectColor(dc, strip, fill);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(ink));
  // DrawTextA takes a non-const rectangle, so it gets a copy.
  RECT r = strip;
  DrawTextA(dc, text.c_str(), int(text.size()), &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

constexpr int kGlyph = 12;

// The expand button's picture: two chevrons pointing down ("more") or up
// ("less").
std::unique_ptr<TBitmap> ExpandGlyph(bool more, TColor back) {
  auto glyph = std::make_unique<TBitmap>();
  glyph->SetSize(kGlyph, kGlyph);
  TCanvas* canvas = glyph->Canvas();
  canvas->Brush()->SetColor(back);
  canvas->FillRect({0, 0, kGlyph, kGlyph});
  canvas->Pen()->SetColor(clBlack);
  for (const int top : {2, 6}) {
    // For "more" with top 2 the wings lie at y 2 and the tip at y 5, pointing down; for "less" the
    // two are swapped. The second chevron repeats this 4 pixels lower.
    const int tip = more ? top + 3 : top;
    const int wings = more ? top : top + 3;
    const POINT chevron[] = {{2, wings}, {5, tip}, {6, tip}, {9, wings}};
    canvas->Polyline(chevron, 4);
  }
  return glyph;
}

const TLayoutPagePlaces kLayoutPlaces{
    .Floating = {8, 4},
    .FloatingWidth = 120,
    .SideLabel = {8, 24},
    .SideLabelWidth = 64,
    .LeftRadio = {76, 24},
    .RightRadio = {140, 24},
    .RadioWidth = 60,
    .Wrap = {8, 43},
    .MarginsLabel = {8, 63},
    .MarginsLabelWidth = 64,
    .MarginsCaption = u"Các lề:",
    .Edges = {POINT{16, 80}, POINT{130, 80}, POINT{16, 103}, POINT{130, 103}},
    .EdgeLabelWidth = 36,
    .EditOffset = 36,
    .EditWidth = 70};

}  // namespace

TPictureForm::TPictureForm(TComponent* owner, const char* caption, const std::u16string& title,
                           const TTextArea& area)
    : TFormatDialogForm(owner, caption, title, kFormWidth, kCollapsedHeight), Header(ZeroedObjectInfo()) {
  BuildPreview();
  pcPages = PlaceControl<TAdvPageControl>(this, this, 182, 26, 250, 158);
  TWideStringList captions;
  for (const char16_t* text : {u"Hình", u"Cách bố trí"}) captions.Add(text);
  TTabSheet* filePage = AddPage(this, pcPages);
  TTabSheet* layoutPage = AddPage(this, pcPages);
  pcPages->SetUCaptions(&captions);
  BuildFilePage(filePage);
  Layout = std::make_unique<TObjectLayoutPage>(this, layoutPage, area, kLayoutPlaces);
  cmdOK = PlaceButton(this, this, 182, 188, 76, u"OK");
  cmdOK->SetDefault(true);
  // The modal result is set only when TryOk agrees; otherwise the dialog stays open with the
  // entries as they are.
  cmdOK->OnClick = [this](TPersistent*) {
    if (TryOk()) SetModalResult(mrOk);
  };
  cmdCancel = PlaceButton(this, this, 264, 188, 76, u"Thôi", mrCancel);
  cmdExpand = PlaceButton(this, this, 346, 188, 86, u"");
  cmdExpand->SetLayout(blLeft);
  cmdExpand->OnClick = [this](TPersistent*) { SetExpanded(!expanded_); };
  BuildBrowser();
  ControlsBuilt();
  // Comes after BuildBrowser because it lays out the browser panel. Only the collapsed state may
  // be set here: expanding calls Memory(), which is still pure virtual while this constructor
  // runs.
  SetExpanded(false);
  // The button says "Expand" only once it has been used.
  cmdExpand->SetCaptionW(u"Mở rộng");
}

TPictureForm::~TPictureForm() = default;

void TPictureForm::BuildPreview() {
  pbPreview = PlaceControl<TPaintBox>(this, this, 8, 26, kPreviewSize, kPreviewSize);
  pbPreview->OnPaint = [this](TPersistent*) { PaintPreview(); };
  lbSize = PlaceLabel(this, this, 8, 194, kPreviewSize, u"");
  lbSize->SetAlignment(taCenter);
}

void TPictureForm::BuildFilePage(TTabSheet* page) {
  lbFile = PlaceLabel(this, page, 8, 8, 80, u"Tên file:");
  edFileName = PlaceFileNameEdit(this, page, 8, 26, kFileEditWidth);
  cmdOpen = PlaceButton(this, page, 212, 24, 26, u"...");
  cmdOpen->OnClick = [this](TPersistent*) { OpenClick(); };
  lbNote = PlaceLabel(this, page, 8, 56, 80, u"Ghi chú:");
  edNote = PlaceControl<TEdit256>(this, page, 8, 74, kNoteWidth, 21);
  edNote->SetMaxLength(kNoteLimit);
  chkLink = PlaceControl<TCheckboxW>(this, page, 134, 76, 110, 17);
  chkLink->SetCaptionW(u"File nằm ngoài");
}

void TPictureForm::BuildBrowser() {
  pnBrowser = PlaceControl<TAdvPanel>(this, this, 0, kCollapsedHeight, kFormWidth, 0);
  pnBrowser->SetBevelOuter(bvNone);
  pnLabels = PlainPanel(this, pnBrowser, alTop);
  pnLabels->SetHeight(kLabelStrip);
  lbDirs = PlaceLabel(this, pnLabels, 4, 2, 100, u"Các thư mục:");
  lbPics = PlaceLabel(this, pnLabels, kTreeWidth + 4, 2, 100, u"Các file ảnh:");
  pnDirs = PlainPanel(this, pnBrowser, alLeft);
  pnDirs->SetWidth(kTreeWidth);
  Dirs = new TShellTreeView(this);
  Dirs->SetParent(pnDirs);
  Dirs->SetAlign(alClient);
  sbDirsVert = PlaceControl<TAdvScrollbar>(this, pnDirs, 0, 0, kScrollBarSize, kScrollBarSize);
  sbDirsHorz = PlaceControl<TAdvScrollbar>(this, pnDirs, 0, 0, kScrollBarSize, kScrollBarSize);
  sbDirsHorz->SetStyle(ssHorizontal);
  for (TAdvScrollbar* bar : {sbDirsVert, sbDirsHorz}) bar->SetVisible(false);
  Dirs->SetVScroll(sbDirsVert);
  Dirs->SetHScroll(sbDirsHorz);
  // ListFolder uses Pics, which is created further down, so no folder may be selected before this
  // method has finished.
  Dirs->OnChange = [this](TPersistent*, TTreeNode*) { ListFolder(); };
  // Both this and pnDirs are aligned left; starting at the tree's width places the splitter to the
  // right of the tree panel.
  Splitter = PlaceControl<TAdvSplitter>(this, pnBrowser, kTreeWidth, 0, 4, 10);
  Splitter->SetAlign(alLeft);
  Splitter->OnCanResize = [](TPersistent*, int& width, bool& accept) { accept = TreeWidthAccepted(width); };
  Splitter->OnMoved = [this](TPersistent*) { AlignPicsLabel(); };
  Pics = new TDrawCell(this);
  Pics->SetParent(pnBrowser);
  Pics->SetAlign(alClient);
  Pics->SetCellWidth(kThumbnailCell);
  Pics->SetCellHeight(kThumbnailCell);
  Pics->OnDrawItem = [this](TPersistent*, int index, const RECT& rect, bool selected) {
    DrawThumbnail(index, rect, selected);
  };
  Pics->OnDblClick = [this](TPersistent*) { OpenSelectedThumbnail(); };
}

void TPictureForm::SetEditing(const TObjectInfo& info) {
  editing_ = true;
  // The whole header is taken over, so fields that have no control here keep the object's values
  // through the edit.
  Header = info;
  edNote->SetText(info.GetName());
  // TryOk reads Linked back from this box, so it must be set even though the user cannot change
  // it.
  chkLink->SetChecked(info.Linked != 0);
  chkLink->SetEnabled(false);
  Layout->Load(info);
  cmdOpen->SetVisible(false);
  // The caller's picture stays: no other file can be named.
  edFileName->SetReadOnly(true);
  cmdExpand->SetVisible(false);
  SetExpanded(false);
  ShowPictureName("");
}

void TPictureForm::SetAllowLink(bool allow) {
  chkLink->SetVisible(allow);
  // With the link box hidden its space is free, and the note grows to the width of the file name
  // box.
  edNote->SetWidth(allow ? kNoteWidth : edFileName->Width());
}

bool TPictureForm::LoadFile(const std::string& fileName) {
  const TPictureLoad load = ReadPicture(fileName);
  // A refused file has changed nothing, so the old name and picture remain valid together. After a
  // failure the old picture is gone, and the name is cleared with it.
  if (load == TPictureLoad::Refused) return false;
  ShowPictureName(load == TPictureLoad::Loaded ? fileName : "");
  return load == TPictureLoad::Loaded;
}

void TPictureForm::ShowPictureName(const std::string& fileName) {
  // The stored name and the edit text are set together; ReadTypedName compares them to tell
  // whether the user has typed something since.
  fileName_ = fileName;
  edFileName->SetText(fileName);
  const SIZE size = PictureSize();
  const std::string text = std::to_string(size.cx) + "x" + std::to_string(size.cy) + " pixels";
  // Widening char by char is enough because the text, such as "640x480 pixels", is plain ASCII.
  lbSize->SetContent(PreviewDib() != 0 ? std::u16string(text.begin(), text.end()) : u"");
  pbPreview->Invalidate();
}

void TPictureForm::OpenClick() {
  // The open dialog works on a copy, so cancelling it leaves fileName_ alone.
  std::string fileName = fileName_;
  if (ChooseFile(fileName)) LoadFile(fileName);
}

SIZE TPictureForm::PictureSize() const {
  TPackedDibLayout layout;
  // A block whose layout cannot be read counts as 0 x 0, just like no picture.
  if (PreviewDib() == 0 || !PackedDibLayout(PreviewDib(), layout)) return {0, 0};
  return {layout.Width, layout.Height};
}

RECT TPictureForm::PreviewRect() const {
  const SIZE size = PictureSize();
  return PreviewPlace(size.cx, size.cy, kPreviewSize, kPreviewSize);
}

void TPictureForm::PaintPreview() {
  const HDC dc = pbPreview->Canvas()->Handle();
  const RECT all{0, 0, kPreviewSize, kPreviewSize};
  FillRectColor(dc, all, ShadColor());
  if (PreviewDib() != 0) {
    const RECT r = PreviewRect();
    PutDIBStr(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PreviewDib(), 0);
    FramePreview(dc, r);
  }
  // The frames come last so that they lie over the picture's edges. The inner one sits a pixel
  // further in with the two colours swapped.
  DrawFrame3D(dc, all, HighColor(), ShadColor());
  RECT inner = all;
  InflateRect(&inner, -1, -1);
  DrawFrame3D(dc, inner, ShadColor(), HighColor());
}

void TPictureForm::SetExpanded(bool expanded) {
  expanded_ = expanded;
  TSizeConstraints* limits = Constraints();
  if (expanded) {
    // A maximum of 0 means no limit. It is lifted before the minimum rises to 460, and when
    // collapsing the minimum drops to 220 before the maximum does, so the minimum does not exceed
    // the maximum in between.
    limits->SetMaxHeight(0);
    limits->SetMinHeight(kExpandedMinHeight);
    // A stored height of 0 (nothing remembered yet) or 220 (last closed while collapsed) opens at
    // 460; a stored 600 opens at 600.
    SetHeight(std::max(kExpandedMinHeight, Memory().Height));
    cmdExpand->SetCaptionW(u"Collapse");
    cmdExpand->SetGlyph(ExpandGlyph(false, BackColor()).get());
  } else {
    limits->SetMinHeight(kCollapsedHeight);
    limits->SetMaxHeight(kCollapsedHeight);
    SetHeight(kCollapsedHeight);
    cmdExpand->SetCaptionW(u"Expand");
    cmdExpand->SetGlyph(ExpandGlyph(true, BackColor()).get());
  }
  pnBrowser->SetVisible(expanded);
  LayOutBrowser();
  if (expanded && !Memory().Folder.empty())
    Dirs->SelectFolderByPath(NearestExistingFolder(Memory().Folder, dataFolder_));
  // Has to follow the height change, since the new top is worked out from the current height: 460
  // on a screen 768 high gives 154.
  CentreVertically();
}

void TPictureForm::CentreVertically() { SetTop((Screen->Height() - Height()) / 2); }

void TPictureForm::Resize() {
  TFormatDialogForm::Resize();
  LayOutBrowser();
}

void TPictureForm::LayOutBrowser() {
  // Without the tree the browser is not built yet and there is nothing to lay out.
  if (Dirs == nullptr) return;
  // kCollapsedHeight is an outer height, so the title bar and borders are taken off to get a
  // client position. With 30 pixels of them, top is 190: a collapsed form has a client height of
  // 190 and gives the panel no room, while one 460 high gives it 240.
  const int top = kCollapsedHeight - (Height() - ClientHeight());
  pnBrowser->SetBounds(0, top, ClientWidth(), std::max(ClientHeight() - top, 0));
  Dirs->PlaceScrollBars();
}

// Keeps the caption above the grid after the splitter has moved the grid's left edge.
void TPictureForm::AlignPicsLabel() { lbPics->SetLeft(Pics->Left()); }

void TPictureForm::Remember() {
  const std::string folder = Dirs->SelectedFolderPath();
  // With no folder selected, the one remembered earlier is kept.
  if (!folder.empty()) Memory().Folder = folder;
  Memory().Height = Height();
}

void TPictureForm::ListFolder() {
  const std::string folder = Dirs->SelectedFolderPath();
  Pics->BeginUpdate();
  Pics->ClearCells();
  files_.clear();
  // The cache is asked by cell index, and after relisting an index can stand for another file.
  thumbnails_.Clear();
  if (!folder.empty()) files_ = PictureFiles(folder, Extensions());
  // Cells are added in the order of files_, so a cell's index finds its real name there; the
  // title-case caption must not be used to open the file.
  for (const std::string& name : files_) Pics->AddCell(TitleCase(name));
  Pics->EndUpdate();
}

void TPictureForm::OpenSelectedThumbnail() {
  const int index = Pics->ItemIndex();
  // ItemIndex is checked because a double click can come without a selected file.
  if (index < 0 || index >= int(files_.size())) return;
  LoadFile(PathInFolder(Dirs->SelectedFolderPath(), files_[std::size_t(index)]));
}

void TPictureForm::DrawThumbnail(int index, const RECT& rect, bool selected) {
  const HDC dc = Pics->Canvas()->Handle();
  FillRectColor(dc, rect, Pics->BackColor());
  const std::string file =
      index < int(files_.size()) ? PathInFolder(Dirs->SelectedFolderPath(), files_[std::size_t(index)]) : "";
  RECT inset = rect;
  InflateRect(&inset, -2, -2);
  // An 80 x 80 cell has an inset of 76 x 76 and a picture box of 68 x 48. With the offset of 4
  // used below, that leaves a 4-pixel margin on each side of the box inside the 76 x 56 frame.
  const SIZE box{inset.right - inset.left - 8, inset.bottom - inset.top - 28};
  const HGLOBAL picture =
      thumbnails_.Get(std::size_t(index), file, box, [this](const std::string& name, SIZE size) {
        // A file that has vanished since the listing yields 0 and is not passed to LoadThumbnail.
        return vxfile::Access(name, vxfile::TAccess::Exists) == 0 ? LoadThumbnail(name, size) : HGLOBAL(0);
      });
  TPackedDibLayout layout;
  // A file without a usable picture gets a bare frame around the whole cell and no caption.
  if (picture == 0 || !PackedDibLayout(picture, layout)) {
    DrawFrame3D(dc, rect, Pics->HighColor(), Pics->ShadColor());
    return;
  }
  RECT frame{inset.left, inset.top, inset.right, inset.bottom - kCaptionStrip};
  DrawFrame3D(dc, frame, Pics->HighColor(), Pics->ShadColor());
  InflateRect(&frame, -1, -1);
  DrawFrame3D(dc, frame, Pics->ShadColor(), Pics->HighColor());
  RECT shown = ScaleIntoBox(layout.Width, layout.Height, box.cx, box.cy);
  OffsetRect(&shown, inset.left + 4, inset.top + 4);
  PutDIBStr(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, picture, 0);
  const RECT strip{inset.left + 2, inset.bottom - 18, inset.right - 2, inset.bottom};
  DrawCaptionStrip(dc, strip, LowerCase(files_[std::size_t(index)]),
                   selected ? Pics->ShadColor() : Pics->BackColor(), selected ? clWhite : clWindowText);
}

bool TPictureForm::ReadTypedName() {
  const std::string typed = edFileName->Text();
  // An unchanged name is not read again, and when editing the name box plays no part.
  if (editing_ || typed == fileName_) return true;
  // A name erased after loading names no file.
  if (typed.empty()) {
    ShowPictureName("");
    return true;
  }
  // A refused name stays in the box while fileName_ keeps the old one, so the next OK tries it
  // again.
  return LoadFile(typed);
}

bool TPictureForm::TryOk() {
  // Goes first so that the checks below see the typed file; if it fails, Header is still
  // untouched.
  if (!ReadTypedName()) return false;
  Header.SetName(edNote->Text());
  Header.Linked = chkLink->Checked() ? 1 : 0;
  // Must come before the text room check, which uses the width stored here. Header may thus be
  // changed even when this method returns false, so callers should take it only after OK.
  Layout->Store(Header);
  Header.KindParam = 0;
  if (!Layout->ConfirmTextRoom(Handle(), Header.Width)) return false;
  // An edited object keeps its picture and a linked one stores none, so neither goes through the
  // file checks below.
  if (editing_ || Header.Linked != 0) return true;
  if (fileName_.empty()) {
    EditorMessageBox(Handle(), u"Please specify the picture filename!", EMB_ICON_ERROR, EMB_OK);
    return false;
  }
  // The file is checked again at this point because it may have changed on disk since it was
  // loaded.
  return FileAcceptable(fileName_);
}

void TPictureForm::Dispatch(::TMessage& message) {
  TFormatDialogForm::Dispatch(message);
  if (message.Msg == CM_COLORCHANGED && edFileName != nullptr) edFileName->SetColor(BackColor());
}

}  // namespace vxedit
