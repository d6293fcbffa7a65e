/*
 * Pins how a character format passes between memory, the stored records of 84, 72 and 58 bytes and
 * `TExLogFont`. The tests fill a record by hand or from the sample format, read it back, then
 * compare single fields or ask `SameCharFormat`. The readers bound what they take in, so sizes and
 * scales far beyond the limits are fed to them. Equality and the Vietnamese description work from
 * the same sample. No test depends on another.
 */
#include "editor/model/CharFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/base/ByteOrder.h"

namespace vxedit {
namespace {

// Underline, strike and shadow are all switched on, so that their colours count in a comparison; a
// test that needs one undrawn sets its style or offset to 0 first.
TCharFormat Sample() {
  TCharFormat f;
  f.SetFace("Arial");
  f.Size = 12;
  f.Style = kStyleBold | kStyleItalic;
  f.Color = 0x112233;
  f.ShadowOffset = 2;
  f.ShadowColor = 0x445566;
  f.Scale = 80;
  f.VertPos = -1;
  f.UnderlineStyle = 3;
  f.UnderlineColor = 0x0000FF;
  f.StrikeStyle = 1;
  f.StrikeColor = 0x00FF00;
  f.Reserved = 7;
  return f;
}

TEST(CharFormat, RecordOf84BytesRoundTripsAtItsOffsets) {
  // The 0xEE filling makes a checked field that the writer skips show up as a wrong value instead
  // of a plausible zero.
  std::vector<BYTE> record(kCharFormatSize, 0xEE);
  TCharFormat f = Sample();
  WriteCharFormat84(f, record.data());
  EXPECT_EQ(std::memcmp(record.data(), "Arial\0", 6), 0);
  EXPECT_EQ(le::GetI16(&record[51]), 12);
  EXPECT_EQ(record[53], 3);
  EXPECT_EQ(le::Get32(&record[54]), 0x112233u);
  EXPECT_EQ(le::GetI16(&record[64]), 80);
  EXPECT_EQ(le::GetI16(&record[68]), 3);
  EXPECT_EQ(le::Get32(&record[80]), 7u);
  TCharFormat back = ReadCharFormat84(record.data());
  EXPECT_TRUE(SameCharFormat(back, f));
}

TEST(CharFormat, OlderRecordsTakeTheDefaults) {
  std::vector<BYTE> record(kCharFormat72Size, 0);
  std::memcpy(record.data(), "Tahoma", 6);
  le::Put16(&record[51], WORD(-14));
  record[53] = kStyleBold;
  le::Put32(&record[54], 0x123456);
  le::Put16(&record[64], 150);
  le::Put16(&record[66], 1);
  le::Put32(&record[68], 0xDEADBEEF);  // the four bytes behind the position
  const TCharFormat f72 = ReadCharFormat72(record.data());
  EXPECT_STREQ(f72.FaceName, "Tahoma");
  EXPECT_EQ(f72.Size, 14) << "a negative size is taken as its size";
  EXPECT_EQ(f72.Scale, 150);
  EXPECT_EQ(f72.VertPos, 1);
  EXPECT_EQ(f72.ShadowColor, kDefaultShadowColor);
  EXPECT_EQ(f72.UnderlineStyle, 0);
  EXPECT_EQ(f72.Reserved, 0u);
  // The 58-byte form ends with the colour at 54 to 57. The scale 150 and the position 1 further on
  // in this buffer must therefore be ignored, giving 100 and 0.
  const TCharFormat f58 = ReadCharFormat58(record.data());
  EXPECT_EQ(f58.Size, 14);
  EXPECT_EQ(f58.Color, 0x123456u);
  EXPECT_EQ(f58.Scale, 100);
  EXPECT_EQ(f58.VertPos, 0);
  EXPECT_EQ(f58.ShadowColor, kDefaultShadowColor);
}

TEST(CharFormat, PointSizesReadAreBoundedByTheFontDialog) {
  // The 84-byte reader keeps the sign and the older two drop it: -20 is read as -20 by the first
  // and as 20 by the others. -32768 has no positive counterpart in 16 bits, hence its place among
  // the cases.
  const std::pair<SHORT, SHORT> cases[] = {{12, 12},     {128, 128},     {129, 128},
                                           {32767, 128}, {-32768, -128}, {-20, -20}};
  for (auto [stored, read] : cases) {
    std::vector<BYTE> record(kCharFormatSize, 0);
    le::Put16(&record[51], WORD(stored));
    EXPECT_EQ(ReadCharFormat84(record.data()).Size, read) << stored;
    EXPECT_EQ(ReadCharFormat72(record.data()).Size, std::abs(read)) << stored;
    EXPECT_EQ(ReadCharFormat58(record.data()).Size, std::abs(read)) << stored;
  }
}

TEST(CharFormat, ScalesReadAreBoundedByTheFontDialog) {
  // Zero passes unchanged instead of becoming 100. The 58-byte reader is not asked, as its record
  // holds no scale.
  const std::pair<SHORT, SHORT> cases[] = {{0, 0},     {100, 100},   {300, 300},
                                           {301, 300}, {32767, 300}, {-32768, -300}};
  for (auto [stored, read] : cases) {
    std::vector<BYTE> record(kCharFormatSize, 0);
    le::Put16(&record[64], WORD(stored));
    EXPECT_EQ(ReadCharFormat84(record.data()).Scale, read) << stored;
    EXPECT_EQ(ReadCharFormat72(record.data()).Scale, read) << stored;
  }
}

TEST(CharFormat, UndrawnDecorationColoursDoNotCount) {
  TCharFormat a = Sample();
  TCharFormat b = Sample();
  a.UnderlineStyle = b.UnderlineStyle = 0;
  b.UnderlineColor = 0x999999;
  EXPECT_TRUE(SameCharFormat(a, b));
  // The underline colours still differ from the step before. Strike and shadow colours now differ
  // too, and none of them is drawn, so only the text colour changed below breaks the equality.
  a.StrikeStyle = b.StrikeStyle = 0;
  a.StrikeColor = 1;
  a.ShadowOffset = b.ShadowOffset = 0;
  b.ShadowColor = 1;
  EXPECT_TRUE(SameCharFormat(a, b));
  b.Color = 0;
  EXPECT_FALSE(SameCharFormat(a, b));
}

TEST(CharFormat, UnterminatedFaceIsCut) {
  // The record holds no zero byte, so the reader has to end the name itself.
  std::vector<BYTE> record(kCharFormatSize, 'x');
  EXPECT_EQ(std::strlen(ReadCharFormat84(record.data()).FaceName), kFaceSize - 1);
}

TEST(CharFormat, LogFontConversions) {
  TCharFormat f = Sample();
  f.SetFace("A face name of forty characters in all!!");
  TExLogFont font{};
  CharFormatToLogFont(f, font, 96);
  EXPECT_EQ(std::strlen(font.LogFont.lfFaceName), 31u) << "cut to fit the 32-byte face";
  // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels; Windows takes a negative height as
  // the character height, not the cell height.
  EXPECT_EQ(font.LogFont.lfHeight, -16);
  EXPECT_EQ(font.LogFont.lfWeight, FW_BOLD);
  EXPECT_EQ(font.LogFont.lfUnderline, 3);
  f.Style |= kStyleExtra;
  CharFormatToLogFont(f, font, 96);
  EXPECT_EQ(font.HotLink, 1);
  const TCharFormat back = LogFontToCharFormat(font, 96);
  EXPECT_EQ(back.Size, 12);
  EXPECT_EQ(back.Style, kStyleBold | kStyleItalic | kStyleExtra);
  EXPECT_EQ(back.Reserved, 0u);
  // The size is height * 72 / dpi with the sign turned: -15 at 96 is 11.25 and gives 11, -14 is
  // 10.5 and gives 10. The lowest 32-bit height cannot be negated in 32 bits, so bounding it must
  // not overflow.
  const struct {
    LONG height;
    int dpi;
    SHORT size;
  } sizes[] = {{-15, 96, 11},
               {-16, 96, 12},
               {-50, 600, 6},
               {-14, 96, 10},
               // A host's record is bounded as a stored one is.
               {-2147483647 - 1, 96, 128},
               {2147483647, 96, -128},
               {-100000, 1, 128}};
  for (const auto& c : sizes) {
    font.LogFont.lfHeight = c.height;
    EXPECT_EQ(LogFontToCharFormat(font, c.dpi).Size, c.size) << c.height;
  }
  for (const auto& [given, taken] :
       {std::pair<LONG, SHORT>{250, 250}, {100000, 300}, {-2147483647 - 1, -300}}) {
    font.Scale = given;
    EXPECT_EQ(LogFontToCharFormat(font, 96).Scale, taken) << given;
  }
}

TEST(CharFormat, DescriptionInVietnamese) {
  TCharFormat f = Sample();
  f.UnderlineStyle = 0;
  EXPECT_EQ(CharFormatDescription(f),
            u"Định dạng chữ:\r\n     Font chữ: Arial; Cỡ chữ: 12;\r\n     Đậm; Nghiêng; Gạch giữa; \r\n"
            u"     Đổ bóng: 2; Co giãn: 80%; Chỉ số dưới");
  EXPECT_EQ(CharClass(u'a'), u'a');
  EXPECT_EQ(CharClass(u'ệ'), 255);
}

}  // namespace
}  // namespace vxedit
