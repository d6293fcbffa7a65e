/*
 * Checks text measuring, line wrapping, drawing and font building of TDibFont. The drawing tests
 * use a hand-made font of three glyphs whose widths and coverage are known, so expected positions
 * and colours can be worked out on paper. Text goes through the glyph table to a cell of the
 * atlas, and the cell is then copied, keyed or blended into an 8-bit or 24-bit target. The
 * BuiltFontTest cases instead build fonts from a system face and compare sizes and relations
 * rather than exact pixels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics/fonts/DibFont.h"

namespace {

// A font of three glyphs over a 24 x 4 atlas: 'A' (cell 0-9, width 10, all
// coverage 255), 'B' (cell 10-21, width 12, coverage 128 in its left half)
// and the space (width 2, empty).
void MakeSmallFont(TDibFont& font) {
  font.Atlas = std::make_unique<TDib8Bits>();
  font.Atlas->SetSize(24, 4);
  // SetSize fills the atlas with 255, which would read as full coverage, so it has to be cleared
  // before the glyphs are painted.
  std::memset(font.Atlas->DibData, 0, std::size_t(font.Atlas->DibSize));
  font.Atlas->TransColor = 0;
  for (LONG y = 0; y < 4; ++y) {
    for (LONG x = 0; x < 10; ++x) font.Atlas->PutPixel(x, y, 255);
    for (LONG x = 10; x < 16; ++x) font.Atlas->PutPixel(x, y, 128);
  }
  font.Header.TextHeight = 4;
  font.Header.AtlasWidth = 24;
  font.Header.Glyphs['A' - 32] = {0, 10};
  font.Header.Glyphs['B' - 32] = {10, 12};
  font.Header.Glyphs[' ' - 32] = {22, 2};
}

class DibFontTest : public testing::Test {
 protected:
  void SetUp() override { MakeSmallFont(font_); }
  TDibFont font_;
};

TEST_F(DibFontTest, NewFontStartsWithItsColours) {
  TDibFont font;
  // A COLORREF keeps blue in its third byte, so this is pure blue.
  EXPECT_EQ(font.TextColor, 0x00FF0000u);
  EXPECT_EQ(font.Color2, 0x00FFFFFFu);
  EXPECT_EQ(font.Color3, 0u);
  EXPECT_FALSE(font.UseImage2);
  EXPECT_EQ(font.Kerning, 0);
  EXPECT_EQ(font.Atlas, nullptr);
}

TEST_F(DibFontTest, TextWidthSubtractsKerningPerGlyph) {
  // Each counted glyph loses the kerning once: 10 + 12 - 2 x 1 = 20. The skipped code \x01 adds no
  // width and takes no kerning either. Its literal is split because "\x01B" would be read as one
  // hex escape.
  font_.Kerning = 1;
  EXPECT_EQ(font_.TextWidth("AB", 2), 20);
  EXPECT_EQ(font_.TextWidth("A\x01"
                            "B",
                            3),
            20)
      << "codes below 32 count 0";
  EXPECT_EQ(font_.TextWidth(nullptr, 5), 0);
  // 10 - 30 = -20, which as a WORD is 65516.
  font_.Kerning = 30;
  EXPECT_EQ(font_.TextWidth("A", 1), WORD(-20)) << "16-bit arithmetic";
}

TEST_F(DibFontTest, WrapLineBreaksAtTheLastSpaceThatFits) {
  const RECT rect{0, 0, 25, 100};
  // "A B A": A (10) + space (2) + B (12) = 24 fits, + space + A does not.
  EXPECT_EQ(font_.WrapLine(rect, "A B A", 5), 3);
  EXPECT_EQ(font_.WrapLine(rect, "AB", 2), 2);
  // A carriage return ends the line and is not counted in it.
  EXPECT_EQ(font_.WrapLine(rect, "A\rB", 3), 1);
  const RECT narrow{0, 0, 5, 100};
  EXPECT_EQ(font_.WrapLine(narrow, "AB A", 4), 4) << "a first word too wide keeps the whole text";
}

TEST_F(DibFontTest, WrappedTextSkipsSpacesOnlyInTheEightBitVariant) {
  // A letter, two spaces and a second letter that break after the first
  // letter: "B" (12) and a space do not fit in 13, a space and "A" (12) do.
  // The next line starts with the second letter (8-bit) or with a space
  // and the second letter (24-bit).
  const RECT rect{0, 0, 13, 100};
  TDib8Bits target8;
  target8.SetSize(40, 20);
  // A new image is filled with 255, the same value as A's pixels, so the target is repainted to
  // make the glyph visible.
  target8.Bar(0, 0, 39, 19, 7);
  EXPECT_EQ(font_.DrawText8("B  A", 4, 0, &target8, rect), 8);
  EXPECT_EQ(target8.GetPixel(0, 4), 255u) << "A at the start of line 2";

  TDib24Bits target24;
  target24.SetSize(40, 20);
  // Both results are two lines of height 4. The white here is the target's own fill under the
  // empty space glyph; A is drawn 2 columns later as atlas index 255, which the default palette
  // shows as 252.
  EXPECT_EQ(font_.DrawText24("B  A", 4, 0, &target24, rect), 8);
  EXPECT_EQ(target24.GetPixelEx(0, 4), RGB(255, 255, 255)) << "a space first";
  EXPECT_EQ(target24.GetPixelEx(2, 4), RGB(252, 252, 252)) << "then A";
  EXPECT_EQ(font_.CalcText(rect, "B  A", 4), 8);
}

TEST_F(DibFontTest, FirstWordTooWideIsDrawnOnOneLine) {
  const RECT rect{0, 0, 5, 100};
  EXPECT_EQ(font_.CalcText(rect, "AB", 2), 4);
}

TEST_F(DibFontTest, CoverageBlendTintsTheAtlas) {
  TDib24Bits target;
  target.SetSize(30, 6);
  target.Bar(0, 0, 29, 5, RGB(0, 0, 0));
  font_.TextColor = RGB(200, 100, 0);
  font_.WriteTextEx("AB", 2, &target, 0, 1, 100);
  // Coverage 255 at F 256: k = 255, m = 0, channel = (s x 255) shr 8.
  EXPECT_EQ(target.GetPixelEx(0, 1), RGB(199, 99, 0));
  // Coverage 128: k = 128: (200 x 128) shr 8 = 100.
  EXPECT_EQ(target.GetPixelEx(10, 1), RGB(100, 50, 0));
  EXPECT_EQ(target.GetPixelEx(18, 1), RGB(0, 0, 0)) << "zero coverage leaves the target";
  EXPECT_EQ(target.GetPixelEx(0, 0), RGB(0, 0, 0));

  TDib24Bits half;
  half.SetSize(30, 6);
  half.Bar(0, 0, 29, 5, RGB(255, 255, 255));
  // At 50 percent k = (255 x 128) shr 8 = 127, and m is the rest, 255 - 127.
  font_.WriteTextEx("A", 1, &half, 0, 0, 50);
  // F = 128, k = 127, m = 128: (255 x 128) shr 8 + (200 x 127) shr 8.
  EXPECT_EQ(GetRValue(half.GetPixelEx(0, 0)), 127 + 99);
}

TEST_F(DibFontTest, CoverageBlendStopsBeforeTheClipEdge) {
  TDib24Bits target;
  target.SetSize(30, 6);
  target.Bar(0, 0, 29, 5, RGB(0, 0, 0));
  font_.TextColor = RGB(255, 255, 255);
  // Unclipped, A would cover columns 2 to 11, so only the clip can keep column 6 black.
  const RECT rect{2, 0, 6, 5};
  font_.DrawTextEx("A", 1, 0, &target, rect, 100);
  EXPECT_EQ(target.GetPixelEx(1, 0), RGB(0, 0, 0)) << "left of the clip";
  EXPECT_NE(target.GetPixelEx(2, 0), RGB(0, 0, 0));
  EXPECT_NE(target.GetPixelEx(5, 0), RGB(0, 0, 0));
  EXPECT_EQ(target.GetPixelEx(6, 0), RGB(0, 0, 0)) << "the area's last column is not drawn";
  // The clip is reset afterwards.
  font_.WriteTextEx("A", 1, &target, 20, 0, 100);
  // A at x = 20 covers columns 20 to 29, far outside the earlier clip.
  EXPECT_NE(target.GetPixelEx(28, 0), RGB(0, 0, 0));
}

TEST_F(DibFontTest, ImagesTwoAndThreeAreDrawnUnderTheAtlas) {
  font_.Image2 = std::make_unique<TDib8Bits>();
  font_.Image2->SetSize(24, 4);  // coverage 255 everywhere
  font_.Color2 = RGB(0, 0, 255);
  font_.UseImage2 = true;
  font_.TextColor = RGB(255, 0, 0);
  TDib24Bits target;
  target.SetSize(30, 6);
  target.Bar(0, 0, 29, 5, RGB(0, 0, 0));
  // Image 2 leaves (255 x 255) shr 8 = 254 in blue. Coverage 128 then gives k = 128 and m = 127:
  // red (255 x 128) shr 8 = 127 and blue (254 x 127) shr 8 = 126.
  font_.WriteTextEx("B", 1, &target, 0, 0, 100);
  // Image 2 first (blue 254), then the atlas at coverage 128 in red over it.
  // B's cell starts at atlas column 10: target column 1 shows column 11.
  EXPECT_EQ(target.GetPixelEx(1, 0), RGB(127, 0, 126));
  EXPECT_EQ(target.GetPixelEx(10, 0), RGB(0, 0, 254)) << "image 2 alone";
  EXPECT_EQ(target.GetPixelEx(12, 0), RGB(0, 0, 0)) << "right of the cell";
}

TEST_F(DibFontTest, PeaceStepsDrawTheKeyedCells) {
  TDib8Bits target;
  target.SetSize(40, 6);
  target.Bar(0, 0, 39, 5, 7);
  font_.WriteText8("BA", 2, &target, 3, 1);
  // B covers columns 3 to 14, but only its first six hold 128. The rest is 0, the atlas's key, and
  // is skipped.
  EXPECT_EQ(target.GetPixel(3, 1), 128u);
  EXPECT_EQ(target.GetPixel(9, 1), 7u) << "B's empty half keeps the target";
  EXPECT_EQ(target.GetPixel(15, 1), 255u) << "A after B's advance of 12";
  EXPECT_EQ(target.GetPixel(2, 1), 7u);

  TDib8Bits wrapped;
  wrapped.SetSize(40, 6);
  wrapped.Bar(0, 0, 39, 5, 7);
  font_.WriteText8("A", 1, &wrapped, 65536 + 5, 0);
  // 65541 mod 65536 = 5.
  EXPECT_EQ(wrapped.GetPixel(5, 0), 255u) << "x wraps as a 16-bit value";
}

TEST_F(DibFontTest, AlignedMergeCentresTheLine) {
  TDib24Bits target;
  target.SetSize(40, 20);
  target.Bar(0, 0, 39, 19, RGB(0, 0, 0));
  // With every entry white, a fully covered pixel is white whichever entry the merge picks.
  for (COLORREF& color : font_.Colors) color = RGB(255, 255, 255);
  font_.UpdateColors();
  const RECT rect{0, 0, 29, 11};
  font_.WriteTextMergeAligned("A", 1, &target, rect, 1 | 4, 100);
  // x = (29 + 1 - 10) div 2 = 10, y = (11 - 4 - 1) div 2 = 3.
  EXPECT_EQ(target.GetPixelEx(10, 3), RGB(255, 255, 255));
  EXPECT_EQ(target.GetPixelEx(9, 3), RGB(0, 0, 0));
  EXPECT_EQ(target.GetPixelEx(10, 2), RGB(0, 0, 0));
}

TEST_F(DibFontTest, NothingHappensWithoutAtlasOrTarget) {
  TDibFont empty;
  TDib24Bits target;
  target.SetSize(4, 4);
  empty.WriteTextEx("AB", 2, &target, 0, 0, 100);
  empty.WriteText8("AB", 2, &target, 0, 0);
  font_.WriteTextEx("AB", 2, nullptr, 0, 0, 100);
  font_.WriteTextMerge(nullptr, 5, &target, 0, 0, 100);
  EXPECT_EQ(font_.DrawText8(nullptr, 5, 0, &target, RECT{0, 0, 4, 4}), 0);
  // SetSize made the target white, so white here means that none of the calls drew.
  EXPECT_EQ(target.GetPixelEx(0, 0), RGB(255, 255, 255));
}

class BuiltFontTest : public testing::Test {};

TEST_F(BuiltFontTest, AtlasHoldsEveryCodeSideBySide) {
  TDibFont font;
  TDib8Bits* atlas = font.CreateFontExFrom("Arial", 12, 0, 0, 0, 32, 255);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas, font.Atlas.get());
  EXPECT_STREQ(font.Header.Signature, "DFONTEX");
  EXPECT_STREQ(font.Header.FaceName, "Arial");
  EXPECT_EQ(font.Header.Flags, 2);
  EXPECT_EQ(atlas->Height, font.Header.TextHeight);
  EXPECT_EQ(atlas->Width, font.Header.AtlasWidth);
  EXPECT_EQ(font.Header.ImageSize, DWORD(atlas->DibSize));
  LONG x = 0;
  for (const TDibFontGlyph& glyph : font.Header.Glyphs) {
    // Cells follow one another without gaps: each X is the sum of the widths before it, and the
    // final sum is the atlas width.
    EXPECT_EQ(glyph.X, x);
    x += glyph.Width;
  }
  EXPECT_EQ(x, atlas->Width);
  const TDibFontGlyph& a = font.Header.Glyphs['A' - 32];
  int covered = 0;
  for (LONG y = 0; y < atlas->Height; ++y) {
    for (LONG i = 0; i < a.Width; ++i) covered += atlas->GetPixel(a.X + i, y) != 0;
  }
  // The exact shape depends on the installed face, so the test only asks for some ink in the cell.
  EXPECT_GT(covered, 10);
  EXPECT_EQ(atlas->DibPal[200].rgbRed, 200) << "a grey palette";
}

TEST_F(BuiltFontTest, OutlineAddsARingImage) {
  TDibFont plain, outlined;
  plain.CreateFontExFrom("Arial", 12, 0, 0, 0, 32, 127);
  ASSERT_NE(outlined.CreateFontExFrom("Arial", 12, 0, 0, 1, 32, 127), nullptr);
  ASSERT_NE(outlined.Image2, nullptr);
  EXPECT_EQ(outlined.Header.Flags, 0);
  // An outline of 1 adds a pixel on each side, so height and width both grow by 2. Image2 is as
  // wide as the atlas, so the same cells serve both.
  EXPECT_EQ(outlined.Header.TextHeight, plain.Header.TextHeight + 2);
  EXPECT_EQ(outlined.Header.Glyphs['A' - 32].Width, plain.Header.Glyphs['A' - 32].Width + 2);
  EXPECT_EQ(outlined.Header.Glyphs[200].Width, 0) << "codes past LastCode stay empty";
  EXPECT_EQ(outlined.Image2->Width, outlined.Atlas->Width);
}

TEST_F(BuiltFontTest, AnyNonZeroBoldOrItalicCountsAsSet) {
  TDibFont one, negative, plain;
  one.CreateFontExFrom("Arial", 14, 1, 1, 0, 32, 127);
  // 256 would become 0 if it were cut to a byte, so the arguments must be tested for non-zero
  // before they are narrowed.
  negative.CreateFontExFrom("Arial", 14, -1, 256, 0, 32, 127);
  plain.CreateFontExFrom("Arial", 14, 0, 0, 0, 32, 127);
  EXPECT_EQ(one.Header.AtlasWidth, negative.Header.AtlasWidth);
  ASSERT_EQ(one.Atlas->DibSize, negative.Atlas->DibSize);
  EXPECT_EQ(std::memcmp(one.Atlas->DibData, negative.Atlas->DibData, std::size_t(one.Atlas->DibSize)), 0);
  // Without this difference from the plain font, the equality above would prove nothing.
  EXPECT_NE(std::memcmp(&one.Header.Glyphs, &plain.Header.Glyphs, sizeof one.Header.Glyphs), 0);
}

TEST_F(BuiltFontTest, NoCodesGiveNoAtlas) {
  TDibFont font;
  // LastCode 20 lies below FirstCode 32, so the range is empty.
  EXPECT_EQ(font.CreateFontExFrom("Arial", 12, 0, 0, 0, 32, 20), nullptr);
  EXPECT_FALSE(font.SaveToFile("never"));
}

}  // namespace
