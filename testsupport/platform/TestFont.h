// Fonts for text tests, selected into a DC for the life of the object.
#pragma once

#include <string>

#include "platform/text/FontFaces.h"
#include "platform/text/Text.h"

// Creates a font and keeps it selected until destruction. The DC must outlive the object, and
// nested fonts on one DC must end in reverse order, since each puts back what it found.
class ScopedFont final {
 public:
  ScopedFont(HDC dc, const std::u16string& face, LONG height, LONG escapement = 0, LONG weight = FW_NORMAL,
             BYTE quality = DEFAULT_QUALITY, LONG width = 0)
      : dc_(dc) {
    font_ = CreateFontW(height, width, escapement, escapement, weight, 0, 0, 0, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH, face.c_str());
    old_ = SelectObject(dc, font_);
  }
  ScopedFont(HDC dc, const LOGFONTW& lf) : dc_(dc) {
    font_ = CreateFontIndirectW(&lf);
    old_ = SelectObject(dc, font_);
  }
  ~ScopedFont() {
    // The old object goes back first: a font still selected into a DC must not be deleted.
    SelectObject(dc_, old_);
    DeleteObject(font_);
  }
  // A copy would delete the same font twice.
  ScopedFont(const ScopedFont&) = delete;
  ScopedFont& operator=(const ScopedFont&) = delete;

 private:
  HDC dc_;
  HFONT font_ = 0;
  HGDIOBJ old_ = 0;
};
