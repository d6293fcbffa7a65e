/*
 * Loads the radio button strip afresh for each test, checks its pixels and alpha plane directly,
 * then draws single states onto a red canvas and reads back two pixels. The red background shows
 * what was blended, what stayed transparent and whether anything was drawn.
 */
#include <gtest/gtest.h>

#include "graphics/device/RadioButtonImages.h"
#include "graphics/dib/DibObj.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

class RadioButtonImages : public testing::Test {
 protected:
  void SetUp() override {
    strip_ = zkgdiLoadRadioButtonImage();
    ASSERT_NE(strip_, nullptr);
  }
  // Runs even when the assertion in SetUp fails, so the free call may then get null.
  void TearDown() override { zkgdiFreeRadioButtonImage(strip_); }
  // The button of this state drawn at (2, 3) on a red canvas; the colour
  // at the button's centre and at its corner.
  std::pair<std::uint32_t, std::uint32_t> Drawn(DWORD state) {
    DibCanvas canvas(20, 20, RGB(255, 0, 0));
    zkgdiDrawRadioButton(canvas.dc(), strip_, 2, 3, state);
    // A cell is 13 pixels wide, so its centre is 6 in from the drawing position.
    return {canvas.At(2 + 6, 3 + 6), canvas.At(2, 3)};
  }
  TDibBaseObj* strip_ = nullptr;
};

TEST_F(RadioButtonImages, StripIsAnEightBitPictureWithAnAlphaPlane) {
  EXPECT_NE(dynamic_cast<TDib8Bits*>(strip_), nullptr);
  EXPECT_EQ(strip_->Width, 39);
  EXPECT_EQ(strip_->Height, 13);
  ASSERT_NE(strip_->AlphaDib, nullptr);
  EXPECT_EQ(strip_->AlphaDib->Width, 39);
  EXPECT_EQ(strip_->AlphaDib->GetPixel(0, 0), 0u) << "corners are transparent";
  // 19 is 13 + 6, the centre of the second cell.
  EXPECT_EQ(strip_->AlphaDib->GetPixel(19, 6), 255u);
  EXPECT_EQ(strip_->GetPixelEx(6, 6), RGB(255, 255, 255));
  EXPECT_EQ(strip_->GetPixelEx(13 + 6, 6), RGB(192, 192, 192));
  EXPECT_EQ(strip_->GetPixelEx(26 + 6, 6), RGB(0, 0, 0));
  EXPECT_EQ(strip_->GetPixelEx(6, 0), RGB(96, 96, 96)) << "the ring";
  // Every cell is the same round shape.
  for (LONG y = 0; y < 13; ++y) {
    for (LONG x = 0; x < 13; ++x) {
      EXPECT_EQ(strip_->AlphaDib->GetPixel(x, y), strip_->AlphaDib->GetPixel(x + 26, y));
      // A half turn about the centre (6, 6) must leave the alpha unchanged.
      EXPECT_EQ(strip_->AlphaDib->GetPixel(x, y), strip_->AlphaDib->GetPixel(12 - x, 12 - y));
    }
  }
}

// Each channel within 2 of the expected one: the compositing rounds by
// shifting.
void ExpectNear(std::uint32_t actual, std::uint32_t expected) {
  for (int shift : {0, 8, 16})
    EXPECT_NEAR(int((actual >> shift) & 0xFF), int((expected >> shift) & 0xFF), 2)
        << std::hex << actual << " against " << expected;
}

TEST_F(RadioButtonImages, StatesDrawTheirCells) {
  const auto [centre, corner] = Drawn(0);
  ExpectNear(centre, 0xFFFFFF);
  EXPECT_EQ(corner, 0xFF0000u);
  ExpectNear(Drawn(1).first, 0xC0C0C0);
  ExpectNear(Drawn(2).first, 0x000000);
  // Disabled: half of the cell over the background.
  ExpectNear(Drawn(3).first, 0xFF8080);
  // The black cell at half leaves only red, 255 / 2, about 128.
  ExpectNear(Drawn(4).first, 0x800000);
}

TEST_F(RadioButtonImages, OtherStatesAndNullStripsDrawNothing) {
  // 5 is the first value past the drawn states; the other two are negative when read as signed, so
  // an upper bound alone would not stop them.
  for (const DWORD state : {DWORD(5), DWORD(0xFFFFFFFF), DWORD(0x80000000)})
    EXPECT_EQ(Drawn(state), std::make_pair(0xFF0000u, 0xFF0000u)) << state;
  DibCanvas canvas(20, 20, RGB(255, 0, 0));
  zkgdiDrawRadioButton(canvas.dc(), nullptr, 0, 0, 0);
  EXPECT_EQ(canvas.CountOf(0xFF0000), 400);
  zkgdiFreeRadioButtonImage(nullptr);
}

}  // namespace
