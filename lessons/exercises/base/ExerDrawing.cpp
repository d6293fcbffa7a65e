/*
 * Draws and measures the text, numbers and marks of exercises. The wrapped-text helpers all go
 * through DrawWrappedTextW, which is given the index of the last character rather than a length,
 * and a copy of the rectangle because it may change it. Measuring uses the same routine as
 * drawing, so heights and drawn lines agree.
 */
#include "lessons/exercises/base/ExerDrawing.h"

#include <algorithm>
#include <array>
#include <string>

#include "foundation/drawing/Selection.h"
#include "foundation/widetext/FontToolW.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"

namespace {

// Rows from the top; the most significant bit is the leftmost pixel.
constexpr std::array<BYTE, 8> kCrossRows = {0xC3, 0xE7, 0x7E, 0x3C, 0x3C, 0x7E, 0xE7, 0xC3};

}  // namespace

void DrawCrossMark(HDC dc, int x, int y, TColor color) {
  const COLORREF rgb = ColorToRGB(color);
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column)
      if (kCrossRows[std::size_t(row)] & (0x80 >> column)) SetPixel(dc, x + column, y + row, rgb);
}

int MaxWordWidthW(HDC dc, const WCHAR* text) {
  if (text == nullptr) return 0;
  const std::u16string all(text);
  int widest = 0;
  std::size_t start = 0;
  // The last piece ends at the text's size, which puts start one past it and ends the loop. For
  // "to be" the pieces are 0..2 and 3..5, then start is 6. Double blanks give empty pieces of
  // width 0.
  while (start <= all.size()) {
    const std::size_t end = std::min(all.find(u' ', start), all.size());
    SIZE size{};
    if (end > start) UGetTextExtentPoint32W(dc, all.c_str() + start, int(end - start), &size);
    widest = std::max(widest, int(size.cx));
    start = end + 1;
  }
  return widest;
}

void DrawEmbossedTextW(HDC dc, const RECT& rect, const WCHAR* text, int d, HFONT font, TColor shadowColor,
                       TColor textColor) {
  const TSelection selected(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const int last = UlstrlenW(text) - 1;
  // The shadow goes first so that the front text covers it.
  RECT shadow{rect.left + d, rect.top + d, rect.right + d, rect.bottom + d};
  SetTextColor(dc, ColorToRGB(shadowColor));
  DrawWrappedTextW(dc, shadow, text, last, kAlignLeft, 0, 0, kStrikeNone, 0);
  RECT front = rect;
  SetTextColor(dc, ColorToRGB(textColor));
  DrawWrappedTextW(dc, front, text, last, kAlignLeft, 0, 0, kStrikeNone, 0);
}

int WrappedTextHeight(HDC dc, const RECT& rect, const std::u16string& text) {
  if (text.empty()) return 0;
  RECT measured = rect;
  DrawWrappedTextW(dc, measured, text.c_str(), int(text.size()) - 1, kAlignMeasure, 0, 0, kStrikeNone, 0);
  // The measuring call has moved bottom to the end of the text.
  return int(measured.bottom - measured.top);
}

void DrawWrappedItemText(HDC dc, const RECT& rect, const std::u16string& text) {
  if (text.empty()) return;
  SetBkMode(dc, TRANSPARENT);
  RECT place = rect;
  DrawWrappedTextW(dc, place, text.c_str(), int(text.size()) - 1, kAlignLeft, 0, 0, kStrikeNone, 0);
}

int DrawItemNumber(TCanvas* canvas, const RECT& rect, int number, TColor color) {
  const TFontStyles style = canvas->Font()->Style();
  const TColor oldColor = canvas->Font()->Color();
  // Bold is set before measuring, so the returned width is that of the bold number.
  canvas->Font()->SetStyle(style + TFontStyles{fsBold});
  canvas->Font()->SetColor(color);
  const std::string digits = std::to_string(number) + ".";
  // Digits and the dot are ASCII, so widening char by char is correct.
  const std::u16string text(digits.begin(), digits.end());
  const HDC dc = canvas->Handle();
  SetBkMode(dc, TRANSPARENT);
  SIZE size{};
  UGetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
  DrawSingleLineW(dc, rect, text.c_str(), int(text.size()), DT_RIGHT | DT_SINGLELINE);
  canvas->Font()->SetStyle(style);
  canvas->Font()->SetColor(oldColor);
  return int(size.cx);
}
