/*
 * Draws pictures from small source records and judges them by their pixels, then packs two into a
 * library and fetches one back by its number. DrawPicture gives a handle that a TDib24Bits takes
 * over through SetHandle, and GetPixelEx then reads it with y counted from the top. Colours are
 * held against bounds, not exact values.
 */
#include "tools/contentbuild/PictureBuild.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/PictureLibrary.h"
#include "platform/base/GlobalMemory.h"

namespace contentbuild {
namespace {

const TPictureSource kPicture{
    1, 40, 30, 10, RGB(0, 0, 200), RGB(0, 0, 100), RGB(250, 250, 250), RGB(200, 200, 200), "", {}};

TEST(PictureBuild, BandAndBodyInsideAFrame) {
  auto dib = std::make_unique<TDib24Bits>();
  dib->SetHandle(DrawPicture(kPicture));
  ASSERT_EQ(dib->Width, 40);
  ASSERT_EQ(dib->Height, 30);
  const COLORREF band = dib->GetPixelEx(20, 1);
  // The band is 10 rows high, so row 1 lies in it and row 11 in the body below.
  const COLORREF body = dib->GetPixelEx(20, 11);
  EXPECT_GT(GetBValue(band), 150);
  EXPECT_LT(GetRValue(band), 10);
  EXPECT_GT(GetRValue(body), 240);
  EXPECT_LT(GetRValue(dib->GetPixelEx(0, 15)), GetRValue(dib->GetPixelEx(20, 28)));  // the frame is darker
}

// A table's title and column headings belong to its background picture.
TEST(PictureBuild, TitleAndHeadingsAreDrawnIn) {
  TPictureSource picture{
      1, 160, 60, 20, RGB(0, 0, 200), RGB(0, 0, 100), RGB(250, 250, 250), RGB(250, 250, 250), "", {}};
  // Counts the light or dark pixels of an area whose right and bottom edges are left out. The
  // band's colours have no red and the body's have 250, so both counts start at 0 and what is
  // counted later is drawn text.
  const auto inked = [](const TPictureSource& source, RECT area, bool light) {
    auto dib = std::make_unique<TDib24Bits>();
    dib->SetHandle(DrawPicture(source));
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        const COLORREF c = dib->GetPixelEx(x, y);
        count += light ? GetRValue(c) > 200 : GetRValue(c) < 100;
      }
    return count;
  };
  const RECT band{1, 1, 159, 19}, heading{4, 30, 80, 48};
  EXPECT_EQ(inked(picture, band, true), 0);
  EXPECT_EQ(inked(picture, heading, false), 0);
  picture.Title = "Verbs";
  picture.Headings = {{6, 30, "Past"}};
  EXPECT_GT(inked(picture, band, true), 10);
  EXPECT_GT(inked(picture, heading, false), 10);
}

TEST(PictureBuild, LibraryHoldsThePicturesInOrder) {
  const std::string folder = ::testing::TempDir() + "picture-build-test";
  std::filesystem::create_directories(folder);
  TPictureSource second = kPicture;
  second.Item = 2;
  // The width tells the two pictures apart when item 2 is fetched.
  second.Width = 12;
  const std::string library = folder + "/Pictures.dil";
  ASSERT_TRUE(BuildPictureLibrary({kPicture, second}, library, folder));
  EXPECT_TRUE(ValidDibLib(library.c_str()));
  EXPECT_EQ(LibDibCount(library.c_str()), 2u);
  std::unique_ptr<TDibBaseObj> item(DibObjectFromLib(library.c_str(), 2));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Width, 12);
  EXPECT_EQ(item->Height, 30);
  // The target's folder does not exist; this comes back as false, not as an exception.
  EXPECT_FALSE(BuildPictureLibrary({kPicture}, folder + "/missing/Pictures.dil", folder));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace contentbuild
