#include "editor/window/DragObject.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/windows/painting/Painting.h"

namespace vxedit {

namespace {

constexpr int kFrameRings = 4;

// The start of the span of `size` at `at`, pushed inside low..high (high
// below 0: no upper limit).
int Limited(int at, int size, LONG low, LONG high) {
  if (high >= 0) at = std::min(at, int(high) - size);
  return std::max(at, int(low));
}

}  // namespace

void TDragObject::SetPosition(int x, int y) {
  X = x;
  Y = y;
}

void TDragObject::StartAt(int mouseX, int mouseY) {
  OffsetX = mouseX - X;
  OffsetY = mouseY - Y;
  Moved = false;
  DrawFrame();
}

void TDragObject::DrawFrame() const {
  const HDC dc = GetDC(Window);
  RECT ring{X, Y, X + Width, Y + Height};
  for (int i = 0; i < kFrameRings; ++i) {
    DrawFocusRect(dc, &ring);
    InflateRect(&ring, -1, -1);
  }
  ReleaseDC(Window, dc);
}

void TDragObject::MoveTo(int mouseX, int mouseY) {
  // The press reports the mouse where it went down: a click is no drag, and
  // the limits must not pull a frame the mouse has not moved.
  if (!Moved && mouseX - OffsetX == X && mouseY - OffsetY == Y) return;
  Moved = true;
  DrawFrame();
  if (Mode != TDragMode::Vertical) X = Limited(mouseX - OffsetX, Width, Limits.left, Limits.right);
  if (Mode != TDragMode::Horizontal) Y = Limited(mouseY - OffsetY, Height, Limits.top, Limits.bottom);
  DrawFrame();
}

}  // namespace vxedit
