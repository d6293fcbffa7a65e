/*
 * Deletes the held object at scope end or when a move replaces it.
 */
#include "foundation/drawing/OwnedGdiObject.h"

TOwnedGdiObject::~TOwnedGdiObject() {
  if (object_ != 0) DeleteObject(object_);
}

TOwnedGdiObject& TOwnedGdiObject::operator=(TOwnedGdiObject&& other) noexcept {
  // Without this check a self-move would delete the object.
  if (this != &other) {
    if (object_ != 0) DeleteObject(object_);
    object_ = other.object_;
    other.object_ = 0;
  }
  return *this;
}
