/*
 * Owners for GDI handles: a font is deleted with its owner or when another is moved in, and a pen
 * stays selected for its scope.
 */
#include "equations/EqGdi.h"

namespace vxeq {

OwnedFont::~OwnedFont() {
  if (font_ != 0) DeleteObject(font_);
}

OwnedFont& OwnedFont::operator=(OwnedFont&& other) noexcept {
  if (this != &other) {
    if (font_ != 0) DeleteObject(font_);
    font_ = other.font_;
    other.font_ = 0;
  }
  return *this;
}

ScopedEqPen::ScopedEqPen(HDC dc, int style, int width, COLORREF color)
    : dc_(dc), pen_(CreatePen(style, width, color)), old_(SelectObject(dc, pen_)) {}

ScopedEqPen::~ScopedEqPen() {
  // The old pen goes back first, because a pen still selected into a DC can't be deleted.
  SelectObject(dc_, old_);
  DeleteObject(pen_);
}

}  // namespace vxeq
