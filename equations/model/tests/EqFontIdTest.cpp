/*
 * Checks the stored form of the font record: 136 bytes holding a 129-byte name, one byte each for
 * bold, italic and underline, then a four-byte size, low byte first. The tests encode a record and
 * compare bytes, decode them back, and feed in cut or unterminated blocks, which must be refused
 * with the caller's name left as it was and the matching guard in LastRefusal.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "equations/model/EqFontId.h"
#include "equations/model/EqReadGuard.h"

namespace vxeq {
namespace {

TEST(FontRecord, DefaultRecordHasItsGoldenBytes) {
  const auto bytes = EncodeFontRecord(DefaultFontRecord());
  ASSERT_EQ(bytes.size(), 136u);
  EXPECT_EQ(std::memcmp(bytes.data(), "Arial\0", 6), 0);
  for (int i = 6; i < 129; ++i) EXPECT_EQ(bytes[std::size_t(i)], 0) << i;
  // Bold 1, italic 0, underline 1, then size 10 as 10, 0, 0, 0.
  const std::uint8_t tail[7] = {1, 0, 1, 10, 0, 0, 0};
  TEqFontID styled = DefaultFontRecord();
  styled.Bold = 1;
  styled.Underline = 1;
  EXPECT_EQ(std::memcmp(EncodeFontRecord(styled).data() + 129, tail, 7), 0);
  styled.Size = 0x01020304;
  const std::uint8_t size[4] = {4, 3, 2, 1};
  EXPECT_EQ(std::memcmp(EncodeFontRecord(styled).data() + 132, size, 4), 0);
}

TEST(FontRecord, RecordSizeIsAByteOtherSizesAreFull) {
  TEqFontID record{};
  SetFontRecord(record, "Times New Roman", 300, true, false, true);
  // 300 is 0x12C, and only the low byte 0x2C, which is 44, is kept.
  EXPECT_EQ(record.Size, 44);
  EXPECT_STREQ(record.Name, "Times New Roman");
  EXPECT_EQ(record.Bold, 1);
  EXPECT_EQ(record.Italic, 0);
  SetFontRecord(record, std::string(200, 'x').c_str(), 255, false, false, false);
  EXPECT_EQ(std::strlen(record.Name), 128u) << "the name is cut to fit its NUL";
  EXPECT_EQ(record.Size, 255);
}

TEST(FontRecord, DecodeReadsBackAndRefusesBadBlocks) {
  TEqFontID styled = DefaultFontRecord();
  styled.Italic = 1;
  styled.Size = -7;
  const auto bytes = EncodeFontRecord(styled);
  TEqFontID read{};
  ASSERT_TRUE(DecodeFontRecord(bytes.data(), bytes.size(), read));
  // Comparing the whole struct also covers the negative size and the name bytes after the NUL.
  EXPECT_EQ(std::memcmp(&read, &styled, sizeof read), 0);

  TEqFontID untouched = DefaultFontRecord();
  for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_FALSE(DecodeFontRecord(bytes.data(), cut, untouched)) << cut;
  std::array<std::uint8_t, 136> garbage;
  garbage.fill(0xA5);
  EXPECT_FALSE(DecodeFontRecord(garbage.data(), garbage.size(), untouched)) << "a name without its NUL";
  EXPECT_FALSE(DecodeFontRecord(nullptr, 136, untouched));
  EXPECT_STREQ(untouched.Name, "Arial");
}

TEST(FontRecord, ARefusedRecordNamesItsCheck) {
  const auto bytes = EncodeFontRecord(DefaultFontRecord());
  std::array<std::uint8_t, 136> unterminated = bytes;
  // Only the 129 name bytes are overwritten, so flags and size stay valid and the missing NUL is
  // the one reason to refuse.
  std::memset(unterminated.data(), 'A', 129);
  const struct {
    const char* what;
    const std::uint8_t* data;
    std::size_t size;
    TEqReadGuard guard;
  } cases[] = {
      {"whole", bytes.data(), bytes.size(), TEqReadGuard::None},
      {"no bytes", bytes.data(), 0, TEqReadGuard::FontRecord},
      {"cut in the name", bytes.data(), 100, TEqReadGuard::FontRecord},
      {"cut in the size", bytes.data(), 135, TEqReadGuard::FontRecord},
      {"a name without its NUL", unterminated.data(), unterminated.size(), TEqReadGuard::FontRecord},
  };
  for (const auto& c : cases) {
    TEqFontID record{};
    EXPECT_EQ(DecodeFontRecord(c.data, c.size, record), c.guard == TEqReadGuard::None) << c.what;
    // Read right after the decode it belongs to; an accepted record has to report None.
    EXPECT_EQ(LastRefusal<TEqReadGuard>(), c.guard) << c.what;
  }
}

}  // namespace
}  // namespace vxeq
