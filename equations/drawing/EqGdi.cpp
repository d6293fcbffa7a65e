/*
 * Deletes an owned font on destruction or before a move replaces it, leaving the source empty.
 */
#include "equations/drawing/EqGdi.h"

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

}  // namespace vxeq
