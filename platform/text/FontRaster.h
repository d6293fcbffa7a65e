// Fonts realised at one pixel size: metrics and grey glyph images, from an
// installed outline font or from the built-in test face.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/text/Text.h"

struct FontMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int emSquare = 0;      // design units an em
  int emPixels = 0;      // pixels an em
  int underlinePosition = 0;  // above the baseline (negative: below)
  int underlineSize = 1;
  int strikeoutPosition = 0;
  int strikeoutSize = 1;
  bool fixedPitch = false;
};

// A glyph image: coverage 0-255, `width` x `height`, its top-left corner
// `left` pixels right of the pen and `top` pixels above the baseline.
struct GlyphImage {
  int advance = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

class RealizedFont {
 public:
  virtual ~RealizedFont() = default;
  const FontMetrics& Metrics() const { return metrics_; }
  const LOGFONTW& LogFont() const { return logFont_; }
  // The glyph of a character (cached for the font's life).
  const GlyphImage& Glyph(char32_t character);
  int Advance(char32_t character) { return Glyph(character).advance; }

 protected:
  explicit RealizedFont(const LOGFONTW& logFont) : logFont_(logFont) {}
  virtual GlyphImage Render(char32_t character) = 0;

  LOGFONTW logFont_;
  FontMetrics metrics_;

 private:
  std::unordered_map<char32_t, GlyphImage> glyphs_;
};

// The font a LOGFONTW names, with its height and width already in device
// pixels. Realised fonts are shared and kept for the process's life.
RealizedFont& RealizeFont(const LOGFONTW& logFont);

bool IsTestFace(const LOGFONTW& logFont);
