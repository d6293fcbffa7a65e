/*
 * Checks the run-time library functions for rounding, number parsing and formatting, trimming,
 * case, text comparison, file names and random numbers. Most tests walk a table of inputs with
 * expected results and stream the input into the failure message. DecimalSeparator and RandSeed
 * are global state that some tests set: the separator is put back afterwards, and the random tests
 * set the seed before the draws they check.
 */
#include "platform/vcl/core/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The smallest 64-bit integer, which Round and Trunc return for NaN and for values outside the
// 64-bit range instead of throwing.
constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();

TEST(RoundTest, TiesGoToTheEvenNeighbour) {
  struct Case {
    Extended value;
    std::int64_t expected;
  };
  // A tie goes to the even side, so 0.5 and -0.5 both give 0, 1.5 and 2.5 both give 2, and 9.5 and
  // 10.5 both give 10. Away from a tie the nearest integer wins, as 2.51 shows.
  const Case cases[] = {
      {0.5L, 0},
      {1.5L, 2},
      {2.5L, 2},
      {3.5L, 4},
      {-0.5L, 0},
      {-1.5L, -2},
      {-2.5L, -2},
      {2.49L, 2},
      {2.51L, 3},
      {-2.51L, -3},
      {0.0L, 0},
      {1e18L, 1000000000000000000LL},
      {9.5L, 10},
      {10.5L, 10},
      {1e30L, kIndefinite},
      {-1e30L, kIndefinite},
  };
  for (const Case& c : cases) EXPECT_EQ(Round(c.value), c.expected) << double(c.value);
  EXPECT_EQ(Round(std::nanl("")), kIndefinite);
}

TEST(RoundTest, ExtendedPrecisionLuminanceOfMidGrey) {
  Extended grey = 128;
  // The weights add up to 1: 38.4 + 75.52 + 14.08 is 128. Any tiny error in the sum must vanish in
  // the rounding.
  EXPECT_EQ(Round(0.30L * grey + 0.59L * grey + 0.11L * grey), 128);
}

TEST(TruncTest, TowardsZeroAndParts) {
  EXPECT_EQ(Trunc(2.7L), 2);
  EXPECT_EQ(Trunc(-2.7L), -2);
  // 1e19 is above the largest 64-bit integer, about 9.22e18.
  EXPECT_EQ(Trunc(1e19L), kIndefinite);
  // Int and Frac both keep the sign, so their results add up to the argument: -2 and -0.5 for
  // -2.5.
  EXPECT_EQ(Int(-2.5L), -2.0L);
  EXPECT_EQ(Frac(-2.5L), -0.5L);
  EXPECT_EQ(Frac(3.25L), 0.25L);
}

TEST(StrToIntTest, AcceptsWhatTheRunTimeLibraryAccepts) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  // Hexadecimal may fill all 32 bits, so $FFFFFFFF wraps to -1, while decimal text must fit the
  // signed range. A sign may stand before the hexadecimal prefix.
  const Case cases[] = {
      {"123", 123},
      {"  42", 42},
      {"+7", 7},
      {"-15", -15},
      {"0", 0},
      {"007", 7},
      {"$FF", 255},
      {"$ff", 255},
      {"0x1F", 31},
      {"x10", 16},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToInt(c.text), c.expected) << c.text;
}

TEST(StrToIntTest, RejectsEverythingElseWithTheLibrarysMessage) {
  // Leading spaces are accepted, but not a trailing space, a leading tab or a space after the
  // sign. $100000000 needs 33 bits.
  const char* bad[] = {"",  " ",  "12 ",        "\t5",         "abc",        "1.5", "-",
                       "$", "0x", "2147483648", "-2147483649", "$100000000", "1e3", "- 5"};
  for (const char* text : bad) {
    EXPECT_THROW(StrToInt(text), EConvertError) << text;
    // StrToIntDef gives the default for the same texts that make StrToInt throw.
    EXPECT_EQ(StrToIntDef(text, -7), -7) << text;
  }
  try {
    StrToInt("xyz");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'xyz' is not a valid integer value");
  }
}

TEST(IntToStrTest, Decimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
  // Above the 32-bit range, so the argument must be taken as 64 bits.
  EXPECT_EQ(IntToStr(9000000000LL), "9000000000");
}

TEST(StrToFloatTest, NumbersAsTheRunTimeLibraryReadsThem) {
  struct Case {
    const char* text;
    Extended expected;
  };
  // Spaces are allowed at both ends here, unlike in StrToInt. Digits may be missing on one side of
  // the point, but not on both.
  const Case cases[] = {
      {"1.5", 1.5L},    {" -2 ", -2.0L},    {"+.25", 0.25L}, {"3.", 3.0L},
      {"1e3", 1000.0L}, {"2.5E-2", 0.025L}, {"007", 7.0L},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToFloat(c.text), c.expected) << c.text;
  const char* bad[] = {"", " ", ".", "-", "1,5", "1.2.3", "1e", "e5", "abc", "1 2", "\t1", "1e99999", "$1"};
  for (const char* text : bad) EXPECT_THROW(StrToFloat(text), EConvertError) << text;
  try {
    StrToFloat("x");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'x' is not a valid floating point value");
  }
  // The separator replaces the point instead of joining it, so "1.5" fails while the comma is set.
  // The global is restored for the tests that follow.
  DecimalSeparator = ',';
  EXPECT_EQ(StrToFloat("1,5"), 1.5L);
  EXPECT_THROW(StrToFloat("1.5"), EConvertError);
  DecimalSeparator = '.';
}

TEST(TrimTest, BlanksAreBytesUpToSpace) {
  // Control characters count as blanks, so the final 0x01 goes too, while the inner space stays.
  EXPECT_EQ(Trim(" \t\r\n a b \x01"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(Trim("   "), "");
  // Bytes from 0x80 are characters, not blanks.
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");
}

TEST(CaseTest, AsciiOnly) {
  EXPECT_EQ(UpperCase("abc xyz \xE0"), "ABC XYZ \xE0");
  EXPECT_EQ(LowerCase("ABC [Z] \xC0"), "abc [z] \xC0");
  EXPECT_EQ(CompareText("abc", "ABC"), 0);
  EXPECT_LT(CompareText("ab", "abc"), 0);
  // '_' lies between the upper and the lower case letters.
  EXPECT_GT(CompareText("_", "a"), 0);
  EXPECT_TRUE(SameText("Button1", "BUTTON1"));
}

TEST(AnsiCompareTextTest, SystemAlphabeticalOrder) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // Punctuation sorts before digits and digits before letters. Hyphens and apostrophes count only
  // when the rest is equal: co-op follows coop but precedes cop, and can't compares as cant
  // against cane. The control character 0x01 carries no weight at all.
  const Case cases[] = {
      {"abc", "ABC", 0},       {"a", "b", -1},       {"B", "a", 1},   {"abc", "ab", 1}, {"coop", "co-op", -1},
      {"co-op", "cop", -1},    {"can't", "cane", 1}, {"_a", "1", -1}, {"9", "a", -1},   {"a b", "ab", -1},
      {"be\twas", "bear", -1}, {"Z", "\xC0", -1},    {"+", "!", 1},   {"_", ",", -1},   {"$", "~", 1},
      {"a\x01", "a", 0},       {"", "", 0},          {"", "a", -1},
  };
  for (const Case& c : cases) {
    int result = AnsiCompareText(c.a, c.b);
    // Reduces the result to -1, 0 or 1, since only its sign is being tested.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
  }
}

TEST(FileNameTest, BothSlashesAndTheDriveColonSeparate) {
  struct Case {
    const char* name;
    const char* path;
    const char* file;
    const char* ext;
  };
  // The path keeps its final separator, so path and file name together give back the input. Only
  // the last dot of the file part starts an extension; the dot in dir.x does not count.
  const Case cases[] = {
      {"C:\\Data\\Sound\\a.wav", "C:\\Data\\Sound\\", "a.wav", ".wav"},
      {"Data/Music/Music1.wav", "Data/Music/", "Music1.wav", ".wav"},
      {"mixed\\dir/file.tar.gz", "mixed\\dir/", "file.tar.gz", ".gz"},
      {"dir.x\\noext", "dir.x\\", "noext", ""},
      {"C:name.txt", "C:", "name.txt", ".txt"},
      {"plain", "", "plain", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
    EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
    EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
  }
  EXPECT_EQ(ChangeFileExt("a\\b.odf", ".dbt"), "a\\b.dbt");
  // The dot belongs to the directory, so the extension is appended and nothing is replaced.
  EXPECT_EQ(ChangeFileExt("a.x\\b", ".dbt"), "a.x\\b.dbt");
  EXPECT_EQ(ChangeFileExt("b.odf", ""), "b");
  EXPECT_EQ(IncludeTrailingPathDelimiter("Data"), "Data\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter("Data\\"), "Data\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter("Data/"), "Data/");
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "\\");
}

TEST(RandomTest, SequenceOfTheClassLibrarysGenerator) {
  RandSeed = 0;
  // From seed 0 the first step leaves 1, which draws 0. The second leaves 134775814, and 134775814
  // * 100 >> 32 is 3.
  const std::int32_t expected[] = {0, 3, 86, 20, 27, 67, 31, 16, 37, 42, 8, 47, 7, 84, 5, 29, 91, 36, 77, 32};
  for (std::int32_t value : expected) EXPECT_EQ(Random(100), value);

  RandSeed = 12345;
  const std::int32_t dice[] = {2, 1, 0, 3, 3};
  for (std::int32_t value : dice) EXPECT_EQ(Random(6), value);
  // The seed is compared as well, because small draws alone could hide a wrong state.
  EXPECT_EQ(RandSeed, -1573353766);
}

TEST(RandomTest, RealDrawAndRanges) {
  RandSeed = 0;
  // The step takes the seed from 0 to 1, and the draw is that seed divided by 2 to the power 32.
  EXPECT_EQ(Random(), 1.0L / 4294967296.0L);
  RandSeed = 0;
  // RandomRange(0, 5) draws Random(5).
  EXPECT_EQ(RandomRange(0, 5), 0);
  EXPECT_EQ(RandomRange(5, 0), 0);  // the same seed step: 134775814 * 5 >> 32
  RandSeed = 7;
  for (int i = 0; i < 200; ++i) {
    // The lower bound can be drawn, the upper one cannot. An empty range, as at the end of this
    // test, gives its bound.
    std::int32_t value = RandomRange(-3, 4);
    EXPECT_GE(value, -3);
    EXPECT_LT(value, 4);
  }
  EXPECT_EQ(RandomRange(3, 3), 3);
}

}  // namespace
