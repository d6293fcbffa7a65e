/*
 * Lays out a window's caption buttons, paints them, finds the one under a point and follows a
 * press until release. The rectangles are computed afresh from the window's style and size on each
 * call, and painting and hit testing both read that one layout, so what is drawn and what can be
 * clicked agree. A press repaints the buttons as the pointer leaves and re-enters, and a release
 * on the same button ends in a WM_SYSCOMMAND to the window.
 */
#include "platform/windows/window/CaptionButtons.h"

#include "platform/gdi/Gdi.h"
#include "platform/windows/input/MouseTracking.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/painting/SystemMetrics.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowObject.h"
#include "platform/windows/window/WindowTree.h"

namespace vxwin {
namespace {

void Fill(HDC dc, const RECT& r, int color) { FillRect(dc, &r, GetSysColorBrush(color)); }

// Shrinks `r` by the pixel it has painted, so a second call draws the next ring inward. The bottom
// and right strips come last and so own the top-right and bottom-left corners.
void Edge(HDC dc, RECT& r, int topLeft, int bottomRight) {
  Fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
  Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
  Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  InflateRect(&r, -1, -1);
}

// The glyphs of the classic buttons, drawn in the button text colour around
// the centre of `r`.
void DrawGlyph(HDC dc, const RECT& r, LRESULT hit, bool zoomed) {
  const int cx = (r.left + r.right) / 2;
  const int cy = (r.top + r.bottom) / 2;
  const auto box = [&](int left, int top, int right, int bottom) {
    Fill(dc, RECT{left, top, right, top + 2}, COLOR_BTNTEXT);
    Fill(dc, RECT{left, top, left + 1, bottom}, COLOR_BTNTEXT);
    Fill(dc, RECT{right - 1, top, right, bottom}, COLOR_BTNTEXT);
    Fill(dc, RECT{left, bottom - 1, right, bottom}, COLOR_BTNTEXT);
  };
  switch (hit) {
    case HTCLOSE:
      // Two strokes, each two pixels wide, run down seven rows: they start at cx - 4 and cx + 2,
      // coincide at cx - 1 when i is 3, and have swapped sides when i is 6.
      for (int i = 0; i < 7; ++i) {
        Fill(dc, RECT{cx - 4 + i, cy - 3 + i, cx - 2 + i, cy - 2 + i}, COLOR_BTNTEXT);
        Fill(dc, RECT{cx + 2 - i, cy - 3 + i, cx + 4 - i, cy - 2 + i}, COLOR_BTNTEXT);
      }
      break;
    case HTMINBUTTON:
      Fill(dc, RECT{cx - 4, cy + 2, cx + 2, cy + 4}, COLOR_BTNTEXT);
      break;
    case HTMAXBUTTON:
      if (zoomed) {
        box(cx - 2, cy - 5, cx + 4, cy);
        // Wipes the part of the rear box that lies behind the front one, so it has to come between
        // the two.
        Fill(dc, RECT{cx - 4, cy - 2, cx + 2, cy + 3}, COLOR_3DFACE);
        box(cx - 4, cy - 2, cx + 2, cy + 3);
      } else {
        box(cx - 4, cy - 4, cx + 5, cy + 4);
      }
      break;
    default:
      break;
  }
}

WPARAM CommandOf(HWND hwnd, LRESULT hit) {
  switch (hit) {
    case HTCLOSE:
      return SC_CLOSE;
    case HTMINBUTTON:
      return SC_MINIMIZE;
    default:
      return IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
  }
}

void Redraw(HWND hwnd, LRESULT pressed) {
  const Window* w = Find(hwnd);
  if (!w) return;
  const HDC dc = GetWindowDC(hwnd);
  DrawCaptionButtons(dc, *w, pressed);
  ReleaseDC(hwnd, dc);
}

}  // namespace

std::vector<CaptionButton> CaptionButtons(const Window& w) {
  // WS_CAPTION is made of two bits, so the whole mask is compared; a window with just WS_BORDER
  // has no caption.
  if ((w.style & WS_CAPTION) != WS_CAPTION || !(w.style & WS_SYSMENU)) return {};
  const bool tool = (w.exStyle & WS_EX_TOOLWINDOW) != 0;
  const int frame = NonClientInsets(w.style, w.exStyle & WS_EX_DLGMODALFRAME).left;
  // Leaves two pixels above and below the button plus the separator row under the bar. A metric of
  // 19 gives buttons 14 high and 16 wide; with a frame of 4 and a window 200 wide, close spans x
  // 178 to 194, maximise 160 to 176 and minimise 144 to 160.
  const int height = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION) - 5;
  const int width = height + 2;
  const int top = frame + 2;
  int right = Width(w.rect) - frame - 2;
  std::vector<CaptionButton> buttons{{HTCLOSE, RECT{right - width, top, right, top + height}}};
  if (tool || !(w.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) return buttons;
  right -= width + 2;
  if (w.style & WS_MAXIMIZEBOX) {
    buttons.push_back({HTMAXBUTTON, RECT{right - width, top, right, top + height}});
    right -= width;
  }
  // `right` moved only if there was a maximise button, so without one minimise takes its place.
  if (w.style & WS_MINIMIZEBOX)
    buttons.push_back({HTMINBUTTON, RECT{right - width, top, right, top + height}});
  return buttons;
}

LRESULT CaptionButtonAt(const Window& w, POINT p) {
  for (const CaptionButton& b : CaptionButtons(w))
    if (PtInRect(&b.rect, p)) return b.hit;
  return HTNOWHERE;
}

void DrawCaptionButtons(HDC dc, const Window& w, LRESULT pressed) {
  for (const CaptionButton& b : CaptionButtons(w)) {
    RECT r = b.rect;
    const bool down = b.hit == pressed;
    Edge(dc, r, down ? COLOR_3DDKSHADOW : COLOR_3DHIGHLIGHT, down ? COLOR_3DHIGHLIGHT : COLOR_3DDKSHADOW);
    Edge(dc, r, down ? COLOR_3DSHADOW : COLOR_3DLIGHT, down ? COLOR_3DLIGHT : COLOR_3DSHADOW);
    Fill(dc, r, COLOR_3DFACE);
    if (down) OffsetRect(&r, 1, 1);
    DrawGlyph(dc, r, b.hit, (w.style & WS_MAXIMIZE) != 0);
  }
}

void TrackCaptionButton(HWND hwnd, LRESULT hit) {
  const auto over = [&](POINT screen) {
    // Looked up on each call, because the window may be destroyed while the mouse is followed.
    const Window* w = Find(hwnd);
    if (!w) return false;
    const POINT o = ScreenOrigin(*w, false);
    return CaptionButtonAt(*w, POINT{screen.x - o.x, screen.y - o.y}) == hit;
  };
  bool pressed = true;
  Redraw(hwnd, hit);
  const POINT released = FollowMouse(hwnd, [&](POINT screen) {
    // Repaints only when the pointer crosses the button's edge, not on each movement.
    if (over(screen) == pressed) return;
    pressed = !pressed;
    Redraw(hwnd, pressed ? hit : HTNOWHERE);
  });
  if (!IsWindow(hwnd)) return;
  Redraw(hwnd, HTNOWHERE);
  if (over(released))
    SendMessageW(hwnd, WM_SYSCOMMAND, CommandOf(hwnd, hit), MAKELPARAM(WORD(released.x), WORD(released.y)));
}

}  // namespace vxwin
