/*
 * Places a radicand to the right of a radical sign, draws the sign with its overline and writes
 * the root as text. SetBasePoint positions the rows and then calls CalcRegion, which leaves two
 * rectangles: Region with its margins and SignRect without them. Draw takes the sign's height from
 * SignRect, so layout has to come first.
 */
#include "equations/items/SquareRoot.h"

#include <algorithm>

#include "equations/drawing/EqDrawing.h"
#include "equations/items/SymbolItems.h"

namespace vxeq {

namespace {

constexpr std::uint8_t kRadical = 0xD6;

}  // namespace

TSquareRoot::TSquareRoot() : TLimitedRows(true, 2, true) {}

int TSquareRoot::RadicalLeft(int glyphWidth) const {
  const int third = RoundEven(glyphWidth / 3.0);
  const int index = GetRow(1)->GetWidth();
  // A glyph 30 wide leaves 10 for the index, so an index 25 wide moves the sign 15 right of BaseX.
  return ShowsIndex() && third < index ? BaseX + index - third : BaseX;
}

void TSquareRoot::SetBasePoint(int x, int y) {
  TEquationItem::SetBasePoint(x, y);
  TEquation& radicand = *GetRow(0);
  TEquation& index = *GetRow(1);
  const int h = 2 * HalfHeight(radicand);
  int e = SymbolGlyphWidth(Canvas(), kRadical, h, 0);
  if (ShowsIndex()) {
    const int g = RoundEven(e / 3.0);
    const int bottom = y - RoundEven((h / 2) / 3.0);
    if (g < index.GetWidth()) {
      PlaceBottom(index, x, bottom);
      e += index.GetWidth() - g;
    } else {
      PlaceBottom(index, x + g - index.GetWidth(), bottom);
    }
  }
  radicand.SetBasePoint(x + e, y);
  CalcRegion();
}

void TSquareRoot::CalcRegion() {
  const TEquation& radicand = *GetRow(0);
  const int e = radicand.EmptyRowHeight();
  RECT r{BaseX, BaseY - e / 2, BaseX + SymbolGlyphWidth(Canvas(), kRadical, e, 1) + EmptyRowWidth,
         BaseY + e / 2};
  SignRect = r;
  if (radicand.GetCount() > 0) {
    const int m = HalfHeight(radicand);
    r = RECT{BaseX, BaseY - m, radicand.Region.right + 2, BaseY + m};
    SignRect = r;
    r.top -= 2;
    r.bottom += 2;
    if (ShowsIndex() && GetRow(1)->GetCount() > 0) {
      r.left = std::min(r.left, GetRow(1)->Region.left);
      r.top = std::min(r.top, GetRow(1)->Region.top);
    }
  }
  r.top -= RoundEven((r.bottom - r.top) / 15.0);
  // The top has already moved, so this margin comes from a taller box: a height of 112 adds 7
  // above, then 119 / 15 gives 8 below.
  r.bottom += RoundEven((r.bottom - r.top) / 15.0);
  Region = r;
}

void TSquareRoot::DrawRadical(int width, int height) {
  const int e = SymbolGlyphWidth(Canvas(), kRadical, height, 1);
  const int f = SymbolGlyphInkHeight(Canvas(), kRadical, height, 1);
  const int c = RadicalLeft(e);
  auto sign = MakeDelimiter(Canvas(), kRadical, Color, height, true);
  sign->SetBasePoint(c, BaseY);
  sign->Paint();
  // Half the difference between height and ink height leads to the top of the ink: height 60, ink
  // 50 and a region top of 20 put the line at 24.
  const int y = (height - f) / 2 + int(sign->Region.top) - 1;
  DrawPenLine(Canvas(), c + e - 1, y, c + e + width, y, Color);
}

void TSquareRoot::Draw() {
  if (ShowsIndex() && Filled(1)) GetRow(1)->Paint();
  if (Canvas() != 0) DrawRadical(GetRow(0)->GetWidth() + 1, HeightOf(SignRect));
  if (Filled(0)) GetRow(0)->Paint();
}

void TSquareRoot::GetTextTo(std::string& text) const {
  text += char(kRadical);
  text += "~";
  GetRow(0)->GetTextTo(text);
  text += "~";
  if (ShowsIndex()) {
    GetRow(1)->GetTextTo(text);
  } else {
    text += "2";
  }
  text += "~";
}

}  // namespace vxeq
