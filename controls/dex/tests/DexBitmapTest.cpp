/*
 * Checks loading, saving, sharing and emptying of DEX bitmaps against generated pictures and small
 * resources built into the test module. The fixture counts OnChange calls and checks their sender.
 * Since a failed load must empty a bitmap, such cases first load a good picture; otherwise a
 * bitmap that was empty from the start would pass.
 */
#include "controls/dex/DexBitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/dex/tests/DexTestPictures.h"
#include "platform/modules/Resources.h"

namespace {

// Six pixels wide makes the 8-bit alpha rows need padding, 6 bytes to 8, so a wrong row stride
// would show.
const std::vector<BYTE> kWithAlpha = TestDex(6, 2);
const std::vector<BYTE> kWithoutAlpha = TestDex(6, 2, 24, false);
const std::vector<BYTE> kFourBit = TestDex(6, 2, 4, false);
const std::vector<BYTE> kEightBit = TestDex(6, 2, 8);

// Resources hold fixed bytes: a raw one-pixel DEX image without alpha.
// clang-format off
const BYTE kOnePixelDex[] = {
    0x0A, 0xDE, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 68, 0, 0, 0, 24, 0, 44, 0, 0, 0, 0, 0, 0, 0, 24, 0,
    40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x30, 0x20, 0x10, 0x00};
// A one-pixel picture at 4 bits: a two-entry colour table, one padded row.
const BYTE kFourBitDex[] = {
    0x0A, 0xDE, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 76, 0, 0, 0, 4, 0, 52, 0, 0, 0, 0, 0, 0, 0, 24, 0,
    40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 4, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0,
    0x10, 0, 0, 0};
// clang-format on

}  // namespace

MODULE_RESOURCE(kOnePixelResource, u"DEXBITMAP", u"ONEPIXEL", kOnePixelDex, sizeof kOnePixelDex);
MODULE_RESOURCE(kFourBitResource, u"DEXBITMAP", u"FOURBIT", kFourBitDex, sizeof kFourBitDex);
// The resource exists but has length 0, so the reader gets no bytes although the name is found.
MODULE_RESOURCE(kEmptyResource, u"DEXBITMAP", u"EMPTY", kOnePixelDex, 0);
// Holds a good image under another type, so only the type can make the lookup fail.
MODULE_RESOURCE(kWrongTypeResource, u"KRDATA", u"WRONGTYPE", kOnePixelDex, sizeof kOnePixelDex);

namespace {

struct DexBitmapTest : ::testing::Test {
  void SetUp() override {
    bitmap.OnChange = [this](TPersistent* sender) {
      EXPECT_EQ(sender, &bitmap);
      ++changes;
    };
  }
  // Replaces the fixture's picture through a stream standing at its start.
  void Load(const std::vector<BYTE>& bytes) {
    TMemoryStream stream;
    FillStream(stream, bytes);
    bitmap.LoadFromStream(stream);
  }
  TDEXBitmap bitmap;
  int changes = 0;
};

TEST_F(DexBitmapTest, LoadsAPictureWithItsAlpha) {
  Load(kWithAlpha);
  ASSERT_FALSE(bitmap.IsEmpty());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(bitmap.GetWidth(), 6);
  EXPECT_EQ(bitmap.GetHeight(), 2);
  // The plane is stored bottom row first: the top left pixel is byte 1 * 8 + 0, so its alpha is 8
  // * 7 + 1 = 57. The values run from 1 to 92 and so never match the 0 or 255 of the special
  // cases.
  for (LONG y = 0; y < 2; ++y)
    for (LONG x = 0; x < 6; ++x) EXPECT_EQ(bitmap.AlphaAt(x, y), TestAlpha(6, 2, x, y)) << x << "," << y;
  Load(kEightBit);
  EXPECT_EQ(bitmap.Dib()->BytesPerPixel, 1);
}

TEST_F(DexBitmapTest, PictureWithoutAlphaLoadsOpaque) {
  Load(kWithoutAlpha);
  ASSERT_FALSE(bitmap.IsEmpty());
  EXPECT_EQ(bitmap.AlphaAt(0, 0), 255);
  EXPECT_EQ(bitmap.AlphaAt(5, 1), 255);
}

TEST_F(DexBitmapTest, UnreadableOrOtherDepthLeavesItEmpty) {
  std::vector<std::vector<BYTE>> cases = {kFourBit, std::vector<BYTE>(100, 0xDE), {}};
  // Each proper prefix of a good image, from no bytes up to one byte short, must count as
  // unreadable.
  for (std::size_t length = 0; length < kWithAlpha.size(); ++length)
    cases.emplace_back(kWithAlpha.begin(), kWithAlpha.begin() + length);
  for (const std::vector<BYTE>& bytes : cases) {
    Load(kWithAlpha);
    Load(bytes);
    EXPECT_TRUE(bitmap.IsEmpty()) << bytes.size();
    EXPECT_EQ(bitmap.GetWidth(), 0);
    EXPECT_EQ(bitmap.AlphaAt(0, 0), 0);
  }
}

TEST_F(DexBitmapTest, SavesWhatItLoads) {
  Load(kWithAlpha);
  TMemoryStream saved;
  bitmap.SaveToStream(saved);
  // Saving leaves the stream at its end; reading needs it back at the start.
  saved.Seek(0, soBeginning);
  TDEXBitmap copy;
  copy.LoadFromStream(saved);
  ASSERT_FALSE(copy.IsEmpty());
  EXPECT_EQ(copy.Dib()->GetPixelEx(4, 1), bitmap.Dib()->GetPixelEx(4, 1));
  EXPECT_EQ(copy.AlphaAt(4, 1), bitmap.AlphaAt(4, 1));

  TDEXBitmap empty;
  TMemoryStream nothing;
  empty.SaveToStream(nothing);
  EXPECT_EQ(nothing.Size(), 0);
}

TEST_F(DexBitmapTest, FilesRoundTripAndAMissingFileRaises) {
  const std::string path = ::testing::TempDir() + "dexbitmap-test.dex";
  Load(kWithAlpha);
  bitmap.SaveToFile(path);
  TDEXBitmap copy;
  copy.LoadFromFile(path);
  EXPECT_EQ(copy.GetWidth(), 6);
  EXPECT_EQ(copy.AlphaAt(2, 0), TestAlpha(6, 2, 2, 0));
  // The same path is used again, now as a file that does not exist.
  std::filesystem::remove(path);
  EXPECT_THROW(copy.LoadFromFile(path), EFOpenError);
}

TEST_F(DexBitmapTest, ResourcesOf8And24BitsOnly) {
  // Resource names ignore case, so this finds ONEPIXEL.
  bitmap.LoadFromResourceName(ThisModule(), "OnePixel");
  ASSERT_FALSE(bitmap.IsEmpty());
  // The pixel bytes 0x30, 0x20, 0x10 are stored in the order blue, green, red.
  EXPECT_EQ(bitmap.Dib()->GetPixelEx(0, 0), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(bitmap.AlphaAt(0, 0), 255);
  for (const char* name : {"FOURBIT", "WRONGTYPE", "MISSING", "EMPTY"}) {
    bitmap.LoadFromResourceName(ThisModule(), "OnePixel");
    bitmap.LoadFromResourceName(ThisModule(), name);
    EXPECT_TRUE(bitmap.IsEmpty()) << name;
  }
}

// An assigned bitmap shares the picture; loading or clearing either one
// replaces only its own.
TEST_F(DexBitmapTest, AssignSharesThePictureAndIgnoresOtherSources) {
  Load(kWithAlpha);
  TDEXBitmap copy;
  copy.Assign(&bitmap);
  ASSERT_FALSE(copy.IsEmpty());
  // The same object, not an equal one: assigning copies no pixels.
  EXPECT_EQ(copy.Dib(), bitmap.Dib());
  EXPECT_EQ(copy.AlphaAt(3, 1), bitmap.AlphaAt(3, 1));
  // Kept from before Clear, to compare with what the copy still holds afterwards.
  const BYTE alpha = bitmap.AlphaAt(3, 1);
  const int width = bitmap.GetWidth();
  bitmap.Clear();
  ASSERT_FALSE(copy.IsEmpty());
  EXPECT_EQ(copy.GetWidth(), width);
  EXPECT_EQ(copy.AlphaAt(3, 1), alpha);
  Load(kWithAlpha);
  TDEXBitmap second;
  second.Assign(&copy);
  // Now the bitmap that was assigned from changes: second keeps the picture 6 wide while copy gets
  // the one-pixel one.
  copy.LoadFromResourceName(ThisModule(), "OnePixel");
  EXPECT_EQ(second.GetWidth(), width);
  EXPECT_EQ(copy.GetWidth(), 1);

  // A source of another class is ignored, while nil empties the bitmap.
  TPersistent other;
  copy.Assign(&other);
  EXPECT_FALSE(copy.IsEmpty());
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.IsEmpty());

  // The loads above also counted, so the count restarts before the single Clear.
  changes = 0;
  bitmap.Clear();
  EXPECT_TRUE(bitmap.IsEmpty());
  EXPECT_EQ(changes, 1);
}

}  // namespace
