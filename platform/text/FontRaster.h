// Fonts realised at one pixel size: metrics and grey glyph images, from an
// installed outline font or from the built-in test face.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/text/Text.h"

struct VectorFont;

struct FontMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int emSquare = 0;           // design units an em
  int emPixels = 0;           // pixels an em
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

// How many rows ink reaches above the baseline and below it.
struct InkReach {
  int above = 0;
  int below = 0;
  int Rows() const { return above + below; }
};

// A font keeps the glyphs it drew, each of at most kMaxCachedGlyphBytes of
// coverage, up to kMaxFontGlyphBytes in all, and up to kMaxCachedBoxes
// measured glyphs; past a bound it starts afresh.
constexpr std::size_t kMaxCachedGlyphBytes = 64 * 1024;
constexpr std::size_t kMaxFontGlyphBytes = 2 * 1024 * 1024;
constexpr std::size_t kMaxCachedBoxes = 4096;
// Fonts nobody holds are let go, least recently used first, past this many
// or this many bytes of glyphs.
constexpr std::size_t kMaxCachedFonts = 32;
constexpr std::size_t kMaxCachedFontBytes = 16 * 1024 * 1024;

class RealizedFont {
 public:
  virtual ~RealizedFont() = default;
  const FontMetrics& Metrics() const { return metrics_; }
  const LOGFONTW& LogFont() const { return logFont_; }
  // The glyph of a character as drawn; valid until the next call.
  const GlyphImage& Glyph(char32_t character);
  // Its advance and box without coverage: measuring draws nothing.
  const GlyphImage& Box(char32_t character);
  int Advance(char32_t character) { return Box(character).advance; }
  // The reach of the characters of `text` as their boxes give it.
  InkReach ReachOf(const std::u32string& text);
  // The reach of every Latin letter with the marks of Vietnamese and of the
  // Western languages, capitals with stacked marks included; measured once.
  const InkReach& LetterReach();
  // Whether the glyph, as Box gives it, is too large to keep.
  static bool TooLargeToKeep(const GlyphImage& box) {
    return std::size_t(box.width) * std::size_t(box.height) > kMaxCachedGlyphBytes;
  }
  // The part `window` of the glyph (in the pixels of its image as Glyph
  // gives it, inside the image) drawn alone and kept nowhere: a screen shows
  // a few hundred rows of a glyph that may be tens of thousands high. Its
  // coverage is that of the same pixels of the whole glyph.
  GlyphImage GlyphPart(char32_t character, const RECT& window) { return RenderPart(character, window); }
  // The face and glyph that draw a character, for a device that takes
  // text as text; null for a font without outlines (it is drawn as its
  // glyph images).
  virtual const VectorFont* Outline(char32_t character, unsigned& glyph) { return nullptr; }
  // The bytes the font keeps of its glyphs.
  std::size_t CachedBytes() const { return glyphBytes_ + boxes_.size() * sizeof(GlyphImage); }

 protected:
  explicit RealizedFont(const LOGFONTW& logFont) : logFont_(logFont) {}
  // The glyph of a character; its coverage only when `draw` is set.
  virtual GlyphImage Render(char32_t character, bool draw) = 0;
  // The part of a glyph; cut from the whole glyph unless the font can do
  // better.
  virtual GlyphImage RenderPart(char32_t character, const RECT& window);

  LOGFONTW logFont_;
  FontMetrics metrics_;

 private:
  std::unordered_map<char32_t, GlyphImage> glyphs_;
  std::unordered_map<char32_t, GlyphImage> boxes_;
  // The last few glyphs drawn too large to keep: a line of huge text, drawn
  // again for each stroke of its outline or shadow, is rendered once.
  struct LargeGlyph {
    char32_t character = 0;
    GlyphImage image;
  };
  std::array<LargeGlyph, 4> largeGlyphs_;
  std::size_t nextLargeGlyph_ = 0;
  std::size_t glyphBytes_ = 0;
  std::optional<InkReach> letterReach_;
};

// The font a LOGFONTW names, with its height and width already in device
// pixels. Realised fonts are shared; one stays while someone holds it.
std::shared_ptr<RealizedFont> RealizeFont(const LOGFONTW& logFont);

bool IsTestFace(const LOGFONTW& logFont);

// Whether the set of installed fonts changed since fontconfig last read it;
// when it did, fontconfig reads it again and faces are looked up afresh.
bool InstalledFontsChanged();
