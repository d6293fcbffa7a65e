// The font, measuring and stroke helpers every equation item draws with.
// Sizes in points follow the context's vertical resolution; most strokes are
// one point wide. Every helper makes and frees its own GDI objects.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"
#include "platform/text/Text.h"

namespace vxeq {

// Rounds to the nearest integer, halves to the even neighbour.
int RoundEven(double value);

// Sizes are kept as stored, whatever a record gives; what is drawn from
// them stops at this many points either way, so that a record from outside
// cannot ask for glyphs millions of pixels high.
inline constexpr double kMaxDrawnPoints = 1000;

// round(points x LOGPIXELSY / 72) of the context, the points bounded to
// kMaxDrawnPoints either way; 0 without a context.
int PointsToPixels(HDC dc, double points);
// A pen one point wide: PointsToPixels(1), at least 1 pixel.
int OnePointPen(HDC dc);

// Fonts. Heights are logical units (negative: a character height); sizes
// are points, converted with the context.
LOGFONTA MakeLogFont(const char* name, int height, bool bold, bool italic, bool underline, bool strikeOut,
                     int angle);
TOwnedFont CreateEqFont(HDC dc, const char* name, int size, bool bold, bool italic, bool underline);
TOwnedFont CreateEqFontRotated(HDC dc, const char* name, int size, bool bold, bool italic, bool underline,
                               int angle);
TOwnedFont CreateEqFontPixels(const char* name, int height, bool bold, bool italic, bool underline);
// With `narrow`, a thin font as wide a character as the normal one.
TOwnedFont CreateEqFontEx(HDC dc, const char* name, int height, bool bold, bool italic, bool underline,
                          bool narrow);
// How many fonts the helpers above have made since the process started.
std::uint64_t EqFontsMade();

// Measuring in a font; the context's font is restored afterwards.
SIZE TextExtentA(HDC dc, const char* text, HFONT font);
SIZE TextExtentW(HDC dc, const char16_t* text, HFONT font);
int TextWidthA(HDC dc, const char* text, HFONT font);
int TextHeightA(HDC dc, const char* text, HFONT font);
int TextWidthW(HDC dc, const char16_t* text, HFONT font);
int TextHeightW(HDC dc, const char16_t* text, HFONT font);
int FontAscent(HDC dc, HFONT font);
int FontDescent(HDC dc, HFONT font);

// The inked width of a "Symbol" code at a character height: glyph origin
// plus black box, or the text width of the byte when the face has no glyph.
int SymbolGlyphWidth(HDC dc, std::uint8_t code, int height, std::int16_t narrow);
// The inked height of a "Symbol" code in a font of a cell height, or the
// text height of the byte when the face has no glyph.
int SymbolGlyphInkHeight(HDC dc, std::uint8_t code, int cellHeight, std::int16_t narrow);

void DrawTextInRect(HDC dc, const char* text, RECT rect, HFONT font, UINT format);
void DrawTextInRectW(HDC dc, const char16_t* text, RECT rect, HFONT font, UINT format);

// Strokes. DrawLine uses the selected pen; the others make their own.
void DrawLine(HDC dc, int x1, int y1, int x2, int y2);
void DrawPenLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF color);
void DrawArrow(HDC dc, RECT rect, COLORREF color, int type);
void DrawBrace(HDC dc, RECT rect, COLORREF color);
void DrawParallelSign(HDC dc, RECT rect, int type, COLORREF color, int width);
void DrawHat(HDC dc, int x1, int y1, int x2, int y2, COLORREF color);
void DrawArcMark(HDC dc, int x1, int y1, int x2, int y2, COLORREF color, int width);
void DrawArcArrow(HDC dc, int x1, int y1, int x2, int y2, COLORREF color, int width);

// The geometry the strokes draw, apart from any context.
struct Stroke {
  POINT from;
  POINT to;
  bool operator==(const Stroke& other) const {
    return from.x == other.from.x && from.y == other.from.y && to.x == other.to.x && to.y == other.to.y;
  }
};
RECT Normalised(RECT rect);
// Types 1-3 point right, left, both ways along the bottom; 4-6 down, up,
// both along the left side. `barb` and `head` are 2 and 4 points.
std::vector<Stroke> ArrowStrokes(RECT rect, int type, int barb, int head);
// A brace lying on its back, its point at the bottom middle.
std::array<POINT, 7> BracePoints(RECT rect);
// Two parallel slanted strokes with barbs; `offset` 4 and `barb` 2 points.
std::vector<Stroke> ParallelSignStrokes(RECT rect, int type, int offset, int barb);
std::array<Stroke, 2> HatStrokes(int x1, int y1, int x2, int y2);
std::array<Stroke, 2> ArcArrowHead(int x1, int y1, int x2, int y2);

// The y of the line through two points at x; y1 for a vertical line.
int LineY(int x, POINT p1, POINT p2);
POINT RotatePoint(POINT centre, POINT point, double degrees);
// The lower y of the ellipse inscribed in the rectangle at x, or -1000
// for a flat rectangle or an x outside it.
int EllipseY(int x, RECT rect);

}  // namespace vxeq
