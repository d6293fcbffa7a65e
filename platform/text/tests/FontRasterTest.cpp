#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/dc/VectorTarget.h"
#include "platform/text/FontFaces.h"
#include "platform/text/FontRaster.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/TestFont.h"

namespace {

TEST(Glyphs, GrayBitmapHas65Levels) {
  DibCanvas canvas(1, 1);
  ScopedFont font(canvas.dc(), u"Arial", -24);
  GLYPHMETRICS gm;
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  const DWORD size = GetGlyphOutlineW(canvas.dc(), 'O', GGO_GRAY8_BITMAP, &gm, 0, nullptr, &identity);
  ASSERT_NE(size, GDI_ERROR);
  const DWORD stride = (gm.gmBlackBoxX + 3) & ~3u;
  EXPECT_EQ(size, stride * gm.gmBlackBoxY);
  std::vector<BYTE> bits(size);
  ASSERT_EQ(GetGlyphOutlineW(canvas.dc(), 'O', GGO_GRAY8_BITMAP, &gm, size, bits.data(), &identity), size);
  int full = 0, partial = 0;
  for (BYTE b : bits) {
    EXPECT_LE(b, 64);
    full += b == 64;
    partial += b > 0 && b < 64;
  }
  EXPECT_GT(full, 0);
  EXPECT_GT(partial, 0);
  GLYPHMETRICS metrics;
  EXPECT_EQ(GetGlyphOutlineW(canvas.dc(), 'O', GGO_METRICS, &metrics, 0, nullptr, &identity), 0u);
  INT advance;
  GetCharWidth32W(canvas.dc(), 'O', 'O', &advance);
  EXPECT_EQ(metrics.gmCellIncX, advance);
}

// Bitmap fonts read coverage from the red channel of white-on-black text.
int GreyLevels(BYTE quality) {
  DibCanvas canvas(60, 30, RGB(0, 0, 0));
  ScopedFont font(canvas.dc(), u"Arial", -20, 0, FW_NORMAL, quality);
  SetTextColor(canvas.dc(), RGB(255, 255, 255));
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutW(canvas.dc(), 2, 2, u"Sa", 2);
  int levels = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      const std::uint32_t p = canvas.At(x, y);
      EXPECT_EQ(p >> 16, p & 0xFF) << "grey, not coloured";
      levels += (p >> 16) > 0 && (p >> 16) < 255;
    }
  return levels;
}

TEST(Glyphs, AntialiasedTextIsGreyAndNonAntialiasedIsNot) {
  EXPECT_GT(GreyLevels(ANTIALIASED_QUALITY), 0);
  EXPECT_GT(GreyLevels(PROOF_QUALITY), 0);
  EXPECT_EQ(GreyLevels(NONANTIALIASED_QUALITY), 0);
}

int InkOf(const std::u16string& face, LONG weight, const char* text8, const std::u16string& text16) {
  DibCanvas canvas(80, 40);
  ScopedFont font(canvas.dc(), face, -24, 0, weight);
  SetBkMode(canvas.dc(), TRANSPARENT);
  if (text8 != nullptr) {
    TextOutA(canvas.dc(), 2, 2, text8, int(std::char_traits<char>::length(text8)));
  } else {
    TextOutW(canvas.dc(), 2, 2, text16.c_str(), int(text16.size()));
  }
  int ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) ink += 255 - int(canvas.At(x, y) & 0xFF);
  return ink;
}

TEST(Glyphs, EightBitTextReadsAsWindows1252) {
  EXPECT_EQ(InkOf(u"Arial", FW_NORMAL, "\x93x\x94", u""),
            InkOf(u"Arial", FW_NORMAL, nullptr, u"\u201Cx\u201D"));
  EXPECT_EQ(InkOf(u"Arial", FW_NORMAL, "caf\xE9", u""), InkOf(u"Arial", FW_NORMAL, nullptr, u"café"));
}

TEST(Glyphs, BoldInksMore) {
  EXPECT_GT(InkOf(u"Arial", FW_BOLD, nullptr, u"Bold"),
            InkOf(u"Arial", FW_NORMAL, nullptr, u"Bold") * 11 / 10);
  EXPECT_GT(InkOf(u"Tahoma", FW_BOLD, nullptr, u"Bold"),
            InkOf(u"Tahoma", FW_NORMAL, nullptr, u"Bold") * 11 / 10);
}

TEST(Glyphs, SymbolFontCodesDrawGreekLetters) {
  // "Symbol" and "Verdana" share an installed family, so code 0x61 in
  // "Symbol" must ink exactly as U+03B1 does in "Verdana".
  EXPECT_EQ(InkOf(u"Symbol", FW_NORMAL, "a", u""), InkOf(u"Verdana", FW_NORMAL, nullptr, u"\u03B1"));
  EXPECT_NE(InkOf(u"Symbol", FW_NORMAL, "a", u""), InkOf(u"Verdana", FW_NORMAL, "a", u""));
}

// Every letter of the Vietnamese alphabet beyond ASCII's, in both cases,
// and every vowel with each of the five tones.
const char16_t kVietnameseLetters[] =
    u"ăâđêôơưĂÂĐÊÔƠƯ"
    u"áắấéếíóốớúứýàằầèềìòồờùừỳảẳẩẻểỉỏổởủửỷãẵẫẽễĩõỗỡũữỹạặậẹệịọộợụựỵ"
    u"ÁẮẤÉẾÍÓỐỚÚỨÝÀẰẦÈỀÌÒỒỜÙỪỲẢẲẨẺỂỈỎỔỞỦỬỶÃẴẪẼỄĨÕỖỠŨỮỸẠẶẬẸỆỊỌỘỢỤỰỴ";

// Every face of the face table draws each Vietnamese letter, not the box of
// a missing glyph (what an unassigned code draws), and so does a character
// its own file lacks: that comes from an installed face that has it, drawn
// and measured alike.
TEST(Glyphs, EveryVietnameseLetterInksInEveryFace) {
  std::size_t count = 0;
  const std::u16string* faces = KnownFaceNames(count);
  for (std::size_t f = 0; f < count; ++f) {
    const std::u16string& face = faces[f];
    const std::string name(face.begin(), face.end());
    const int missingGlyph = InkOf(face, FW_NORMAL, nullptr, u"\u0378");
    DibCanvas canvas(1, 1);
    ScopedFont font(canvas.dc(), face, -24);
    for (const char16_t* letter = kVietnameseLetters; *letter != 0; ++letter) {
      const std::u16string text(1, *letter);
      const int ink = InkOf(face, FW_NORMAL, nullptr, text);
      EXPECT_GT(ink, 0) << name << " U+" << std::hex << int(*letter);
      EXPECT_NE(ink, missingGlyph) << name << " U+" << std::hex << int(*letter);
      SIZE size{};
      GetTextExtentPoint32W(canvas.dc(), text.c_str(), 1, &size);
      EXPECT_GT(size.cx, 0) << name << " U+" << std::hex << int(*letter);
    }
  }
  // Only "Symbola" has this arrow.
  const std::u16string arrow = u"\U0001F87A";
  EXPECT_NE(InkOf(u"Arial", FW_NORMAL, nullptr, arrow), InkOf(u"Arial", FW_NORMAL, nullptr, u"\u0378"));
}

// The kind of text face a face name stands for, as fontconfig names the
// kinds; "" for the symbol-coded faces, which draw signs for their codes.
struct FaceKind {
  const char16_t* face;
  const char* kind;
};

const FaceKind kFaceKinds[] = {
    {u"Arial", "sans-serif"},
    {u"Times New Roman", "serif"},
    {u"Courier New", "monospace"},
    {u"Courier", "monospace"},
    {u"MS Sans Serif", "sans-serif"},
    {u"MS Shell Dlg", "sans-serif"},
    {u"MS Shell Dlg 2", "sans-serif"},
    {u"Microsoft Sans Serif", "sans-serif"},
    {u"MS Serif", "serif"},
    {u"Palatino Linotype", "serif"},
    {u"Tahoma", "sans-serif"},
    {u"Verdana", "sans-serif"},
    {u"Lucida Sans Unicode", "sans-serif"},
    {u"MS Reference Serif", "serif"},
    {u"System", "sans-serif"},
    {u"Fixedsys", "monospace"},
    {u"Terminal", "monospace"},
    {u"Symbol", ""},
    {u"Wingdings", ""},
    {u"Monotype Sorts", ""},
};

// The faces the lesson program, the course, the equations and the editor
// name in their code: the face table knows each of them.
const char16_t* const kNamedFaces[] = {
    u"Palatino Linotype",  u"Arial",         u"Times New Roman",      u"Tahoma", u"Lucida Sans Unicode",
    u"MS Reference Serif", u"MS Sans Serif", u"Microsoft Sans Serif", u"Symbol", u"Wingdings",
    u"Monotype Sorts",
};

// The Vietnamese letters of U+00C0-U+01B0, then every code of U+1EA0-U+1EF9.
std::u32string VietnameseRanges() {
  std::u32string letters = U"ÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝàáâãèéêìíòóôõùúýĂăĐđĨĩŨũƠơƯư";
  for (char32_t c = 0x1EA0; c <= 0x1EF9; ++c) letters += c;
  return letters;
}

// The first kind of face fontconfig falls back to for a family: the kind
// it files the family under.
std::string KindOf(const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  std::string kind;
  FcChar8* name = nullptr;
  for (int i = 0; kind.empty() && FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    const std::string candidate = reinterpret_cast<const char*>(name);
    if (candidate == "serif" || candidate == "sans-serif" || candidate == "monospace") kind = candidate;
  }
  FcPatternDestroy(pattern);
  return kind;
}

// Every face of the table, regular and bold, is an installed family of the
// kind the face stands for whose own file holds every Vietnamese letter:
// one word is drawn in one face, each letter's glyph from that file.
TEST(Glyphs, EveryFaceIsAnInstalledFaceOfItsKindWithEveryVietnameseLetter) {
  std::size_t count = 0;
  const std::u16string* faces = KnownFaceNames(count);
  ASSERT_EQ(count, std::size(kFaceKinds)) << "each face of the table has its kind here";
  for (const char16_t* named : kNamedFaces)
    EXPECT_NE(std::find(faces, faces + count, std::u16string(named)), faces + count)
        << std::string(named, named + std::char_traits<char16_t>::length(named));
  // Drawing starts the platform's fontconfig, which ends with the process.
  ASSERT_GT(InkOf(u"Arial", FW_NORMAL, nullptr, u"ạ"), 0);
  const std::u32string letters = VietnameseRanges();
  for (const FaceKind& entry : kFaceKinds) {
    const std::u16string face = entry.face;
    const std::string family = MapFaceName(face).family;
    SCOPED_TRACE(std::string(face.begin(), face.end()) + " as " + family);
    // The symbol-coded faces read their codes as signs, not letters.
    if (*entry.kind == '\0') continue;
    EXPECT_EQ(KindOf(family), entry.kind);
    for (const LONG weight : {FW_NORMAL, FW_BOLD}) {
      LOGFONTW logFont{};
      logFont.lfHeight = -24;
      logFont.lfWeight = weight;
      face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
      const std::shared_ptr<RealizedFont> font = RealizeFont(logFont);
      unsigned glyph = 0;
      const VectorFont* own = font->Outline(U'a', glyph);
      ASSERT_NE(own, nullptr);
      FcPattern* query = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(own->file.c_str()), own->faceIndex,
                                         nullptr, nullptr);
      ASSERT_NE(query, nullptr) << own->file;
      bool installed = false;
      FcChar8* fileFamily = nullptr;
      for (int i = 0; FcPatternGetString(query, FC_FAMILY, i, &fileFamily) == FcResultMatch; ++i)
        installed |= reinterpret_cast<const char*>(fileFamily) == family;
      EXPECT_TRUE(installed) << family << " is not installed: " << own->file;
      FcPatternDestroy(query);
      for (const char32_t letter : letters) {
        const VectorFont* drawing = font->Outline(letter, glyph);
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(drawing->file, own->file)
            << "U+" << std::hex << unsigned(letter) << std::dec << " weight " << weight;
        EXPECT_NE(glyph, 0u) << "U+" << std::hex << unsigned(letter);
      }
    }
  }
}

LOGFONTW LogFont(const std::u16string& face, LONG height, LONG weight = FW_NORMAL, BYTE italic = 0,
                 BYTE quality = DEFAULT_QUALITY) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfQuality = quality;
  face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  return lf;
}

// Measuring takes a glyph's box from the loaded outline without drawing it:
// the same box and advance as drawing gives.
TEST(Glyphs, MeasuredBoxesAreTheDrawnOnes) {
  const std::u16string faces[] = {u"Arial", u"Times New Roman", u"Courier New", u"Terminal"};
  const char32_t characters[] = {U'A', U'g', U'j', U'W', U'.', U' ', U'ế', U'\u0378'};
  for (const std::u16string& face : faces)
    for (LONG weight : {FW_NORMAL, FW_BOLD})
      for (BYTE italic : {0, 1})
        for (BYTE quality : {BYTE(DEFAULT_QUALITY), BYTE(NONANTIALIASED_QUALITY)}) {
          const std::shared_ptr<RealizedFont> font = RealizeFont(LogFont(face, -41, weight, italic, quality));
          for (char32_t c : characters) {
            const GlyphImage box = font->Box(c);
            const GlyphImage& drawn = font->Glyph(c);
            const std::string what = std::string(face.begin(), face.end()) + " " + std::to_string(weight) +
                                     (italic ? " italic " : " ") + std::to_string(quality) + " U+" +
                                     std::to_string(unsigned(c));
            EXPECT_TRUE(box.coverage.empty()) << what;
            EXPECT_EQ(box.advance, drawn.advance) << what;
            EXPECT_EQ(box.left, drawn.left) << what;
            EXPECT_EQ(box.top, drawn.top) << what;
            EXPECT_EQ(box.width, drawn.width) << what;
            EXPECT_EQ(box.height, drawn.height) << what;
          }
        }
}

TEST(Glyphs, HugeGlyphsAreMeasuredWithoutDrawingAndNeverKept) {
  DibCanvas canvas(1, 1);
  ScopedFont font(canvas.dc(), u"Arial", -32767);
  GLYPHMETRICS metrics;
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  ASSERT_EQ(GetGlyphOutlineW(canvas.dc(), 'W', GGO_METRICS, &metrics, 0, nullptr, &identity), 0u);
  EXPECT_GT(metrics.gmBlackBoxX, 20000u);
  EXPECT_GT(metrics.gmCellIncX, 20000);
  const std::shared_ptr<RealizedFont> huge = RealizeFont(LogFont(u"Arial", -32767));
  EXPECT_LT(huge->CachedBytes(), kMaxCachedGlyphBytes) << "measured, not drawn";
  const std::shared_ptr<RealizedFont> large = RealizeFont(LogFont(u"Arial", -600));
  const GlyphImage& drawn = large->Glyph(U'W');
  EXPECT_GT(drawn.coverage.size(), kMaxCachedGlyphBytes);
  EXPECT_LT(large->CachedBytes(), kMaxCachedGlyphBytes) << "drawn, not kept";
}

// A part of a glyph too large to keep is drawn alone, with the coverage the
// same pixels have in the whole glyph, in every face, style and quality;
// a window reaching past the glyph is cut to it.
TEST(Glyphs, PartsOfLargeGlyphsAreTheWholeGlyphsPixels) {
  struct Face {
    std::u16string name;
    char32_t character;
  };
  const Face faces[] = {
      {u"Symbol", U'{'}, {u"Arial", U'W'}, {u"Times New Roman", U'g'}, {kTestFaceName, U'W'}};
  const RECT windows[] = {{0, 0, 40, 30}, {100, 250, 160, 420}, {-20, 300, 1000, 2000}, {0, 0, 5000, 5000}};
  for (const Face& face : faces)
    for (LONG weight : {FW_NORMAL, FW_BOLD})
      for (BYTE quality : {BYTE(DEFAULT_QUALITY), BYTE(NONANTIALIASED_QUALITY)}) {
        const std::shared_ptr<RealizedFont> font = RealizeFont(LogFont(face.name, -700, weight, 0, quality));
        const GlyphImage whole = font->Glyph(face.character);
        ASSERT_TRUE(RealizedFont::TooLargeToKeep(whole));
        for (const RECT& window : windows) {
          SCOPED_TRACE(testing::Message()
                       << std::string(face.name.begin(), face.name.end()) << " " << weight << " "
                       << int(quality) << " window " << window.left << "," << window.top);
          const GlyphImage part = font->GlyphPart(face.character, window);
          const int column = std::max(0, int(window.left));
          const int row = std::max(0, int(window.top));
          EXPECT_EQ(part.advance, whole.advance);
          EXPECT_EQ(part.left, whole.left + column);
          EXPECT_EQ(part.top, whole.top - row);
          ASSERT_EQ(part.width, std::min(int(window.right), whole.width) - column);
          ASSERT_EQ(part.height, std::min(int(window.bottom), whole.height) - row);
          int differing = 0;
          for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x)
              differing += part.coverage[std::size_t(y * part.width + x)] !=
                           whole.coverage[std::size_t((row + y) * whole.width + column + x)];
          EXPECT_EQ(differing, 0);
        }
      }
}

TEST(Fonts, StoredHeightsBeyondTheLargestEmRealizeAtTheLargestEm) {
  for (const LONG height : {LONG(INT32_MIN), LONG(-40000000), LONG(40000000), LONG(INT32_MAX)}) {
    const std::shared_ptr<RealizedFont> font = RealizeFont(LogFont(u"Arial", height));
    EXPECT_EQ(font->Metrics().emPixels, 32767) << height;
  }
}

TEST(Fonts, RealizedFontsAreLetGoLeastRecentlyUsedFirstButNotWhileHeld) {
  const std::shared_ptr<RealizedFont> held = RealizeFont(LogFont(u"Arial", -31));
  std::vector<std::weak_ptr<RealizedFont>> realized;
  for (LONG height = 100; height < LONG(100 + 2 * kMaxCachedFonts); ++height)
    realized.push_back(RealizeFont(LogFont(u"Arial", -height)));
  EXPECT_TRUE(realized.front().expired());
  EXPECT_FALSE(realized[realized.size() - 2].expired()) << "one of the most recently used";
  EXPECT_EQ(RealizeFont(LogFont(u"Arial", -31)), held);
}

}  // namespace
