/*
 * Measures and draws single glyphs and small signs, and builds the temporary delimiters that other
 * items paint. A character's font comes from the virtual MakeCharFont, which both CalcRegion and
 * Draw use, so the measured cell and the drawn glyph share one font. FollowSize picks the height:
 * CustomHeight while Fixed is set, otherwise one derived from FontID.Size. Without a canvas
 * CalcRegion leaves Region as it was, so the canvas has to be set before the region is needed.
 */
#include "equations/items/SymbolItems.h"

#include <algorithm>
#include <cstdlib>

#include "equations/drawing/EqDrawing.h"
#include "foundation/drawing/ScopedPen.h"

namespace vxeq {

namespace {

// DT_NOPREFIX keeps code 38, the ampersand, an ordinary character instead of an underline prefix,
// and DT_NOCLIP lets strokes that overhang the measured cell show.
constexpr UINT kCharFormat = DT_CENTER | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX;
constexpr std::uint8_t kPlus = 43;
constexpr std::uint8_t kMinus = 45;

}  // namespace

TSpecialChar::TSpecialChar() { SetRecordName(FontID, "Symbol"); }

void TSpecialChar::SetCharCode(std::uint8_t code) {
  CharCode = code;
  CalcRegion();
}

void TSpecialChar::SetFace(const char* face) {
  TEqFontID named{};
  SetRecordName(named, face);
  std::copy(std::begin(named.Name), std::end(named.Name), Face);
  CalcRegion();
}

void TSpecialChar::FollowSize() { Height = Fixed != 0 ? CustomHeight : -Points(FontID.Size); }

void TSpecialChar::SetFixed(bool fixed) {
  if ((Fixed != 0) == fixed) return;
  Fixed = fixed ? 1 : 0;
  FollowSize();
}

void TSpecialChar::SetCustomHeight(int height) {
  // Either sign is accepted: 40 and -40 both store -40, a character height. While Fixed is 0 the
  // value just waits for SetFixed(true).
  CustomHeight = -std::abs(height);
  if (Fixed == 0) return;
  Height = CustomHeight;
  CalcRegion();
}

void TSpecialChar::SetFontID(const TEqFontID& font) {
  TEquationItem::SetFontID(font);
  if (Fixed == 0) FollowSize();
}

void TSpecialChar::SetFontSize(int size) {
  TEquationItem::SetFontSize(size);
  if (Fixed == 0) FollowSize();
}

TOwnedFont TSpecialChar::MakeCharFont() {
  // Height is derived again for each font, so a value written straight into it lasts only if
  // FollowSize would give the same.
  FollowSize();
  return CreateEqFontEx(Canvas(), Face, Height, FontID.Bold, FontID.Italic, FontID.Underline, Narrow != 0);
}

TOwnedFont TSpecialCharEx::MakeCharFont() {
  return CreateEqFontRotated(Canvas(), Face, FontID.Size, FontID.Bold, FontID.Italic, FontID.Underline,
                             Angle);
}

void TSpecialChar::CalcRegion() {
  if (Canvas() == 0) return;
  const TOwnedFont font = MakeCharFont();
  const char text[2] = {char(CharCode), 0};
  const SIZE size = TextExtentA(Canvas(), text, font.get());
  Region = RECT{BaseX, BaseY - size.cy / 2 - 1, BaseX + size.cx, BaseY + size.cy / 2 + 1};
}

void TSpecialChar::Draw() {
  if (Canvas() == 0) return;
  SetBkMode(Canvas(), TRANSPARENT);
  const TOwnedFont font = MakeCharFont();
  const char text[2] = {char(CharCode), 0};
  DrawTextInRect(Canvas(), text, Region, font.get(), kCharFormat);
}

void TSpecialCharEx::Draw() {
  if (Canvas() == 0) return;
  SetBkMode(Canvas(), TRANSPARENT);
  const TOwnedFont font = MakeCharFont();
  const char text[2] = {char(CharCode), 0};
  const SIZE size = TextExtentA(Canvas(), text, font.get());
  const POINT centre{(Region.left + Region.right) / 2, (Region.top + Region.bottom) / 2};
  // For a centre of (50, 50), a glyph of 10 by 20 and 180 degrees, the corner (45, 40) turns to
  // (55, 60), from which the glyph runs back over its own cell.
  const POINT start = RotatePoint(centre, POINT{centre.x - size.cx / 2, centre.y - size.cy / 2}, -Angle);
  const TSelection selected(Canvas(), font.get());
  // The start point stands for the cell's top left corner, so the alignment is set to match and
  // the previous one put back afterwards.
  const UINT align = SetTextAlign(Canvas(), TA_LEFT | TA_TOP);
  TextOutA(Canvas(), start.x, start.y, text, 1);
  SetTextAlign(Canvas(), align);
}

void TSpecialChar::VisitFields(EqFieldVisitor& fields) {
  fields.Byte(CharCode);
  fields.Int(Height);
  fields.Byte(Fixed);
}

// A fixed character keeps the height it was stored with.
void TSpecialChar::FieldsRead(EqForm) {
  Height = std::clamp(Height, -kMaxStoredCharHeight, kMaxStoredCharHeight);
  // VisitFields carries Height but not CustomHeight. Without this copy the next MakeCharFont would
  // replace the stored height with the old CustomHeight.
  if (Fixed != 0) CustomHeight = Height;
}

void TSpecialChar::Paint() {
  if (Canvas() == 0) return;
  ::SetTextColor(Canvas(), Color);
  Draw();
}

std::unique_ptr<TSpecialChar> MakeDelimiter(HDC dc, std::uint8_t code, COLORREF color, int height,
                                            bool narrow) {
  auto delimiter = std::make_unique<TSpecialChar>();
  delimiter->Narrow = narrow ? 1 : 0;
  delimiter->SetColor(color);
  delimiter->SetTextColor(color);
  delimiter->SetCanvas(dc);
  delimiter->SetCustomHeight(height);
  // The code comes last because setting it measures the glyph, which needs the canvas and height
  // already in place.
  delimiter->SetCharCode(code);
  return delimiter;
}

void PaintDelimiter(HDC dc, std::uint8_t code, COLORREF color, int height, bool narrow, int x, int y) {
  auto delimiter = MakeDelimiter(dc, code, color, height, narrow);
  delimiter->SetBasePoint(x, y);
  delimiter->Paint();
}

void TSpecialArrow::CalcRegion() {
  if (Canvas() == 0) return;
  const TOwnedFont font = MakeFont();
  const int a = RoundEven(2 * FontAscent(Canvas(), font.get()) / 3.0);
  Region = RECT{BaseX, BaseY - a, BaseX + RoundEven(4 * a / 3.0), BaseY + a};
}

void TSpecialArrow::Draw() {
  if (Canvas() != 0) DrawParallelSign(Canvas(), Region, SignType, Color, 1);
}

std::unique_ptr<TSpecialChar> TSign::SignChar(std::uint8_t code) const {
  auto sign = std::make_unique<TSpecialChar>();
  sign->SetColor(Color);
  sign->SetTextColor(TextColor);
  sign->SetCanvas(Canvas());
  sign->SetFontID(FontID);
  sign->SetFace("Symbol");
  // A new character starts out fixed; clearing that makes its height follow the size just set, and
  // SetCharCode then measures with it.
  sign->SetFixed(false);
  sign->SetCharCode(code);
  return sign;
}

// The minus stands a third of the Symbol face's ascent above the plus.
TSign::PlusMinus TSign::PlacedSigns() const {
  const TOwnedFont font =
      CreateEqFont(Canvas(), "Symbol", FontID.Size, FontID.Bold, FontID.Italic, FontID.Underline);
  PlusMinus signs{SignChar(kPlus), SignChar(kMinus)};
  signs.plus->SetBasePoint(BaseX, BaseY);
  signs.minus->SetBasePoint(BaseX, BaseY - RoundEven(FontAscent(Canvas(), font.get()) / 3.0));
  return signs;
}

void TSign::CalcRegion() {
  if (Canvas() == 0 || SignType > 3) return;
  const TOwnedFont font = MakeFont();
  if (SignType <= 1) {
    const int c = FontAscent(Canvas(), font.get());
    int width = TextWidthA(Canvas(), ":", font.get());
    if (SignType == 1)
      width = TextWidthA(Canvas(), "H", font.get()) + (TextWidthA(Canvas(), "H", font.get()) % 2);
    Region = RECT{BaseX, BaseY - RoundEven(2 * c / 3.0), BaseX + width, BaseY + RoundEven(c / 3.0)};
  } else if (SignType == 2) {
    const PlusMinus signs = PlacedSigns();
    Region = signs.plus->Region;
    Region.top = signs.minus->Region.top;
  } else {
    int c = std::max(6, TextWidthA(Canvas(), "m", font.get()));
    // The width becomes a multiple of six unless that would narrow it: 16 grows to 18, while 13
    // stays because the nearest multiple is 12.
    c = std::max(c, 6 * RoundEven(c / 6.0));
    const int f = RoundEven(c / 5.0);
    Region = RECT{BaseX, BaseY - f, BaseX + c, BaseY + f};
  }
}

void TSign::DrawDots(HFONT font) {
  // An H 24 tall gives a step of 8 between the dots, which climb from the first one.
  const int step = RoundEven(2 * TextHeightA(Canvas(), "H", font) / 3.0) / 2;
  RECT rect = Region;
  for (int dot = 0; dot < 3; ++dot) {
    if (dot > 0) OffsetRect(&rect, 0, -step);
    DrawTextInRect(Canvas(), ".", rect, font, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
  }
}

void TSign::DrawWave() {
  const int w = int(Region.right - Region.left);
  const int h = int(Region.bottom - Region.top);
  const int e = RoundEven(h / 6.0);
  const int s = RoundEven(w / 6.0);
  const int l = Region.left;
  const POINT m{l + RoundEven(w / 2.0), int(Region.top) + RoundEven(h / 2.0)};
  // Seven points make two cubic curves that meet at m. The control points next to m lie on
  // opposite edges at equal distances, so the wave passes through it without a corner: for a width
  // of 18 they stand at 6 and 12, with m at 9.
  const POINT points[7] = {{l, int(Region.top) + e},
                           {l + s, Region.bottom},
                           {l + 2 * s, Region.bottom},
                           m,
                           {l + 4 * s, Region.top},
                           {l + 5 * s, Region.top},
                           {Region.right, int(Region.bottom) - e}};
  const TScopedPen pen(Canvas(), TextColor, PS_INSIDEFRAME, w > 17 ? 2 : 1);
  PolyBezier(Canvas(), points, 7);
}

void TSign::Draw() {
  if (Canvas() == 0) return;
  // The dots are drawn after the strike and their cells can overlap, so an opaque background would
  // wipe out what is already there.
  SetBkMode(Canvas(), TRANSPARENT);
  const TOwnedFont font = MakeFont();
  switch (SignType) {
    case 0:
      DrawDots(font.get());
      break;
    case 1:
      DrawLine(Canvas(), Region.left, Region.bottom, Region.right, Region.top);
      DrawDots(font.get());
      break;
    case 2: {
      const PlusMinus signs = PlacedSigns();
      signs.plus->Paint();
      signs.minus->Paint();
      break;
    }
    case 3:
      DrawWave();
      break;
    default:
      break;
  }
}

}  // namespace vxeq
