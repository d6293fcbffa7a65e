// The one painter of the controls' frames, borders, bevels, arrows, check
// marks, shaded faces and gradient fills. Colours may be system colours;
// they are resolved before they reach GDI.
#pragma once

#include <initializer_list>

#include "foundation/drawing/PenPath.h"
#include "foundation/drawing/Selection.h"
#include "platform/vcl/graphics/Graphics.h"
#include "platform/windows/WinUser.h"

// A control's palette for what it draws next in dest: selected as a
// background palette, so a control never takes the colours of the window
// in front, and realised; the palette dest held before. A palette of 0
// selects nothing and gives 0.
template <class Calls = TPlatformPaletteCalls>
HPALETTE SelectRealizePalette(HDC dest, HPALETTE palette) {
  return SelectAndRealizePalette<Calls>(dest, palette, TRUE);
}
// Puts back the palette SelectRealizePalette gave: old is selected again,
// as a background palette, unless it is 0.
template <class Calls = TPlatformPaletteCalls>
void RestorePalette(HDC dest, HPALETTE old) {
  if (old != 0) Calls::Select(dest, old, TRUE);
}
// A control's palette selected and realised for a scope, and the one
// before put back on every way out of it.
template <class Calls = TPlatformPaletteCalls>
class TBasicRealizedPalette final {
 public:
  TBasicRealizedPalette(HDC dest, HPALETTE palette)
      : dest_(dest), old_(SelectRealizePalette<Calls>(dest, palette)) {}
  ~TBasicRealizedPalette() { RestorePalette<Calls>(dest_, old_); }
  TBasicRealizedPalette(const TBasicRealizedPalette&) = delete;
  TBasicRealizedPalette& operator=(const TBasicRealizedPalette&) = delete;

 private:
  HDC dest_;
  HPALETTE old_;
};
using TRealizedPalette = TBasicRealizedPalette<>;

void FillRectColor(HDC dest, const RECT& rect, TColor color);
// A one-pixel pen line through the points, each segment's end excluded.
void PolylineColor(HDC dest, TColor color, std::initializer_list<POINT> points);
// Left and top edges in topLeft, bottom and right edges in bottomRight.
void DrawEdgeLines(HDC dest, const RECT& rect, TColor topLeft, TColor bottomRight);
// A 3-D frame a over b, and one pixel in, c over a.
void DrawDoubleFrame3D(HDC dest, const RECT& rect, TColor a, TColor b, TColor c);
// Two rings: the outer one outerTL over outerBR, one pixel in innerTL over
// innerBR.
void DrawTwoRings(HDC dest, const RECT& rect, TColor outerTL, TColor outerBR, TColor innerTL, TColor innerBR);
// The sunken two rings: shad over high, and one pixel in, black over back.
void DrawSunkenFrame(HDC dest, const RECT& rect, TColor back, TColor high, TColor shad);
// Four nested dotted rectangles on the screen, drawn by XOR: drawn twice,
// they vanish. The outline of a window being dragged or sized.
void DrawXorOutline(const RECT& rect);
// The outline of the rectangle through (x1, y1) and (x2, y2), both corners
// drawn, with an inside-frame pen width wide.
template <class Calls = TPlatformPenCalls>
void DrawRectOutline(HDC dest, int x1, int y1, int x2, int y2, int width, TColor color) {
  DrawCornerOutline<Calls>(dest, x1, y1, x2, y2, width, ColorToRGB(color));
}
// The outline of rect, right and bottom exclusive, with the selected pen.
void OutlineRect(HDC dest, const RECT& rect);

// Borders of two rings in a window's non-client area (the outermost pixel
// row and column, then the next ones in), drawn into its window DC.
void DrawBorder3D(HWND window, HPALETTE palette, TColor back, TColor high, TColor shad);
void DrawBorderSolid(HWND window, HPALETTE palette, TColor color);
void DrawBorderFlat(HWND window, HPALETTE palette, TColor borderColor, TColor innerColor);
void DrawBorderUnderline(HWND window, HPALETTE palette, TColor color, TColor lineColor);
void DrawBorderFlatShadow(HWND window, HPALETTE palette, TColor outerColor, TColor shadowColor);

// Arrow directions.
constexpr int kArrowDown = 0;
constexpr int kArrowUp = 1;
constexpr int kArrowRight = 2;
constexpr int kArrowLeft = 3;
// A 7 x 4 arrow with its box's top-left at (x, y); other directions draw nothing.
void DrawArrow(HDC dest, int x, int y, TColor color, int direction);
// The same arrow in rows 2 to 5 of a 7 x 7 cell.
void DrawArrow7(HDC dest, int x, int y, TColor color, int direction);
// A down arrow centred in rect (one pixel lower and right when pressed):
// black or white, grey when disabled.
void DrawDropArrow(HDC dest, const RECT& rect, bool pressed, bool enabled, bool blackArrow);
// The 8 x 8 check mark with its top-left at (x, y).
void DrawCheckMark(HDC dest, int x, int y, TColor color);

// Cells of the graphics library's radio-button strip: kind 0 the circle, 1
// the circle at half strength (disabled), 2 the hot circle; other kinds
// draw nothing.
void DrawCheckBoxImage(HDC dest, int x, int y, int kind);
// The dot, at half strength when not checked.
void DrawRadioImage(HDC dest, int x, int y, bool checked);

// Styles 1 to 8 of the panels' gradients; 0 and anything above 8 fill
// with the brush given.
void PaintGradient(HDC dest, HBRUSH brush, TColor color1, TColor color2, TColor color3, const RECT& rect,
                   int style);
// A face shaded across its thickness: the left (top) half from color at its
// edge to a at the middle, the right (bottom) half from color at the middle
// to b at its edge.
void ShadeFace(HDC dest, const RECT& rect, bool vertical, TColor color, TColor a, TColor b);
// Three 1-pixel ridges across the middle of a thumb at least 16 long.
void DrawGripRidges(HDC dest, const RECT& thumb, bool vertical, TColor a, TColor b);
// A 3-D frame: top-left in a, bottom-right in b.
void DrawFrame3D(HDC dest, const RECT& rect, TColor a, TColor b);
