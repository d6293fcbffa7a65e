#include "graphics/formats/TgaImage.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/files/ReadRefusal.h"
#include "testsupport/graphics/TgaFiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The picture, or nothing when the header is refused; `complete` tells
// whether the data reached every pixel.
std::optional<std::vector<std::uint32_t>> Decode(const Bytes& file, bool* complete = nullptr) {
  const std::optional<TTgaHeader> header = ReadTgaHeader(file);
  if (!header) return std::nullopt;
  std::vector<std::uint32_t> pixels(std::size_t(header->Width) * std::size_t(header->Height), 0xDEADBEEF);
  const bool whole = DecodeTgaPixels(file, *header, pixels.data(), std::size_t(header->Width));
  if (complete != nullptr) *complete = whole;
  return pixels;
}

struct PixelCase {
  const char* what;
  TgaSpec spec;
  Bytes body;
  std::uint32_t expected;
};

TEST(TgaImageTest, EachTypeAndDepthGivesArgbPixels) {
  const PixelCase cases[] = {
      {"16-bit with the alpha bit", {2, 16}, {0x00, 0x80}, 0xFF000000},
      {"16-bit red without it", {2, 16}, {0x00, 0x7C}, 0x00F80000},
      {"15-bit is always opaque", {2, 15}, {0x00, 0x7C}, 0xFFF80000},
      {"15-bit green and blue", {2, 15}, {0xFF, 0x03}, 0xFF00F8F8},
      {"24-bit blue, green, red", {2, 24}, {1, 2, 3}, 0xFF030201},
      {"32-bit with its alpha", {2, 32}, {1, 2, 3, 4}, 0x04030201},
      {"8-bit grey", {3, 8}, {0x80}, 0xFF808080},
      {"colour-mapped through a 24-bit map", {1, 8, 1, 1, 0, 0, 1, 2, 24}, {9, 9, 9, 1, 2, 3, 1}, 0xFF030201},
      {"a colour map that starts at entry 5", {1, 8, 1, 1, 0, 0, 1, 1, 24, 5}, {1, 2, 3, 5}, 0xFF030201},
      {"colour-mapped through a 16-bit map", {1, 8, 1, 1, 0, 0, 1, 1, 16}, {0x00, 0xFC, 0}, 0xFFF80000},
      {"run-length grey", {11, 8}, {0x80, 0x40}, 0xFF404040},
      {"run-length colour-mapped", {9, 8, 1, 1, 0, 0, 1, 1, 32}, {1, 2, 3, 4, 0x00, 0}, 0x04030201},
      {"grey at 16 bits is read as 16-bit colour", {3, 16}, {0x00, 0x7C}, 0x00F80000},
      {"run-length grey at 24 bits", {11, 24}, {0x80, 1, 2, 3}, 0xFF030201},
      {"a 16-bit index past 255", {1, 16, 1, 1, 0, 0, 1, 1, 24, 0x1234}, {1, 2, 3, 0x34, 0x12}, 0xFF030201},
      {"a 15-bit index leaves its top bit out",
       {1, 15, 1, 1, 0, 0, 1, 1, 24, 0x1234},
       {1, 2, 3, 0x34, 0x92},
       0xFF030201},
      {"an index the map does not reach is transparent black",
       {1, 16, 1, 1, 0, 0, 1, 1, 24, 5},
       {1, 2, 3, 6, 0},
       0},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto pixels = Decode(TgaFile(c.spec, c.body));
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ((*pixels)[0], c.expected);
  }
}

// A 3 x 2 picture: row 0 on top.
const std::vector<std::uint32_t> kPicture = {0xFF0000FF, 0xFF0000FF, 0x80FF0000,
                                             0xFF00FF00, 0xFF112233, 0xFF112233};

std::vector<std::uint32_t> BottomUp(const std::vector<std::uint32_t>& rows, int width) {
  std::vector<std::uint32_t> out;
  for (std::size_t row = rows.size(); row > 0; row -= std::size_t(width))
    out.insert(out.end(), rows.begin() + std::ptrdiff_t(row) - width, rows.begin() + std::ptrdiff_t(row));
  return out;
}

TEST(TgaImageTest, BottomUpTopDownAndRunLengthTwinsDecodeAlike) {
  const TgaSpec bottomUp{2, 32, 3, 2};
  const TgaSpec topDown{2, 32, 3, 2, 0x20};
  const TgaSpec runLength{10, 32, 3, 2, 0x20};
  EXPECT_EQ(Decode(TgaFile(bottomUp, RawPixels(BottomUp(kPicture, 3)))), kPicture);
  EXPECT_EQ(Decode(TgaFile(topDown, RawPixels(kPicture))), kPicture);
  EXPECT_EQ(Decode(TgaFile(runLength, RunLengthPixels(kPicture, 3))), kPicture);
  // One run packet over the end of row 0 and the start of row 1 runs on.
  Bytes crossing = {0x81, 0xFF, 0, 0, 0xFF, 0x83, 0x11, 0x22, 0x33, 0xFF};
  const auto pixels = Decode(TgaFile(runLength, crossing));
  ASSERT_TRUE(pixels.has_value());
  EXPECT_EQ(*pixels, (std::vector<std::uint32_t>{0xFF0000FF, 0xFF0000FF, 0xFF332211, 0xFF332211, 0xFF332211,
                                                 0xFF332211}));
}

// What a colour gives back once stored at `depth` bits (see StoredColour).
std::uint32_t AsDecoded(std::uint32_t argb, int depth) {
  switch (depth) {
    case 15:
      return 0xFF000000u | (argb & 0xF8F8F8u);
    case 16:
      return ((argb >> 24) != 0 ? 0xFF000000u : 0u) | (argb & 0xF8F8F8u);
    case 24:
      return 0xFF000000u | argb;
    default:
      return argb;
  }
}

constexpr int kWidth = 3;
constexpr BYTE kTopDown = 0x20;
constexpr std::uint8_t kRunLengthBit = 8;

// True-colour and grey pictures at every depth of the pixel forms: the
// same picture whichever way the rows run and however they are packed.
TEST(TgaImageTest, TrueColourAndGreyPicturesAtEachDepthAndRowOrder) {
  const std::vector<std::uint32_t> picture = {0xFF0000FF, 0x00FFFFFF, 0x80FF0000,
                                              0xFF00FF00, 0xFF112233, 0xFF112233};
  for (const std::uint8_t type : {2, 3, 10, 11}) {
    for (const int depth : {15, 16, 24, 32}) {
      std::vector<std::uint32_t> expected;
      for (std::uint32_t p : picture) expected.push_back(AsDecoded(p, depth));
      for (const bool topDown : {false, true}) {
        SCOPED_TRACE(testing::Message() << "type " << int(type) << ", " << depth << " bits, "
                                        << (topDown ? "top-down" : "bottom-up"));
        const std::vector<std::uint32_t> rows = topDown ? picture : BottomUp(picture, kWidth);
        const Bytes body =
            (type & kRunLengthBit) != 0 ? RunLengthPixels(rows, kWidth, depth) : RawPixels(rows, depth);
        const TgaSpec spec{type, std::uint8_t(depth), kWidth, 2, topDown ? kTopDown : BYTE(0)};
        bool complete = false;
        EXPECT_EQ(Decode(TgaFile(spec, body), &complete), expected);
        EXPECT_TRUE(complete);
      }
    }
  }
}

// Colour-mapped pictures with 8-bit indices, and 16-bit ones at depths 15
// and 16, into maps of each entry size: each index gives its entry as the
// pixel forms read it at the entry size.
TEST(TgaImageTest, ColourMappedPicturesAtEachIndexAndEntrySize) {
  const std::vector<std::uint32_t> map = {0xFF0000FF, 0x80FF0000, 0xFF00FF00, 0x00112233};
  const std::vector<int> picture = {0, 0, 1, 2, 3, 3};  // entries of the map
  for (const std::uint8_t type : {1, 9}) {
    for (const int depth : {8, 15, 16}) {
      // Two-byte indices start the map past what one byte reaches; a
      // 15-bit index's spare top bit is set where it may be.
      const std::uint16_t first = depth == 8 ? 2 : 300;
      const std::uint32_t spare = depth == 15 ? 0x8000 : 0;
      std::vector<std::uint32_t> indices;
      for (std::size_t i = 0; i < picture.size(); ++i)
        indices.push_back(first + std::uint32_t(picture[i]) + (i % 2 == 1 ? spare : 0));
      for (const int mapBits : {15, 16, 24, 32}) {
        std::vector<std::uint32_t> expected;
        for (int entry : picture) expected.push_back(AsDecoded(map[std::size_t(entry)], mapBits));
        for (const bool topDown : {false, true}) {
          SCOPED_TRACE(testing::Message() << "type " << int(type) << ", " << depth << "-bit indices, "
                                          << mapBits << "-bit map, " << (topDown ? "top-down" : "bottom-up"));
          const std::vector<std::uint32_t> rows = topDown ? indices : BottomUp(indices, kWidth);
          const int indexBytes = StoredBytes(depth);
          Bytes body = RawPixels(map, mapBits);
          const Bytes pixels = (type & kRunLengthBit) != 0 ? RunLengthValues(rows, kWidth, indexBytes)
                                                           : RawValues(rows, indexBytes);
          body.insert(body.end(), pixels.begin(), pixels.end());
          const TgaSpec spec{type, std::uint8_t(depth),   kWidth, 2, topDown ? kTopDown : BYTE(0), 0, 1,
                             4,    std::uint8_t(mapBits), first};
          bool complete = false;
          EXPECT_EQ(Decode(TgaFile(spec, body), &complete), expected);
          EXPECT_TRUE(complete);
        }
      }
    }
  }
}

TEST(TgaImageTest, TheColourMapOfATrueColourFileIsSkipped) {
  // Two 24-bit map entries and an ID field before one 32-bit pixel.
  const TgaSpec spec{2, 32, 1, 1, 0, 3, 1, 2, 24};
  const auto pixels = Decode(TgaFile(spec, Bytes{9, 9, 9, 8, 8, 8, 1, 2, 3, 4}));
  ASSERT_TRUE(pixels.has_value());
  EXPECT_EQ((*pixels)[0], 0x04030201u);
}

TEST(TgaImageTest, CutAndHostileFilesGiveNoPictureOrAPartialOne) {
  const Bytes full = TgaFile({2, 32, 3, 2, 0x20}, RawPixels(kPicture));
  struct Refused {
    const char* what;
    Bytes file;
    TTgaGuard guard;
  };
  using enum TTgaGuard;
  const Refused refused[] = {
      {"header cut", Bytes(full.begin(), full.begin() + 17), Header},
      {"header only", Bytes(full.begin(), full.begin() + 18), Size},
      {"short colour map", TgaFile({1, 8, 2, 1, 0, 0, 1, 4, 24}, Bytes{1, 2, 3}), MapCut},
      {"colour-mapped without a map", TgaFile({1, 8}, Bytes{0}), ColourMap},
      {"a map of 8-bit entries", TgaFile({1, 8, 1, 1, 0, 0, 1, 1, 8}, Bytes{1, 0}), ColourMap},
      {"huge size, little data", TgaFile({10, 32, 65535, 65535}, Bytes{0xFF, 1, 2, 3, 4}), Size},
      {"unknown type", TgaFile({4, 32}, Bytes{1, 2, 3, 4}), Type},
      {"colour-mapped at 24 bits", TgaFile({1, 24, 1, 1, 0, 0, 1, 1, 24}, Bytes{1, 2, 3, 0, 0, 0}), Depth},
      {"grey at 12 bits", TgaFile({3, 12}, Bytes{1, 2}), Depth},
      {"true colour at 8 bits", TgaFile({2, 8}, Bytes{1}), Depth},
      {"zero width", TgaFile({2, 32, 0, 5}, Bytes{1, 2, 3, 4}), Size},
      {"garbage",
       Bytes{0x47, 0x41, 0x52, 0x42, 0x41, 0x47, 0x45, 0xFF, 0x00, 0x13, 0x37, 0x42, 0xEE, 0xEE, 0xEE, 0xEE,
             0x99, 0x01, 0x02},
       Type},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.what);
    EXPECT_FALSE(Decode(r.file).has_value());
    EXPECT_EQ(LastRefusal<TTgaGuard>(), r.guard);
  }

  struct Partial {
    const char* what;
    Bytes file;
    std::size_t decoded;
    bool comparable = true;  // the decoded pixels are those of the picture
  };
  const Bytes runs = TgaFile({10, 32, 3, 2, 0x20}, RunLengthPixels(kPicture, 3));
  const Partial partial[] = {
      {"raw pixels cut inside row 1", Bytes(full.begin(), full.end() - 6), 4},
      {"run-length data cut", Bytes(runs.begin(), runs.end() - 5), 4},
      {"raw packet promising more than is there", TgaFile({10, 32, 3, 2, 0x20}, Bytes{0x05, 1, 2, 3, 4}), 1,
       false},
  };
  for (const Partial& p : partial) {
    SCOPED_TRACE(p.what);
    bool complete = true;
    const auto pixels = Decode(p.file, &complete);
    ASSERT_TRUE(pixels.has_value());
    EXPECT_FALSE(complete);
    EXPECT_EQ(LastRefusal<TTgaGuard>(), TTgaGuard::Pixels);
    for (std::size_t i = 0; i < pixels->size(); ++i) {
      if (i >= p.decoded) {
        EXPECT_EQ((*pixels)[i], 0xDEADBEEFu) << i;
      } else if (p.comparable) {
        EXPECT_EQ((*pixels)[i], kPicture[i]) << i;
      }
    }
  }
}

// A colour-mapped picture with an ID field, a map and 16-bit indices, raw
// and run-length: 18 header bytes, 3 ID bytes, 4 map entries of 3 bytes,
// then the pixels.
constexpr std::size_t kMappedPixelsAt = 18 + 3 + 12;

// Run-length, each row is a raw packet of one pixel and a run packet of
// two: 00 i0 81 i1, 00 i2 81 i3.
Bytes MappedFile(std::uint8_t type) {
  const std::vector<std::uint32_t> indices = {0, 1, 1, 2, 3, 3};
  Bytes body = RawPixels(std::vector<std::uint32_t>{0xFF0000FF, 0xFFFF0000, 0xFF00FF00, 0xFF112233}, 24);
  const Bytes pixels =
      (type & kRunLengthBit) != 0 ? RunLengthValues(indices, kWidth, 2) : RawValues(indices, 2);
  body.insert(body.end(), pixels.begin(), pixels.end());
  return TgaFile({type, 16, kWidth, 2, kTopDown, 3, 1, 4, 24}, body);
}

// A cut names the part it falls in: the header, the ID field and map, no
// pixels at all, or pixels missing.
TEST(TgaImageTest, EveryCutNamesThePartItFallsIn) {
  for (const std::uint8_t type : {1, 9}) {
    const Bytes good = MappedFile(type);
    ASSERT_TRUE(Decode(good).has_value());
    for (std::size_t length = 0; length < good.size(); ++length) {
      SCOPED_TRACE(testing::Message() << "type " << int(type) << " cut at " << length);
      using enum TTgaGuard;
      const TTgaGuard part = length < 18                 ? Header
                             : length < kMappedPixelsAt  ? MapCut
                             : length == kMappedPixelsAt ? Size
                                                         : Pixels;
      bool complete = false;
      const auto pixels = Decode(Bytes(good.begin(), good.begin() + std::ptrdiff_t(length)), &complete);
      EXPECT_EQ(pixels.has_value(), part == Pixels);
      EXPECT_FALSE(complete);
      EXPECT_EQ(LastRefusal<TTgaGuard>(), part);
    }
  }
}

// Each header byte turned over (xor 0xFF) is caught by the check its field
// meets, or read without harm; the bytes after the header change only
// colours, but for the run packets' headers, which become raw packets of
// 127 pixels that the data cannot fill (a raw packet's header becomes a
// run of 128, which fills the picture).
TEST(TgaImageTest, EveryFlippedByteIsCaughtByItsFieldsCheckOrReadWithoutHarm) {
  using enum TTgaGuard;
  const TTgaGuard header[18] = {
      MapCut,                       // ID length 252
      ColourMap,                    // no map
      Type,                         // 254
      None,                         // the map starts at entry 255: the indices miss it
      None,                         // ... or at 65280
      MapCut,                       // 251 entries
      MapCut,                       // 65284 entries
      ColourMap,                    // 231-bit entries
      None,      None, None, None,  // the origin is not read
      Pixels,                       // 252 wide: more than the data holds
      Size,                         // 65283 wide: more than the data could describe
      Pixels,                       // 253 high
      Size,                         // 65282 high
      Depth,                        // 239 bits
      None,                         // bottom-up
  };
  for (const std::uint8_t type : {1, 9}) {
    const Bytes good = MappedFile(type);
    for (std::size_t at = 0; at < good.size(); ++at) {
      SCOPED_TRACE(testing::Message() << "type " << int(type) << " byte " << at);
      Bytes damaged = good;
      damaged[at] ^= 0xFF;
      bool complete = false;
      const auto pixels = Decode(damaged, &complete);
      const bool runHeader = type == 9 && (at == kMappedPixelsAt + 3 || at == kMappedPixelsAt + 9);
      const TTgaGuard expected = at < 18 ? header[at] : runHeader ? Pixels : None;
      EXPECT_EQ(LastRefusal<TTgaGuard>(), expected);
      EXPECT_EQ(pixels.has_value() && complete, expected == None);
    }
  }
}

}  // namespace
