/*
 * Checks the KRB writer and reader against fixed bytes and against each other. A KRB file is a
 * 16-byte header of four little-endian 32-bit fields (magic, width, height, byte count), then four
 * bytes a pixel, blue first. The reading tests cut or damage good bytes and look at both the
 * returned pointer and LastRefusal, which speaks of the latest read and so is asked right after
 * it. The last two tests make a write over an existing file fail and check that the old bytes
 * survive.
 */
#include "support/image/KrbFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/files/FileBytes.h"
#include "platform/files/ReadRefusal.h"
#include "testsupport/platform/FileFaults.h"

namespace {

using Bytes = std::vector<BYTE>;

// Fills through Row(y), so nothing is assumed about how rows follow each other. The size must be
// one that Create accepts, as its result is used at once.
std::unique_ptr<TArgbBitmap> Picture(int width, int height, std::uint32_t fill) {
  std::unique_ptr<TArgbBitmap> bitmap = TArgbBitmap::Create(width, height);
  for (int y = 0; y < height; ++y) std::fill_n(bitmap->Row(y), width, fill);
  return bitmap;
}

TEST(KrbFileTest, TheTwoPixelExampleByteForByteAndBack) {
  std::unique_ptr<TArgbBitmap> bitmap = TArgbBitmap::Create(2, 1);
  bitmap->Row(0)[0] = 0xFFFF0000;  // opaque red
  bitmap->Row(0)[1] = 0x800000FF;  // half-transparent blue
  // The byte count is 2 x 1 x 4 = 8. Pixels lie low byte first: 0x800000FF becomes FF 00 00 80.
  const Bytes expected = {0x79, 0x36, 0x81, 0x18, 2,    0,    0,    0,    1,    0,    0,    0,
                          8,    0,    0,    0,    0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80};
  EXPECT_EQ(KrbBytes(*bitmap), expected);
  const std::string path = testing::TempDir() + "krb-example-" + std::to_string(getpid()) + ".krb";
  ASSERT_TRUE(WriteKrbFile(path, *bitmap));
  EXPECT_EQ(ReadFileBytes(path, 1000), expected);
  std::unique_ptr<TArgbBitmap> back = ReadKrb(expected);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 2);
  EXPECT_EQ(back->Row(0)[1], 0x800000FFu);
  std::remove(path.c_str());
}

// Lays the fields out low byte first: byte 5 is fields[1] >> 8, the second byte of the width. No
// pixels follow.
Bytes Header(std::uint32_t magic, std::uint32_t width, std::uint32_t height, std::uint32_t count) {
  Bytes bytes(16);
  const std::uint32_t fields[] = {magic, width, height, count};
  for (int i = 0; i < 16; ++i) bytes[std::size_t(i)] = BYTE(fields[i / 4] >> (8 * (i % 4)));
  return bytes;
}

TEST(KrbFileTest, CutAndHostileBlocksAreRefused) {
  const Bytes good = KrbBytes(*Picture(3, 2, 0xFF123456));
  // 3 x 2 x 4 is 24, and 24 pixel bytes are there, so the count of 20 is the one thing wrong.
  Bytes countTooSmall = Header(0x18813679, 3, 2, 20);
  countTooSmall.resize(16 + 24);
  // 65536 x 65536 x 4 is 0 in 32 bits.
  const Bytes countWraps = Header(0x18813679, 65536, 65536, 0);
  // The count of 0 is wrong here too, yet Size is expected: the size has to be checked before the
  // count.
  Bytes huge = Header(0x18813679, 40000, 40000, 0);
  struct Case {
    const char* what;
    Bytes bytes;
    TKrbGuard guard;
  };
  using G = TKrbGuard;
  // Each case names the first check that fails, in the order header length, magic, size, count,
  // pixels.
  const Case cases[] = {
      {"empty", {}, G::Header},
      {"header cut", Bytes(good.begin(), good.begin() + 15), G::Header},
      {"header only", Bytes(good.begin(), good.begin() + 16), G::Pixels},
      {"pixels cut", Bytes(good.begin(), good.end() - 1), G::Pixels},
      {"wrong magic",
       [&] {
         Bytes b = good;
         b[0] ^= 1;
         return b;
       }(),
       G::Magic},
      {"byte count below w x h x 4", countTooSmall, G::Count},
      {"byte count wrapping in 32 bits", countWraps, G::Size},
      {"huge size", huge, G::Size},
      {"no pixels", Header(0x18813679, 0, 5, 0), G::Size},
      {"garbage",
       Bytes{0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C,
             0x0D, 0x0E},
       G::Magic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadKrb(c.bytes), nullptr);
    EXPECT_EQ(LastRefusal<TKrbGuard>(), c.guard);
  }
  // Bytes after the last pixel are ignored, and a good read sets the refusal back to None after
  // the failed ones above.
  Bytes longer = good;
  longer.push_back(0);
  EXPECT_NE(ReadKrb(longer), nullptr);
  EXPECT_EQ(LastRefusal<TKrbGuard>(), G::None);
  EXPECT_EQ(ReadKrbFile("/nonexistent/folder/picture.krb"), nullptr);
  EXPECT_EQ(LastRefusal<TKrbGuard>(), G::Source);
}

// A cut falls in the header or in the pixels.
TEST(KrbFileTest, EveryCutNamesThePartItFallsIn) {
  const Bytes good = KrbBytes(*Picture(3, 2, 0xFF123456));
  // The whole picture takes 16 + 24 = 40 bytes, so the cuts run from 0 to 39. At 16 the header is
  // complete and the pixels are what is missing.
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_EQ(ReadKrb(Bytes(good.begin(), good.begin() + std::ptrdiff_t(length))), nullptr);
    EXPECT_EQ(LastRefusal<TKrbGuard>(), length < 16 ? TKrbGuard::Header : TKrbGuard::Pixels);
  }
}

// Each byte turned over (xor 0xFF): the magic, a size the picture cannot
// have or one the byte count does not match, or a changed pixel.
TEST(KrbFileTest, EveryFlippedByteIsCaughtByItsFieldsCheckOrReadAsAPixel) {
  const Bytes good = KrbBytes(*Picture(3, 2, 0xFF123456));
  using enum TKrbGuard;
  // A width of 16711683 still passes the size check at height 2 (about 134 million bytes) and
  // fails only because the count says 24.
  const TKrbGuard header[16] = {
      Magic, Magic, Magic, Magic,
      Count, Count, Count, Size,  // 252, 65283 or 16711683 wide; 4278190083 is too wide
      Count, Count, Count, Size,  // high likewise
      Count, Count, Count, Count,
  };
  for (std::size_t at = 0; at < good.size(); ++at) {
    SCOPED_TRACE(at);
    Bytes damaged = good;
    damaged[at] ^= 0xFF;
    const std::unique_ptr<TArgbBitmap> bitmap = ReadKrb(damaged);
    // Past the header any four bytes make a valid pixel and the format has no checksum, so the
    // damaged picture loads.
    const TKrbGuard expected = at < 16 ? header[at] : None;
    EXPECT_EQ(LastRefusal<TKrbGuard>(), expected);
    EXPECT_EQ(bitmap != nullptr, expected == None);
  }
}

// The file size limit makes the write come up short.
class ShortWrites final {
 public:
  explicit ShortWrites(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return an
    // error, so this comes before the limit is set.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered: an unprivileged process could not raise the hard one again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ShortWrites() {
    // The limit goes back first, so the old signal handling never meets the low limit.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_;
  void (*old_handler_)(int);
};

TEST(KrbFileTest, AShortWriteFailsAndLeavesTheOldFileAlone) {
  const std::string folder = testing::TempDir() + "krb-short-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/picture.krb";
  const std::unique_ptr<TArgbBitmap> small = Picture(2, 2, 0xFF00FF00);
  ASSERT_TRUE(WriteKrbFile(path, *small));
  const std::optional<Bytes> before = ReadFileBytes(path, 1000);
  {
    // The 10 x 10 picture needs 16 + 400 = 416 bytes and breaks off at 100; the 2 x 2 one on disk
    // has 32.
    ShortWrites limit(100);
    EXPECT_FALSE(WriteKrbFile(path, *Picture(10, 10, 0xFFFF0000)));
    EXPECT_FALSE(WriteKrbFile(folder + "/new.krb", *Picture(10, 10, 0xFFFF0000)));
  }
  EXPECT_EQ(ReadFileBytes(path, 1000), before);
  // One entry, picture.krb: the failed writes leave neither new.krb nor a temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            1);
  std::filesystem::remove_all(folder);
}

TEST(KrbFileTest, AFailedWriteKeepsTheOldPicture) {
  const std::string folder = testing::TempDir() + "krb-faults-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/picture.krb";
  ASSERT_TRUE(WriteKrbFile(path, *Picture(2, 2, 0xFF00FF00)));
  const std::unique_ptr<TArgbBitmap> larger = Picture(10, 10, 0xFFFF0000);
  ExpectEachFaultKeepsTheFile(path, [&] { return WriteKrbFile(path, *larger); });
  std::filesystem::remove_all(folder);
}

}  // namespace
