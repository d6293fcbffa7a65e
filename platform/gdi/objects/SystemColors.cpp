/*
 * Serves a fixed table of colours by index, and solid brushes made from the same table. A brush is
 * created the first time its index is asked for and then kept for later calls.
 */
#include "platform/gdi/objects/SystemColors.h"

#include "platform/gdi/Gdi.h"

namespace {

// The classic scheme, index by index (COLOR_SCROLLBAR to COLOR_GRADIENTINACTIVECAPTION).
constexpr COLORREF kColors[] = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192),
};
// A colour added to the table or to the header without its counterpart stops the build here.
static_assert(sizeof kColors / sizeof kColors[0] == kSystemColorCount);

}  // namespace

COLORREF GetSysColor(int index) { return index >= 0 && index < kSystemColorCount ? kColors[index] : 0; }

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kSystemColorCount) return 0;
  static HBRUSH brushes[kSystemColorCount] = {};
  // A creation that returned 0 leaves the slot empty, so the next call tries again.
  if (!brushes[index]) brushes[index] = CreateSolidBrush(kColors[index]);
  return brushes[index];
}
