// Fonts owned for a scope, and objects selected into a context for a
// scope: every helper makes and frees its own GDI objects.
#pragma once

#include "platform/gdi/Gdi.h"

namespace vxeq {

// Owns a font handle and deletes it.
class OwnedFont final {
 public:
  explicit OwnedFont(HFONT font = 0) : font_(font) {}
  ~OwnedFont();
  OwnedFont(OwnedFont&& other) noexcept : font_(other.font_) { other.font_ = 0; }
  OwnedFont& operator=(OwnedFont&& other) noexcept;
  OwnedFont(const OwnedFont&) = delete;
  OwnedFont& operator=(const OwnedFont&) = delete;

  HFONT get() const { return font_; }

 private:
  HFONT font_;
};

// Selects an object into a context and puts the previous one back.
class Selection final {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(object != 0 ? SelectObject(dc, object) : 0) {}
  ~Selection() {
    if (old_ != 0) SelectObject(dc_, old_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace vxeq
