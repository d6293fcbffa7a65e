/*
 * Saves a small surface as a PNG file, loads it back and compares size and pixels. It then feeds
 * the loader half a file, noise and a missing path, and checks that each is refused. One surface
 * goes through all the refused loads, so a loader that resized or wrote it before failing would
 * show at the end.
 */
#include "platform/gdi/bitmaps/Png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string TempPath(const char* name) { return testing::TempDir() + name; }

Surface Sample() {
  Surface s;
  s.Resize(3, 2);
  s.pixels = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF};
  return s;
}

// Binary mode and the stream-buffer iterator keep every byte, including whitespace and line ends.
std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// The stream closes on return, so the bytes are in the file before a test loads it.
void WriteAll(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

TEST(Png, RoundTrip) {
  const std::string path = TempPath("vx_png_round_trip.png");
  ASSERT_TRUE(SavePng(Sample(), path));
  Surface back;
  ASSERT_TRUE(LoadPng(path, back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, Sample().pixels);
  std::remove(path.c_str());
}

TEST(Png, BadFilesLeaveTheSurfaceAlone) {
  const std::string good = TempPath("vx_png_good.png");
  ASSERT_TRUE(SavePng(Sample(), good));
  const std::vector<char> bytes = ReadAll(good);
  Surface untouched;
  untouched.Resize(1, 1);
  untouched.pixels[0] = 0xABCDEF;

  const std::string truncated = TempPath("vx_png_truncated.png");
  WriteAll(truncated, std::vector<char>(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2)));
  EXPECT_FALSE(LoadPng(truncated, untouched));

  const std::string garbage = TempPath("vx_png_garbage.png");
  std::vector<char> noise(200);
  // The first byte is 11, which already differs from the 0x89 that starts a PNG signature.
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = char(i * 37 + 11);
  WriteAll(garbage, noise);
  EXPECT_FALSE(LoadPng(garbage, untouched));

  EXPECT_FALSE(LoadPng(TempPath("vx_png_missing.png"), untouched));
  EXPECT_EQ(untouched.width, 1);
  EXPECT_EQ(untouched.pixels[0], 0xABCDEFu);
  for (const std::string& p : {good, truncated, garbage}) std::remove(p.c_str());
}

TEST(Png, EmptySurfaceIsNotSaved) { EXPECT_FALSE(SavePng(Surface{}, TempPath("vx_png_empty.png"))); }

}  // namespace
