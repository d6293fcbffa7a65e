/*
 * Checks how the bytes of a record's field turn into text, numbers and dates, and back. Most tests
 * build a TOneField, set a value or raw bytes in it, and compare the record's bytes, the display
 * text or the number. The date tests depend on the global DayFirst, which their fixture puts back
 * to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/RealFormats.h"
#include "tabledb/files/StructItem.h"
#include "tabledb/values/OdfDates.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {

// A field of the given type and width at offset 1 of a zeroed record.
struct TOneField {
  // The descriptor has the name first, the type at byte 11, the offset in bytes 12 to 15 with the
  // low byte first, the width at 16 and the decimals at 17. The item points into the record's
  // storage, so the record must not be resized afterwards.
  TOneField(BYTE type, BYTE width, BYTE decimals = 0) : record(64, 0) {
    BYTE desc[18] = {'F', 'i', 'e', 'l', 'd'};
    desc[11] = type;
    le::Put32(desc + 12, 1);
    desc[16] = width;
    desc[17] = decimals;
    item = std::make_unique<TStructItem>(desc, record.data());
  }
  std::string Text() const {
    // The preset word shows when FieldToText writes nothing, as for type 12 in the table of
    // display texts.
    char text[kFieldTextSize] = "unchanged";
    FieldToText(*item, text);
    return text;
  }
  std::vector<BYTE> record;
  std::unique_ptr<TStructItem> item;
};

TEST(FieldDescriptor, ReadsTheEighteenBytes) {
  const BYTE bytes[18] = {'T', 'i', 't', 'l', 'e', 0, 0, 0, 0, 0, 0, ODF_FT_REAL, 7, 0, 0, 0, 6, 2};
  std::vector<BYTE> record(32, 0);
  TStructItem item(bytes, record.data());
  EXPECT_EQ(item.FieldName(), "Title");
  EXPECT_EQ(item.Desc.FieldType, ODF_FT_REAL);
  EXPECT_EQ(item.Desc.Offset, 7);
  EXPECT_EQ(item.Desc.Width, 6);
  EXPECT_EQ(item.Desc.Decimals, 2);
  EXPECT_EQ(item.Value, record.data() + 7);
  BYTE written[18] = {};
  item.Desc.Write(written);
  EXPECT_EQ(std::memcmp(written, bytes, 18), 0);
}

TEST(FieldValues, SetStringKeepsWidthMinusOneCharacters) {
  TOneField field(ODF_FT_STRING, 11);
  // Twelve characters go into a width of 11: ten are kept, the last byte is for the ending zero,
  // and K and L are dropped.
  field.item->SetString("ABCDEFGHIJKL");
  EXPECT_STREQ(field.item->AsString(), "ABCDEFGHIJ");
  EXPECT_EQ(field.Text(), "ABCDEFGHIJ");
}

TEST(FieldValues, SixByteReal) {
  TOneField field(ODF_FT_REAL, 6, 2);
  ASSERT_TRUE(field.item->SetReal(1.0));
  // The first byte is the exponent plus 129, so 1.0, which is 2 to the power 0, gives 0x81. The
  // leading one of the significand is not stored, which leaves the other bytes zero.
  EXPECT_EQ(std::vector<BYTE>(field.record.begin() + 1, field.record.begin() + 7),
            (std::vector<BYTE>{0x81, 0, 0, 0, 0, 0}));
  for (double value : {-2.5, 0.1, 12345.678, 1e-20, -3e30}) {
    ASSERT_TRUE(field.item->SetReal(value));
    // With 39 fraction bits the stored steps are about 2e-12 of the value, well within this
    // tolerance.
    EXPECT_NEAR(static_cast<double>(field.item->AsReal()), value, std::fabs(value) * 1e-11) << value;
  }
  ASSERT_TRUE(field.item->SetReal(-2.345));
  EXPECT_EQ(field.Text(), "-2.35");
  // An exponent byte of 0 means zero, whatever the other five bytes hold.
  const BYTE zeroExponent[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(Real48ToExtended(zeroExponent), 0.0L);
  // Too large a value is refused, but one too small is stored as zero and counts as a success.
  EXPECT_FALSE(field.item->SetReal(1e300));
  EXPECT_TRUE(field.item->SetReal(1e-300));
  EXPECT_EQ(field.item->AsReal(), 0.0L);
}

// The bytes a six-byte real takes where rounding decides them: the sign, a
// half rounded away from zero, a carry into the exponent, the smallest and
// largest that are stored, and what is refused with the field kept.
TEST(FieldValues, SixByteRealBytesAtTheEdges) {
  struct TCase {
    double value;
    bool stored;
    std::vector<BYTE> bytes;
  };
  // Each case starts from a field holding 1.0, so these bytes show that a refused value changed
  // nothing.
  const std::vector<BYTE> kept{0x81, 0, 0, 0, 0, 0};
  // The last fraction bit of 1.0 is worth 2^-39, so 1 + 2^-40 is a half and rounds up to a low
  // byte of 1. The value just below 2 carries into the exponent and becomes 0x82. The smallest
  // exponent byte, 1, stands for 2^-128; the value just below that rounds up to it, while 2^-129
  // becomes zero. At the top, 126 + 129 is 255, so a carry there has no exponent left and is
  // refused.
  const TCase cases[] = {
      {-1.0, true, {0x81, 0, 0, 0, 0, 0x80}},
      {0x1.0000000001p+0, true, {0x81, 1, 0, 0, 0, 0}},
      {0x1.fffffffffffffp+0, true, {0x82, 0, 0, 0, 0, 0}},
      {0x1p-128, true, {0x01, 0, 0, 0, 0, 0}},
      {0x1.fffffffffffffp-129, true, {0x01, 0, 0, 0, 0, 0}},
      {0x1p-129, true, {0, 0, 0, 0, 0, 0}},
      {0x0.0000000000001p-1022, true, {0, 0, 0, 0, 0, 0}},
      {-0.0, true, {0, 0, 0, 0, 0, 0}},
      {0x1.fffffffffep+126, true, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {0x1.fffffffffffffp+126, false, kept},
      {std::numeric_limits<double>::infinity(), false, kept},
      {std::numeric_limits<double>::quiet_NaN(), false, kept},
  };
  for (const TCase& c : cases) {
    TOneField field(ODF_FT_REAL, 6, 2);
    ASSERT_TRUE(field.item->SetReal(1.0));
    EXPECT_EQ(field.item->SetReal(c.value), c.stored) << c.value;
    EXPECT_EQ(std::vector<BYTE>(field.record.begin() + 1, field.record.begin() + 7), c.bytes) << c.value;
  }
}

TEST(FieldValues, ExtendedReal) {
  TOneField field(ODF_FT_EXTENDED, 10, 3);
  // 1.0 in the x87 format: significand 0x8000000000000000, exponent 0x3FFF.
  const BYTE one[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  std::memcpy(field.record.data() + 1, one, 10);
  EXPECT_EQ(field.item->AsExtended(), 1.0L);
  // 1e-4000 lies far below the range of a double, so exact equality shows that nothing is narrowed
  // on the way.
  for (long double value : {-2.5L, 0.1L, 1e-4000L, 6.02e300L}) {
    field.item->SetExtended(value);
    EXPECT_EQ(field.item->AsExtended(), value);
  }
  field.item->SetExtended(-1.5L);
  EXPECT_EQ(field.Text(), "-1.500");
}

TEST(FieldValues, DisplayTextsAndFormulaNumbers) {
  struct Case {
    BYTE type;
    BYTE width;
    std::vector<BYTE> bytes;
    std::string text;
    long double number;
  };
  // Numbers have the low byte first: 0xFE, 0xFF is 0xFFFE, which is -2 as a signed value. A
  // nonzero boolean counts as -1, a character as its code, and strings, dates and memos as 0.
  const std::vector<Case> cases = {
      {ODF_FT_STRING, 8, {'a', 'b', 0}, "ab", 0},
      {ODF_FT_CHAR, 1, {'x'}, "x", 'x'},
      {ODF_FT_BYTE, 1, {200}, "200", 200},
      {ODF_FT_WORD, 2, {0xFF, 0xFF}, "65535", 65535},
      {ODF_FT_SMALLINT, 2, {0xFE, 0xFF}, "-2", -2},
      {ODF_FT_INTEGER, 4, {0x00, 0x00, 0x00, 0x80}, "-2147483648", -2147483648.0L},
      {ODF_FT_BOOLEAN, 1, {2}, "True", -1},
      {ODF_FT_BOOLEAN, 1, {0}, "False", 0},
      {ODF_FT_DATE, 4, {0xD4, 0x07, 0x03, 0x05}, "03-05-2004", 0},
      {ODF_FT_MEMO, 10, {5, 0, 1, 0, 0, 0, 0, 0, 0, 0}, "(None)", 0},
      {ODF_FT_MEMO, 10, {9, 0, 1, 0, 0, 0, 5, 0, 0, 0}, "(DEX Picture)", 0},
      {ODF_FT_MEMO, 10, {12, 0, 1, 0, 0, 0, 5, 0, 0, 0}, "(Unknown)", 0},
      {ODF_FT_WIDESTRING, 6, {'h', 0, 'i', 0, 'x', 0}, std::string("hi"), 0},
      {12, 4, {1, 2, 3, 4}, "unchanged", 0},
  };
  for (const Case& c : cases) {
    TOneField field(c.type, c.width);
    std::memcpy(field.record.data() + 1, c.bytes.data(), c.bytes.size());
    // The text has zero bytes inside it, so all six are compared; read as a plain string it would
    // end after the h. The x gives way to the two-byte ending zero.
    if (c.type == ODF_FT_WIDESTRING) {
      char text[kFieldTextSize] = {};
      FieldToText(*field.item, text);
      EXPECT_EQ(std::string(text, 6), std::string("h\0i\0\0\0", 6));
    } else {
      EXPECT_EQ(field.Text(), c.text) << int(c.type);
    }
    EXPECT_EQ(FieldToVariant(*field.item), c.number) << int(c.type);
  }
}

TEST(FieldValues, HasMemoFields) {
  TODFStructure list;
  std::vector<BYTE> record(32, 0);
  BYTE desc[18] = {'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ODF_FT_STRING, 1, 0, 0, 0, 4, 0};
  list.Add(new TStructItem(desc, record.data()));
  EXPECT_FALSE(HasMemoFields(list));
  // One memo field is enough, even behind a field of another type.
  desc[11] = ODF_FT_MEMO;
  list.Add(new TStructItem(desc, record.data()));
  EXPECT_TRUE(HasMemoFields(list));
}

class PackedDates : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends a test early, so a DayFirst of 1 cannot reach the next test.
  void TearDown() override { DayFirst = 0; }
};

TEST_F(PackedDates, TextsAndConversions) {
  double date = 0;
  ASSERT_TRUE(TryEncodeDate(2004, 3, 5, date));
  // The day is in the top byte, the month in the next and the year in the low 16 bits: 5, 3 and
  // 0x07D4, which is 2004.
  EXPECT_EQ(DateTimeToPackedDate(date), 0x050307D4u);
  EXPECT_EQ(PackedDateToDateTime(0x050307D4u), date);
  EXPECT_EQ(OdfDateToStr(0x050307D4u), "03-05-2004");
  // A year of three digits is padded with a space to four places.
  EXPECT_EQ(OdfDateToStr((2u << 24) | (1u << 16) | 999u), "01-02- 999");
  // DayFirst changes the order and the separator of the text, and also how text is read: 5/3/2004
  // is now the fifth of March.
  DayFirst = 1;
  EXPECT_EQ(OdfDateToStr(0x050307D4u), "05/03/2004");
  EXPECT_EQ(OdfStrToDate("5/3/2004"), date);
  DayFirst = 0;
  EXPECT_EQ(PackedDateToDateTime(0), 0.0);
  // Days count from Sunday as 1.
  EXPECT_EQ(DayOfWeek(date), 6);  // a Friday
  // This date is day zero, so its number equals the 0.0 that an empty packed date gives.
  ASSERT_TRUE(TryEncodeDate(1899, 12, 30, date));
  EXPECT_EQ(date, 0.0);
}

TEST_F(PackedDates, TextToDate) {
  double date = 0;
  ASSERT_TRUE(TryEncodeDate(2004, 3, 5, date));
  EXPECT_EQ(OdfStrToDate("3/5/04"), date);
  EXPECT_EQ(OdfStrToDate("3/5/2004"), date);
  // Text that is no date gives 0.0: here a missing year, a month 13, a February 30, a letter, and
  // a year too large for 32 bits.
  EXPECT_EQ(OdfStrToDate("3/5"), 0.0);
  EXPECT_EQ(OdfStrToDate("13/5/2004"), 0.0);
  EXPECT_EQ(OdfStrToDate("2/30/2004"), 0.0);
  EXPECT_EQ(OdfStrToDate("x/5/2004"), 0.0);
  EXPECT_EQ(OdfStrToDate("3/5/99999999999"), 0.0);
}

}  // namespace
