/*
 * Stores pictures as memo values and checks which picture objects come back for bitmap, JPEG and
 * DEX kinds, for damaged bytes and for fields that hold no picture. Each test builds its bytes in
 * memory, has the fixture write them as a single memo block with a table that refers to it, and
 * then asks for the picture by field name. The picture calls hand over objects the caller owns.
 * Damage shows in different ways: a bitmap memo gives an object without an image, a JPEG or DEX
 * memo can give none at all.
 */
#include "tabledb/files/MemoPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/DexImage.h"
#include "platform/base/BitmapHeaders.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/Streams.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/ODFFile.h"
#include "testsupport/tabledb/TableFixtures.h"

// After the platform headers: the codec's header defines TRUE and FALSE.
#include "testsupport/graphics/CodecJpeg.h"

namespace {

// A packed DIB of 2 x 2 pixels: header, palette (8- and 4-bit), rows.
TBytes PackedDib(WORD bitCount) {
  const int paletteEntries = bitCount == 8 ? 256 : bitCount == 4 ? 16 : 0;
  // Rows are padded to four bytes: at 24 bits, (48 + 31) / 32 = 2 units make 8 bytes for 6 bytes
  // of pixels, while 8 and 4 bits both give 4.
  const int rowBytes = ((2 * bitCount + 31) / 32) * 4;
  TBytes bytes(kBitmapInfoHeaderSize + 4 * paletteEntries + 2 * rowBytes, 0);
  BITMAPINFOHEADER header;
  header.biSize = kBitmapInfoHeaderSize;
  header.biWidth = 2;
  // A positive height means that rows are stored from the bottom up, so the first row in memory is
  // the lower one. Pixels are in blue, green, red order, which is why offset 0 sets blue and
  // offset 2 sets red.
  header.biHeight = 2;
  header.biPlanes = 1;
  header.biBitCount = bitCount;
  header.biSizeImage = 2 * rowBytes;
  WriteBitmapInfoHeader(bytes.data(), header);
  BYTE* pixels = bytes.data() + kBitmapInfoHeaderSize + 4 * paletteEntries;
  if (bitCount == 24) {
    pixels[0] = 0xFF;             // bottom left blue
    pixels[rowBytes + 2] = 0xFF;  // top left red
  }
  return bytes;
}

// The caller frees the block. The memory is movable, so it has an address only between the lock
// and the unlock.
HGLOBAL BlockOf(const TBytes& bytes) {
  const HGLOBAL block = GlobalAlloc(GHND, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// A 16 x 8 JPEG: red on the left half, blue on the right.
TBytes JpegPicture() {
  // Starts all black; the loop then sets one channel per pixel, red for x below 8 and blue from
  // there on.
  std::vector<unsigned char> rgb(16 * 8 * 3, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) rgb[std::size_t(y * 16 + x) * 3 + (x < 8 ? 0 : 2)] = 255;
  TJpegRecipe recipe{16, 8};
  recipe.Quality = 95;
  return CodecJpeg(recipe, rgb.data());
}

class MemoPicturesTest : public TTableFolder {
 protected:
  // One record whose Picture memo holds Value with the given kind.
  std::unique_ptr<TODFFile> TableWith(BYTE kind, const TBytes& value) {
    // The block starts at offset 4, and the size in the reference is the value's length plus the
    // 12 header bytes. Each call overwrites the same two files, so a table from an earlier call
    // should not be asked for its picture afterwards.
    TTableImage image({{"Name", ODF_FT_STRING, 8}, {"Picture", ODF_FT_MEMO, 10}});
    image.AddRecord()
        .SetString("Name", "x")
        .SetBytes("Picture", MemoRefBytes(kind, 4, static_cast<std::int32_t>(value.size() + 12)));
    TBytes memo(4, 0);
    const TBytes block = MemoBlock(value, 0);
    memo.insert(memo.end(), block.begin(), block.end());
    Write("Pictures.odm", memo);
    auto table = std::make_unique<TODFFile>(Write("Pictures.odf", image.Bytes()).c_str(), fmOpenRead);
    EXPECT_EQ(table->OpenState(), ODF_OPEN_OK);
    return table;
  }
};

TEST_F(MemoPicturesTest, BitmapMemosByBitCount) {
  struct Case {
    WORD bitCount;
    BYTE bytesPerPixel;
    bool hasImage;
  };
  // A 4-bit bitmap is not refused with a null pointer: it gives an object of 3 bytes per pixel
  // whose Handle is 0. A caller therefore has to look at Handle before using the image.
  for (const Case& c : {Case{8, 1, true}, Case{24, 3, true}, Case{4, 3, false}}) {
    auto table = TableWith(ODF_MEMO_BITMAP, PackedDib(c.bitCount));
    std::unique_ptr<TDibBaseObj> picture(GetMemoDib(*table, "Picture"));
    ASSERT_NE(picture, nullptr) << c.bitCount;
    EXPECT_EQ(picture->BytesPerPixel, c.bytesPerPixel) << c.bitCount;
    EXPECT_EQ(picture->Handle != 0, c.hasImage) << c.bitCount;
    if (c.hasImage) {
      EXPECT_EQ(picture->Width, 2);
      EXPECT_EQ(picture->Height, 2);
    }
  }
  auto table = TableWith(ODF_MEMO_BITMAP, PackedDib(24));
  std::unique_ptr<TDibBaseObj> picture(GetMemoBitmapDib(*table, "Picture"));
  // GetPixelEx counts y from the top, against the storage order of the rows: y = 1 is the lower
  // row with the blue pixel, y = 0 the upper one with the red.
  EXPECT_EQ(picture->GetPixelEx(0, 1), RGB(0, 0, 255));
  EXPECT_EQ(picture->GetPixelEx(0, 0), RGB(255, 0, 0));
}

TEST_F(MemoPicturesTest, DamagedBitmapMemoGivesAnEmptyObject) {
  const TBytes whole = PackedDib(24);
  // Ten bytes are too few for the 40-byte header, 41 hold the header and a single byte of the 16
  // that the rows need, and the empty value leaves a memo block with nothing but its own header.
  for (const TBytes& bytes : {TBytes(10, 0xFF), TBytes(whole.begin(), whole.begin() + 41), TBytes()}) {
    auto table = TableWith(ODF_MEMO_BITMAP, bytes);
    std::unique_ptr<TDibBaseObj> picture(GetMemoDib(*table, "Picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Handle, 0u);
  }
}

TEST_F(MemoPicturesTest, JpegMemoDecodesToA24BitObject) {
  auto table = TableWith(ODF_MEMO_JPEG, JpegPicture());
  std::unique_ptr<TDibBaseObj> picture(GetMemoDib(*table, "Picture"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->BytesPerPixel, 3);
  EXPECT_EQ(picture->Width, 16);
  EXPECT_EQ(picture->Height, 8);
  // Both points lie well inside their half, away from the edge at x = 8 where JPEG compression
  // mixes the colours. The limits leave room for the losses of the compression.
  const COLORREF left = picture->GetPixelEx(2, 4);
  const COLORREF right = picture->GetPixelEx(13, 4);
  EXPECT_GT(GetRValue(left), 200);
  EXPECT_LT(GetBValue(left), 60);
  EXPECT_GT(GetBValue(right), 200);
  EXPECT_LT(GetRValue(right), 60);
}

TEST_F(MemoPicturesTest, JpegMemoGivesTheImageOfItsBytes) {
  const TBytes jpeg = JpegPicture();
  auto table = TableWith(ODF_MEMO_JPEG, jpeg);
  const std::unique_ptr<TJpegImage> image = GetMemoJPEG(*table, "Picture");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Width(), 16);
  // The memo block is as large as its reference says, the block header
  // counted: the zero bytes after the picture come along.
  ASSERT_EQ(image->Bytes().size(), jpeg.size() + 12);
  EXPECT_TRUE(std::equal(jpeg.begin(), jpeg.end(), image->Bytes().begin()));
  // Asked before the next calls of TableWith replace the files this table was opened on.
  EXPECT_EQ(GetMemoJPEG(*table, "Name"), nullptr);
  EXPECT_EQ(GetMemoJPEG(*TableWith(ODF_MEMO_JPEG, TBytes(300, 0x37)), "Picture"), nullptr);
  // Two bytes hold just the marker that starts a JPEG stream, with no frame after it.
  EXPECT_EQ(GetMemoJPEG(*TableWith(ODF_MEMO_JPEG, TBytes(jpeg.begin(), jpeg.begin() + 2)), "Picture"),
            nullptr);
}

TEST_F(MemoPicturesTest, DamagedJpegGivesNoPicture) {
  const TBytes jpeg = JpegPicture();
  TBytes flipped = jpeg;
  // Changes every seventh byte from offset 20 on and leaves the first 20 as they are, so the
  // damage falls behind the start of the stream.
  for (std::size_t i = 20; i < flipped.size(); i += 7) flipped[i] ^= 0x5A;
  TBytes hugeFrame = jpeg;
  // The bound i + 8 keeps the four writes below inside the buffer. They make height and width
  // 65535 each, and a picture of that size would fail the checks for 16 x 8.
  for (std::size_t i = 0; i + 8 < hugeFrame.size(); ++i) {
    if (hugeFrame[i] == 0xFF && hugeFrame[i + 1] == 0xC0) {  // start of frame: height, width at +5
      hugeFrame[i + 5] = hugeFrame[i + 6] = hugeFrame[i + 7] = hugeFrame[i + 8] = 0xFF;
      break;
    }
  }
  const std::vector<std::pair<std::string, TBytes>> cases = {
      {"truncated", TBytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 3)},
      {"header only", TBytes(jpeg.begin(), jpeg.begin() + 2)},
      {"garbage", TBytes(300, 0x37)},
      {"damaged", flipped},
      {"huge frame", hugeFrame},
  };
  for (const auto& [what, bytes] : cases) {
    auto table = TableWith(ODF_MEMO_JPEG, bytes);
    std::unique_ptr<TDibBaseObj> picture(GetMemoDib(*table, "Picture"));
    // A damaged stream may still decode to a picture of garbage; it never
    // ends the process and never gives a picture of a size it does not say.
    if (picture) {
      EXPECT_EQ(picture->Width, 16) << what;
      EXPECT_EQ(picture->Height, 8) << what;
    }
  }
  // Bytes with no JPEG start in them must give no picture; the loop above accepts either outcome
  // for them.
  EXPECT_EQ(std::unique_ptr<TDibBaseObj>(GetMemoDib(*TableWith(ODF_MEMO_JPEG, TBytes(300, 0x37)), "Picture")),
            nullptr);
}

TEST_F(MemoPicturesTest, DexMemoGivesThePictureWithItsAlpha) {
  const HGLOBAL color = BlockOf(PackedDib(24));
  const std::vector<BYTE> dex = EncodeRawDex(color);
  // The encoder works from the block without taking it over, so it is freed here. The table then
  // stores the encoded bytes alone.
  GlobalFree(color);
  ASSERT_FALSE(dex.empty());
  auto table = TableWith(ODF_MEMO_DEX, TBytes(dex.begin(), dex.end()));
  std::unique_ptr<TDibBaseObj> picture(GetMemoDib(*table, "Picture"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width, 2);
  EXPECT_EQ(picture->GetPixelEx(0, 0), RGB(255, 0, 0));

  // The first half of a good stream and 64 bytes of filler both give a null pointer, unlike a
  // damaged bitmap memo with its empty object.
  for (const TBytes& bad : {TBytes(dex.begin(), dex.begin() + dex.size() / 2), TBytes(64, 0xDE)}) {
    auto damaged = TableWith(ODF_MEMO_DEX, bad);
    EXPECT_EQ(std::unique_ptr<TDibBaseObj>(GetMemoDib(*damaged, "Picture")), nullptr);
  }
}

TEST_F(MemoPicturesTest, OtherKindsAndFieldsGiveNoPicture) {
  // The value is a sound bitmap stored under another kind: the kind in the reference decides
  // whether a picture is made, not what the bytes look like.
  auto table = TableWith(ODF_MEMO_UNICODE, PackedDib(24));
  EXPECT_EQ(GetMemoDib(*table, "Picture"), nullptr);
  EXPECT_EQ(GetMemoDib(*table, "Name"), nullptr);
  EXPECT_EQ(GetMemoDib(*table, "Missing"), nullptr);
}

}  // namespace
