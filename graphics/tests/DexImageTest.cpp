/*
 * Reads and writes DEX images: a 24-byte header, a colour DIB and an optional 8-bit alpha DIB,
 * each stored raw or as a zlib stream. Reading is checked against images assembled byte by byte,
 * so a mistake shared by writer and reader would not cancel out. Damaged input must give a bit
 * count of 0 and no blocks, and LastRefusal then tells which check turned it down. The writing
 * tests cover the layout, the size estimate and refusal of incomplete blocks. The last tests go
 * through files and picture objects.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/DexImage.h"
#include "graphics/tests/FormatTestFiles.h"
#include "graphics/tests/HandBuiltImages.h"
#include "testsupport/graphics/PackedDibBuilder.h"

namespace {

// Returns an empty vector if inflating fails. The 16 spare bytes let a stream that is slightly
// longer than expected inflate and show its real size, where an exact buffer would only give an
// error.
std::vector<BYTE> Unzlib(const std::vector<BYTE>& stored, std::size_t rawSize) {
  std::vector<BYTE> out(rawSize + 16);
  uLongf size = uLongf(out.size());
  if (uncompress(out.data(), &size, stored.data(), uLong(stored.size())) != Z_OK) return {};
  out.resize(size);
  return out;
}

// 40 header bytes, 1024 for the colour table and three rows of 4 bytes make 1076 bytes.
const std::vector<BYTE> kColor8 = BuildPackedDib({.Width = 4, .Height = 3});
const std::vector<BYTE> kAlpha = BuildPackedDib({.Width = 4, .Height = 3});
// Five pixels take 15 bytes, padded to 16, so the block is 40 + 2 x 16 = 72 bytes.
const std::vector<BYTE> kColor24 = BuildPackedDib({.Width = 5, .Height = 2, .BitCount = 24});

std::vector<BYTE> CompressedWithAlpha() { return DexBytes(DEX_VERSION_ZLIB, 8, Zlib(kColor8), Zlib(kAlpha)); }

// Owns both blocks and frees them in the destructor. A copy would free them twice, which is why it
// is passed around by unique_ptr.
struct Loaded {
  DWORD bitCount = 0;
  HGLOBAL color = 0;
  HGLOBAL alpha = 0;
  std::size_t used = 0;
  ~Loaded() {
    GlobalFree(color);
    GlobalFree(alpha);
  }
};

// The reader moves pointer forward and lowers length by the same amount. The check inside holds
// for refused images too, where neither may change.
std::unique_ptr<Loaded> LoadFromBuffer(const std::vector<BYTE>& bytes) {
  auto loaded = std::make_unique<Loaded>();
  const BYTE* pointer = bytes.data();
  SIZE_T length = bytes.size();
  loaded->bitCount = LoadDibExFromBuffer(pointer, length, loaded->color, loaded->alpha);
  loaded->used = std::size_t(pointer - bytes.data());
  EXPECT_EQ(loaded->used + length, bytes.size());
  return loaded;
}

TEST(DexReading, ReadsAnImageLaidOutByHand) {
  const std::vector<BYTE> dex = CompressedWithAlpha();
  const auto loaded = LoadFromBuffer(dex);
  EXPECT_EQ(loaded->bitCount, 8u);
  EXPECT_EQ(BlockBytes(loaded->color), kColor8);
  EXPECT_EQ(BlockBytes(loaded->alpha), kAlpha);
  EXPECT_EQ(loaded->used, dex.size());
}

TEST(DexReading, RawVersionsAreReadWithoutInflating) {
  // Version 7 must be treated like the raw version: the block is stored as it is and no alpha
  // block follows.
  for (DWORD version : {DEX_VERSION_RAW, DWORD(7)}) {
    const auto loaded = LoadFromBuffer(DexBytes(version, 24, kColor24));
    EXPECT_EQ(loaded->bitCount, 24u);
    EXPECT_EQ(BlockBytes(loaded->color), kColor24);
    EXPECT_EQ(loaded->alpha, 0u);
  }
}

TEST(DexReading, ImagesBackToBackAreReadOneAfterTheOther) {
  TMemoryStream stream;
  const HGLOBAL first = ToBlock(kColor8);
  const HGLOBAL second = ToBlock(kColor24);
  const HGLOBAL alpha = ToBlock(kAlpha);
  ASSERT_GT(SaveDibExToStream(&stream, first, alpha), 0u);
  ASSERT_GT(SaveDibExToStream(&stream, second, 0), 0u);
  // pointer and length carry over from the first read to the second, which is how the reader finds
  // the next image.
  const BYTE* pointer = stream.Memory();
  SIZE_T length = SIZE_T(stream.Size());
  HGLOBAL color = 0, alphaRead = 0;
  EXPECT_EQ(LoadDibExFromBuffer(pointer, length, color, alphaRead), 8u);
  EXPECT_EQ(BlockBytes(color), kColor8);
  EXPECT_EQ(BlockBytes(alphaRead), kAlpha);
  GlobalFree(color);
  GlobalFree(alphaRead);
  EXPECT_EQ(LoadDibExFromBuffer(pointer, length, color, alphaRead), 24u);
  EXPECT_EQ(BlockBytes(color), kColor24);
  // alphaRead still holds the handle freed above, so the reader must set it to 0 for an image
  // without alpha.
  EXPECT_EQ(alphaRead, 0u);
  EXPECT_EQ(length, 0u);
  for (HGLOBAL block : {first, second, alpha, color}) GlobalFree(block);
}

TEST(DexReading, StreamReaderReadsFromThePosition) {
  TMemoryStream stream;
  // Three foreign bytes in front make a reader that starts at the beginning of the stream fail.
  stream.WriteBuffer("xyz", 3);
  const std::vector<BYTE> dex = CompressedWithAlpha();
  stream.WriteBuffer(dex.data(), std::int32_t(dex.size()));
  stream.SetPosition(3);
  HGLOBAL color = 0, alpha = 0;
  EXPECT_EQ(LoadDibExFromStream(&stream, color, alpha), 8u);
  EXPECT_EQ(BlockBytes(alpha), kAlpha);
  EXPECT_EQ(stream.Position(), stream.Size());
  GlobalFree(color);
  GlobalFree(alpha);
}

TEST(DexReading, ShortColourTableIsWidened) {
  // The stored table has 16 entries, 64 bytes. The loaded block must have room for 256 entries, so
  // the pixels move from offset 104 to 1064.
  const std::vector<BYTE> shortTable = BuildPackedDib({.Width = 4, .Height = 3, .ClrUsed = 16});
  const auto loaded = LoadFromBuffer(DexBytes(DEX_VERSION_ZLIB, 8, Zlib(shortTable)));
  ASSERT_EQ(loaded->bitCount, 8u);
  EXPECT_EQ(GlobalSize(loaded->color), 40u + 1024 + 12);
}

// One damaged image together with the check that is expected to refuse it.
struct BadImage {
  const char* name;
  std::vector<BYTE> bytes;
  TDexGuard guard;
};

// Works on its own copy, so the caller's good image stays intact for the next case. The index is
// not checked and must lie inside the vector.
std::vector<BYTE> WithByte(std::vector<BYTE> bytes, std::size_t at, BYTE value) {
  bytes[at] = value;
  return bytes;
}

// Keep the plain garbage entry last, because the file test below takes it with back().
std::vector<BadImage> BadImages() {
  const std::vector<BYTE> good = CompressedWithAlpha();
  std::vector<BYTE> extraRows = kColor8;
  // Eight more bytes are two extra rows of 4 bytes, which the picture's height does not account
  // for.
  extraRows.resize(kColor8.size() + 8, 0);
  std::vector<BYTE> hugeClaim = BuildPackedDib({.Width = 1, .Height = 1, .BitCount = 24});
  // The header now claims 20000 x 20000 pixels of 3 bytes, about 1.2 GB, while the block holds a
  // single pixel. The claim has to be weighed against the stream.
  le::Put32(&hugeClaim[4], 20000);
  le::Put32(&hugeClaim[8], 20000);
  // Drops exactly one row of 4 bytes.
  std::vector<BYTE> missingRow(kColor8.begin(), kColor8.end() - 4);
  std::vector<BYTE> garbage(200);
  // A fixed formula gives the same bytes on each run. The first one is 11, while a signature
  // starts with 0A.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = BYTE(i * 37 + 11);
  using enum TDexGuard;
  // The offsets follow the header: 2 lies in the signature, 12 is the bit count and 22 the header
  // size. The colour stream starts at 24, so 24 + 10 lands inside it, and the XOR there makes sure
  // that the byte really changes.
  return {
      {"signature 0A DE 01 00", WithByte(good, 2, 0x01), Signature},
      {"header size 25", WithByte(good, 22, 25), Signature},
      {"bit count field other than the picture's", WithByte(good, 12, 24), ColorDepth},
      {"damaged zlib stream", WithByte(good, 24 + 10, BYTE(good[34] ^ 0x55)), ColorBlock},
      {"stream longer than the picture", DexBytes(DEX_VERSION_ZLIB, 8, Zlib(extraRows)), ColorBlock},
      {"checksum of the stream damaged",
       [&] {
         // A zlib stream ends with its checksum, so the pixels still inflate correctly and only
         // the final comparison can fail.
         std::vector<BYTE> stream = Zlib(kColor8);
         stream.back() ^= 0x01;
         return DexBytes(DEX_VERSION_ZLIB, 8, stream);
       }(),
       ColorBlock},
      {"stream shorter than the picture", DexBytes(DEX_VERSION_ZLIB, 8, Zlib(missingRow)), ColorBlock},
      {"raw block shorter than the picture", DexBytes(DEX_VERSION_RAW, 8, missingRow), ColorBlock},
      {"picture far larger than its stream", DexBytes(DEX_VERSION_ZLIB, 24, Zlib(hugeClaim)), ColorBlock},
      {"RLE picture",
       DexBytes(DEX_VERSION_ZLIB, 8, Zlib(BuildPackedDib({.Width = 4, .Height = 3, .Compression = BI_RLE8}))),
       ColorBlock},
      {"24-bit alpha plane", DexBytes(DEX_VERSION_ZLIB, 8, Zlib(kColor8), Zlib(kColor24)), AlphaShape},
      {"alpha plane of another size",
       DexBytes(DEX_VERSION_ZLIB, 8, Zlib(kColor8), Zlib(BuildPackedDib({.Width = 4, .Height = 4}))),
       AlphaShape},
      {"garbage behind a good header", DexBytes(DEX_VERSION_ZLIB, 8, garbage), ColorBlock},
      {"garbage", garbage, Signature},
  };
}

TEST(DexReading, RejectsUnsoundImagesWithoutMovingThePointer) {
  for (const BadImage& bad : BadImages()) {
    SCOPED_TRACE(bad.name);
    const auto loaded = LoadFromBuffer(bad.bytes);
    EXPECT_EQ(loaded->bitCount, 0u);
    EXPECT_EQ(loaded->color, 0u);
    EXPECT_EQ(loaded->alpha, 0u);
    // The pointer stays at the start of the refused image.
    EXPECT_EQ(loaded->used, 0u);
    EXPECT_EQ(LastRefusal<TDexGuard>(), bad.guard);
  }
}

// A cut names the part it falls in: the header, the colour block or the
// alpha block.
TEST(DexReading, EveryTruncationIsRejected) {
  const std::vector<BYTE> good = CompressedWithAlpha();
  // Compressing the same bytes again gives the same length, so this is where the alpha block
  // starts in good.
  const std::size_t colorEnd = kDexHeaderSize + Zlib(kColor8).size();
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    // A cut at exactly 24 bytes leaves a whole header and no colour data, so it counts as a colour
    // cut. Likewise a cut at colorEnd is an alpha cut.
    const TDexGuard part = length < kDexHeaderSize ? TDexGuard::Header
                           : length < colorEnd     ? TDexGuard::ColorCut
                                                   : TDexGuard::AlphaCut;
    const std::vector<BYTE> cut(good.begin(), good.begin() + std::ptrdiff_t(length));
    EXPECT_EQ(LoadFromBuffer(cut)->bitCount, 0u);
    EXPECT_EQ(LastRefusal<TDexGuard>(), part);
    // The stream reader gets the same cut and must refuse it for the same reason as the buffer
    // reader.
    TMemoryStream stream;
    stream.WriteBuffer(cut.data(), std::int32_t(cut.size()));
    stream.SetPosition(0);
    HGLOBAL color = 0, alpha = 0;
    EXPECT_EQ(LoadDibExFromStream(&stream, color, alpha), 0u);
    EXPECT_EQ(color + alpha, 0u);
    EXPECT_EQ(LastRefusal<TDexGuard>(), part);
  }
}

TEST(DexWriting, OnePixelImageHasTheDocumentedLayout) {
  const HGLOBAL pixel = ToBlock(BuildPackedDib({.Width = 1, .Height = 1, .BitCount = 24}));
  // GetDEXSize gives an upper bound, so the buffer may be longer than the image. Only the returned
  // total says how much was written.
  std::vector<BYTE> buffer(GetDEXSize(pixel, 0));
  const DWORD total = SaveDibExToBuffer(buffer.data(), buffer.size(), pixel, 0);
  ASSERT_GT(total, 24u);
  EXPECT_EQ(le::Get32(&buffer[0]), 0x0000DE0Au);
  EXPECT_EQ(le::Get32(&buffer[4]), 0x00020000u);
  EXPECT_EQ(le::Get32(&buffer[8]), total);
  EXPECT_EQ(le::Get16(&buffer[12]), 24);
  const DWORD colorSize = le::Get32(&buffer[14]);
  EXPECT_EQ(total, 24 + colorSize);
  EXPECT_EQ(le::Get32(&buffer[18]), 0u);
  EXPECT_EQ(le::Get16(&buffer[22]), 24);
  const std::vector<BYTE> stored(buffer.begin() + 24, buffer.begin() + 24 + colorSize);
  // The single pixel takes 3 bytes, padded to 4, after the 40 header bytes.
  EXPECT_EQ(Unzlib(stored, 44).size(), 44u);
  GlobalFree(pixel);
}

TEST(DexWriting, OnlyThePictureIsStoredNotTheSpareRows) {
  TDib8Bits dib;
  dib.SetSize(10, 10);
  TMemoryStream stream;
  const DWORD total = SaveDibExToStream(&stream, dib.Handle, 0);
  ASSERT_GT(total, 0u);
  const std::vector<BYTE> stored(stream.Memory() + 24, stream.Memory() + total);
  // Ten pixels are padded to 12 bytes a row, so the picture is 40 + 1024 + 120 = 1184 bytes. The
  // limit of 2000 leaves room for spare rows to show up in the size if they were stored.
  EXPECT_EQ(Unzlib(stored, 2000).size(), 40u + 1024 + 12 * 10);
}

TEST(DexWriting, SizeLeavesRoomForDataThatDoesNotCompress) {
  const HGLOBAL small = ToBlock(BuildPackedDib({.Width = 10, .Height = 10}));
  EXPECT_EQ(GetDEXSize(small, 0), 24 + compressBound(40 + 1024 + 12 * 10));
  GlobalFree(small);

  // Pixels that deflate cannot shrink: stored blocks end up larger than raw.
  std::vector<BYTE> noisy = BuildPackedDib({.Width = 64, .Height = 64, .BitCount = 24});
  DWORD seed = 12345;
  for (std::size_t i = 40; i < noisy.size(); ++i) {
    // A linear congruential generator gives repeatable noise. The byte is taken from bits 16 to 23
    // because the lowest bits of such a generator repeat after a short cycle.
    seed = seed * 1103515245 + 12345;
    noisy[i] = BYTE(seed >> 16);
  }
  const HGLOBAL color = ToBlock(noisy);
  const DWORD room = GetDEXSize(color, 0);
  // The 16 bytes behind room are a guard area: writing past the promised size would overwrite the
  // 0xCC checked below.
  std::vector<BYTE> buffer(room + 16, 0xCC);
  const DWORD total = SaveDibExToBuffer(buffer.data(), room, color, 0);
  EXPECT_GT(total, 24 + noisy.size());
  EXPECT_LE(total, room);
  EXPECT_EQ(buffer[room], 0xCC);

  // One byte less than the image needs. The writer must return 0 and leave the buffer untouched,
  // not half filled.
  std::vector<BYTE> tooSmall(total - 1, 0xCC);
  EXPECT_EQ(SaveDibExToBuffer(tooSmall.data(), tooSmall.size(), color, 0), 0u);
  EXPECT_EQ(tooSmall, std::vector<BYTE>(total - 1, 0xCC));
  GlobalFree(color);
}

TEST(DexWriting, UnsoundBlocksAreNotWritten) {
  std::vector<BYTE> cut = kColor8;
  cut.pop_back();
  const HGLOBAL bad = ToBlock(cut);
  const HGLOBAL good = ToBlock(kColor8);
  TMemoryStream stream;
  EXPECT_EQ(SaveDibExToStream(&stream, bad, 0), 0u);
  // A sound colour block does not help if the alpha block is bad. The stream must stay empty, so
  // both are checked before the first byte is written.
  EXPECT_EQ(SaveDibExToStream(&stream, good, bad), 0u);
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(GetDEXSize(bad, 0), 0u);
  GlobalFree(bad);
  GlobalFree(good);
}

class DexFileTest : public testing::Test {
 protected:
  TTestFolder folder_;
};

TEST_F(DexFileTest, ObjectWithAlphaPlaneSurvivesAFile) {
  TDib8Bits dib;
  dib.SetSize(6, 4);
  dib.PutPixel(2, 1, 9);
  // Has to come after PutPixel, since the alpha plane is derived from the pixels: 255 where a
  // pixel differs from the key colour and 0 elsewhere. The 17 is set afterwards to show that the
  // stored plane is read back and not derived again.
  dib.CreateAlphaChannel();
  dib.AlphaDib->PutPixel(3, 3, 17);
  const std::string path = folder_.Path("picture.dex");
  ASSERT_TRUE(SaveDibExFile(path.c_str(), dib.Handle, dib.GetAlphaHandle()));

  std::unique_ptr<TDibBaseObj> loaded(DibObjectFromDex(path.c_str()));
  ASSERT_NE(dynamic_cast<TDib8Bits*>(loaded.get()), nullptr);
  EXPECT_EQ(loaded->Width, 6);
  EXPECT_EQ(loaded->GetPixel(2, 1), 9u);
  ASSERT_NE(loaded->AlphaDib, nullptr);
  EXPECT_EQ(loaded->AlphaDib->GetPixel(3, 3), 17u);
  EXPECT_EQ(loaded->AlphaDib->GetPixel(2, 1), 255u);  // the one pixel off the key colour
  EXPECT_EQ(loaded->AlphaDib->GetPixel(0, 0), 0u);
}

TEST_F(DexFileTest, FileReadersFailOnTruncatedAndGarbageFiles) {
  // Taking 5 bytes off the end cuts into the alpha block, which comes last in the image.
  const std::vector<BYTE> good = CompressedWithAlpha();
  const std::string truncated = folder_.Path("truncated.dex");
  WriteFileBytes(truncated, std::vector<BYTE>(good.begin(), good.end() - 5));
  const std::string garbage = folder_.Path("garbage.dex");
  WriteFileBytes(garbage, BadImages().back().bytes);
  const std::pair<std::string, TDexGuard> files[] = {{truncated, TDexGuard::AlphaCut},
                                                     {garbage, TDexGuard::Signature}};
  for (const auto& [path, guard] : files) {
    HGLOBAL color = 0, alpha = 0;
    EXPECT_EQ(LoadDibExFile(path.c_str(), color, alpha), 0u);
    EXPECT_EQ(color + alpha, 0u);
    EXPECT_EQ(LastRefusal<TDexGuard>(), guard) << path;
    // Bad contents give a null object, while a file that cannot be opened raises EFOpenError, so
    // callers have to handle both.
    EXPECT_EQ(DibObjectFromDex(path.c_str()), nullptr);
  }
}

TEST_F(DexFileTest, MissingFileRaisesTheFileError) {
  EXPECT_THROW(DibObjectFromDex(folder_.Path("missing.dex").c_str()), EFOpenError);
}

TEST_F(DexFileTest, UnwritableFileIsReportedByTheResult) {
  const HGLOBAL color = ToBlock(kColor8);
  // Unlike opening a missing file for reading, a failed save does not raise an error but returns
  // false.
  EXPECT_FALSE(SaveDibExFile(folder_.Path("no/such/folder.dex").c_str(), color, 0));
  GlobalFree(color);
}

TEST(DexObjects, BufferGivesTheObjectOfTheDepth) {
  const std::vector<BYTE> dex = DexBytes(DEX_VERSION_ZLIB, 24, Zlib(kColor24));
  // The caller owns the returned object. Its class follows the bit count, so 24 gives a
  // TDib24Bits.
  std::unique_ptr<TDibBaseObj> object(DibObjectFromBuffer(dex.data(), dex.size()));
  ASSERT_NE(dynamic_cast<TDib24Bits*>(object.get()), nullptr);
  EXPECT_EQ(object->Width, 5);
  EXPECT_EQ(object->AlphaDib, nullptr);
  EXPECT_EQ(DibObjectFromBuffer(dex.data(), dex.size() - 1), nullptr);
  // A null pointer is refused even though the length claims 100 bytes.
  EXPECT_EQ(DibObjectFromBuffer(nullptr, 100), nullptr);
}

}  // namespace
