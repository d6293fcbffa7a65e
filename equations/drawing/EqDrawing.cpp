/*
 * Makes fonts, measures text and draws the lines, arrows, braces and marks of equations on a
 * device context. Shapes are split in two: one function works out the strokes or points as plain
 * numbers, and a drawing function converts point sizes to pixels, selects a pen and draws them.
 * Fonts are all made through MakeFont, which counts them, and come back in an owner that deletes
 * them. The measuring functions select a font just for the call. Coordinates are in pixels with y
 * growing downwards.
 */
#include "equations/drawing/EqDrawing.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "foundation/drawing/ScopedPen.h"
#include "foundation/widetext/UnicodeFunctions.h"

namespace vxeq {

namespace {

// Counts requests to GDI, failed ones too. A narrow font counts twice, as a normal one is made
// first to be measured.
std::atomic<std::uint64_t> gFontsMade{0};

TOwnedFont MakeFont(const LOGFONTA& lf) {
  ++gFontsMade;
  return TOwnedFont(CreateFontIndirectA(&lf));
}

void DrawStroke(HDC dc, const vxeq::Stroke& s) { DrawLine(dc, s.from.x, s.from.y, s.to.x, s.to.y); }

// The barbs at end `tip` of the stroke to `other`: segments from the tip
// towards a point `length` along the stroke, turned by the angles.
void AddBarbs(std::vector<vxeq::Stroke>& out, POINT tip, POINT other, int length,
              std::initializer_list<int> angles) {
  // The length is measured across, not along the slope. For a tip at (20,0), the other end at
  // (0,20) and length 4, x is 16 and LineY gives 4, so the point turned is (16,4).
  const int x = tip.x + (other.x >= tip.x ? length : -length);
  const POINT along{x, LineY(x, tip, other)};
  for (int angle : angles) out.push_back({tip, RotatePoint(tip, along, angle)});
}

}  // namespace

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double value) { return int(std::nearbyint(value)); }

int PointsToPixels(HDC dc, double points) {
  // The bound keeps huge sizes from overflowing the int. There are 72 points to an inch, so 12
  // points at 96 dpi are 16 pixels.
  const double bounded = std::clamp(points, -kMaxDrawnPoints, kMaxDrawnPoints);
  return RoundEven(bounded * GetDeviceCaps(dc, LOGPIXELSY) / 72.0);
}

// On a coarse device a point can round to 0 pixels, so the width is held at 1 or more.
int OnePointPen(HDC dc) { return std::max(1, PointsToPixels(dc, 1)); }

// The height goes to GDI as it is: negative asks for a character height, positive for a cell
// height. The angle is in degrees, while GDI counts tenths, hence the factor 10.
LOGFONTA MakeLogFont(const char* name, int height, bool bold, bool italic, bool underline, bool strikeOut,
                     int angle) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfEscapement = angle * 10;
  lf.lfWeight = bold ? 700 : 400;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfStrikeOut = strikeOut ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  // At most 31 characters are copied into the zeroed array of 32, so the name stays terminated. A
  // null name leaves it empty, and GDI chooses a face.
  if (name != nullptr) std::strncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
  return lf;
}

TOwnedFont CreateEqFont(HDC dc, const char* name, int size, bool bold, bool italic, bool underline) {
  return CreateEqFontRotated(dc, name, size, bold, italic, underline, 0);
}

TOwnedFont CreateEqFontRotated(HDC dc, const char* name, int size, bool bold, bool italic, bool underline,
                               int angle) {
  // The minus sign makes the size the character height without internal leading: 12 points at 96
  // dpi become -16.
  return MakeFont(MakeLogFont(name, -PointsToPixels(dc, size), bold, italic, underline, false, angle));
}

TOwnedFont CreateEqFontPixels(const char* name, int height, bool bold, bool italic, bool underline) {
  return MakeFont(MakeLogFont(name, height, bold, italic, underline, false, 0));
}

TOwnedFont CreateEqFontEx(HDC dc, const char* name, int height, bool bold, bool italic, bool underline,
                          bool narrow) {
  LOGFONTA lf = MakeLogFont(name, height, bold, italic, underline, false, 0);
  if (!narrow) return MakeFont(lf);
  // The narrow form needs the normal font's average width, so that font is made and measured
  // first. The inner scope then deselects it before deleting it, as `selected` is destroyed ahead
  // of `normal`.
  TEXTMETRICA tm{};
  {
    const TOwnedFont normal = MakeFont(lf);
    const TSelection selected(dc, normal.get());
    GetTextMetricsA(dc, &tm);
  }
  lf.lfWeight = 100;
  lf.lfWidth = tm.tmAveCharWidth;
  return MakeFont(lf);
}

std::uint64_t EqFontsMade() { return gFontsMade.load(); }

// The text must be a terminated string and not null, since its length is counted here. The DC gets
// its previous font back on return.
SIZE TextExtentA(HDC dc, const char* text, HFONT font) {
  const TSelection selected(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size);
  return size;
}

SIZE TextExtentW(HDC dc, const char16_t* text, HFONT font) {
  const TSelection selected(dc, font);
  SIZE size{};
  UGetTextExtentPoint32W(dc, text, UlstrlenW(text), &size);
  return size;
}

int TextWidthA(HDC dc, const char* text, HFONT font) { return TextExtentA(dc, text, font).cx; }
int TextHeightA(HDC dc, const char* text, HFONT font) { return TextExtentA(dc, text, font).cy; }
int TextWidthW(HDC dc, const char16_t* text, HFONT font) { return TextExtentW(dc, text, font).cx; }
int TextHeightW(HDC dc, const char16_t* text, HFONT font) { return TextExtentW(dc, text, font).cy; }

int FontAscent(HDC dc, HFONT font) {
  const TSelection selected(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  return tm.tmAscent;
}

int FontDescent(HDC dc, HFONT font) {
  const TSelection selected(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  return tm.tmDescent;
}

namespace {

// The outline metrics of a "Symbol" code in a font of `height`; false when
// the face has no glyph for it.
bool SymbolGlyphMetrics(HDC dc, HFONT font, std::uint8_t code, GLYPHMETRICS& gm) {
  // GDI demands a transformation even when only metrics are wanted; ones on the diagonal leave the
  // glyph as it is.
  MAT2 identity{};
  identity.eM11.value = 1;
  identity.eM22.value = 1;
  const TSelection selected(dc, font);
  return GetGlyphOutlineW(dc, code, GGO_METRICS, &gm, 0, nullptr, &identity) != GDI_ERROR;
}

}  // namespace

// Measures from the drawing origin to the right edge of the ink, so a left bearing is included but
// the space after the glyph is not. If the face lacks the glyph, the ordinary text width stands
// in.
int SymbolGlyphWidth(HDC dc, std::uint8_t code, int height, std::int16_t narrow) {
  const TOwnedFont font = CreateEqFontEx(dc, "Symbol", -height, false, false, false, narrow != 0);
  GLYPHMETRICS gm{};
  if (!SymbolGlyphMetrics(dc, font.get(), code, gm)) {
    const char text[2] = {char(code), 0};
    return TextWidthA(dc, text, font.get());
  }
  return gm.gmptGlyphOrigin.x + int(gm.gmBlackBoxX);
}

int SymbolGlyphInkHeight(HDC dc, std::uint8_t code, int cellHeight, std::int16_t narrow) {
  // The height is passed positive, as a cell height, whereas SymbolGlyphWidth negates its own to
  // ask for a character height. The same number therefore gives fonts of different size in the
  // two.
  const TOwnedFont font = CreateEqFontEx(dc, "Symbol", cellHeight, false, false, false, narrow != 0);
  GLYPHMETRICS gm{};
  if (!SymbolGlyphMetrics(dc, font.get(), code, gm)) {
    const char text[2] = {char(code), 0};
    return TextHeightA(dc, text, font.get());
  }
  return int(gm.gmBlackBoxY);
}

// The rectangle is a copy, so a format that makes DrawTextA adjust it changes nothing for the
// caller.
void DrawTextInRect(HDC dc, const char* text, RECT rect, HFONT font, UINT format) {
  const TSelection selected(dc, font);
  DrawTextA(dc, text, int(std::strlen(text)), &rect, format);
}

void DrawTextInRectW(HDC dc, const char16_t* text, RECT rect, HFONT font, UINT format) {
  const TSelection selected(dc, font);
  UDrawTextW(dc, text, UlstrlenW(text), &rect, format);
}

// Uses whatever pen is selected. LineTo leaves out the end pixel itself.
void DrawLine(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void DrawPenLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
  const TScopedPen pen(dc, color, PS_INSIDEFRAME, OnePointPen(dc));
  DrawLine(dc, x1, y1, x2, y2);
}

RECT Normalised(RECT r) {
  if (r.right < r.left) std::swap(r.left, r.right);
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  return r;
}

// Types 1 to 3 lie along the bottom edge, pointing right, left and both ways; 4 to 6 stand at the
// left edge, pointing down, up and both ways. Other types are clamped into that range. `b` is half
// the width of a head and `h` its length: for (0,0,40,20), type 1, b 3 and h 5, the shaft runs at
// y 17 and the barbs start at (35,14) and (35,20), meeting at (40,17).
std::vector<vxeq::Stroke> ArrowStrokes(RECT rect, int type, int b, int h) {
  const RECT r = Normalised(rect);
  type = std::clamp(type, 1, 6);
  std::vector<vxeq::Stroke> out;
  if (type <= 3) {
    const int c = r.bottom - b;
    out.push_back({{r.left, c}, {r.right, c}});
    if (type != 2) {
      out.push_back({{r.right - h, c - b}, {r.right, c}});
      out.push_back({{r.right - h, c + b}, {r.right, c}});
    }
    if (type != 1) {
      out.push_back({{r.left, c}, {r.left + h + 1, c - b}});
      out.push_back({{r.left, c}, {r.left + h + 1, c + b}});
    }
  } else {
    const int c = r.left + b;
    out.push_back({{c, r.top}, {c, r.bottom}});
    if (type != 5) {
      out.push_back({{c - b + 1, r.bottom - h}, {c, r.bottom}});
      out.push_back({{c + b, r.bottom - h}, {c, r.bottom}});
    }
    if (type != 4) {
      out.push_back({{c - b + 1, r.top + h}, {c, r.top}});
      out.push_back({{c + b, r.top + h}, {c, r.top}});
    }
  }
  return out;
}

void DrawArrow(HDC dc, RECT rect, COLORREF color, int type) {
  // The two lengths were kept in a byte.
  const int barb = std::uint8_t(PointsToPixels(dc, 2));
  // Pixel counts above 255 wrap: at 4608 dpi four points are 256 pixels, which leaves a head
  // length of 0.
  const int head = std::uint8_t(PointsToPixels(dc, 4));
  const TScopedPen pen(dc, color, PS_SOLID, OnePointPen(dc));
  for (const vxeq::Stroke& s : ArrowStrokes(rect, type, barb, head)) DrawStroke(dc, s);
}

// A brace lying on its side with its point at the bottom centre. For (0,0,40,8), f is 4 and d is
// 20, giving (0,0), (4,4), (16,4), (20,8), (24,4), (36,4), (40,0). If the width is less than about
// twice the height, the inner points pass each other.
std::array<POINT, 7> BracePoints(RECT rect) {
  const RECT r = Normalised(rect);
  const int f = (r.bottom - r.top) / 2;
  const int d = (r.right - r.left) / 2;
  return {POINT{r.left, r.top},        POINT{r.left + f, r.top + f},     POINT{r.left + d - f, r.top + f},
          POINT{r.left + d, r.bottom}, POINT{r.left + d + f, r.top + f}, POINT{r.right - f, r.top + f},
          POINT{r.right, r.top}};
}

void DrawBrace(HDC dc, RECT rect, COLORREF color) {
  const TScopedPen pen(dc, color, PS_SOLID, OnePointPen(dc));
  const std::array<POINT, 7> points = BracePoints(rect);
  Polyline(dc, points.data(), int(points.size()));
}

// Two parallel slanted strokes, `offset` apart: for (0,0,40,20) and offset 5 they run from (0,20)
// to (35,0) and from (5,20) to (40,0). Types 1 and 2 put full heads on opposite ends of the two,
// types 3 and 4 put a single barb on those same ends, and any other type leaves the strokes bare.
std::vector<vxeq::Stroke> ParallelSignStrokes(RECT rect, int type, int offset, int barb) {
  const RECT r = Normalised(rect);
  const POINT aBottom{r.left, r.bottom};
  const POINT aTop{r.right - offset, r.top};
  const POINT bBottom{r.left + offset, r.bottom};
  const POINT bTop{r.right, r.top};
  std::vector<vxeq::Stroke> out{{aBottom, aTop}, {bBottom, bTop}};
  switch (type) {
    case 1:
      AddBarbs(out, aTop, aBottom, barb, {20, -20});
      AddBarbs(out, bBottom, bTop, barb, {20, -20});
      break;
    case 2:
      AddBarbs(out, aBottom, aTop, barb, {20, -20});
      AddBarbs(out, bTop, bBottom, barb, {20, -20});
      break;
    case 3:
      AddBarbs(out, aTop, aBottom, barb, {20});
      AddBarbs(out, bBottom, bTop, barb, {20});
      break;
    case 4:
      AddBarbs(out, aBottom, aTop, barb, {-20});
      AddBarbs(out, bTop, bBottom, barb, {-20});
      break;
    default:
      break;
  }
  return out;
}

void DrawParallelSign(HDC dc, RECT rect, int type, COLORREF color, int width) {
  const TScopedPen pen(dc, color, PS_SOLID, width);
  for (const vxeq::Stroke& s : ParallelSignStrokes(rect, type, PointsToPixels(dc, 4), PointsToPixels(dc, 2)))
    DrawStroke(dc, s);
}

std::array<vxeq::Stroke, 2> HatStrokes(int x1, int y1, int x2, int y2) {
  // The hat is moved down by a third of its height, so it reaches below y2: for (0,0) to (10,9)
  // the shift is 3, the feet are at y 12 and the peak is at (5,3).
  const int d = RoundEven((y2 - y1) / 3.0);
  y1 += d;
  y2 += d;
  const int m = x1 + (x2 - x1) / 2;
  return {vxeq::Stroke{{x1, y2}, {m, y1}}, vxeq::Stroke{{m, y1}, {x2, y2}}};
}

void DrawHat(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
  for (const vxeq::Stroke& s : HatStrokes(x1, y1, x2, y2))
    DrawPenLine(dc, s.from.x, s.from.y, s.to.x, s.to.y, color);
}

void DrawArcMark(HDC dc, int x1, int y1, int x2, int y2, COLORREF color, int width) {
  const TScopedPen pen(dc, color, PS_SOLID, width);
  // The box is made about twice as high so that y2 becomes its middle. Drawn counter-clockwise,
  // GDI's default, from the right end to the left, only the upper half appears.
  Arc(dc, x1, y1, x2, y2 + (y2 - y1) + 1, x2, y2, x1, y2);
}

std::array<vxeq::Stroke, 2> ArcArrowHead(int x1, int y1, int x2, int y2) {
  const int w = x2 - x1;
  const POINT tip{x2, y2};
  // A point on the way to the arc's right end, used to give the head the arc's slope there. For
  // (0,0) to (77,20) it is (69,10); the line through it and the tip at (77,20) is followed back to
  // x 63, where LineY gives 2, and (63,2) is turned 15 degrees each way.
  const POINT from{x2 - RoundEven(w / 11.0) - 1, RoundEven((y1 + y2) / 2.0)};
  const int x = x2 - (w / 7 + 3);
  const POINT along{x, LineY(x, from, tip)};
  return {vxeq::Stroke{tip, RotatePoint(tip, along, 15)}, vxeq::Stroke{tip, RotatePoint(tip, along, -15)}};
}

void DrawArcArrow(HDC dc, int x1, int y1, int x2, int y2, COLORREF color, int width) {
  DrawArcMark(dc, x1, y1, x2, y2, color, width);
  for (const vxeq::Stroke& s : ArcArrowHead(x1, y1, x2, y2))
    DrawPenLine(dc, s.from.x, s.from.y, s.to.x, s.to.y, color);
}

int LineY(int x, POINT p1, POINT p2) {
  // A vertical line has no single y for x, and would divide by zero below, so the first point's y
  // is returned. Beyond the two points the line is simply extended.
  if (p1.y == p2.y || p1.x == p2.x) return p1.y;
  return p1.y + RoundEven(double(x - p1.x) * (p2.y - p1.y) / double(p2.x - p1.x));
}

// Because y grows downwards, positive angles turn clockwise on screen: (10,0) turned 90 degrees
// about (0,0) becomes (0,10).
POINT RotatePoint(POINT c, POINT p, double degrees) {
  const double t = degrees * M_PI / 180.0;
  const double dx = p.x - c.x;
  const double dy = p.y - c.y;
  return POINT{RoundEven(dx * std::cos(t) - dy * std::sin(t) + c.x),
               RoundEven(dx * std::sin(t) + dy * std::cos(t) + c.y)};
}

// Gives the point on the lower half of the ellipse. For (0,0,20,10) and x 4, u is -0.6 and the
// result is 5 + 4 = 9. An ellipse without width or height, or an x outside it, gives -1000, which
// callers must test for.
int EllipseY(int x, RECT r) {
  const double a = (r.right - r.left) / 2.0;
  const double b = (r.bottom - r.top) / 2.0;
  if (a == 0 || b == 0) return -1000;
  const double cx = r.left + a;
  const double cy = r.top + b;
  const double u = (x - cx) / a;
  if (u * u > 1) return -1000;
  return RoundEven(cy + std::sqrt(b * b * (1 - u * u)));
}

}  // namespace vxeq
