/*
 * Checks that ReduceTo8Bit turns a 24-bit picture into an 8-bit one with its colours roughly kept
 * and its alpha plane unchanged, and that it returns true for a picture already at 8 bits but
 * false for a null or empty one. The function takes the owning pointer by reference, so pointers
 * into the old picture may not outlive the call.
 */
#include "graphics/formats/JpegReduction.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/dib/DibObj.h"
#include "graphics/tests/DrawTestPictures.h"

namespace {

TEST(ReduceTo8Bit, ReducesTwentyFourBitsAndKeepsTheAlphaPlane) {
  std::unique_ptr<TDibBaseObj> picture = Filled(16, 12, RGB(255, 0, 0));
  picture->Bar(8, 0, 15, 11, RGB(0, 0, 255));
  picture->CreateAlphaChannel();
  // Neighbouring values differ, so a shifted or flipped plane would show; (15, 11) gives 273 &
  // 0xFF = 17.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) picture->AlphaDib->PutPixel(x, y, COLORREF((x * 16 + y * 3) & 0xFF));
  // Copied before the call, since the reduction may replace the picture and its planes.
  const std::vector<BYTE> alpha(picture->AlphaDib->DibData,
                                picture->AlphaDib->DibData + picture->AlphaDib->DibSize);
  ASSERT_TRUE(ReduceTo8Bit(picture));
  EXPECT_EQ(picture->BytesPerPixel, 1);
  EXPECT_EQ(picture->Width, 16);
  ASSERT_NE(picture->AlphaDib, nullptr);
  EXPECT_EQ(
      std::vector<BYTE>(picture->AlphaDib->DibData, picture->AlphaDib->DibData + picture->AlphaDib->DibSize),
      alpha);
  // GetPixelEx gives a colour here, whereas GetPixel below gives the palette index; the wide
  // limits allow for colours shifted by the reduction.
  const COLORREF red = picture->GetPixelEx(2, 2);
  EXPECT_GT(GetRValue(red), 200);
  EXPECT_LT(GetBValue(red), 60);
  const COLORREF blue = picture->GetPixelEx(13, 9);
  EXPECT_GT(GetBValue(blue), 200);
  EXPECT_LT(GetRValue(blue), 60);
}

TEST(ReduceTo8Bit, AnEightBitPictureStaysAsItIs) {
  std::unique_ptr<TDibBaseObj> picture = FilledIndexed(4, 4, 9);
  TDibBaseObj* before = picture.get();
  EXPECT_TRUE(ReduceTo8Bit(picture));
  EXPECT_EQ(picture.get(), before);
  EXPECT_EQ(picture->GetPixel(1, 1), 9u);
  std::unique_ptr<TDibBaseObj> none;
  EXPECT_FALSE(ReduceTo8Bit(none));
  std::unique_ptr<TDibBaseObj> empty = std::make_unique<TDib24Bits>();
  EXPECT_FALSE(ReduceTo8Bit(empty));
}

}  // namespace
