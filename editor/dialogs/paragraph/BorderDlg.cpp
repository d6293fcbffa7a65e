/*
 * Lets the user edit the four border lines of a paragraph, held in borders_, which the click
 * handlers change and the preview is painted from. The low four bits of a line's style byte give
 * its kind, two higher bits mark a box or shadow preset, and zero means no line. The style list,
 * distance edit and colour table have two roles: they edit the side selected in the preview, and
 * they hold the line that the next side or preset button applies. FormatBorderDialog loads the
 * caller's borders, runs the form and hands the result back.
 */
#include "editor/dialogs/paragraph/BorderDlg.h"

#include <algorithm>
#include <cstdlib>

#include "controls/scheme/ColorScheme.h"
#include "controls/style/StylePainter.h"
#include "editor/dialogs/paragraph/PreviewLines.h"
#include "editor/layout/LineDrawing.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/ScopedPen.h"
#include "foundation/drawing/Selection.h"
#include "platform/gdi/Gdi.h"

namespace vxedit {

namespace {

constexpr int kWidth = 442;
constexpr int kHeight = 304;
constexpr int kStyleCount = 10;
constexpr int kStyleItemHeight = 26;
constexpr int kSampleInset = 6;
// The kind is the list index plus one, so 1 to 10 fit into these four bits and 0 is left for no
// kind. A shadow line of kind 3 is 0x23.
constexpr BYTE kKindBits = 0x0F;
constexpr BYTE kBoxBits = 0x10;
constexpr BYTE kShadowBits = 0x20;
constexpr int kPresetGroup = 1;
// Must equal the inset of the dotted rectangle in PaintPreview, 4 for the page plus 12 inside it;
// otherwise clicks would be tested against another rectangle than the one the borders are drawn
// on.
constexpr int kSideMargin = 16;
constexpr int kNearEdge = 4;
constexpr int kMarkSize = 7;
constexpr TBorderSide kSides[] = {sdLeft, sdTop, sdRight, sdBottom};

bool Within(int value, int low, int high) { return value >= low && value <= high; }

// A small black triangle pointing towards `towards` (0 down, 1 up, 2 right, 3 left).
void PaintMark(TPaintBox* box, int towards) {
  const HDC dc = box->Canvas()->Handle();
  // The last pixel of the mark, so that the corners stay inside its box: with a size of 7 the
  // triangle pointing down has the corners (0, 0), (6, 0) and (3, 6).
  const int s = kMarkSize - 1;
  POINT p[3];
  switch (towards) {
    case 0:
      p[0] = {0, 0}, p[1] = {s, 0}, p[2] = {s / 2, s};
      break;
    case 1:
      p[0] = {0, s}, p[1] = {s, s}, p[2] = {s / 2, 0};
      break;
    case 2:
      p[0] = {0, 0}, p[1] = {0, s}, p[2] = {s, s / 2};
      break;
    default:
      p[0] = {s, 0}, p[1] = {s, s}, p[2] = {0, s / 2};
      break;
  }
  // Declared before the selection and so destroyed after it; GDI must not be asked to delete a
  // brush that is still selected into a device context.
  const TOwnedBrush brush(CreateSolidBrush(0));
  const TSelection selected(dc, brush.get());
  Polygon(dc, p, 3);
}

}  // namespace

// The controls have to exist before LoadBorders sets their state. The zeroed borders_ puts None
// down and selects the first line kind, while distance and colour stay as BuildControls set them.
TBorderDlg::TBorderDlg(TComponent* owner)
    : TFormatDialogForm(owner, "Borders", u"Định dạng khung", kWidth, kHeight) {
  BuildControls();
  ControlsBuilt();
  LoadBorders(borders_);
}

// The group decides what excludes what: the three presets share group 1, while the sides get 2 to
// 5 and so toggle independently. With all up allowed a second click can release a button, so the
// click handlers ask Down() first.
TDexToolBox* TBorderDlg::PlaceToggle(int left, int top, const std::u16string& caption, int group) {
  auto button = PlaceControl<TDexToolBox>(this, this, left, top, 66, 22);
  button->SetCaptionW(caption);
  button->SetGroupIndex(group);
  button->SetAllowAllUp(true);
  return button;
}

void TBorderDlg::BuildControls() {
  PlaceLabel(this, this, 10, 28, 120, u"Kiểu đường");
  lstStyle = PlaceControl<TListBox>(this, this, 10, 46, 120, 200);
  lstStyle->SetStyle(lbOwnerDrawFixed);
  lstStyle->SetItemHeight(kStyleItemHeight);
  for (int i = 0; i < kStyleCount; ++i) lstStyle->Items()->Add("");
  lstStyle->OnDrawItem = [this](TPersistent*, int index, const RECT& rect, TOwnerDrawState state) {
    DrawLineKindItem(lstStyle->Canvas()->Handle(), index, rect, state.Contains(odSelected));
  };
  lstStyle->OnClick = [this](TPersistent*) { StyleClick(); };
  PlaceLabel(this, this, 140, 28, 110, u"Màu");
  pbColor = PlaceControl<TPaintBox>(this, this, 140, 46, 139, 12);
  // Looks up ctColor only when painting, so the handler can be set before ctColor is created.
  pbColor->OnPaint = [this](TPersistent*) {
    FillRectColor(pbColor->Canvas()->Handle(), {0, 0, pbColor->Width(), pbColor->Height()},
                  TColor(ctColor->SelColor()));
  };
  ctColor = PlaceControl<TColorTable>(this, this, 140, 62, 139, 160);
  ctColor->SetCellSize(8);
  ctColor->SetMoresVisible(true);
  // The table's own white would draw lines no one sees on the white page.
  ctColor->SetSelColor(ColorToRGB(clWindowText));
  ctColor->OnClick = [this](TPersistent*) { ColorClick(); };
  PlaceLabel(this, this, 140, 230, 110, u"Khoảng cách");
  edDistance = PlaceControl<TAdvSpinEdit>(this, this, 140, 248, 100, 21);
  edDistance->SetNumberStyle(esReal);
  edDistance->SetDecimalDigits(1);
  edDistance->SetUnitText("points");
  edDistance->SetMin(0);
  edDistance->SetMax(32);
  edDistance->SetIncreasement(0.5f);
  edDistance->SetValue(5);
  // A typed distance is stored when the edit loses the focus, a spun one at once.
  edDistance->OnExit = [this](TPersistent*) { DistanceChange(); };
  edDistance->OnSpin = [this](TPersistent*) { DistanceChange(); };
  cmdNone = PlaceToggle(292, 28, u"Không", kPresetGroup);
  cmdNone->SetWidth(44);
  cmdNone->OnClick = [this](TPersistent*) { NoneClick(); };
  cmdBox = PlaceToggle(340, 28, u"Hộp", kPresetGroup);
  cmdBox->SetWidth(44);
  cmdBox->OnClick = [this](TPersistent*) { PresetClick(cmdBox); };
  cmdShadow = PlaceToggle(388, 28, u"Bóng", kPresetGroup);
  cmdShadow->SetWidth(44);
  cmdShadow->OnClick = [this](TPersistent*) { PresetClick(cmdShadow); };
  pbPreview = PlaceControl<TPaintBox>(this, this, 292, 62, 140, 136);
  pbPreview->OnPaint = [this](TPersistent*) { PaintPreview(); };
  pbPreview->OnMouseDown = [this](TPersistent*, TMouseButton button, TShiftState, int x, int y) {
    if (button == mbLeft) PreviewMouseDown(x, y);
  };
  // The index of a mark is also the direction PaintMark takes, and is captured by value because
  // the loop variable is gone when the mark paints. The marks are children of the form, not of the
  // preview.
  for (int i = 0; i < 4; ++i) {
    imgMarks[std::size_t(i)] = PlaceControl<TPaintBox>(this, this, 0, 0, kMarkSize, kMarkSize);
    imgMarks[std::size_t(i)]->SetVisible(false);
    imgMarks[std::size_t(i)]->OnPaint = [this, i](TPersistent*) { PaintMark(imgMarks[std::size_t(i)], i); };
  }
  const std::u16string sideCaptions[] = {u"Trái", u"Trên", u"Phải", u"Dưới"};
  // In the order of kSides: side - 1 indexes the places, the captions, the buttons and borders_
  // alike.
  const POINT sidePlaces[] = {{292, 232}, {292, 206}, {366, 232}, {366, 206}};
  for (TBorderSide side : kSides) {
    const std::size_t i = std::size_t(side - 1);
    sideButtons_[i] = PlaceToggle(sidePlaces[i].x, sidePlaces[i].y, sideCaptions[i], kPresetGroup + side);
    sideButtons_[i]->OnClick = [this, side](TPersistent*) { SideClick(side); };
  }
  cmdOK = PlaceButton(this, this, 272, 270, 76, u"OK", mrOk);
  cmdCancel = PlaceButton(this, this, 356, 270, 76, u"Thôi", mrCancel);
}

void TBorderDlg::LoadBorders(const TParaBorders& borders) {
  borders_ = borders;
  const auto any = [&](auto test) { return std::any_of(borders_.begin(), borders_.end(), test); };
  cmdNone->SetDown(false);
  cmdBox->SetDown(false);
  cmdShadow->SetDown(false);
  // Shadow is tested first, so borders that mix both preset bits show as a shadow.
  if (any([](const TBorderLine& b) { return (b.Style & kShadowBits) != 0; }))
    cmdShadow->SetDown(true);
  else if (any([](const TBorderLine& b) { return (b.Style & kBoxBits) != 0; }))
    cmdBox->SetDown(true);
  for (TBorderSide side : kSides) SideButton(side)->SetDown(Side(side).Style != 0);
  if (!any([](const TBorderLine& b) { return b.Style != 0; })) cmdNone->SetDown(true);
  // The colour comes from the first side with a nonzero style, even one with preset bits alone.
  // Kind and distance need a side with a real kind, since kind 0 would give the list index -1.
  const auto styled =
      std::find_if(borders_.begin(), borders_.end(), [](const TBorderLine& b) { return b.Style != 0; });
  if (styled != borders_.end()) ctColor->SetSelColor(styled->Color);
  const auto drawn = std::find_if(borders_.begin(), borders_.end(),
                                  [](const TBorderLine& b) { return (b.Style & kKindBits) != 0; });
  lstStyle->SetItemIndex(drawn != borders_.end() ? (drawn->Style & kKindBits) - 1 : 0);
  if (drawn != borders_.end()) edDistance->SetValue(drawn->Distance);
  pbPreview->Invalidate();
}

// An index of -1, nothing selected, counts as the first kind. The result carries no preset bits;
// PresetClick adds them.
TBorderLine TBorderDlg::ChosenLine() const {
  return {BYTE(std::max(lstStyle->ItemIndex(), 0) + 1), double(edDistance->GetValue()), ctColor->SelColor()};
}

// The reverse of ChosenLine: style 0x23 selects item 2. The swatch takes its colour from ctColor,
// so both are repainted.
void TBorderDlg::ShowLine(const TBorderLine& line) {
  lstStyle->SetItemIndex((line.Style & kKindBits) - 1);
  edDistance->SetValue(line.Distance);
  ctColor->SetSelColor(line.Color);
  ctColor->Invalidate();
  pbColor->Invalidate();
}

void TBorderDlg::UpdateNone() {
  cmdNone->SetDown(
      std::none_of(sideButtons_.begin(), sideButtons_.end(), [](TDexToolBox* b) { return b->Down(); }));
}

// Pressing the button replaces the side's whole line with the chosen one; releasing it clears only
// the style, so distance and colour stay in borders_.
void TBorderDlg::SideClick(TBorderSide side) {
  if (SideButton(side)->Down())
    Side(side) = ChosenLine();
  else
    Side(side).Style = 0;
  UpdateNone();
  pbPreview->Invalidate();
}

void TBorderDlg::NoneClick() {
  // A click that releases None has nothing to clear, so the borders stay as they are.
  if (!cmdNone->Down()) return;
  for (TBorderSide side : kSides) {
    SideButton(side)->SetDown(false);
    Side(side).Style = 0;
  }
  cmdBox->SetDown(false);
  cmdShadow->SetDown(false);
  pbPreview->Invalidate();
}

void TBorderDlg::PresetClick(TDexToolBox* preset) {
  if (preset->Down()) {
    const BYTE bits = preset == cmdBox ? kBoxBits : kShadowBits;
    const int item = std::max(lstStyle->ItemIndex(), 0);
    // The first eight kinds look the same on all four sides: item 2 as a shadow stores 0x20 + 3 =
    // 0x23 in each line.
    if (item < 8) {
      const TBorderLine line = ChosenLine();
      for (TBorderLine& b : borders_) b = {BYTE(bits + item + 1), line.Distance, line.Color};
    } else {
      // Kinds 9 and 10 work as a pair: left and top get the chosen one, right and bottom the
      // other. As a box, item 8 gives 0x19 near and 0x1A far, item 9 the reverse.
      const BYTE near = BYTE(bits + (item == 8 ? 9 : 10)), far = BYTE(bits + (item == 8 ? 10 : 9));
      Side(sdLeft).Style = Side(sdTop).Style = near;
      Side(sdRight).Style = Side(sdBottom).Style = far;
    }
  } else {
    // Releasing a preset drops only its bits; the line kinds remain.
    for (TBorderLine& b : borders_) b.Style &= kKindBits;
  }
  for (TDexToolBox* button : sideButtons_) button->SetDown(true);
  pbPreview->Invalidate();
}

RECT TBorderDlg::SideBox() const {
  return {kSideMargin, kSideMargin, pbPreview->Width() - kSideMargin, pbPreview->Height() - kSideMargin};
}

void TBorderDlg::PreviewMouseDown(int x, int y) {
  // A click on a paint box does not take the focus from the edit, so OnExit has not run yet; the
  // typed distance must reach the old side before side_ changes.
  if (edDistance->Focused()) DistanceChange();
  const RECT box = SideBox();
  side_ = sdNone;
  // The bands reach 4 pixels past the corners. In the 140 by 136 preview the box is {16, 16, 124,
  // 120}, so the left side is tested for x from 12 to 20 and y from 12 to 124.
  const bool across = Within(y, box.top - kNearEdge, box.bottom + kNearEdge);
  const bool along = Within(x, box.left - kNearEdge, box.right + kNearEdge);
  // The tests do not exclude each other and the last match wins: (18, 17) lies near the left and
  // the top side and selects the top.
  if (across && std::abs(x - box.left) <= kNearEdge) side_ = sdLeft;
  if (along && std::abs(y - box.top) <= kNearEdge) side_ = sdTop;
  if (across && std::abs(x - box.right) <= kNearEdge) side_ = sdRight;
  if (along && std::abs(y - box.bottom) <= kNearEdge) side_ = sdBottom;
  ShowMarks();
  // A side without a line leaves the controls alone, so the line chosen before can still be
  // applied to it.
  if (side_ != sdNone && Side(side_).Style != 0) ShowLine(Side(side_));
}

void TBorderDlg::ShowMarks() {
  for (TPaintBox* mark : imgMarks) mark->SetVisible(false);
  if (side_ == sdNone) return;
  const RECT box = SideBox();
  const int ox = pbPreview->Left(), oy = pbPreview->Top(), half = kMarkSize / 2;
  // Takes the centre of a mark in preview coordinates and places it on the form. For the left side
  // mark 0 is centred at (16, 9), which gives the position 292 + 16 - 3 = 305 and 62 + 9 - 3 = 68.
  const auto show = [&](int mark, int x, int y) {
    imgMarks[std::size_t(mark)]->SetBounds(ox + x - half, oy + y - half, kMarkSize, kMarkSize);
    imgMarks[std::size_t(mark)]->SetVisible(true);
  };
  if (side_ == sdLeft || side_ == sdRight) {
    const int x = side_ == sdLeft ? box.left : box.right;
    show(0, x, box.top - kMarkSize);
    show(1, x, box.bottom + kMarkSize);
  } else {
    const int y = side_ == sdTop ? box.top : box.bottom;
    show(2, box.left - kMarkSize, y);
    show(3, box.right + kMarkSize, y);
  }
}

void TBorderDlg::StyleClick() {
  if (side_ == sdNone) return;
  // Writes the whole style byte, so this side loses a preset bit while the other sides keep
  // theirs.
  Side(side_).Style = BYTE(std::max(lstStyle->ItemIndex(), 0) + 1);
  SideButton(side_)->SetDown(true);
  UpdateNone();
  pbPreview->Invalidate();
}

void TBorderDlg::DistanceChange() {
  if (side_ != sdNone) Side(side_).Distance = double(edDistance->GetValue());
}

void TBorderDlg::ColorClick() {
  // The swatch follows the table even when no side is selected, so it is repainted before the
  // test.
  pbColor->Invalidate();
  if (side_ == sdNone) return;
  Side(side_).Color = ctColor->SelColor();
  pbPreview->Invalidate();
}

void DrawLineKindItem(HDC dc, int index, const RECT& rect, bool selected) {
  FillRectColor(dc, rect, clWindow);
  TParaBorders sample{};
  // Element 1 is the top border, which makes the sample a single horizontal line.
  sample[1] = {BYTE(index + 1), 0, 0};
  const int middle = (rect.top + rect.bottom) / 2;
  DrawParagraphBorders(dc, {rect.left + kSampleInset, middle - 2, rect.right - kSampleInset, rect.bottom},
                       sample, 1);
  if (!selected) return;
  // A COLORREF holds blue in its third byte, 0x00BBGGRR.
  const HBRUSH blue = CreateSolidBrush(0xFF0000);
  FrameRect(dc, &rect, blue);
  DeleteObject(blue);
}

void TBorderDlg::PaintPreview() {
  const HDC dc = pbPreview->Canvas()->Handle();
  const RECT page{4, 4, pbPreview->Width() - 4, pbPreview->Height() - 4};
  FillRectColor(dc, page, clWhite);
  // FrameRect draws one pixel thick, so two nested frames make a thicker outline.
  for (int i = 0; i < 2; ++i) {
    const RECT frame{page.left + i, page.top + i, page.right - i, page.bottom - i};
    const HBRUSH black = CreateSolidBrush(0);
    FrameRect(dc, &frame, black);
    DeleteObject(black);
  }
  const RECT dotted{page.left + 12, page.top + 12, page.right - 12, page.bottom - 12};
  {
    const TScopedPen pen(dc, ColorToRGB(clBtnFace), PS_DOT);
    // Rectangle fills its inside with the current brush; the null brush keeps the white page.
    const TSelection hollow(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, dotted.left, dotted.top, dotted.right, dotted.bottom);
  }
  {
    const TPreviewPen pen(dc);
    constexpr int kLines = 10;
    // The lines run from y 24 to 96 in steps of 8. The first is indented by 5 more pixels and the
    // last ends 10 earlier, like a paragraph of text.
    for (int i = 0; i < kLines; ++i)
      pen.Line(page.left + (i == 0 ? 25 : 20), page.top + 20 + 8 * i,
               page.right - (i == kLines - 1 ? 30 : 20));
  }
  // Drawn last so that the borders lie over the dotted guide.
  DrawParagraphBorders(dc, dotted, borders_, 1);
}

bool FormatBorderDialog(TParaBorders& borders, HPALETTE palette, BYTE colorStyle) {
  TBorderDlg form(nullptr);
  form.ctColor->SetPaletteStyle(palette, TColorStyle(colorStyle));
  form.LoadBorders(borders);
  if (form.ShowModal() != mrOk) return false;
  borders = form.Borders();
  return true;
}

}  // namespace vxedit
