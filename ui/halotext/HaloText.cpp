#include "ui/halotext/HaloText.h"

#include "platform/gdi/Gdi.h"
#include "platform/text/Text.h"

namespace {

constexpr POINT kHaloOffsets[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

void DrawAt(HDC dc, const RECT& rect, int dx, int dy, const char* text, int count, UINT format) {
  RECT moved{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
  DrawTextA(dc, text, count, &moved, format);
}

void DrawHalo(HDC dc, const RECT& rect, const char* text, int count, UINT format) {
  for (const POINT& offset : kHaloOffsets) DrawAt(dc, rect, offset.x, offset.y, text, count, format);
}

}  // namespace

void DrawHaloText(HDC dc, const RECT& rect, const char* text, int count, bool shadowOn, bool outlineOn,
                  COLORREF textColor, COLORREF outlineColor, COLORREF shadowColor, UINT format) {
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = GetTextColor(dc);
  if (shadowOn) {
    SetTextColor(dc, shadowColor);
    const RECT shadow{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    if (outlineOn) {
      DrawHalo(dc, shadow, text, count, format);
    } else {
      DrawAt(dc, shadow, 0, 0, text, count, format);
    }
  }
  if (outlineOn) {
    SetTextColor(dc, outlineColor);
    DrawHalo(dc, rect, text, count, format);
  }
  SetTextColor(dc, textColor);
  DrawAt(dc, rect, 0, 0, text, count, format);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}
