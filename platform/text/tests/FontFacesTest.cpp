/*
 * Checks how face names and their symbol codes become characters, first by table lookup alone and
 * then by pixels. One list of faces, codes and expected characters drives the two later tests: one
 * compares lookup results, the other draws the same codes into small bitmaps and compares them
 * whole. A code listed with character 0 must be denied by the lookup and refused by glyph metrics.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/text/FontFaces.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/TestFont.h"

namespace {

// Symbol codes are accepted bare or offset by 0xF000, so 0x61 and 0xF061 both give alpha. A value
// outside both ranges, such as 0x4E00, and an 8-bit code without a character, such as 0x81, come
// back unchanged.
TEST(FaceTable, NamesMapToInstalledFamilies) {
  EXPECT_EQ(MapFaceName(u"arial").family, "Liberation Sans");
  EXPECT_EQ(MapFaceName(u"Times New Roman").family, "Liberation Serif");
  EXPECT_TRUE(MapFaceName(u"Symbol").symbolCodes);
  EXPECT_FALSE(MapFaceName(u"Tahoma").symbolCodes);
  EXPECT_EQ(MapFaceName(u"Lucida Sans Unicode").family, "DejaVu Sans");
  EXPECT_EQ(MapFaceName(u"MS Reference Serif").family, "DejaVu Serif");
  EXPECT_EQ(SymbolToUnicode(0x61), U'\u03B1');
  EXPECT_EQ(SymbolToUnicode(0xF061), U'\u03B1');
  EXPECT_EQ(SymbolToUnicode(0xA5), U'\u221E');
  EXPECT_EQ(SymbolToUnicode(0xFE), U'\u23AD');
  EXPECT_EQ(SymbolToUnicode(0x4E00), U'\u4E00');
  EXPECT_EQ(AnsiToUnicode(0x93), U'\u201C');
  EXPECT_EQ(AnsiToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(AnsiToUnicode(0x81), U'\u0081') << "no character there";
  EXPECT_EQ(AnsiToUnicode(0xE0), U'à');
}

struct FaceCodeCase {
  const char16_t* face;
  unsigned code;
  char32_t character;  // 0: the face has none there
};

// A handful of codes of each symbol-coded face; each maps to its character
// and the face's family draws it (not the missing-glyph box).
const FaceCodeCase kFaceCodes[] = {
    {u"Symbol", 0x61, U'\u03B1'},
    {u"Symbol", 0xE5, U'\u2211'},
    {u"Symbol", 0x7B, U'{'},
    {u"Symbol", 0x80, 0},
    {u"Symbol", 0xF0, 0},
    {u"Wingdings", 0x4A, U'\u263A'},
    {u"Wingdings", 0x22, U'\u2702'},
    {u"Wingdings", 0x80, U'\u24EA'},
    {u"Monotype Sorts", 0x8D, U'\u2775'},
    {u"Wingdings", 0xFC, U'\u2713'},
    {u"Wingdings", 0x6C, U'\u25CF'},
    {u"Wingdings", 0xE8, U'\U0001F87A'},
    {u"Wingdings", 0x7F, 0},
    {u"Monotype Sorts", 0x33, U'\u2713'},
    {u"Monotype Sorts", 0x48, U'\u2605'},
    {u"Monotype Sorts", 0x6E, U'\u25A0'},
    {u"Monotype Sorts", 0xAC, U'\u2460'},
    {u"Monotype Sorts", 0xD4, U'\u2794'},
    {u"Monotype Sorts", 0xF1, U'\u27B1'},
    {u"Monotype Sorts", 0xF0, 0},
};

TEST(FaceTable, SymbolCodedFacesMapTheirCodes) {
  for (const FaceCodeCase& c : kFaceCodes) {
    const FaceMapping mapping = MapFaceName(c.face);
    EXPECT_TRUE(mapping.symbolCodes) << c.code;
    EXPECT_EQ(FaceHasCode(mapping.codes, c.code), c.character != 0) << c.code;
    EXPECT_EQ(FaceCodeToUnicode(mapping.codes, c.code), c.character != 0 ? c.character : c.code) << c.code;
    // An unmapped code keeps its 0xF000 offset: Symbol has nothing at 0x80, so 0xF080 must come
    // back as 0xF080 and not as 0x80.
    EXPECT_EQ(FaceCodeToUnicode(mapping.codes, 0xF000 + c.code),
              c.character != 0 ? c.character : 0xF000 + c.code);
  }
  EXPECT_EQ(MapFaceName(u"Monotype Sorts").family, "Symbola");
  EXPECT_TRUE(FaceHasCode(FaceCodes::kNone, 0x7F)) << "a text face has every code";
}

// The pixels of one character drawn black on white, as UTF-16 or as an
// 8-bit code.
std::vector<DWORD> Drawn(const char16_t* face, char16_t code, bool ansi = false) {
  DibCanvas canvas(40, 40);
  ScopedFont font(canvas.dc(), face, -28);
  SetBkMode(canvas.dc(), TRANSPARENT);
  // The cast keeps the low byte alone, so the 8-bit path suits codes up to 0xFF, which covers the
  // whole table.
  const char byte = char(code);
  if (ansi) {
    TextOutA(canvas.dc(), 4, 4, &byte, 1);
  } else {
    TextOutW(canvas.dc(), 4, 4, &code, 1);
  }
  return std::vector<DWORD>(canvas.Bits(), canvas.Bits() + 40 * 40);
}

// Each code of the table draws a glyph of an installed face, not the box
// of a missing one; glyph metrics refuse the codes a face has nothing at.
TEST(FaceTable, SymbolCodedFacesDrawTheirCharacters) {
  // FIXED stores its fraction before its whole part, so {0, 1} is 1.0 and the matrix leaves the
  // glyph unscaled.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  for (const FaceCodeCase& c : kFaceCodes) {
    // U+0378 is unassigned, so drawing it gives the face's missing-glyph picture to compare with.
    const std::vector<DWORD> missing = Drawn(c.face, u'\u0378');
    DibCanvas canvas(1, 1);
    ScopedFont font(canvas.dc(), c.face, -28);
    GLYPHMETRICS gm{};
    const DWORD result = GetGlyphOutlineW(canvas.dc(), c.code, GGO_METRICS, &gm, 0, nullptr, &identity);
    if (c.character == 0) {
      EXPECT_EQ(result, GDI_ERROR) << c.code;
      continue;
    }
    EXPECT_NE(result, GDI_ERROR) << c.code;
    const std::vector<DWORD> glyph = Drawn(c.face, char16_t(c.code));
    EXPECT_NE(glyph, missing) << c.code;
    // A blank would also differ from the box, so the glyph must differ from a space too.
    EXPECT_NE(glyph, Drawn(c.face, u' ')) << c.code;
    EXPECT_EQ(Drawn(c.face, char16_t(c.code), true), glyph)
        << "8-bit text keeps the face's codes: " << c.code;
    // Drawn passes a single UTF-16 unit. Wingdings 0xE8 maps to U+1F87A, which needs two, so it
    // skips this check.
    if (c.character <= 0xFFFF) {
      EXPECT_EQ(Drawn(c.face, char16_t(c.character)), glyph) << c.code;
    }
  }
}

}  // namespace
