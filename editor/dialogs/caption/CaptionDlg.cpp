/*
 * Lets the user choose a drop cap's character, format, background and distances on a form that
 * works on its own copies of the two records. Changes to the character, format and background go
 * into the data record at once and repaint the preview, while the distances stay in their edits
 * until OK has checked the text room. The functions at the end run the form modally and copy the
 * records out only when it closes with OK.
 */
#include "editor/dialogs/caption/CaptionDlg.h"

#include "controls/style/StylePainter.h"
#include "controls/wide/WideStringList.h"
#include "editor/dialogs/fonts/FontDialogs.h"
#include "foundation/drawing/Selection.h"
#include "platform/base/TextEncodings.h"
#include "platform/gdi/Gdi.h"

namespace vxedit {

namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 362;
constexpr int kPreviewSize = 129;
// A negative height asks GDI for the character height without internal leading, not for the cell
// height.
constexpr int kMapFontHeight = -13;
constexpr int kCharFontHeight = -19;
constexpr SHORT kNewCaptionSize = 20;

}  // namespace

// A new drop cap floats at the left side, within the text flow.
TObjectInfo NewCaptionHeader() {
  TObjectInfo header;
  header.Kind = OBJ_CAPTION;
  header.Floating = 1;
  header.Side = 0;
  header.InFlow = 1;
  return header;
}

TCaptionData NewCaptionData() {
  TCaptionData data;
  data.Format.SetFace("Times New Roman");
  data.Format.Size = kNewCaptionSize;
  data.Format.ShadowColor = RGB(128, 128, 128);
  return data;
}

TCaptionFrm::TCaptionFrm(TComponent* owner, const TTextArea& area)
    : TFormatDialogForm(owner, "Caption Object Properties", u"Đặc tính chữ đầu đoạn", kWidth, kHeight),
      area_(area),
      header_(NewCaptionHeader()),
      data_(NewCaptionData()) {
  BuildControls();
  ControlsBuilt();
  // The records are loaded last because LoadRecords writes into controls that BuildControls must
  // have created.
  LoadRecords(header_, data_);
}

void TCaptionFrm::BuildControls() {
  PlaceLabel(this, this, 8, 26, 200, u"Chọn một ký tự:");
  Chars = PlaceControl<TCharMap>(this, this, 3, 44, 0, 0);
  Chars->Font()->SetName("Times New Roman");
  Chars->Font()->SetHeight(kMapFontHeight);
  Chars->OnChange = [this](TPersistent*) { MapChange(); };
  panPreview = PlaceControl<TPaintBox>(this, this, 8, 186, kPreviewSize, kPreviewSize);
  panPreview->OnPaint = [this](TPersistent*) { PaintPreview(); };
  pcPages = PlaceControl<TAdvPageControl>(this, this, 146, 184, 306, 131);
  TWideStringList captions;
  // The captions are matched to the pages by position, so they must stay in the order of the
  // AddPage calls below.
  for (const char16_t* caption : {u"Chữ", u"Cách bố trí"}) captions.Add(caption);
  TTabSheet* text = AddPage(this, pcPages);
  TTabSheet* layout = AddPage(this, pcPages);
  pcPages->SetUCaptions(&captions);
  BuildTextPage(text);
  BuildLayoutPage(layout);
  edChar = PlaceControl<TYEditW>(this, this, 8, 324, 90, 30);
  edChar->Font()->SetHeight(kCharFontHeight);
  edChar->SetEnableAccent(true);
  cmdSetChar = PlaceButton(this, this, 104, 327, 60, u"Chọn");
  cmdSetChar->OnClick = [this](TPersistent*) { SetCharClick(); };
  cmdOK = PlaceButton(this, this, 296, 327, 76, u"OK");
  cmdOK->SetDefault(true);
  cmdOK->OnClick = [this](TPersistent*) { OkClick(); };
  // This button has no click handler: its modal result alone closes the form, and the edited
  // copies are dropped with it.
  cmdCancel = PlaceButton(this, this, 376, 327, 76, u"Thôi", mrCancel);
}

void TCaptionFrm::BuildTextPage(TWinControl* page) {
  PlaceLabel(this, page, 8, 12, 50, u"Chữ ");
  cmdFormat = PlaceButton(this, page, 64, 8, 100, u"Định dạng");
  cmdFormat->OnClick = [this](TPersistent*) { FormatClick(); };
  PlaceLabel(this, page, 8, 46, 50, u"Nền");
  ckTransparent = PlaceControl<TCheckboxW>(this, page, 64, 46, 120, 16);
  ckTransparent->SetCaptionW(u"Trong suốt");
  ckTransparent->OnClick = [this](TPersistent*) { TransparentClick(); };
  PlaceLabel(this, page, 8, 76, 50, u"Màu:");
  bkColor = PlaceControl<TColorControl>(this, page, 64, 72, 60, 22);
  bkColor->SetStyle(ccsDropdown);
  bkColor->SetMoresVisible(true);
  bkColor->OnClick = [this](TPersistent*) { ColorChange(); };
}

void TCaptionFrm::BuildLayoutPage(TWinControl* page) {
  PlaceLabel(this, page, 8, 6, 100, u"Các lề:");
  // The edits work in points while the area is in pixels: 816 pixels at 96 dpi limit the left and
  // right distances to 612 points. The vertical ones are limited by the height.
  const double width = area_.WidthInPoints();
  const double height = area_.HeightInPoints();
  PlaceLabel(this, page, 8, 33, 40, u"Trái:");
  edLeft = PlaceDistanceEdit(this, page, 50, 30, width);
  PlaceLabel(this, page, 150, 33, 40, u"Trên:");
  edTop = PlaceDistanceEdit(this, page, 192, 30, height);
  PlaceLabel(this, page, 8, 63, 40, u"Phải:");
  edRight = PlaceDistanceEdit(this, page, 50, 60, width);
  PlaceLabel(this, page, 150, 63, 40, u"Dưới:");
  edBottom = PlaceDistanceEdit(this, page, 192, 60, height);
}

void TCaptionFrm::LoadRecords(const TObjectInfo& header, const TCaptionData& data) {
  header_ = header;
  data_ = data;
  edLeft->SetValue(header.LeftDistance);
  edTop->SetValue(header.TopDistance);
  edRight->SetValue(header.RightDistance);
  edBottom->SetValue(header.BottomDistance);
  ckTransparent->SetChecked(data.Transparent != 0);
  bkColor->SetSelColor(data.Background);
  ShowFace();
  unsigned char code = 0;
  // The map works with one-byte codes. A character without such a code, or below the map's first
  // one, is not selected there, but the preview still draws it from the record.
  if (WideCharToAnsi(data.Character, code) && code >= TCharMap::kFirstChar) Chars->SetSelChar(code);
  panPreview->Invalidate();
}

void TCaptionFrm::ShowFace() {
  Chars->Font()->SetName(data_.Format.FaceName);
  edChar->Font()->SetName(data_.Format.FaceName);
}

// The map's one-byte code is converted to a wide character here, the reverse of the lookup in
// LoadRecords.
void TCaptionFrm::MapChange() {
  data_.Character = AnsiCharToWide(Chars->SelChar());
  panPreview->Invalidate();
}

void TCaptionFrm::SetCharClick() {
  const WCHAR* typed = edChar->GetTextW();
  if (typed == nullptr || typed[0] == 0) return;
  // Only the first UTF-16 unit of the typed text is used; empty text was turned away above and
  // leaves the current character alone.
  data_.Character = typed[0];
  panPreview->Invalidate();
}

void TCaptionFrm::FormatClick() {
  // The dialog edits the format in place and gets the current character as a one-character sample
  // text. On OK the face may have changed, so the map and the edit must follow.
  if (!CharFormatDialog(data_.Format, std::u16string(1, data_.Character))) return;
  panPreview->Invalidate();
  ShowFace();
}

void TCaptionFrm::TransparentClick() {
  data_.Transparent = ckTransparent->Checked() ? 1 : 0;
  panPreview->Invalidate();
}

void TCaptionFrm::ColorChange() {
  data_.Background = bkColor->SelColor();
  // A transparent caption is previewed on white, so the new colour would not show. It is still
  // recorded and appears once the transparent box is cleared.
  if (data_.Transparent == 0) panPreview->Invalidate();
}

std::unique_ptr<TFontItem> TCaptionFrm::PreviewFont() const {
  return std::unique_ptr<TFontItem>(TFontItem::CreateFromFormat(screen_, data_.Format));
}

SIZE TCaptionFrm::CharacterExtent(HDC dc, const TFontItem& font) const {
  // The font must be selected into the context before measuring, otherwise the extent would be
  // that of whatever font was there.
  const TSelection selected(dc, font.Font);
  SIZE extent{};
  GetTextExtentPoint32W(dc, &data_.Character, 1, &extent);
  return extent;
}

int TCaptionFrm::ObjectWidth() const {
  const HDC dc = GetDC(0);
  const SIZE extent = CharacterExtent(dc, *PreviewFont());
  ReleaseDC(0, dc);
  // The shadow widens the object beyond its glyph: an extent of 30 with an offset of 3 counts as
  // 33 in the text room check.
  return extent.cx + data_.Format.ShadowOffset;
}

void TCaptionFrm::OkClick() {
  const double left = edLeft->GetValue();
  const double right = edRight->GetValue();
  // The header is written only after this check, so a refused OK leaves the record's distances as
  // they were.
  if (!ConfirmTextRoom(Handle(), area_, left, right, ObjectWidth())) return;
  header_.LeftDistance = left;
  header_.TopDistance = edTop->GetValue();
  header_.RightDistance = right;
  header_.BottomDistance = edBottom->GetValue();
  SetModalResult(mrOk);
}

void TCaptionFrm::PaintPreview() {
  const HDC dc = panPreview->Canvas()->Handle();
  const RECT box{0, 0, panPreview->Width(), panPreview->Height()};
  FillRectColor(dc, box, data_.Transparent ? clWhite : TColor(data_.Background));
  const auto font = PreviewFont();
  const SIZE extent = CharacterExtent(dc, *font);
  // Without the transparent mode GDI would fill the character's cell with the background colour,
  // over the fill made above.
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  // Centred by its extent: a character 29 wide in the 129-pixel box starts at 50. One larger than
  // the box gets a negative start and is cut off on both sides.
  font->DrawText(dc, (box.right - extent.cx) / 2, (box.bottom - extent.cy) / 2, &data_.Character, 1);
  SetBkMode(dc, oldMode);
  // The frame is drawn last so that a large character cannot cover it.
  DrawSunkenFrame(dc, box, BackColor(), HighColor(), ShadColor());
}

namespace {

bool RunCaptionForm(const TTextArea& area, TObjectInfo& header, TCaptionData& data) {
  TCaptionFrm form(nullptr, area);
  form.LoadRecords(header, data);
  if (form.ShowModal() != mrOk) return false;
  header = form.Header();
  data = form.Data();
  return true;
}

}  // namespace

bool InsertCaptionDialog(const TTextArea& area, TObjectInfo& header, TCaptionData& data) {
  // The defaults go into local records, so the caller's stay unchanged when the dialog is
  // cancelled.
  TObjectInfo newHeader = NewCaptionHeader();
  TCaptionData newData = NewCaptionData();
  if (!RunCaptionForm(area, newHeader, newData)) return false;
  header = newHeader;
  data = newData;
  return true;
}

bool EditCaptionDialog(const TTextArea& area, TObjectInfo& header, TCaptionData& data) {
  return RunCaptionForm(area, header, data);
}

}  // namespace vxedit
