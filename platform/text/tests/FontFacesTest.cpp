#include <gtest/gtest.h>

#include "platform/text/FontFaces.h"

namespace {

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
  EXPECT_EQ(AnsiToUnicode(0xE0), U'\u00E0');
}

}  // namespace
