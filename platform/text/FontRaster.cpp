#include "platform/text/FontRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/gdi/dc/VectorTarget.h"
#include "platform/text/FontFaces.h"

namespace {

constexpr int kDefaultCellHeight = 16;
constexpr int kMaxEmPixels = 32767;

// The image of the part `window` of a glyph whose whole box is `box`, its
// coverage zeroed for `fill` to draw; empty where the window misses the box.
template <class Fill>
GlyphImage PartOfBox(const GlyphImage& box, const RECT& window, Fill&& fill) {
  GlyphImage part;
  part.advance = box.advance;
  const RECT whole{0, 0, box.width, box.height};
  RECT inside;
  if (!IntersectRect(&inside, &window, &whole)) return part;
  part.left = box.left + inside.left;
  part.top = box.top - inside.top;
  part.width = inside.right - inside.left;
  part.height = inside.bottom - inside.top;
  part.coverage.assign(std::size_t(part.width) * std::size_t(part.height), 0);
  fill(part);
  return part;
}

// The part `window` of a drawn glyph image, in its pixels.
GlyphImage CutPart(const GlyphImage& whole, const RECT& window) {
  return PartOfBox(whole, window, [&](GlyphImage& part) {
    const int column = part.left - whole.left;
    const int row = whole.top - part.top;
    for (int y = 0; y < part.height; ++y)
      std::copy_n(whole.coverage.begin() + std::ptrdiff_t(row + y) * whole.width + column, part.width,
                  part.coverage.begin() + std::ptrdiff_t(y) * part.width);
  });
}

std::u16string FaceOf(const LOGFONTW& lf) {
  std::u16string face;
  for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i] != 0; ++i) face += lf.lfFaceName[i];
  return face;
}

bool Bold(const LOGFONTW& lf) { return lf.lfWeight >= FW_SEMIBOLD; }

// The built-in face: every glyph but the space is a solid box one pixel
// narrower than its advance, standing on the baseline; a fifth of the
// cell lies below the baseline.
class TestFont final : public RealizedFont {
 public:
  explicit TestFont(const LOGFONTW& lf) : RealizedFont(lf) {
    const int cell = lf.lfHeight == 0 ? kDefaultCellHeight : std::abs(int(lf.lfHeight));
    metrics_.height = std::max(1, cell);
    metrics_.descent = metrics_.height / 5;
    metrics_.ascent = metrics_.height - metrics_.descent;
    metrics_.emSquare = metrics_.height;
    metrics_.emPixels = metrics_.height;
    advance_ = lf.lfWidth > 0 ? int(lf.lfWidth) : std::max(1, metrics_.height / 2);
    metrics_.aveCharWidth = advance_;
    metrics_.maxCharWidth = advance_;
    metrics_.fixedPitch = true;
    metrics_.underlineSize = std::max(1, metrics_.height / 16);
    metrics_.underlinePosition = -std::max(1, metrics_.descent / 2);
    metrics_.strikeoutSize = metrics_.underlineSize;
    metrics_.strikeoutPosition = metrics_.ascent / 3;
  }

 private:
  GlyphImage Render(char32_t c, bool draw) override {
    GlyphImage g;
    g.advance = advance_;
    if (c <= 0x20) return g;
    g.width = std::max(1, advance_ - 1);
    g.height = std::max(1, metrics_.ascent - 1);
    g.top = g.height;
    if (draw) g.coverage.assign(std::size_t(g.width) * std::size_t(g.height), 255);
    return g;
  }

  GlyphImage RenderPart(char32_t c, const RECT& window) override {
    GlyphImage g = Render(c, false);
    return PartOfBox(g, window, [](GlyphImage& part) { part.coverage.assign(part.coverage.size(), 255); });
  }

  int advance_ = 1;
};

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return library;
}

struct FontFile {
  std::string path;
  int index = 0;
  bool bold = false;    // the file itself is bold
  bool italic = false;  // the file itself slants
};

// Fontconfig's configuration lives from the first lookup to the end of
// the process.
void StartFontconfig() {
  static const bool started = [] {
    FcInit();
    std::atexit(FcFini);
    return true;
  }();
  (void)started;
}

// The file fontconfig matches for a pattern (after its substitutions), or
// an empty path; with `required` set, only a file that has that character.
FontFile MatchFontFile(FcPattern* pattern, bool bold, bool italic, char32_t required = 0) {
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FontFile file;
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match == nullptr) return file;
  FcCharSet* characters = nullptr;
  const bool hasRequired =
      required == 0 || (FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch &&
                        FcCharSetHasChar(characters, required));
  FcChar8* path = nullptr;
  if (hasRequired && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    file = {reinterpret_cast<char*>(path), index, weight >= FC_WEIGHT_DEMIBOLD, slant != FC_SLANT_ROMAN};
  }
  FcPatternDestroy(match);
  return file;
}

// Counts the readings of the installed fonts: the files found before a new
// reading are looked up again.
std::atomic<unsigned> gFontSetReading{0};

// Empties a cache of found files filled before the latest reading.
template <class Cache>
void ForgetEarlierReadings(Cache& cache, unsigned& reading) {
  if (reading == gFontSetReading) return;
  cache.clear();
  reading = gFontSetReading;
}

FontFile FindFontFile(const std::string& family, bool bold, bool italic) {
  StartFontconfig();
  static std::mutex mutex;
  static std::map<std::string, FontFile> cache;
  static unsigned reading = 0;
  const std::string key = family + (bold ? "|b" : "|") + (italic ? "i" : "");
  std::lock_guard<std::mutex> guard(mutex);
  ForgetEarlierReadings(cache, reading);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  const FontFile file = MatchFontFile(pattern, bold, italic);
  FcPatternDestroy(pattern);
  cache[key] = file;
  return file;
}

// An installed face that has a character some font's own face lacks (an
// empty path where none has it): text falls back character by character,
// for measuring and drawing alike.
FontFile FindFallbackFile(char32_t character, bool bold, bool italic) {
  StartFontconfig();
  static std::mutex mutex;
  static std::map<std::tuple<char32_t, bool, bool>, FontFile> cache;
  static unsigned reading = 0;
  const auto key = std::make_tuple(character, bold, italic);
  std::lock_guard<std::mutex> guard(mutex);
  ForgetEarlierReadings(cache, reading);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  FcCharSet* characters = FcCharSetCreate();
  FcCharSetAddChar(characters, character);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddCharSet(pattern, FC_CHARSET, characters);
  FcCharSetDestroy(characters);
  const FontFile file = MatchFontFile(pattern, bold, italic, character);
  FcPatternDestroy(pattern);
  cache[key] = file;
  return file;
}

int RoundScaled(long units, double scale) { return int(std::lround(double(units) * scale)); }

struct Line {
  long ascent;
  long descent;
};

// The ascent and descent in the file's units that the platform's metrics
// and cell heights come from: the face's own line where the table gives
// one, else the file's Windows metrics.
Line WindowsLine(const FaceLine& line, FT_Face face, const TT_OS2* os2, long upem) {
  if (line.unitsPerEm > 0) {
    const double toFile = double(upem) / line.unitsPerEm;
    return {std::lround(line.ascent * toFile), std::lround(line.descent * toFile)};
  }
  if (os2 != nullptr) return {long(os2->usWinAscent), long(os2->usWinDescent)};
  return {long(face->ascender), long(-face->descender)};
}

// An installed outline font. Heights follow the platform's rule: a
// positive height is the cell (ascent + descent of the font's Windows
// metrics), a negative one the em.
class OutlineFont final : public RealizedFont {
 public:
  OutlineFont(const LOGFONTW& lf, const FontFile& file) : RealizedFont(lf) {
    if (file.path.empty() || FT_New_Face(Library(), file.path.c_str(), file.index, &face_) != 0) {
      face_ = nullptr;
      return;
    }
    file_ = file;
    const FaceMapping mapping = MapFaceName(FaceOf(lf));
    faceCodes_ = mapping.codes;
    emboldenSynthetic_ = Bold(lf) && !file.bold;
    mono_ = lf.lfQuality == NONANTIALIASED_QUALITY;

    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    const TT_HoriHeader* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
    const long upem = face_->units_per_EM > 0 ? face_->units_per_EM : 2048;
    const auto [winAscent, winDescent] = WindowsLine(mapping.line, face_, os2, upem);
    const long cellUnits = std::max(1L, winAscent + winDescent);
    double requestedEm;
    if (lf.lfHeight < 0) {
      requestedEm = -double(lf.lfHeight);
    } else {
      const double cell = lf.lfHeight == 0 ? kDefaultCellHeight : double(lf.lfHeight);
      requestedEm = std::round(cell * upem / cellUnits);
    }
    // Heights come from documents and records as they are stored; past the
    // largest em the rasteriser's fixed-point sizes overflow.
    const int em = int(std::clamp(requestedEm, 1.0, double(kMaxEmPixels)));
    const double scale = double(em) / upem;
    const long avgUnits = os2 != nullptr && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : upem / 2;
    const int naturalAverage = std::max(1, RoundScaled(avgUnits, scale));
    emY_ = em;
    emX_ = lf.lfWidth > 0 ? double(em) * lf.lfWidth / naturalAverage : em;
    SizeFace(face_, file);
    const double scaleX = emX_ / upem;
    metrics_.emSquare = int(upem);
    metrics_.emPixels = em;
    metrics_.ascent = RoundScaled(winAscent, scale);
    metrics_.descent = RoundScaled(winDescent, scale);
    metrics_.height = metrics_.ascent + metrics_.descent;
    metrics_.internalLeading = std::max(0, metrics_.height - em);
    if (hhea != nullptr) {
      const long gap = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
      metrics_.externalLeading = std::max(0, RoundScaled(gap, scale));
    }
    metrics_.aveCharWidth = lf.lfWidth > 0 ? int(lf.lfWidth) : naturalAverage;
    metrics_.maxCharWidth = std::max(1, RoundScaled(face_->max_advance_width, scaleX));
    metrics_.fixedPitch = FT_IS_FIXED_WIDTH(face_);
    const long underlineSize = face_->underline_thickness > 0 ? face_->underline_thickness : upem / 14;
    metrics_.underlineSize = std::max(1, RoundScaled(underlineSize, scale));
    metrics_.underlinePosition = RoundScaled(face_->underline_position, scale);
    if (metrics_.underlinePosition >= 0) metrics_.underlinePosition = -1;
    if (os2 != nullptr && os2->yStrikeoutSize > 0) {
      metrics_.strikeoutSize = std::max(1, RoundScaled(os2->yStrikeoutSize, scale));
      metrics_.strikeoutPosition = RoundScaled(os2->yStrikeoutPosition, scale);
    } else {
      metrics_.strikeoutSize = metrics_.underlineSize;
      metrics_.strikeoutPosition = metrics_.ascent / 3;
    }
  }

  ~OutlineFont() override {
    if (face_ != nullptr) FT_Done_Face(face_);
    for (auto& [file, fallback] : fallbacks_) {
      if (fallback.face != nullptr) FT_Done_Face(fallback.face);
    }
  }

  bool Loaded() const { return face_ != nullptr; }

  const VectorFont* Outline(char32_t c, unsigned& glyph) override {
    auto known = outlines_.find(c);
    if (known == outlines_.end()) known = outlines_.emplace(c, OutlineOf(c)).first;
    glyph = known->second.glyph;
    return known->second.font;
  }

 private:
  struct FallbackFace {
    FT_Face face = nullptr;
    bool embolden = false;
    FontFile file;
  };

  // Sizes a face to this font's em and slants it where the font asks for
  // italics that the face's file does not have.
  void SizeFace(FT_Face face, const FontFile& file) const {
    FT_Set_Char_Size(face, FT_F26Dot6(std::lround(emX_ * 64)), FT_F26Dot6(emY_ * 64), 72, 72);
    if (logFont_.lfItalic != 0 && !file.italic) {
      FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
      FT_Set_Transform(face, &shear, nullptr);
    }
  }

  // The face that draws a character: the font's own, or for a character it
  // lacks an installed face that has it, at the same size and style.
  FallbackFace FaceFor(char32_t c) {
    const FallbackFace own{face_, emboldenSynthetic_, file_};
    if (c < 0x20 || FT_Get_Char_Index(face_, c) != 0) return own;
    const FontFile file = FindFallbackFile(c, Bold(logFont_), logFont_.lfItalic != 0);
    if (file.path.empty()) return own;
    const std::string key = file.path + "#" + std::to_string(file.index);
    auto it = fallbacks_.find(key);
    if (it == fallbacks_.end()) {
      FallbackFace fallback;
      fallback.file = file;
      if (FT_New_Face(Library(), file.path.c_str(), file.index, &fallback.face) == 0) {
        SizeFace(fallback.face, file);
        fallback.embolden = Bold(logFont_) && !file.bold;
      } else {
        fallback.face = nullptr;
      }
      it = fallbacks_.emplace(key, fallback).first;
    }
    return it->second.face != nullptr ? it->second : own;
  }

  // The face and glyph that draw a character, the face's description made
  // once for each face a text draws with.
  struct CharacterOutline {
    const VectorFont* font = nullptr;
    unsigned glyph = 0;
  };
  CharacterOutline OutlineOf(char32_t c) {
    c = FaceCodeToUnicode(faceCodes_, c);
    const FallbackFace drawing = FaceFor(c);
    VectorFont font;
    font.file = drawing.file.path;
    font.faceIndex = drawing.file.index;
    font.emX = emX_;
    font.emY = emY_;
    font.oblique = logFont_.lfItalic != 0 && !drawing.file.italic;
    font.embolden = drawing.embolden;
    const std::string key = font.file + "#" + std::to_string(font.faceIndex);
    const auto described = vectorFonts_.try_emplace(key, std::move(font)).first;
    return {&described->second, FT_Get_Char_Index(drawing.face, c)};
  }

  GlyphImage Render(char32_t c, bool draw) override {
    GlyphImage g;
    c = FaceCodeToUnicode(faceCodes_, c);
    const FallbackFace drawing = FaceFor(c);
    const FT_Int32 flags = FT_LOAD_DEFAULT | (mono_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    if (FT_Load_Char(drawing.face, c, flags) != 0) return g;
    FT_GlyphSlot slot = drawing.face->glyph;
    if (drawing.embolden) FT_GlyphSlot_Embolden(slot);
    g.advance = int((slot->advance.x + 32) >> 6);
    if (!draw) {
      BoxBeforeRendering(slot, drawing.embolden, g);
      return g;
    }
    if (FT_Render_Glyph(slot, mono_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bitmap.width);
    g.height = int(bitmap.rows);
    g.coverage.assign(std::size_t(g.width) * std::size_t(g.height), 0);
    for (int y = 0; y < g.height; ++y) {
      const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
      std::uint8_t* out = g.coverage.data() + std::size_t(y) * std::size_t(g.width);
      for (int x = 0; x < g.width; ++x) {
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
          out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
        } else {
          out[x] = row[x];
        }
      }
    }
    return g;
  }

  // Only the window's rows go through the rasteriser, at the glyph's whole
  // width: the outline is moved whole pixels so that the first of them
  // falls where a whole glyph's first row would, and every pixel keeps the
  // coverage the whole glyph gives it (cut at the sides, the rasteriser
  // rounds the cells it merges otherwise). The monochrome rasteriser's
  // drop-out control looks past the rows, so its glyphs are cut from the
  // whole.
  GlyphImage RenderPart(char32_t c, const RECT& window) override {
    if (mono_) return RealizedFont::RenderPart(c, window);
    const char32_t code = FaceCodeToUnicode(faceCodes_, c);
    const FallbackFace drawing = FaceFor(code);
    if (FT_Load_Char(drawing.face, code, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return GlyphImage{};
    FT_GlyphSlot slot = drawing.face->glyph;
    if (drawing.embolden) FT_GlyphSlot_Embolden(slot);
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return RealizedFont::RenderPart(c, window);
    GlyphImage box;
    box.advance = int((slot->advance.x + 32) >> 6);
    BoxBeforeRendering(slot, drawing.embolden, box);
    const GlyphImage rows =
        PartOfBox(box, RECT{0, window.top, box.width, window.bottom}, [&](GlyphImage& band) {
          const int first = box.top - band.top;
          FT_Outline_Translate(&slot->outline, -FT_Pos(box.left) * 64,
                               FT_Pos(first + band.height - box.top) * 64);
          FT_Bitmap bitmap{};
          bitmap.width = unsigned(band.width);
          bitmap.rows = unsigned(band.height);
          bitmap.pitch = band.width;
          bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
          bitmap.num_grays = 256;
          bitmap.buffer = band.coverage.data();
          FT_Outline_Get_Bitmap(Library(), &slot->outline, &bitmap);
        });
    return CutPart(rows, RECT{window.left, 0, window.right, rows.height});
  }

  // The box rendering would give, from the loaded slot: loading sets it for
  // an outline, and for an emboldened one it follows from the outline's
  // control box, rounded out as rendering rounds it.
  void BoxBeforeRendering(FT_GlyphSlot slot, bool emboldened, GlyphImage& g) const {
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(slot->bitmap.width);
    g.height = int(slot->bitmap.rows);
    if (!emboldened || slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    const auto low = [this](FT_Pos v) { return mono_ ? (v + 32) >> 6 : v >> 6; };
    const auto high = [this](FT_Pos v) { return mono_ ? (v + 32) >> 6 : (v + 63) >> 6; };
    g.left = int(low(box.xMin));
    g.top = int(high(box.yMax));
    g.width = int(high(box.xMax) - low(box.xMin));
    g.height = int(high(box.yMax) - low(box.yMin));
  }

  FT_Face face_ = nullptr;
  FontFile file_;
  std::map<std::string, FallbackFace> fallbacks_;  // by file and face index
  std::map<std::string, VectorFont> vectorFonts_;  // the same
  std::unordered_map<char32_t, CharacterOutline> outlines_;
  double emX_ = 0;
  int emY_ = 0;
  FaceCodes faceCodes_ = FaceCodes::kNone;
  bool emboldenSynthetic_ = false;
  bool mono_ = false;
};

// Escapement and orientation turn a drawn string, not its glyphs, so fonts
// differing only in them share one realisation.
std::string CacheKey(const LOGFONTW& lf) {
  LOGFONTW key = lf;
  key.lfEscapement = 0;
  key.lfOrientation = 0;
  std::string bytes(sizeof key, '\0');
  std::memcpy(bytes.data(), &key, sizeof key);
  return bytes;
}

std::shared_ptr<RealizedFont> NewFont(const LOGFONTW& lf) {
  if (!IsTestFace(lf)) {
    const FaceMapping mapping = MapFaceName(FaceOf(lf));
    auto outline =
        std::make_shared<OutlineFont>(lf, FindFontFile(mapping.family, Bold(lf), lf.lfItalic != 0));
    if (outline->Loaded()) return outline;
  }
  // Without any installed font, text still measures and draws as boxes.
  return std::make_shared<TestFont>(lf);
}

// Realised fonts, most recently used first. Past kMaxCachedFonts fonts or
// kMaxCachedFontBytes of glyphs the least recently used go, but never one
// that someone still holds.
class FontCache final {
 public:
  std::shared_ptr<RealizedFont> Find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return it->second->font;
  }

  void Add(const std::string& key, std::shared_ptr<RealizedFont> font) {
    order_.push_front({key, std::move(font)});
    index_[key] = order_.begin();
    Trim();
  }

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<RealizedFont> font;
  };

  void Trim() {
    std::size_t bytes = 0;
    for (const Entry& entry : order_) bytes += entry.font->CachedBytes();
    auto it = std::prev(order_.end());
    while (it != order_.begin() && (order_.size() > kMaxCachedFonts || bytes > kMaxCachedFontBytes)) {
      const auto newer = std::prev(it);
      if (it->font.use_count() == 1) {
        bytes -= it->font->CachedBytes();
        index_.erase(it->key);
        order_.erase(it);
      }
      it = newer;
    }
  }

  std::list<Entry> order_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace

const GlyphImage& RealizedFont::Glyph(char32_t character) {
  if (auto it = glyphs_.find(character); it != glyphs_.end()) return it->second;
  for (const LargeGlyph& large : largeGlyphs_)
    if (large.character == character && !large.image.coverage.empty()) return large.image;
  GlyphImage glyph = Render(character, true);
  const std::size_t bytes = glyph.coverage.size();
  if (bytes > kMaxCachedGlyphBytes) {
    LargeGlyph& slot = largeGlyphs_[nextLargeGlyph_];
    nextLargeGlyph_ = (nextLargeGlyph_ + 1) % largeGlyphs_.size();
    slot = LargeGlyph{character, std::move(glyph)};
    return slot.image;
  }
  if (glyphBytes_ + bytes > kMaxFontGlyphBytes) {
    glyphs_.clear();
    glyphBytes_ = 0;
  }
  glyphBytes_ += bytes;
  return glyphs_.emplace(character, std::move(glyph)).first->second;
}

GlyphImage RealizedFont::RenderPart(char32_t character, const RECT& window) {
  return CutPart(Render(character, true), window);
}

const GlyphImage& RealizedFont::Box(char32_t character) {
  if (auto it = glyphs_.find(character); it != glyphs_.end()) return it->second;
  if (auto it = boxes_.find(character); it != boxes_.end()) return it->second;
  if (boxes_.size() >= kMaxCachedBoxes) boxes_.clear();
  return boxes_.emplace(character, Render(character, false)).first->second;
}

InkReach RealizedFont::ReachOf(const std::u32string& text) {
  InkReach reach;
  for (const char32_t c : text) {
    const GlyphImage& box = Box(c);
    if (box.width == 0 || box.height == 0) continue;
    reach.above = std::max(reach.above, box.top);
    reach.below = std::max(reach.below, box.height - box.top);
  }
  return reach;
}

const InkReach& RealizedFont::LetterReach() {
  if (letterReach_) return *letterReach_;
  // Basic Latin's letters, Latin-1's, Latin Extended-A (the code page's
  // Œ, Š, Ÿ, Ž among them), the horned Ơ and Ư, and every Vietnamese
  // letter with a tone.
  static constexpr char32_t kRanges[][2] = {{U'A', U'Z'},     {U'a', U'z'},     {0x00C0, 0x00D6},
                                            {0x00D8, 0x00F6}, {0x00F8, 0x017F}, {0x01A0, 0x01A1},
                                            {0x01AF, 0x01B0}, {0x1EA0, 0x1EF9}};
  std::u32string letters;
  for (const auto& [first, last] : kRanges)
    for (char32_t c = first; c <= last; ++c) letters += c;
  letterReach_ = ReachOf(letters);
  return *letterReach_;
}

bool InstalledFontsChanged() {
  StartFontconfig();
  if (FcConfigUptoDate(nullptr) || !FcInitReinitialize()) return false;
  ++gFontSetReading;
  return true;
}

bool IsTestFace(const LOGFONTW& lf) { return SameFaceName(FaceOf(lf), kTestFaceName); }

std::shared_ptr<RealizedFont> RealizeFont(const LOGFONTW& lf) {
  static std::mutex mutex;
  static FontCache fonts;
  // Measuring asks for the same font many times in a row.
  thread_local std::string lastKey;
  thread_local std::shared_ptr<RealizedFont> lastFont;
  const std::string key = CacheKey(lf);
  if (lastFont != nullptr && key == lastKey) return lastFont;
  std::lock_guard<std::mutex> guard(mutex);
  std::shared_ptr<RealizedFont> font = fonts.Find(key);
  if (font == nullptr) {
    font = NewFont(lf);
    fonts.Add(key, font);
  }
  lastKey = key;
  lastFont = font;
  return font;
}
