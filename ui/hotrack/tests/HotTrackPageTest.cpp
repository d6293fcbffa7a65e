/*
 * Checks the page reader and writer on a small picture with three regions, then on damaged copies
 * of the same bytes. SamplePage supplies the good bytes; the copies change one field or lose their
 * end, so that each fails at one particular check. The refusal tests look at the result code, at
 * the TDibTrackGuard behind it and at the caller's page, which must stay as it was.
 */
#include "ui/hotrack/HotTrackPage.h"

#include <gtest/gtest.h>

#include <cstring>

#include "graphics/exports/DibObjectExports.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "testsupport/lessons/BlockCuts.h"

namespace {

std::unique_ptr<TDibBaseObj> SmallPicture() {
  std::unique_ptr<TDibBaseObj> picture(CreateDibObject(24));
  dibSetAttributes(picture.get(), 8, 6);
  // The corners are inclusive: 0 to 7 and 0 to 5 fill all 8 by 6 pixels.
  dibBar(picture.get(), 0, 0, 7, 5, RGB(10, 20, 30));
  return picture;
}

// The first two share x 2 to 3 and y 1 to 2. The third ID has 25 characters, four more than the
// field holds.
const std::vector<TDibTrackRegion> kRegions = {
    {{0, 0, 4, 3}, "first"},
    {{2, 1, 8, 6}, "overlapping"},
    {{5, 0, 8, 1}, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
};

std::vector<BYTE> SamplePage() {
  const auto picture = SmallPicture();
  return WriteDibTrackPage(picture.get(), kRegions);
}

}  // namespace

TEST(HotTrackPage, RoundTripKeepsPictureRegionsAndCutsLongIds) {
  const std::vector<BYTE> bytes = SamplePage();
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(le::Get32(bytes.data()), DIBTRACK_SIGNATURE);
  EXPECT_EQ(le::Get32(bytes.data() + 4) | le::Get32(bytes.data() + 8), 0u);
  EXPECT_EQ(le::Get16(bytes.data() + 12), 3u);

  TDibTrackPage page;
  ASSERT_EQ(ReadDibTrackPage(bytes.data(), bytes.size(), page), TDibTrackResult::Ok);
  ASSERT_NE(page.Picture, nullptr);
  EXPECT_EQ(dibGetWidth(page.Picture.get()), 8);
  EXPECT_EQ(dibGetHeight(page.Picture.get()), 6);
  EXPECT_EQ(dibGetPixelEx(page.Picture.get(), 3, 3), RGB(10, 20, 30));
  ASSERT_EQ(page.Regions.size(), 3u);
  EXPECT_EQ(page.Regions[1].ID, "overlapping");
  EXPECT_EQ(page.Regions[1].Rect.right, 8);
  // An ID filling all 21 bytes has no NUL and is reported whole.
  EXPECT_EQ(page.Regions[2].ID, "ABCDEFGHIJKLMNOPQRSTU");
}

// (3, 2) is in both of the first two regions, (4, 2) and (3, 3) lie just past the first one's
// right and bottom edge, and (8, 5) and (7, 6) just past the second's. The IDs come straight from
// kRegions, so the long one is uncut here.
TEST(HotTrackPage, RegionsAreExclusiveAndTheFirstWins) {
  struct Case {
    int x, y;
    const char* id;
  } cases[] = {
      {0, 0, "first"},       {3, 2, "first"}, {4, 2, "overlapping"}, {3, 3, "overlapping"},
      {7, 5, "overlapping"}, {8, 5, nullptr}, {7, 6, nullptr},       {5, 0, "ABCDEFGHIJKLMNOPQRSTUVWXY"}};
  for (const Case& c : cases) {
    const TDibTrackRegion* region = DibTrackRegionAt(kRegions, c.x, c.y);
    if (c.id == nullptr) {
      EXPECT_EQ(region, nullptr) << c.x << "," << c.y;
    } else {
      ASSERT_NE(region, nullptr) << c.x << "," << c.y;
      EXPECT_EQ(region->ID, c.id);
    }
  }
}

TEST(HotTrackPage, RefusedBlocksLeaveThePageAlone) {
  const std::vector<BYTE> good = SamplePage();
  std::vector<BYTE> wrongSignature = good;
  // Changes the highest byte of the little-endian signature, giving 0x01EDBEDB.
  wrongSignature[3] = 0x01;
  std::vector<BYTE> tooManyRegions = good;
  // Four records need 148 bytes, but the three stored ones take 111.
  le::Put16(tooManyRegions.data() + 12, 4);
  std::vector<BYTE> brokenPicture = good;
  brokenPicture[kDibTrackHeaderSize] ^= 0xFF;
  // Fourteen bytes pass the header and signature checks and fail at the picture, while thirteen
  // fail at once.
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    TDibTrackResult result;
  } cases[] = {
      {"empty", {}, TDibTrackResult::Truncated},
      {"header only", {good.begin(), good.begin() + 14}, TDibTrackResult::BadPicture},
      {"short header", {good.begin(), good.begin() + 13}, TDibTrackResult::Truncated},
      {"wrong signature", wrongSignature, TDibTrackResult::WrongSignature},
      {"count beyond the block", tooManyRegions, TDibTrackResult::Truncated},
      {"last region cut", {good.begin(), good.end() - 1}, TDibTrackResult::Truncated},
      {"picture damaged", brokenPicture, TDibTrackResult::BadPicture},
  };
  for (const Case& c : cases) {
    TDibTrackPage page;
    // A marker region shows whether a refused read touched the caller's page.
    page.Regions = {{{1, 2, 3, 4}, "kept"}};
    EXPECT_EQ(ReadDibTrackPage(c.bytes.data(), c.bytes.size(), page), c.result) << c.name;
    EXPECT_EQ(page.Picture, nullptr) << c.name;
    ASSERT_EQ(page.Regions.size(), 1u) << c.name;
  }
}

TEST(HotTrackPage, ARefusedPageNamesItsCheck) {
  const std::vector<BYTE> good = SamplePage();
  std::vector<BYTE> wrongSignature = good;
  wrongSignature[0] ^= 0xFF;
  std::vector<BYTE> brokenPicture = good;
  brokenPicture[kDibTrackHeaderSize] ^= 0xFF;
  std::vector<BYTE> moreRegions = good;
  le::Put16(moreRegions.data() + 12, 4);
  using enum TDibTrackGuard;
  // The sound case expects None, which holds because the reader clears the last refusal on entry.
  ExpectRefusalsNamed<TDibTrackGuard>(
      {
          {"sound", good, None},
          {"header cut", {good.begin(), good.begin() + 13}, Header},
          {"signature", wrongSignature, Signature},
          {"picture", brokenPicture, Picture},
          {"a region more than the block holds", moreRegions, Cut},
          {"last region cut", {good.begin(), good.end() - 1}, Cut},
      },
      [](const BYTE* bytes, SIZE_T size) {
        TDibTrackPage page;
        ReadDibTrackPage(bytes, size, page);
      });
  TDibTrackPage page;
  // Handle 0 gives no bytes to read, so ReadDibTrackBlock records Header itself.
  EXPECT_EQ(ReadDibTrackBlock(0, page), TDibTrackResult::Truncated);
  EXPECT_EQ(LastRefusal<TDibTrackGuard>(), Header);
}

// The last region record ends the page exactly, so a cut of even one byte leaves too little. A
// flipped byte may still read, for example inside an ID.
TEST(HotTrackPage, EveryCutAndEveryFlippedByteIsSafe) {
  const std::vector<BYTE> good = SamplePage();
  ExpectCutsRefusedAndFlipsSafe(good, [](const BYTE* bytes, SIZE_T size) {
    TDibTrackPage page;
    return ReadDibTrackPage(bytes, size, page) == TDibTrackResult::Ok;
  });
}

TEST(HotTrackPage, BlockReaderIsBoundedByTheBlockSize) {
  const std::vector<BYTE> good = SamplePage();
  const auto picture = SmallPicture();
  const HGLOBAL whole = WriteDibTrackBlock(picture.get(), kRegions);
  ASSERT_NE(whole, 0u);
  EXPECT_EQ(GlobalSize(whole), good.size());
  TDibTrackPage page;
  EXPECT_EQ(ReadDibTrackBlock(whole, page), TDibTrackResult::Ok);
  GlobalFree(whole);

  // Five bytes short leaves 106 of the 111 region bytes, so the size taken from the block has to
  // stop the read.
  const HGLOBAL cut = GlobalAlloc(GMEM_MOVEABLE, good.size() - 5);
  std::memcpy(GlobalLock(cut), good.data(), good.size() - 5);
  GlobalUnlock(cut);
  EXPECT_EQ(ReadDibTrackBlock(cut, page), TDibTrackResult::Truncated);
  GlobalFree(cut);
  EXPECT_EQ(ReadDibTrackBlock(0, page), TDibTrackResult::Truncated);
}
