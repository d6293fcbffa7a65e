/*
 * Checks how a strip divides its picture, reports changes and draws single images. The fixture
 * draws onto a white 80 x 10 bitmap, so a pixel that is no longer white was painted by the strip.
 * LoadStrip gives a picture that becomes, at a count of 3, one opaque image followed by two
 * transparent ones.
 */
#include "controls/dex/DexImageStrip.h"

#include <gtest/gtest.h>

#include "controls/dex/tests/DexTestPictures.h"
#include "platform/vcl/graphics/Bitmap.h"

namespace {

struct DexImageStripTest : ::testing::Test {
  DexImageStripTest() : strip(nullptr) {
    strip.OnChanged = [this](TPersistent*) { ++changes; };
    target.SetPixelFormat(pf24bit);
    target.SetSize(80, 10);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect({0, 0, 80, 10});
  }
  // A 60 x 4 picture, opaque in its left third and transparent elsewhere.
  void LoadStrip() {
    const HGLOBAL color = ToBlock(BuildPackedDib({60, 4, 24}));
    std::vector<BYTE> alphaBytes = BuildPackedDib({60, 4, 8});
    // The alpha values follow the 40-byte header and a colour table of 256 entries of 4 bytes.
    // Rows of 60 bytes need no padding, as 60 is a multiple of 4.
    BYTE* rows = alphaBytes.data() + 40 + 1024;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 60; ++x) rows[y * 60 + x] = x < 20 ? 255 : 0;
    const HGLOBAL alpha = ToBlock(alphaBytes);
    TMemoryStream stream;
    FillStream(stream, DexBytesOf(color, alpha));
    // DexBytesOf has already written both blocks into its own bytes.
    GlobalFree(color);
    GlobalFree(alpha);
    strip.DEXBitmap()->LoadFromStream(stream);
  }
  COLORREF PixelAt(int x, int y) { return target.Canvas()->Pixels(x, y); }

  TDEXImage strip;
  TBitmap target;
  int changes = 0;
};

TEST_F(DexImageStripTest, WidthIsAShareOfThePicture) {
  EXPECT_EQ(strip.Width(), 0);
  EXPECT_EQ(strip.Height(), 0);
  LoadStrip();
  EXPECT_EQ(strip.Width(), 60);
  strip.SetCount(3);
  EXPECT_EQ(strip.Width(), 20);
  EXPECT_EQ(strip.Height(), 4);
}

TEST_F(DexImageStripTest, CountBelowOneIsStoredAsOne) {
  for (int count : {0, -5, 1}) {
    // Starting from 4 makes each value a real change, even 1.
    strip.SetCount(4);
    strip.SetCount(count);
    EXPECT_EQ(strip.Count(), 1) << count;
  }
}

TEST_F(DexImageStripTest, ChangesOfCountAndPictureAreReported) {
  // 1 is the initial count, so nothing is reported.
  strip.SetCount(1);
  EXPECT_EQ(changes, 0);
  strip.SetCount(3);
  EXPECT_EQ(changes, 1);
  LoadStrip();
  EXPECT_EQ(changes, 2);
  TDEXImage other(nullptr);
  // Assigning an empty bitmap is a change too: it takes the picture away.
  strip.SetDEXBitmap(other.DEXBitmap());
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(strip.DEXBitmap()->IsEmpty());
}

TEST_F(DexImageStripTest, DrawsOneImageWithItsAlpha) {
  LoadStrip();
  strip.SetCount(3);
  // Image 0 is 20 x 4 and covers x 5 to 24 and y 2 to 5, so the checks take two of its corners and
  // the columns just outside.
  strip.Draw(*target.Canvas(), 5, 2, 0);
  EXPECT_NE(PixelAt(5, 2), RGB(255, 255, 255));
  EXPECT_NE(PixelAt(24, 5), RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(25, 2), RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(4, 2), RGB(255, 255, 255));
  // Images 1 and 2 are fully transparent; 3 and -1 do not exist.
  for (int index : {1, 2, 3, -1}) strip.Draw(*target.Canvas(), 40, 2, index);
  for (int x = 40; x < 62; ++x) EXPECT_EQ(PixelAt(x, 3), RGB(255, 255, 255)) << x;
}

TEST_F(DexImageStripTest, DrawMergeBlendsByPercent) {
  LoadStrip();
  strip.SetCount(3);
  // Drawn in full first to learn the picture's colour, which the half blend is then measured
  // against.
  strip.Draw(*target.Canvas(), 0, 0, 0);
  const COLORREF full = PixelAt(3, 1);
  target.Canvas()->FillRect({0, 0, 80, 10});
  strip.DrawMerge(*target.Canvas(), 0, 0, 50, 0);
  const COLORREF half = PixelAt(3, 1);
  // Half the picture over white gives the mean of both; the 2 allows for rounding.
  EXPECT_NEAR(GetRValue(half), (GetRValue(full) + 255) / 2, 2);
  EXPECT_NEAR(GetBValue(half), (GetBValue(full) + 255) / 2, 2);
  target.Canvas()->FillRect({0, 0, 80, 10});
  // Index 3 is one past the last image and must leave the white as it is.
  strip.DrawMerge(*target.Canvas(), 0, 0, 50, 3);
  EXPECT_EQ(PixelAt(3, 1), RGB(255, 255, 255));
}

}  // namespace
