/*
 * Edits one paragraph format, kept in format_ with its lengths in inches whatever unit the edits
 * show. LoadFormat fills the controls from that record, the change handlers write back to it, and
 * PaintPreview draws from it. While code fills controls, loading_ is raised so that the handlers
 * which test it do not take those values for the user's. The tabs, borders and bullets dialogs
 * work on members of the same record. Alignment is not part of it: FormatParagraphDialog carries
 * it in and out through cbAlign.
 */
#include "editor/dialogs/paragraph/ParaDlg.h"

#include <cmath>

#include "controls/colors/RecentColors.h"
#include "controls/scheme/ColorScheme.h"
#include "controls/style/StylePainter.h"
#include "editor/dialogs/paragraph/BorderDlg.h"
#include "editor/dialogs/paragraph/BulletGlyph.h"
#include "editor/dialogs/paragraph/PreviewLines.h"
#include "editor/dialogs/paragraph/TabDlg.h"
#include "editor/layout/LineDrawing.h"
#include "platform/gdi/Gdi.h"

namespace vxedit {

namespace {

constexpr int kWidth = 470;
constexpr int kHeight = 330;
constexpr double kNewIndent = 0.3;
constexpr int kPreviewScale = 24;  // pixels per inch
constexpr int kDarkBackground = 80;
constexpr int kBorderShift = 8;
constexpr WORD kAtLeast = 3, kMultiple = 5;

// At 24 pixels per inch, an indent of 0.3 inch becomes lround(7.2) = 7 pixels.
int Scaled(double inches) { return int(std::lround(inches * kPreviewScale)); }

// A length multiplied and divided by 2.54 may come back a last digit off; the tolerance hides
// that, while an edit of 0.001 still counts as a change.
bool SameLength(double a, double b) { return std::fabs(a - b) < 1e-9; }

TAdvSpinEdit* PlaceLengthEdit(TComponent* owner, TWinControl* parent, int left, int top) {
  auto edit = PlaceControl<TAdvSpinEdit>(owner, parent, left, top, 70, 21);
  edit->SetNumberStyle(esReal);
  edit->SetDecimalDigits(3);
  edit->SetIncreasement(0.1f);
  return edit;
}

TAdvSpinEdit* PlaceCountEdit(TComponent* owner, TWinControl* parent, int left, int top, float max,
                             float step) {
  auto edit = PlaceControl<TAdvSpinEdit>(owner, parent, left, top, 60, 21);
  edit->SetMin(0);
  edit->SetMax(max);
  edit->SetIncreasement(step);
  edit->SetValue(0);
  return edit;
}

TComboBoxW* PlaceBox(TComponent* owner, TWinControl* parent, int left, int top, int width,
                     std::initializer_list<const char16_t*> items) {
  auto box = PlaceControl<TComboBoxW>(owner, parent, left, top, width, 21);
  for (const char16_t* item : items) box->Items()->Add(item);
  box->SetItemIndex(0);
  return box;
}

}  // namespace

TParaDlg::TParaDlg(TComponent* owner)
    : TFormatDialogForm(owner, "Paragraph Format", u"Định dạng đoạn", kWidth, kHeight) {
  // The controls must exist before LoadFormat writes to them. Loading the record's own initial
  // values brings controls and record into step.
  BuildControls();
  ControlsBuilt();
  LoadFormat(format_);
}

void TParaDlg::BuildControls() {
  pbPreview = PlaceControl<TPaintBox>(this, this, 10, 30, 149, 201);
  pbPreview->OnPaint = [this](TPersistent*) { PaintPreview(); };
  pcPages = PlaceControl<TAdvPageControl>(this, this, 170, 28, 290, 200);
  TWideStringList captions;
  for (const char16_t* caption : {u"Thụt lề", u"Khoảng cách", u"Màu sắc"}) captions.Add(caption);
  TTabSheet* indents = AddPage(this, pcPages);
  TTabSheet* spacing = AddPage(this, pcPages);
  TTabSheet* colour = AddPage(this, pcPages);
  // Set once all three pages exist; the captions are listed in the order the pages were added.
  pcPages->SetUCaptions(&captions);
  BuildIndentPage(indents);
  BuildSpacingPage(spacing);
  ctBack = PlaceControl<TColorTable>(this, colour, 8, 4, 139, 160);
  ctBack->SetCellSize(8);
  ctBack->SetMoresVisible(true);
  ctBack->OnClick = [this](TPersistent*) {
    format_.Shading = ctBack->SelColor();
    pbPreview->Invalidate();
  };
  unitButtons = PlaceUnitButtons(this, 170, 236, [this](BYTE units) { UnitClick(units); });
  cmdTabs = PlaceButton(this, this, 10, 258, 96, u"Vị trí tab...");
  cmdTabs->OnClick = [this](TPersistent*) { TabsClick(); };
  cmdBorders = PlaceButton(this, this, 112, 258, 96, u"Khung...");
  cmdBorders->OnClick = [this](TPersistent*) { BordersClick(); };
  cmdBullet = PlaceButton(this, this, 214, 258, 96, u"Hoa thị...");
  cmdBullet->OnClick = [this](TPersistent*) { BulletClick(); };
  cmdOK = PlaceButton(this, this, 300, 294, 76, u"OK", mrOk);
  cmdCancel = PlaceButton(this, this, 384, 294, 76, u"Thôi", mrCancel);
}

void TParaDlg::BuildIndentPage(TTabSheet* page) {
  // One row of caption, length edit and unit label. The unit label is kept in lbUnits for
  // UnitClick to rename, and the caption label is handed out only where ShowBy must hide it.
  const auto lengthRow = [&](int top, const std::u16string& caption, std::size_t unit,
                             TLabelW** label = nullptr) {
    TLabelW* placed = PlaceLabel(this, page, 8, top + 3, 80, caption);
    if (label != nullptr) *label = placed;
    TAdvSpinEdit* edit = PlaceLengthEdit(this, page, 92, top);
    lbUnits[unit] = PlaceLabel(this, page, 166, top + 3, 40, u"inch");
    return edit;
  };
  edLeft = lengthRow(8, u"Trái:", 0);
  // Taken on leaving the edit or on spinning, not on each keystroke, so a half-typed number is not
  // corrected under the user's hands.
  edLeft->OnExit = edLeft->OnSpin = [this](TPersistent*) { LeftChange(); };
  edRight = lengthRow(36, u"Phải:", 1);
  edRight->OnExit = edRight->OnSpin = [this](TPersistent*) { RightChange(); };
  PlaceLabel(this, page, 8, 69, 80, u"Đặc biệt");
  cbSpecial = PlaceBox(this, page, 92, 66, 130, {u"(không)", u"Thụt đầu dòng", u"Ló đầu dòng"});
  cbSpecial->OnChange = [this](TPersistent*) { SpecialChange(); };
  edBy = lengthRow(94, u"Ở khoảng:", 2, &lbBy);
  edBy->OnExit = edBy->OnSpin = [this](TPersistent*) { ByChange(); };
  PlaceLabel(this, page, 8, 127, 80, u"Canh lề:");
  cbAlign = PlaceBox(this, page, 92, 124, 130, {u"Trái", u"Giữa", u"Phải", u"Đều hai bên"});
}

void TParaDlg::BuildSpacingPage(TTabSheet* page) {
  // "Trước:" and "Sau:", stored on every change.
  const auto spacingRow = [&](int top, const std::u16string& caption, WORD TParagraphFormat::*field) {
    PlaceLabel(this, page, 8, top + 3, 60, caption);
    TAdvSpinEdit* edit = PlaceCountEdit(this, page, 72, top, 24, 6);
    edit->OnChange = [this, edit, field](TPersistent*) {
      format_.*field = WORD(edit->GetValue());
      pbPreview->Invalidate();
    };
    PlaceLabel(this, page, 136, top + 3, 50, u"points");
    return edit;
  };
  edBefore = spacingRow(8, u"Trước:", &TParagraphFormat::SpaceBefore);
  edAfter = spacingRow(36, u"Sau:", &TParagraphFormat::SpaceAfter);
  PlaceLabel(this, page, 8, 70, 200, u"Khoảng cách dòng");
  cbLineSpacing = PlaceBox(this, page, 8, 88, 120,
                           {u"Đơn", u"1,5 dòng", u"Đôi", u"Ít nhất", u"Chính xác", u"Nhiều dòng"});
  cbLineSpacing->OnChange = [this](TPersistent*) { LineSpacingChange(); };
  edAmount = PlaceCountEdit(this, page, 136, 88, 72, 1);
  edAmount->OnChange = [this](TPersistent*) {
    // LoadFormat and LineSpacingChange set this edit themselves; without the test, a value passing
    // through it during their work would land in the record.
    if (!loading_) format_.LineSpacing = WORD(edAmount->GetValue());
  };
  lbAmountUnit = PlaceLabel(this, page, 200, 91, 50, u"points");
  ShowAmount();
}

void TParaDlg::SetPaletteStyle(HPALETTE palette, BYTE colorStyle) {
  palette_ = palette;
  colorStyle_ = colorStyle;
  ctBack->SetPaletteStyle(palette, TColorStyle(colorStyle));
}

void TParaDlg::ShowLength(TAdvSpinEdit* edit, double inches) { edit->SetValue(inches * UnitFactor(units_)); }

// The inverse of ShowLength: with centimetres shown, 1.27 in the edit reads as 0.5 inch.
double TParaDlg::ShownLength(TAdvSpinEdit* edit) const {
  return double(edit->GetValue()) / UnitFactor(units_);
}

void TParaDlg::ShowBy(bool visible) {
  lbBy->SetVisible(visible);
  edBy->SetVisible(visible);
  lbUnits[2]->SetVisible(visible);
}

// The left and "Ở khoảng:" edits and the special box from the record.
void TParaDlg::ShowIndents() {
  // Restored at the end rather than cleared, because LoadFormat calls this in the middle of its
  // own loading and fills more controls afterwards.
  const bool wasLoading = loading_;
  loading_ = true;
  ShowLength(edLeft, format_.LeftIndent);
  // The edit shows the size and the special box the sign: -0.3 appears as 0.3 with siHanging
  // selected.
  ShowLength(edBy, std::fabs(format_.FirstIndent));
  cbSpecial->SetItemIndex(format_.FirstIndent == 0  ? siNone
                          : format_.FirstIndent > 0 ? siFirstLine
                                                    : siHanging);
  ShowBy(format_.FirstIndent != 0);
  loading_ = wasLoading;
}

void TParaDlg::ShowAmount() {
  // The first three spacings, 0 to 2, need no amount; 3 and 4 take points and 5 a number of times.
  const bool shown = format_.LineSpacingMode > 2;
  edAmount->SetVisible(shown);
  lbAmountUnit->SetVisible(shown);
  lbAmountUnit->SetContent(format_.LineSpacingMode == kMultiple ? u"times" : u"points");
}

void TParaDlg::LoadFormat(const TParagraphFormat& format) {
  loading_ = true;
  // Copied before anything is shown, since ShowIndents and ShowAmount read the record and not the
  // argument.
  format_ = format;
  ShowIndents();
  ShowLength(edRight, format_.RightIndent);
  edBefore->SetValue(format_.SpaceBefore);
  edAfter->SetValue(format_.SpaceAfter);
  ctBack->SetSelColor(format_.Shading);
  cbLineSpacing->SetItemIndex(format_.LineSpacingMode);
  edAmount->SetValue(format_.LineSpacing);
  ShowAmount();
  loading_ = false;
  pbPreview->Invalidate();
}

void TParaDlg::SetUnits(BYTE units) { unitButtons.Check(units); }

void TParaDlg::UnitClick(BYTE units) {
  // A second click on the same unit must not scale the numbers again.
  if (units == units_) return;
  const double factor = units == kUnitCm ? kCmPerInch : 1 / kCmPerInch;
  // The shown numbers are scaled rather than reloaded from the record, so a length typed but not
  // yet stored survives the switch: 0.5 inch becomes 1.27 cm. The record needs no change, being in
  // inches.
  for (TAdvSpinEdit* edit : {edLeft, edRight, edBy}) edit->SetValue(double(edit->GetValue()) * factor);
  for (TLabelW* label : lbUnits) label->SetContent(units == kUnitCm ? u"cm" : u"inch");
  units_ = units;
}

void TParaDlg::LeftChange() {
  const double left = ShownLength(edLeft);
  // Leaving the edit without a change also ends up here and should do nothing.
  if (SameLength(left, format_.LeftIndent)) return;
  format_.LeftIndent = std::max(left, 0.0);
  if (left < 0) edLeft->SetValue(0);
  // A hanging first line may not start left of the margin, so the left indent is at least the
  // hanging amount: with FirstIndent -0.5, a typed 0.2 is raised to 0.5 and shown again.
  if (format_.FirstIndent < 0 && -format_.FirstIndent > format_.LeftIndent) {
    format_.LeftIndent = -format_.FirstIndent;
    ShowLength(edLeft, format_.LeftIndent);
  }
  pbPreview->Invalidate();
}

void TParaDlg::RightChange() {
  const double right = ShownLength(edRight);
  // A negative length is refused, not clamped as in LeftChange: the stored indent stays and the
  // next line shows it again.
  if (!SameLength(right, format_.RightIndent) && right >= 0) format_.RightIndent = right;
  ShowLength(edRight, format_.RightIndent);
  pbPreview->Invalidate();
}

void TParaDlg::SpecialChange() {
  if (loading_) return;
  // A hidden "Ở khoảng:" row means there was no special indent so far, and the new one starts at
  // 0.3 inch. Otherwise the amount is kept and takes the sign of the entry: 0.5 as first line
  // becomes -0.5 as hanging.
  const bool fresh = !edBy->Visible();
  switch (cbSpecial->ItemIndex()) {
    case siFirstLine:
      if (fresh) format_.FirstIndent = kNewIndent;
      format_.FirstIndent = std::fabs(format_.FirstIndent);
      // With InIndent set, a bulleted paragraph's first line starts level with the others in the
      // preview, which would hide the indent just chosen.
      format_.Bullet.InIndent = 0;
      break;
    case siHanging:
      if (fresh) {
        format_.LeftIndent = kNewIndent;
        format_.FirstIndent = -kNewIndent;
        ShowLength(edLeft, kNewIndent);
      }
      format_.FirstIndent = -std::fabs(format_.FirstIndent);
      break;
    default:
      format_.FirstIndent = 0;
      // The preview centres the bullet in the width of the special indent, so the bullet goes when
      // the indent does.
      format_.Bullet.On = 0;
      break;
  }
  if (fresh && cbSpecial->ItemIndex() != siNone) ShowLength(edBy, kNewIndent);
  ShowBy(cbSpecial->ItemIndex() != siNone);
  pbPreview->Invalidate();
}

void TParaDlg::ByChange() {
  const double by = ShownLength(edBy);
  if (by == 0) {
    cbSpecial->SetItemIndex(siNone);
    return;
  }
  if (cbSpecial->ItemIndex() == siFirstLine) {
    format_.FirstIndent = by;
  } else if (cbSpecial->ItemIndex() == siHanging) {
    format_.FirstIndent = -by;
    // The same rule as in LeftChange, seen from the other side: a left indent of 0.2 grows to 0.5
    // when the hanging amount becomes 0.5, and a larger one stays.
    format_.LeftIndent = std::max(format_.LeftIndent, by);
  }
  ShowLength(edLeft, format_.LeftIndent);
  pbPreview->Invalidate();
}

void TParaDlg::LineSpacingChange() {
  if (loading_) return;
  // No selection, index -1, counts as the first entry.
  const WORD kind = WORD(std::max(cbLineSpacing->ItemIndex(), 0));
  loading_ = true;
  if (kind < kAtLeast) {
    edAmount->SetValue(0);
  } else if (kind < kMultiple) {
    // The range goes in before the value, as the edit may still hold the 2 to 10 range of the last
    // kind. Each change of kind starts from a fresh amount, 12 points or 2 times.
    edAmount->SetMin(6);
    edAmount->SetMax(72);
    edAmount->SetValue(12);
  } else {
    edAmount->SetMin(2);
    edAmount->SetMax(10);
    edAmount->SetValue(2);
  }
  loading_ = false;
  format_.LineSpacingMode = kind;
  // Read back from the edit, so that record and control agree; the edit's own handler was held off
  // by loading_.
  format_.LineSpacing = WORD(edAmount->GetValue());
  ShowAmount();
  pbPreview->Invalidate();
}

void TParaDlg::TabsClick() {
  // A copy, so a unit switched inside the tabs dialog leaves this dialog's unit as it was.
  // BulletClick does the same.
  BYTE units = units_;
  if (FormatTabsDialog(format_.Tabs, units)) pbPreview->Invalidate();
}

void TParaDlg::BordersClick() {
  if (FormatBorderDialog(format_.Borders, palette_, colorStyle_)) pbPreview->Invalidate();
}

void TParaDlg::BulletClick() {
  BYTE units = units_;
  if (!FormatBulletDialog(format_.Bullet, palette_, colorStyle_, units, chooseSymbol_)) return;
  if (format_.Bullet.On != 0) {
    // Works on the whole format, so the indent controls are shown again from the record
    // afterwards.
    SetBulletIndents(format_);
    ShowIndents();
  }
  pbPreview->Invalidate();
}

// Paints a white page with a two-pixel frame, grey lines standing for the paragraphs before and
// after, and between them the edited paragraph as eight lines. Shading comes first, then borders,
// bullet and lines, each over the one before.
void TParaDlg::PaintPreview() {
  const HDC dc = pbPreview->Canvas()->Handle();
  const RECT page{5, 5, pbPreview->Width() - 5, pbPreview->Height() - 5};
  FillRectColor(dc, page, clWhite);
  const HBRUSH black = CreateSolidBrush(0);
  for (int i = 0; i < 2; ++i) {
    const RECT frame{page.left + i, page.top + i, page.right - i, page.bottom - i};
    FrameRect(dc, &frame, black);
  }
  DeleteObject(black);
  const RECT area{page.left + 18, page.top + 18, page.right - 18, page.bottom - 18};
  const int saved = SaveDC(dc);
  // Keeps large indents from drawing over the page frame; the two extra pixels on each side leave
  // room for the shading's margin.
  IntersectClipRect(dc, area.left - 2, area.top, area.right + 2, area.bottom);
  {
    const TPreviewPen pen(dc);
    for (int top : {area.top, area.top + 128}) {
      for (int i = 0; i < 4; ++i)
        pen.Line(area.left + (i == 0 ? 10 : 0), top + 8 * i, area.right - (i == 3 ? 30 : 1));
    }
  }
  const int first = Scaled(format_.FirstIndent);
  RECT text{area.left + Scaled(format_.LeftIndent), area.top + 40, area.right - Scaled(format_.RightIndent),
            area.top + 110};
  // Widened to the left to take in a hanging first line: with first = -7 it begins 9 pixels left
  // of the text.
  const RECT back{text.left - (first < 0 ? -first : 0) - 2, area.top + 32, text.right + 2, area.top + 120};
  FillRectColor(dc, back, TColor(format_.Shading));
  DrawParagraphBorders(dc, back, format_.Borders, 1);
  // Done after the shading and borders are drawn, so the text moves in from a left or right border
  // while the frame keeps its place.
  if (format_.Borders[0].Style != 0) text.left += kBorderShift;
  if (format_.Borders[2].Style != 0) text.right -= kBorderShift;
  const TBulletFormat& bullet = format_.Bullet;
  if (bullet.On != 0) {
    const TBulletGlyph glyph(dc, bullet);
    const int w = glyph.Size().cx;
    // Centres the bullet in the indent. With a width of 8 and first = 24 it starts 8 pixels right
    // of text.left; with first = -24 it starts 16 pixels left of it, leaving 8 free on either
    // side.
    const int x = first >= 0 ? text.left + std::abs((std::abs(first) - w) / 2)
                             : text.left - std::abs((std::abs(first) - w) / 2 + w);
    // The first line is drawn at text.top, so half the cell height above it centres the bullet on
    // the line.
    glyph.Draw(x, text.top - glyph.Size().cy / 2);
  }
  // Black lines would be lost on a dark shading, so below a luminance of 80 they turn white.
  const bool dark = ColorLuminance(TColor(format_.Shading)) < kDarkBackground;
  const TPreviewPen pen(dc, dark ? clWhite : clBlack);
  constexpr int kLines = 8;
  for (int i = 0; i < kLines; ++i) {
    // The first line takes the indent, unless a bullet with InIndent set occupies that space; then
    // it lines up with the rest.
    const int left = i == 0 && !(bullet.On != 0 && bullet.InIndent != 0) ? text.left + first : text.left;
    pen.Line(left, text.top + 10 * i, text.right - (i == kLines - 1 ? 25 : 1));
  }
  // Undoes the clipping, and also the text colour and background mode that the glyph changed.
  RestoreDC(dc, saved);
}

bool FormatParagraphDialog(TParagraphFormat& format, BYTE& alignment, HPALETTE palette, BYTE& units,
                           BYTE colorStyle, const TChooseSymbol& chooseSymbol) {
  TParaDlg form(nullptr);
  form.SetPaletteStyle(palette, colorStyle);
  form.SetChooseSymbol(chooseSymbol);
  form.LoadFormat(format);
  // The form starts in inches, so the lengths are loaded in inches; the caller's unit is applied
  // afterwards through the unit buttons.
  form.cbAlign->SetItemIndex(alignment);
  form.SetUnits(units);
  const bool ok = form.ShowModal() == mrOk;
  units = form.Units();
  if (!ok) return false;
  // Without a selection the index is -1, which the cast alone would turn into 255.
  alignment = BYTE(std::max(form.cbAlign->ItemIndex(), 0));
  format = form.Format();
  AddRecentColor(format.Shading);
  return true;
}

}  // namespace vxedit
