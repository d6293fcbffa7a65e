/*
 * Paints one text layout repeatedly at shifted rectangles, from back to front, so that each pass
 * covers the ones before it. DrawHaloText makes the layout and passes it to DrawHaloLayout, which
 * sets a colour for each pass and puts the old colour and background mode back at the end.
 */
#include "ui/halotext/HaloText.h"

#include "platform/gdi/Gdi.h"
#include "platform/text/DrawTextLayout.h"
#include "platform/text/Text.h"

namespace {

constexpr POINT kHaloOffsets[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

void DrawAt(HDC dc, const RECT& rect, int dx, int dy, const DrawTextLayout& layout) {
  RECT moved{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
  layout.Draw(dc, moved);
}

void DrawHalo(HDC dc, const RECT& rect, const DrawTextLayout& layout) {
  for (const POINT& offset : kHaloOffsets) DrawAt(dc, rect, offset.x, offset.y, layout);
}

}  // namespace

void DrawHaloText(HDC dc, const RECT& rect, const char* text, int count, bool shadowOn, bool outlineOn,
                  COLORREF textColor, COLORREF outlineColor, COLORREF shadowColor, UINT format) {
  DrawHaloLayout(dc, rect, DrawTextLayout::OfAnsi(dc, text, count, rect, format), shadowOn, outlineOn,
                 textColor, outlineColor, shadowColor);
}

void DrawHaloLayout(HDC dc, const RECT& rect, const DrawTextLayout& layout, bool shadowOn, bool outlineOn,
                    COLORREF textColor, COLORREF outlineColor, COLORREF shadowColor) {
  // An opaque background would fill the text cells on each pass and wipe out the passes beneath.
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = GetTextColor(dc);
  if (shadowOn) {
    SetTextColor(dc, shadowColor);
    const RECT shadow{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    // The shadow's ring lands at offsets 0 to 2 from the text. Its centre (1, 1) is left out, but
    // the halo's own (1, 1) pass covers that place.
    if (outlineOn) {
      DrawHalo(dc, shadow, layout);
    } else {
      DrawAt(dc, shadow, 0, 0, layout);
    }
  }
  if (outlineOn) {
    SetTextColor(dc, outlineColor);
    DrawHalo(dc, rect, layout);
  }
  SetTextColor(dc, textColor);
  DrawAt(dc, rect, 0, 0, layout);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}
