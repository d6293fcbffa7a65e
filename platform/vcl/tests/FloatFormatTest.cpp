/*
 * Checks how floating-point values become text, with FloatToStr for the general form and
 * FormatFloat for picture strings. Most tests walk a table of values and expected texts, and each
 * failure prints the format or value that caused it. The decimal and thousand separators are
 * global variables, so the test that changes them puts them back for the others.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vcl/core/SysUtils.h"

namespace {

TEST(FloatToStrTest, GeneralFormatWithFifteenDigits) {
  struct Case {
    Extended value;
    const char* expected;
  };
  // Fifteen significant digits decide the form: 123456789012345 is written out, while 1e15 would
  // need a sixteenth digit and turns to 1E15. On the small side 0.0001 is still plain and 0.00001
  // becomes 1E-5. Negative zero loses its sign.
  const Case cases[] = {
      {0.0L, "0"},
      {0.5L, "0.5"},
      {-1.25L, "-1.25"},
      {100.0L, "100"},
      {1e15L, "1E15"},
      {123456789012345.0L, "123456789012345"},
      {0.0001L, "0.0001"},
      {0.00001L, "1E-5"},
      {1.5e20L, "1.5E20"},
      {double(1.0 / 3.0), "0.333333333333333"},
      {double(2.0 / 3.0), "0.666666666666667"},
      {-0.0L, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), c.expected) << double(c.value);
  EXPECT_EQ(FloatToStr(std::nanl("")), "NAN");
  EXPECT_EQ(FloatToStr(-INFINITY), "-INF");
}

TEST(FormatFloatTest, TheLibrarysTableOfFormats) {
  struct Case {
    const char* format;
    const char* positive;  // 1234
    const char* negative;  // -1234
    const char* half;      // 0.5
    const char* zero;      // 0
  };
  // Sections stand for positive, negative and zero values. A negative section of its own brings
  // its own sign, hence (1,234.00), and an empty one falls back to the first section with a minus.
  // E+ writes the sign of every exponent, E- only a minus, and the zeros after it give the fewest
  // digits.
  const Case cases[] = {
      {"", "1234", "-1234", "0.5", "0"},
      {"0", "1234", "-1234", "1", "0"},
      {"0.00", "1234.00", "-1234.00", "0.50", "0.00"},
      {"#.##", "1234", "-1234", ".5", ""},
      {"#,##0.00", "1,234.00", "-1,234.00", "0.50", "0.00"},
      {"#,##0.00;(#,##0.00)", "1,234.00", "(1,234.00)", "0.50", "0.00"},
      {"#,##0.00;;Zero", "1,234.00", "-1,234.00", "0.50", "Zero"},
      {"0.000E+00", "1.234E+03", "-1.234E+03", "5.000E-01", "0.000E+00"},
      {"#.###E-0", "1.234E3", "-1.234E3", "5E-1", "0E0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFloat(c.format, 1234.0L), c.positive) << c.format;
    EXPECT_EQ(FormatFloat(c.format, -1234.0L), c.negative) << c.format;
    EXPECT_EQ(FormatFloat(c.format, 0.5L), c.half) << c.format;
    EXPECT_EQ(FormatFloat(c.format, 0.0L), c.zero) << c.format;
  }
}

TEST(FormatFloatTest, DigitsPlacesTextAndRounding) {
  struct Case {
    const char* format;
    Extended value;
    const char* expected;
  };
  // Ties such as 2.5 and 0.125 are exact in binary, so they test the rounding itself. Quoted text
  // is copied, and a semicolon inside it starts no section. An E without a sign after it is plain
  // text. With an empty first section, 5 is written in the general form.
  const Case cases[] = {
      // Half away from zero, unlike Round.
      {"0", 2.5L, "3"},
      {"0", -2.5L, "-3"},
      {"0.00", 0.125L, "0.13"},
      {"0.0", 0.04L, "0.0"},
      // A negative value that rounds to zero takes the zero section, unsigned.
      {"0.0", -0.04L, "0.0"},
      {"0;(0);nil", -0.4L, "nil"},
      {"000", 5.0L, "005"},
      {"#.00", 0.05L, ".05"},
      {"#.##", 0.05L, ".05"},
      {"0.00#", 1.5L, "1.50"},
      {"0.00#", 1.2346L, "1.235"},
      {"#,##0", 1234567.0L, "1,234,567"},
      {"#,##0", 999.0L, "999"},
      {"#", 1e20L, "100000000000000000000"},
      {"\"$\"#,##0.00", 1234.5L, "$1,234.50"},
      {"0 'kg'", 5.0L, "5 kg"},
      {"0 \"a;b\"", 5.0L, "5 a;b"},
      {"0 E", 5.0L, "5 E"},
      {"0.00E-00", 0.0012345L, "1.23E-03"},
      {";(0)", -5.0L, "(5)"},
      {";(0)", 5.0L, "5"},
      {"0.0", 12345.678L, "12345.7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFloat(c.format, c.value), c.expected) << c.format << " " << double(c.value);
  }
}

// In the format string the comma and the dot keep their meaning, and only the output changes. The
// checks are EXPECTs, so a failure still reaches the lines that restore the separators.
TEST(FormatFloatTest, SeparatorsFollowTheSettings) {
  DecimalSeparator = ',';
  ThousandSeparator = '.';
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5L), "1.234,50");
  EXPECT_EQ(FloatToStr(0.5L), "0,5");
  DecimalSeparator = '.';
  ThousandSeparator = ',';
}

}  // namespace
