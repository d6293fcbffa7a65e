/*
 * Saves image objects as BMP and DEX files and loads them back, checking pixels, the alpha plane
 * and reported failures. Each test works in a temporary folder that the fixture creates before it
 * and removes afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/DexImage.h"

namespace {

class DibObjFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so tests of one run do not overwrite each
    // other's files.
    folder_ = std::filesystem::temp_directory_path() /
              ("dibobj-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const char* name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
};

}  // namespace

TEST_F(DibObjFiles, BmpRoundTrip) {
  TDib24Bits saved;
  saved.SetSize(5, 3);
  saved.PutPixel(4, 2, RGB(1, 2, 3));
  ASSERT_TRUE(saved.SaveToFile(Path("picture.bmp").c_str()));
  TDib24Bits loaded;
  ASSERT_TRUE(loaded.LoadFromFile(Path("picture.bmp").c_str()));
  EXPECT_EQ(loaded.Width, 5);
  EXPECT_EQ(loaded.GetPixelEx(4, 2), RGB(1, 2, 3));
  // Pixels never written keep the white that SetSize gave them.
  EXPECT_EQ(loaded.GetPixelEx(0, 0), 0x00FFFFFFu);
}

TEST_F(DibObjFiles, FailuresAreReported) {
  TDib24Bits empty;
  EXPECT_FALSE(empty.SaveToFile(Path("empty.bmp").c_str()));
  EXPECT_FALSE(empty.SaveToDexFile(Path("empty.dex").c_str()));
  EXPECT_FALSE(empty.LoadFromFile(Path("missing.bmp").c_str()));
}

TEST_F(DibObjFiles, AlphaPlaneFromABmpFileMustMatch) {
  TDib8Bits plane;
  plane.SetSize(4, 2);
  plane.PutPixel(1, 1, 80);
  ASSERT_TRUE(plane.SaveToFile(Path("alpha.bmp").c_str()));
  TDib24Bits deep;
  deep.SetSize(4, 2);
  deep.SaveToFile(Path("deep.bmp").c_str());

  TDib24Bits dib;
  dib.SetSize(4, 2);
  dib.LoadAlphaFromFile(Path("alpha.bmp").c_str());
  ASSERT_NE(dib.AlphaDib, nullptr);
  EXPECT_EQ(dib.AlphaDib->GetPixel(1, 1), 80u);
  // A 24-bit file cannot serve as a plane, and the refusal also drops the plane loaded before.
  dib.LoadAlphaFromFile(Path("deep.bmp").c_str());
  EXPECT_EQ(dib.AlphaDib, nullptr);

  TDib24Bits other;
  // One column wider than the 4 x 2 plane, so the sizes do not match.
  other.SetSize(5, 2);
  other.LoadAlphaFromFile(Path("alpha.bmp").c_str());
  EXPECT_EQ(other.AlphaDib, nullptr);
}

TEST_F(DibObjFiles, DexKeepsTheAlphaPlane) {
  TDib24Bits dib;
  dib.SetSize(6, 4);
  dib.PutPixel(2, 3, RGB(9, 8, 7));
  dib.CreateAlphaChannel();
  dib.AlphaDib->PutPixel(2, 3, 33);
  ASSERT_TRUE(dib.SaveToDexFile(Path("picture.dex").c_str()));
  // The caller owns the returned object, hence the unique_ptr.
  std::unique_ptr<TDibBaseObj> loaded(DibObjectFromDex(Path("picture.dex").c_str()));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetPixelEx(2, 3), RGB(9, 8, 7));
  ASSERT_NE(loaded->AlphaDib, nullptr);
  EXPECT_EQ(loaded->AlphaDib->GetPixel(2, 3), 33u);
}
