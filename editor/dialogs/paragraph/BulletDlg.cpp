/*
 * Edits a copy of a paragraph's bullet format, bullet_, which the control handlers update and the
 * preview is painted from. The indent is kept in inches whatever unit the edit shows, and units_
 * says how to convert between the two. LoadBullet fills the controls with loading_ set, so that
 * their change handlers do not write back. FormatBulletDialog sets the unit, loads the bullet,
 * runs the form and turns its modal result into changes of the caller's bullet.
 */
#include "editor/dialogs/paragraph/BulletDlg.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "controls/colors/RecentColors.h"
#include "controls/scheme/ColorScheme.h"
#include "controls/style/StylePainter.h"
#include "editor/dialogs/paragraph/BulletGlyph.h"
#include "editor/dialogs/paragraph/PreviewLines.h"
#include "platform/gdi/Gdi.h"

namespace vxedit {

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 232;
// The first item must stay "Auto": SizeChange stores index 0 as size 0, and LoadBullet shows size
// 0 as this text.
constexpr const char* kSizes[] = {"Auto", "8",  "9",  "10", "11", "12", "14", "16", "18", "20", "22",
                                  "24",   "26", "28", "32", "36", "48", "54", "64", "72", "96"};
// PaintPreview spaces its lines by 10 pixels, so four of them match the 40 pixels between two
// bullets, and twelve lines make three paragraphs.
constexpr int kParagraphLines = 4;
constexpr int kPreviewLines = 12;

}  // namespace

TBulletDlg::TBulletDlg(TComponent* owner)
    : TFormatDialogForm(owner, "Bullets", u"Định dạng hoa thị đầu dòng", kWidth, kHeight) {
  BuildControls();
  ControlsBuilt();
  LoadBullet(bullet_);
}

void TBulletDlg::BuildControls() {
  panPreview = PlaceControl<TAdvPanel>(this, this, 10, 30, 180, 150);
  panPreview->SetBevelOuter(bvLowered);
  panPreview->SetBevelWidth(2);
  panPreview->SetColor(clWhite);
  pbPreview = PlaceControl<TPaintBox>(this, panPreview, 4, 4, 172, 142);
  pbPreview->OnPaint = [this](TPersistent*) { PaintPreview(); };
  cmdSymbol = PlaceButton(this, this, 200, 30, 150, u"Hoa thị...");
  cmdSymbol->OnClick = [this](TPersistent*) { SymbolClick(); };
  PlaceLabel(this, this, 200, 66, 40, u"Cỡ:");
  cbSize = PlaceControl<TAdvComboBox>(this, this, 240, 62, 110, 21);
  cbSize->SetStyle(acsDropDown);
  for (const char* size : kSizes) cbSize->Items()->Add(size);
  cbSize->OnChange = [this](TPersistent*) { SizeChange(); };
  PlaceLabel(this, this, 200, 94, 40, u"Màu:");
  ccColor = PlaceControl<TColorControl>(this, this, 240, 90, 110, 22);
  ccColor->SetStyle(ccsDropdown);
  ccColor->OnClick = [this](TPersistent*) {
    bullet_.Color = ccColor->SelColor();
    pbPreview->Invalidate();
  };
  PlaceLabel(this, this, 200, 122, 40, u"Lề:");
  edIndent = PlaceControl<TAdvSpinEdit>(this, this, 240, 118, 60, 21);
  edIndent->SetNumberStyle(esReal);
  edIndent->SetMaxLength(5);
  edIndent->SetIncreasement(0.1f);
  edIndent->SetText("0.3");
  edIndent->OnChange = [this](TPersistent*) {
    if (loading_) return;
    // Back to inches: with centimetres shown, 1.27 is stored as 0.5.
    bullet_.Indent = double(edIndent->GetValue()) / UnitFactor(units_);
    pbPreview->Invalidate();
  };
  lbUnit = PlaceLabel(this, this, 304, 121, 40, u"inch");
  chkInIndent = PlaceControl<TCheckboxW>(this, this, 200, 146, 150, 17);
  chkInIndent->SetCaptionW(u"Neo lề");
  chkInIndent->OnClick = [this](TPersistent*) {
    bullet_.InIndent = chkInIndent->Checked() ? 1 : 0;
    pbPreview->Invalidate();
  };
  unitButtons = PlaceUnitButtons(this, 200, 168, [this](BYTE units) { UnitClick(units); });
  cmdRemove = PlaceButton(this, this, 10, 196, 90, u"Bỏ hoa thị", kRemoveBullet);
  cmdOK = PlaceButton(this, this, 194, 196, 76, u"OK", mrOk);
  cmdCancel = PlaceButton(this, this, 274, 196, 76, u"Thôi", mrCancel);
}

void TBulletDlg::SetUnits(BYTE units) { unitButtons.Check(units); }

void TBulletDlg::UnitClick(BYTE units) {
  // Converting again for the same unit would scale the shown value twice.
  if (units == units_) return;
  const double shown = double(edIndent->GetValue());
  // Set before the edit is changed, because its change handler divides by the factor of units_;
  // with the old unit 1.27 cm would be stored as 1.27 inches.
  units_ = units;
  lbUnit->SetContent(units == kUnitCm ? u"cm" : u"inch");
  edIndent->SetValue(units == kUnitCm ? shown * kCmPerInch : shown / kCmPerInch);
}

void TBulletDlg::LoadBullet(const TBulletFormat& bullet) {
  // Besides keeping rounded control values out of bullet_, this matters when the constructor
  // passes bullet_ itself: a handler run halfway would change the very format being loaded.
  loading_ = true;
  bullet_ = bullet;
  cbSize->SetText(bullet.Size == 0 ? "Auto" : std::to_string(bullet.Size));
  ccColor->SetSelColor(bullet.Color);
  edIndent->SetValue(bullet.Indent * UnitFactor(units_));
  chkInIndent->SetChecked(bullet.InIndent != 0);
  cmdRemove->SetEnabled(bullet.On != 0);
  loading_ = false;
  pbPreview->Invalidate();
}

void TBulletDlg::SizeChange() {
  if (loading_) return;
  const int index = cbSize->ItemIndex();
  // A picked item is read from the list, a size typed by hand from the text.
  const std::string text = index >= 0 ? cbSize->Items()->Strings(index) : cbSize->Text();
  // Text without a leading number gives 0, which means Auto, and so does a negative size; 40000 is
  // cut to 32767, the largest value a SHORT holds.
  bullet_.Size = index == 0 ? 0 : SHORT(std::clamp(std::atoi(text.c_str()), 0, 0x7FFF));
  pbPreview->Invalidate();
}

void TBulletDlg::SymbolClick() {
  if (!chooseSymbol_) return;
  // The length is bounded because the name may fill the array without a terminating zero. The
  // chooser works on local copies, so a cancelled choice leaves bullet_ as it was.
  std::string face(bullet_.FaceName, strnlen(bullet_.FaceName, sizeof bullet_.FaceName));
  BYTE character = bullet_.Character;
  if (!chooseSymbol_(face, character)) return;
  // Clearing first removes the rest of a longer old name, and copying one byte less than the array
  // holds keeps the terminating zero; a longer name is cut.
  std::memset(bullet_.FaceName, 0, sizeof bullet_.FaceName);
  face.copy(bullet_.FaceName, sizeof bullet_.FaceName - 1);
  bullet_.Character = character;
  pbPreview->Invalidate();
}

void TBulletDlg::PaintPreview() {
  const HDC dc = pbPreview->Canvas()->Handle();
  const RECT r{0, 0, pbPreview->Width(), pbPreview->Height()};
  FillRectColor(dc, r, clWhite);
  // Inches at 96 pixels, drawn at half size: 0.3 gives 14.4, rounded to 14 pixels.
  const int d = int(std::lround(bullet_.Indent * 96 / 2));
  {
    const TBulletGlyph glyph(dc, bullet_);
    const SIZE size = glyph.Size();
    for (int k = 0; k < 3; ++k) glyph.Draw(r.left + (d - size.cx) / 2, r.top + 40 * k - size.cy / 2 + 8);
  }
  const TPreviewPen pen(dc);
  for (int i = 0; i < kPreviewLines; ++i) {
    const bool first = i % kParagraphLines == 0;
    const bool last = i % kParagraphLines == kParagraphLines - 1;
    // With InIndent set all lines start at the indent; otherwise the first line of each paragraph
    // does and the others return to the left edge.
    const int left = bullet_.InIndent != 0 || first ? r.left + d : r.left;
    pen.Line(left, r.top + 10 * i + 8, last ? r.right - 30 : r.right);
  }
}

bool FormatBulletDialog(TBulletFormat& bullet, HPALETTE palette, BYTE colorStyle, BYTE& units,
                        const TChooseSymbol& chooseSymbol) {
  TBulletDlg form(nullptr);
  form.ccColor->SetPaletteStyle(palette, TColorStyle(colorStyle));
  form.SetChooseSymbol(chooseSymbol);
  // LoadBullet shows the indent in the current unit, so the unit is chosen first.
  form.SetUnits(units);
  form.LoadBullet(bullet);
  const TModalResult result = form.ShowModal();
  // Taken before the result is looked at, so the chosen unit is kept even after Cancel.
  units = form.Units();
  if (result == mrOk) {
    bullet = form.Bullet();
    bullet.On = 1;
    AddRecentColor(bullet.Color);
    return true;
  }
  if (result == kRemoveBullet) {
    // The edited copy is dropped here; the caller's face, size and colour survive the removal.
    bullet.On = 0;
    return true;
  }
  return false;
}

}  // namespace vxedit
