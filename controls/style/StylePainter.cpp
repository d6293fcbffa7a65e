/*
 * Draws borders, glyphs, gradients and grips directly with GDI. The routines that take a window
 * open a WindowBorderDC for its device context and a rectangle at 0, 0, then hand both to line
 * helpers that also serve callers with a context of their own. Check box and radio images share
 * one strip. Many end points seem one off because Polyline leaves out the last pixel of its line,
 * while right and bottom of a RECT already lie outside it.
 */
#include "controls/style/StylePainter.h"

#include <array>

#include "foundation/drawing/ScopedPen.h"
#include "graphics/device/ColorGradients.h"
#include "graphics/device/GdiHelpers.h"
#include "graphics/device/RadioButtonImages.h"

void PolylineColor(HDC dest, TColor color, std::initializer_list<POINT> points) {
  const TScopedPen pen(dest, ColorToRGB(color));
  Polyline(dest, points.begin(), int(points.size()));
}

namespace {

RECT Inset(RECT rect, int by) { return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by}; }

// The window's own rectangle at 0, 0 and its whole-window DC with the
// palette selected, for the border routines.
class WindowBorderDC final {
 public:
  WindowBorderDC(HWND window, HPALETTE palette) : windowDc_(window), palette_(windowDc_.dc, palette) {
    GetWindowRect(window, &rect_);
    // GetWindowRect answers in screen coordinates, but a window DC starts at the window's own
    // corner: 100, 50, 300, 70 becomes 0, 0, 200, 20.
    rect_ = {0, 0, rect_.right - rect_.left, rect_.bottom - rect_.top};
  }
  HDC dc() const { return windowDc_.dc; }
  const RECT& rect() const { return rect_; }

 private:
  // Released after the palette goes back into it.
  struct WindowDC {
    explicit WindowDC(HWND window) : window(window), dc(GetWindowDC(window)) {}
    ~WindowDC() { ReleaseDC(window, dc); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HWND window;
    HDC dc;
  };
  // Must stay declared above palette_, whose constructor already uses this DC: members are built
  // in declaration order, whatever the initialiser list says.
  WindowDC windowDc_;
  TRealizedPalette palette_;
  RECT rect_{};
};

// Rows of the arrow glyph: first and last column set.
constexpr std::array<std::array<int, 2>, 4> kArrowRows{{{0, 6}, {1, 5}, {2, 4}, {3, 3}}};
// Rows of the check mark: the columns set in each.
const std::array<std::initializer_list<int>, 8> kCheckRows{
    {{}, {7}, {6, 7}, {1, 5, 6, 7}, {1, 2, 4, 5, 6}, {1, 2, 3, 4, 5}, {2, 3, 4}, {3}}};

// Row r of the arrow at near + r (down, right) or far - r (up, left) from its box's top-left.
void PlotArrow(HDC dest, int x, int y, COLORREF color, int direction, int near, int far) {
  // Row 0 is the base of 7 pixels and row 3 the tip. With near 0 and far 3, the down arrow has its
  // base at y and its tip at y + 3; the up arrow has them the other way round.
  for (int r = 0; r < 4; ++r) {
    for (int c = kArrowRows[r][0]; c <= kArrowRows[r][1]; ++c) {
      switch (direction) {
        case kArrowDown:
          SetPixel(dest, x + c, y + near + r, color);
          break;
        case kArrowUp:
          SetPixel(dest, x + c, y + far - r, color);
          break;
        case kArrowRight:
          SetPixel(dest, x + near + r, y + c, color);
          break;
        case kArrowLeft:
          SetPixel(dest, x + far - r, y + c, color);
          break;
        default:
          return;
      }
    }
  }
}

// The strip of radio-button cells, loaded once and freed when the module ends.
class RadioImageStrip final {
 public:
  RadioImageStrip() : strip_(zkgdiLoadRadioButtonImage()) {}
  ~RadioImageStrip() { zkgdiFreeRadioButtonImage(strip_); }
  // A copy would free the same strip a second time.
  RadioImageStrip(const RadioImageStrip&) = delete;
  RadioImageStrip& operator=(const RadioImageStrip&) = delete;
  void Draw(HDC dest, int x, int y, DWORD state) const { zkgdiDrawRadioButton(dest, strip_, x, y, state); }

 private:
  TDibBaseObj* strip_;
};

const RadioImageStrip& Strip() {
  // Loaded when the first image is drawn, not at start-up, and shared by later calls.
  static const RadioImageStrip strip;
  return strip;
}

}  // namespace

// DrawFocusRect combines by XOR, so a second call with the same rectangle takes the outline away
// again. The four frames nest inward, one pixel apart.
void DrawXorOutline(const RECT& rect) {
  const HDC screen = GetDC(0);
  RECT frame = rect;
  for (int i = 0; i < 4; ++i) {
    DrawFocusRect(screen, &frame);
    InflateRect(&frame, -1, -1);
  }
  ReleaseDC(0, screen);
}

void FillRectColor(HDC dest, const RECT& rect, TColor color) {
  HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
  FillRect(dest, &rect, brush);
  DeleteObject(brush);
}

// Both shared corners go to bottomRight. For 0, 0, 10, 10 the first line runs from (0, 8) up and
// across to (8, 0); the second covers the bottom row from (0, 9) and the right column up to (9,
// 0).
void DrawEdgeLines(HDC dest, const RECT& r, TColor topLeft, TColor bottomRight) {
  PolylineColor(dest, topLeft, {{r.left, r.bottom - 2}, {r.left, r.top}, {r.right - 1, r.top}});
  PolylineColor(dest, bottomRight,
                {{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top - 1}});
}

// The bottom-left pixel is drawn in a and then again in b, so the order of the two calls decides
// its colour. The top-right pixel is b's alone.
void DrawFrame3D(HDC dest, const RECT& r, TColor a, TColor b) {
  PolylineColor(dest, a, {{r.left, r.bottom - 1}, {r.left, r.top}, {r.right - 1, r.top}});
  PolylineColor(dest, b, {{r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left - 1, r.bottom - 1}});
}

void DrawTwoRings(HDC dest, const RECT& rect, TColor outerTL, TColor outerBR, TColor innerTL,
                  TColor innerBR) {
  DrawFrame3D(dest, rect, outerTL, outerBR);
  DrawFrame3D(dest, Inset(rect, 1), innerTL, innerBR);
}

void DrawDoubleFrame3D(HDC dest, const RECT& rect, TColor a, TColor b, TColor c) {
  DrawFrame3D(dest, rect, a, b);
  DrawFrame3D(dest, Inset(rect, 1), c, a);
}

// Uses the pen the caller has selected and leaves the inside untouched, where Rectangle would fill
// it with the current brush.
void OutlineRect(HDC dest, const RECT& r) {
  // The fifth point repeats the first to close the outline; the pixel Polyline leaves out there
  // was drawn at the start.
  const POINT points[] = {{r.left, r.bottom - 1},
                          {r.left, r.top},
                          {r.right - 1, r.top},
                          {r.right - 1, r.bottom - 1},
                          {r.left, r.bottom - 1}};
  Polyline(dest, points, 5);
}

void DrawBorder3D(HWND window, HPALETTE palette, TColor back, TColor high, TColor shad) {
  WindowBorderDC border(window, palette);
  DrawSunkenFrame(border.dc(), border.rect(), back, high, shad);
}

void DrawSunkenFrame(HDC dest, const RECT& rect, TColor back, TColor high, TColor shad) {
  // Shadow at the top left and highlight at the bottom right make the surface look sunken; the
  // inner ring deepens this with black.
  DrawEdgeLines(dest, rect, shad, high);
  DrawEdgeLines(dest, Inset(rect, 1), clBlack, back);
}

void DrawBorderSolid(HWND window, HPALETTE palette, TColor color) {
  WindowBorderDC border(window, palette);
  DrawEdgeLines(border.dc(), border.rect(), color, color);
  DrawEdgeLines(border.dc(), Inset(border.rect(), 1), color, color);
}

void DrawBorderFlat(HWND window, HPALETTE palette, TColor borderColor, TColor innerColor) {
  WindowBorderDC border(window, palette);
  DrawEdgeLines(border.dc(), border.rect(), borderColor, borderColor);
  DrawEdgeLines(border.dc(), Inset(border.rect(), 1), innerColor, innerColor);
}

void DrawBorderUnderline(HWND window, HPALETTE palette, TColor color, TColor lineColor) {
  WindowBorderDC border(window, palette);
  const RECT& r = border.rect();
  const COLORREF rgb = ColorToRGB(color);
  DisplayRect(border.dc(), r.left, r.top, r.right, r.bottom, 1, rgb);
  DisplayRect(border.dc(), r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, 1, rgb);
  // Drawn last so that the colour painted before cannot cover it. It runs to r.right because
  // Polyline stops one pixel short.
  PolylineColor(border.dc(), lineColor, {{r.left, r.bottom - 1}, {r.right, r.bottom - 1}});
}

void DrawBorderFlatShadow(HWND window, HPALETTE palette, TColor outerColor, TColor shadowColor) {
  WindowBorderDC border(window, palette);
  const RECT& r = border.rect();
  {
    const TScopedPen pen(border.dc(), ColorToRGB(outerColor));
    OutlineRect(border.dc(), r);
  }
  // Goes over part of the outer ring, so it must come after it. In a 10 by 10 window it repaints
  // the bottom row from x = 2 and the right column up to y = 3, leaving the ends in outerColor
  // like an offset shadow.
  PolylineColor(border.dc(), shadowColor,
                {{r.left + 2, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top + 2}});
  const TScopedPen pen(border.dc(), ColorToRGB(shadowColor));
  OutlineRect(border.dc(), Inset(r, 1));
}

void DrawArrow(HDC dest, int x, int y, TColor color, int direction) {
  PlotArrow(dest, x, y, ColorToRGB(color), direction, 0, 3);
}

void DrawArrow7(HDC dest, int x, int y, TColor color, int direction) {
  // The four rows lie at offsets 2 to 5 instead of 0 to 3, and opposite directions cover the same
  // rows or columns.
  PlotArrow(dest, x, y, ColorToRGB(color), direction, 2, 5);
}

void DrawDropArrow(HDC dest, const RECT& rect, bool pressed, bool enabled, bool blackArrow) {
  const int shift = pressed ? 1 : 0;
  // The glyph is 7 wide and 4 high. In a 17 by 17 rectangle it starts at 5, 6 from the corner, or
  // at 6, 7 while pressed.
  const int x = rect.left + (rect.right - rect.left - 7) / 2 + shift;
  const int y = rect.top + (rect.bottom - rect.top - 4) / 2 + shift;
  const TColor color = !enabled ? TColor(0x808080) : blackArrow ? clBlack : clWhite;
  DrawArrow(dest, x, y, color, kArrowDown);
}

void DrawCheckMark(HDC dest, int x, int y, TColor color) {
  const COLORREF rgb = ColorToRGB(color);
  // Row 0 and column 0 stay unset, so the highest pixel is at x + 7, y + 1.
  for (int r = 0; r < 8; ++r)
    for (int c : kCheckRows[r]) SetPixel(dest, x + c, y + r, rgb);
}

void DrawCheckBoxImage(HDC dest, int x, int y, int kind) {
  static constexpr DWORD kStates[] = {0, 3, 1};
  // The test also guards the table index: a kind outside 0 to 2 draws nothing, and kind 1 draws
  // state 3.
  if (kind >= 0 && kind <= 2) Strip().Draw(dest, x, y, kStates[kind]);
}

void DrawRadioImage(HDC dest, int x, int y, bool checked) { Strip().Draw(dest, x, y, checked ? 2 : 4); }

void PaintGradient(HDC dest, HBRUSH brush, TColor color1, TColor color2, TColor color3, const RECT& r,
                   int style) {
  const COLORREF c1 = ColorToRGB(color1);
  const COLORREF c2 = ColorToRGB(color2);
  const COLORREF c3 = ColorToRGB(color3);
  // Styles 3 and 7 blend two colours and ignore color3. Styles 4 and 8 are 2 and 6 with the first
  // two colours swapped. The brush is used only for a style outside 1 to 8.
  switch (style) {
    case 1:
      VerticalGradient(dest, c1, c2, c3, r.left, r.top, r.right, r.bottom, 20);
      break;
    case 2:
      VerticalGradient(dest, c1, c2, c3, r.left, r.top, r.right, r.bottom, 80);
      break;
    case 3:
      VColorGradient(dest, c2, c1, r.left, r.top, r.right, r.bottom);
      break;
    case 4:
      VerticalGradient(dest, c2, c1, c3, r.left, r.top, r.right, r.bottom, 80);
      break;
    case 5:
      HorizontalGradient(dest, c1, c2, c3, r.left, r.top, r.right, r.bottom, 20);
      break;
    case 6:
      HorizontalGradient(dest, c1, c2, c3, r.left, r.top, r.right, r.bottom, 80);
      break;
    case 7:
      HColorGradient(dest, c2, c1, r.left, r.top, r.right, r.bottom);
      break;
    case 8:
      HorizontalGradient(dest, c2, c1, c3, r.left, r.top, r.right, r.bottom, 80);
      break;
    default:
      FillRect(dest, &r, brush);
  }
}

void ShadeFace(HDC dest, const RECT& r, bool vertical, TColor color, TColor a, TColor b) {
  const COLORREF c = ColorToRGB(color);
  if (vertical) {
    // Both halves use the same edge, so no gap opens between them. With an odd width the second
    // half gets the extra pixel: 21 splits into 10 and 11.
    const int middle = r.left + (r.right - r.left) / 2;
    HColorGradient(dest, c, ColorToRGB(a), r.left, r.top, middle, r.bottom);
    HColorGradient(dest, c, ColorToRGB(b), middle, r.top, r.right, r.bottom);
  } else {
    const int middle = r.top + (r.bottom - r.top) / 2;
    VColorGradient(dest, c, ColorToRGB(a), r.left, r.top, r.right, middle);
    VColorGradient(dest, c, ColorToRGB(b), r.left, middle, r.right, r.bottom);
  }
}

void DrawGripRidges(HDC dest, const RECT& t, bool vertical, TColor a, TColor b) {
  if (vertical) {
    if (t.bottom - t.top < 16) return;
    const int m = t.top + (t.bottom - t.top) / 2;
    // Three frames, each 2 pixels thick, lie side by side around the middle. With top 0 and bottom
    // 20, m is 10 and they cover rows 7-8, 9-10 and 11-12.
    for (int from : {m - 1, m - 3, m + 1}) DrawFrame3D(dest, {t.left + 3, from, t.right - 3, from + 2}, a, b);
  } else {
    if (t.right - t.left < 16) return;
    const int m = t.left + (t.right - t.left) / 2;
    for (int from : {m - 1, m - 3, m + 1}) DrawFrame3D(dest, {from, t.top + 3, from + 2, t.bottom - 3}, a, b);
  }
}
