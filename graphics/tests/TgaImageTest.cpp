#include "graphics/formats/TgaImage.h"

#include <gtest/gtest.h>

#include <vector>

#include "testsupport/TgaFiles.h"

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
  };
  const Refused refused[] = {
      {"header cut", Bytes(full.begin(), full.begin() + 17)},
      {"header only", Bytes(full.begin(), full.begin() + 18)},
      {"short colour map", TgaFile({1, 8, 2, 1, 0, 0, 1, 4, 24}, Bytes{1, 2, 3})},
      {"colour-mapped without a map", TgaFile({1, 8}, Bytes{0})},
      {"huge size, little data", TgaFile({10, 32, 65535, 65535}, Bytes{0xFF, 1, 2, 3, 4})},
      {"unknown type", TgaFile({4, 32}, Bytes{1, 2, 3, 4})},
      {"grey at 16 bits", TgaFile({3, 16}, Bytes{1, 2})},
      {"true colour at 8 bits", TgaFile({2, 8}, Bytes{1})},
      {"zero width", TgaFile({2, 32, 0, 5}, Bytes{1, 2, 3, 4})},
      {"garbage", Bytes{0x47, 0x41, 0x52, 0x42, 0x41, 0x47, 0x45, 0xFF, 0x00, 0x13, 0x37, 0x42, 0xEE, 0xEE, 0xEE,
                        0xEE, 0x99, 0x01, 0x02}},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.what);
    EXPECT_FALSE(Decode(r.file).has_value());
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
      {"raw packet promising more than is there", TgaFile({10, 32, 3, 2, 0x20}, Bytes{0x05, 1, 2, 3, 4}), 1, false},
  };
  for (const Partial& p : partial) {
    SCOPED_TRACE(p.what);
    bool complete = true;
    const auto pixels = Decode(p.file, &complete);
    ASSERT_TRUE(pixels.has_value());
    EXPECT_FALSE(complete);
    for (std::size_t i = 0; i < pixels->size(); ++i) {
      if (i >= p.decoded) {
        EXPECT_EQ((*pixels)[i], 0xDEADBEEFu) << i;
      } else if (p.comparable) {
        EXPECT_EQ((*pixels)[i], kPicture[i]) << i;
      }
    }
  }
}

}  // namespace
