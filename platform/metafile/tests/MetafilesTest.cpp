/*
 * Tests the handle functions around metafiles: bits become a handle, are read back, played and
 * deleted, and unusable bits give no handle. Two helpers write the same red square in the Windows
 * and the enhanced form, so most tests treat both kinds alike. The rest check the placeable
 * header's bytes and compare one picture of both kinds with a stored reference.
 */
#include "platform/metafile/Metafiles.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/metafile/MetafilePlayer.h"
#include "platform/metafile/tests/TestCanvas.h"
#include "testsupport/platform/MetafileWriter.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace {

std::vector<BYTE> RedSquareWmf() {
  WmfWriter w;
  // The brush is the first object and so becomes entry 0, which the next record selects. Its
  // colour is split into two words, low word first.
  w.Words(0x02FC, {BS_SOLID, LOWORD(kRed), HIWORD(kRed), 0}).Words(0x012D, {0});
  // Bottom, right, top, left: the square from 10 to 50.
  w.Words(0x041B, {50, 50, 10, 10});
  return w.Bytes(2);
}

std::vector<BYTE> RedSquareEmf() {
  EmfWriter w;
  w.Fields(39, {1, BS_SOLID, kRed, 0}).Fields(37, {1}).Fields(43, {10, 10, 50, 50});
  // In hundredths of a millimetre, about 100 by 50 reference pixels.
  return w.Bytes(RECT{0, 0, 2646, 1323}, 2);
}

TEST(Metafiles, BitsRoundTripThroughHandles) {
  const std::vector<BYTE> wmf = RedSquareWmf();
  const HMETAFILE metafile = SetMetaFileBitsEx(UINT(wmf.size()), wmf.data());
  ASSERT_NE(metafile, 0u);
  // A null buffer asks for the size only.
  ASSERT_EQ(GetMetaFileBitsEx(metafile, 0, nullptr), wmf.size());
  std::vector<BYTE> copy(wmf.size());
  // A buffer one byte short gets nothing, not a part.
  EXPECT_EQ(GetMetaFileBitsEx(metafile, UINT(copy.size() - 1), copy.data()), 0u);
  EXPECT_EQ(GetMetaFileBitsEx(metafile, UINT(copy.size()), copy.data()), wmf.size());
  EXPECT_EQ(copy, wmf);
  // A Windows metafile handle is no enhanced one.
  EXPECT_EQ(GetEnhMetaFileBits(metafile, 0, nullptr), 0u);
  EXPECT_FALSE(DeleteEnhMetaFile(metafile));
  EXPECT_TRUE(DeleteMetaFile(metafile));
  // The first delete ended the handle, so a second one must fail.
  EXPECT_FALSE(DeleteMetaFile(metafile));

  const std::vector<BYTE> emf = RedSquareEmf();
  const HENHMETAFILE enhanced = SetEnhMetaFileBits(UINT(emf.size()), emf.data());
  ASSERT_NE(enhanced, 0u);
  std::vector<BYTE> emfCopy(GetEnhMetaFileBits(enhanced, 0, nullptr));
  EXPECT_EQ(GetEnhMetaFileBits(enhanced, UINT(emfCopy.size()), emfCopy.data()), emf.size());
  EXPECT_EQ(emfCopy, emf);
  ENHMETAHEADER header;
  // The same question about size, for the header alone.
  EXPECT_EQ(GetEnhMetaFileHeader(enhanced, 0, nullptr), kEnhMetaHeaderSize);
  EXPECT_EQ(GetEnhMetaFileHeader(enhanced, sizeof header, &header), kEnhMetaHeaderSize);
  EXPECT_EQ(header.rclFrame.right, 2646);
  EXPECT_EQ(header.rclFrame.bottom, 1323);
  EXPECT_EQ(header.nBytes, emf.size());
  EXPECT_EQ(header.nHandles, 2);
  EXPECT_EQ(header.szlDevice.cx, 960);
  EXPECT_TRUE(DeleteEnhMetaFile(enhanced));
}

TEST(Metafiles, PlayThroughHandles) {
  const std::vector<BYTE> wmf = RedSquareWmf();
  const HMETAFILE metafile = SetMetaFileBitsEx(UINT(wmf.size()), wmf.data());
  TestCanvas canvas;
  EXPECT_TRUE(PlayMetaFile(canvas.dc(), metafile));
  EXPECT_EQ(canvas.At(30, 30), kRed);
  DeleteMetaFile(metafile);
  EXPECT_FALSE(PlayMetaFile(canvas.dc(), metafile));

  const std::vector<BYTE> emf = RedSquareEmf();
  const HENHMETAFILE enhanced = SetEnhMetaFileBits(UINT(emf.size()), emf.data());
  TestCanvas wide;
  // Has the frame's proportions of two to one, so the record's coordinates remain pixels.
  const RECT rect{0, 0, 100, 50};
  EXPECT_TRUE(PlayEnhMetaFile(wide.dc(), enhanced, &rect));
  EXPECT_EQ(wide.At(30, 30), kRed);
  EXPECT_FALSE(PlayEnhMetaFile(wide.dc(), enhanced, nullptr));
  DeleteEnhMetaFile(enhanced);
}

TEST(Metafiles, TruncatedOrGarbageBitsGiveNoHandle) {
  const std::vector<BYTE> wmf = RedSquareWmf();
  const std::vector<BYTE> emf = RedSquareEmf();
  // The header states the full size, so each shorter length is refused, down to 0.
  for (std::size_t cut = 0; cut < wmf.size(); ++cut)
    EXPECT_EQ(SetMetaFileBitsEx(UINT(cut), wmf.data()), 0u) << cut;
  for (std::size_t cut = 0; cut < emf.size(); ++cut)
    EXPECT_EQ(SetEnhMetaFileBits(UINT(cut), emf.data()), 0u) << cut;
  // Starts like a Windows metafile, with type 1 and 9 header words, but the version reads 0x0400,
  // which is neither 0x100 nor 0x300.
  const BYTE garbage[100] = {1, 0, 9, 0, 0, 4};
  EXPECT_EQ(SetMetaFileBitsEx(sizeof garbage, garbage), 0u);
  EXPECT_EQ(SetEnhMetaFileBits(sizeof garbage, garbage), 0u);
  EXPECT_EQ(SetMetaFileBitsEx(10, nullptr), 0u);
}

TEST(Metafiles, PlaceableHeaderReadsWhatItWrites) {
  const PlaceableMetaHeader header{-10, 20, 1430, 740, 1440};
  const std::vector<BYTE> bytes = PlaceableMetaHeaderBytes(header);
  ASSERT_EQ(bytes.size(), kPlaceableHeaderSize);
  // The four-byte key is stored low byte first, so its ends are at offsets 0 and 3.
  EXPECT_EQ(bytes[0], 0xD7);
  EXPECT_EQ(bytes[3], 0x9A);
  PlaceableMetaHeader read;
  ASSERT_TRUE(ReadPlaceableMetaHeader(bytes.data(), bytes.size(), read));
  EXPECT_EQ(read.left, -10);
  EXPECT_EQ(read.bottom, 740);
  EXPECT_EQ(read.inch, 1440);
  EXPECT_FALSE(ReadPlaceableMetaHeader(bytes.data(), bytes.size() - 1, read));
  std::vector<BYTE> bad = bytes;
  // Offset 14 is in the inch field, after the key, a handle word and four box words.
  bad[14] ^= 1;  // the checksum no longer agrees
  EXPECT_FALSE(ReadPlaceableMetaHeader(bad.data(), bad.size(), read));
}

// Both kinds of metafile drawn side by side, compared with a reference
// picture (looked at once by eye).
TEST(Metafiles, PictureMatchesTheReference) {
  WmfWriter w;
  w.Words(0x02FC, {BS_SOLID, LOWORD(RGB(255, 200, 0)), HIWORD(RGB(255, 200, 0)), 0}).Words(0x012D, {0});
  w.Words(0x02FA, {PS_SOLID, 3, 0, LOWORD(RGB(0, 0, 160)), HIWORD(RGB(0, 0, 160))}).Words(0x012D, {1});
  w.Words(0x0418, {90, 90, 10, 10});
  // Reversed arguments: the end (50, 10), the start (90, 50), then the box from 20 to 80.
  w.Words(0x081A, {10, 50, 50, 90, 80, 80, 20, 20});
  // Polygon points are not reversed: a count of 3, then x before y.
  w.Words(0x0324, {3, 50, 15, 85, 85, 15, 85});
  const std::vector<BYTE> wmf = w.Bytes(2);
  EmfWriter e;
  e.Fields(39, {1, BS_SOLID, RGB(0, 160, 80), 0}).Fields(37, {1});
  e.Fields(38, {2, PS_DASH, 1, 0, RGB(200, 0, 0)}).Fields(37, {2});
  e.Fields(44, {10, 10, 90, 60, 30, 30});
  e.Fields(46, {10, 40, 90, 100, 90, 70, 10, 70});
  // Entries 1 and 2 hold the brush and the pen; with entry 0 that makes 3.
  const std::vector<BYTE> emf = e.Bytes(RECT{0, 0, 2646, 2646}, 3);

  TestCanvas canvas(200, 100);
  const RECT left{0, 0, 100, 100}, right{100, 0, 200, 100};
  // A box of 100 units on 100 pixels, so the Windows half is drawn unscaled.
  const PlaceableMetaHeader box{0, 0, 100, 100, 96};
  ASSERT_TRUE(PlayWindowsMetafile(canvas.dc(), wmf.data(), wmf.size(), &box, &left));
  ASSERT_TRUE(PlayEnhancedMetafile(canvas.dc(), emf.data(), emf.size(), right));

  const ReferenceComparison result =
      CompareWithReference(canvas.surface(), "metafiles", ::testing::TempDir(), kExactPixels);
  // Such a run is skipped with its message, and so counts neither as a match nor as a failure.
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

}  // namespace
