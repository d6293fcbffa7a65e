// A font, pen, brush or bitmap owned for a scope and deleted at its end.
// Declared before the TSelection that selects it, it outlives the
// selection, so no context still holds it when it is deleted.
#pragma once

#include "platform/gdi/Gdi.h"

class TOwnedGdiObject final {
 public:
  explicit TOwnedGdiObject(HGDIOBJ object = 0) : object_(object) {}
  ~TOwnedGdiObject();
  TOwnedGdiObject(TOwnedGdiObject&& other) noexcept : object_(other.object_) { other.object_ = 0; }
  TOwnedGdiObject& operator=(TOwnedGdiObject&& other) noexcept;
  TOwnedGdiObject(const TOwnedGdiObject&) = delete;
  TOwnedGdiObject& operator=(const TOwnedGdiObject&) = delete;

  HGDIOBJ get() const { return object_; }

 private:
  HGDIOBJ object_;
};

using TOwnedFont = TOwnedGdiObject;
using TOwnedPen = TOwnedGdiObject;
using TOwnedBrush = TOwnedGdiObject;
using TOwnedBitmap = TOwnedGdiObject;
