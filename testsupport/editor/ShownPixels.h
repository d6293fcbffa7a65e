// What a shown dialog's window holds at a point of one of its controls.
#pragma once

#include "platform/headless/Headless.h"
#include "platform/vcl/forms/Forms.h"

namespace vxedit {

// The colour at the point of the control's client area; the form must be
// shown and painted.
inline COLORREF ShownPixel(TForm& form, HWND control, POINT point) {
  ClientToScreen(control, &point);
  RECT window{};
  GetWindowRect(form.Handle(), &window);
  const Surface* shown = vxheadless::WindowPixels(form.Handle());
  if (shown == nullptr) return CLR_INVALID;
  const int x = point.x - window.left, y = point.y - window.top;
  if (x < 0 || y < 0 || x >= shown->width || y >= shown->height) return CLR_INVALID;
  const std::uint32_t at = shown->pixels[std::size_t(y) * std::size_t(shown->width) + std::size_t(x)];
  return RGB((at >> 16) & 0xFF, (at >> 8) & 0xFF, at & 0xFF);
}

}  // namespace vxedit
