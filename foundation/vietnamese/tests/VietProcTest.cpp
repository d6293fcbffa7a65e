/*
 * Compares the case, composition and Unicode functions of two 8-bit sets with tables written out
 * here. One grid of vowels serves the case tests by its rows and the tone tests by its columns.
 * The last tests replace the composition table of digit 1, which the whole process shares, so
 * their fixture rebuilds it from the same grid afterwards.
 */
#include "foundation/vietnamese/VietProc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every vowel of the Vietnamese font code: base, acute, grave, hook above,
// tilde, dot below. Rows 0 to 11 are lower case, rows 12 to 23 the capitals
// in the same order.
constexpr BYTE kGroups[24][6] = {
    {0x61, 0xbe, 0xbf, 0xc0, 0xc1, 0xc2}, {0xdd, 0xde, 0xdf, 0xe0, 0xe1, 0xe2},
    {0xd7, 0xd8, 0xd9, 0xda, 0xdb, 0xdc}, {0x65, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7},
    {0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8}, {0x69, 0xc8, 0xc9, 0xca, 0xcb, 0xcc},
    {0x6f, 0xcd, 0xce, 0xcf, 0xd0, 0xd1}, {0xe9, 0xea, 0xeb, 0xec, 0xed, 0xee},
    {0xef, 0xf0, 0xf1, 0xf2, 0xf3, 0xf4}, {0x75, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6},
    {0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}, {0x79, 0xfb, 0xfc, 0xfd, 0xfe, 0xff},
    {0x41, 0x5f, 0x7b, 0x82, 0x83, 0x84}, {0x9f, 0x7d, 0xa1, 0xa2, 0xa3, 0xa4},
    {0x99, 0x9a, 0x9b, 0x9c, 0x9d, 0x9e}, {0x45, 0x85, 0x86, 0x87, 0x88, 0x89},
    {0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa}, {0x49, 0x8a, 0x8b, 0x8c, 0x8d, 0x8e},
    {0x4f, 0x8f, 0x90, 0x91, 0x92, 0x93}, {0xab, 0xac, 0xad, 0xae, 0xaf, 0xb0},
    {0xb1, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6}, {0x55, 0x94, 0x95, 0x96, 0x97, 0x98},
    {0x81, 0xb8, 0xb9, 0xba, 0xbb, 0xbc}, {0x59, 0x40, 0x5e, 0x60, 0x7c, 0x7e},
};

// The upper-case letter of a lower-case Vietnamese letter in UTF-16.
WCHAR UnicodeUpper(WCHAR c) {
  if (c >= 0x61 && c <= 0x7a) return c - 0x20;
  // The accented Latin-1 letters keep the same distance of 0x20: U+00E1 becomes U+00C1. Letters
  // above this range, such as U+0103, fall through and become U+0102.
  if (c >= 0xe0 && c <= 0xfe) return c - 0x20;
  return c - 1;  // the Latin Extended pairs used here sit at odd / even code points
}

TEST(VietCase, EveryLetterHasItsCapital) {
  for (int row = 0; row < 12; ++row) {
    for (int column = 0; column < 6; ++column) {
      const BYTE lower = kGroups[row][column];
      // Row r + 12 holds the capitals of row r: 0xd7 opens row 2 and 0x99 opens row 14.
      const BYTE upper = kGroups[row + 12][column];
      SCOPED_TRACE(testing::Message() << std::hex << int(lower) << "/" << int(upper));
      EXPECT_EQ(VUpcase(lower), upper);
      EXPECT_EQ(VLowcase(upper), lower);
      EXPECT_EQ(VUpcase(upper), upper);
      EXPECT_EQ(VLowcase(lower), lower);
      EXPECT_EQ(VietUnicode(upper), UnicodeUpper(VietUnicode(lower)));
    }
  }
  // The d with stroke is no vowel and so is absent from the grid. Its capital sits at 0x23, the
  // ASCII number sign.
  EXPECT_EQ(VUpcase(0xbd), 0x23);
  EXPECT_EQ(VLowcase(0x23), 0xbd);
  for (BYTE c = 'b'; c <= 'z'; ++c) EXPECT_EQ(VLowcase(VUpcase(c)), c);
}

TEST(VietCase, BytesOutsideTheTablesStay) {
  EXPECT_EQ(VUpcase(0x23), 0x23);
  EXPECT_EQ(VLowcase(0xbd), 0xbd);
  EXPECT_EQ(VUpcase(0x30), 0x30);
  EXPECT_EQ(VUpcase(0), 0);
  EXPECT_EQ(VLowcase(0x20), 0x20);
}

TEST(VietComposition, EveryToneOnEveryFormOfEveryVowel) {
  for (const auto& group : kGroups) {
    for (int tone = 1; tone <= 5; ++tone) {
      for (BYTE member : group) {
        SCOPED_TRACE(testing::Message() << "tone " << tone << " on " << std::hex << int(member));
        // A tone replaces the one a letter already carries, so all six members of a group share
        // one expected result: tone 3 gives 0xc0 on the plain 0x61 and on the acute 0xbe alike.
        EXPECT_EQ(VChar(BYTE(tone), member), group[tone]);
      }
    }
  }
}

struct Composition {
  BYTE digit;
  BYTE base;
  BYTE composed;
};

// Marks other than tones act on base letters only.
constexpr Composition kMarks[] = {
    {6, 0x61, 0xdd}, {6, 0x65, 0xe3}, {6, 0x6f, 0xe9}, {6, 0x41, 0x9f}, {6, 0x45, 0xa5},
    {6, 0x4f, 0xab}, {7, 0x6f, 0xef}, {7, 0x75, 0xf5}, {7, 0x4f, 0xb1}, {7, 0x55, 0x81},
    {8, 0x61, 0xd7}, {8, 0x41, 0x99}, {9, 0x64, 0xbd}, {9, 0x44, 0x23},
};

TEST(VietComposition, MarksActOnBaseLettersOnly) {
  for (const Composition& mark : kMarks) {
    EXPECT_EQ(VChar(mark.digit, mark.base), mark.composed);
    // The toned forms of the base letter take no mark.
    for (const auto& group : kGroups) {
      // No group starts with d or D, so for digit 9 this loop has nothing to compare.
      if (group[0] != mark.base) continue;
      for (int tone = 1; tone <= 5; ++tone) EXPECT_EQ(VChar(mark.digit, group[tone]), 0);
    }
  }
}

TEST(VietComposition, EveryComposedLetterDecomposesToOneBaseAndDigit) {
  // Only unmarked and untoned or merely marked letters serve as bases. Toned forms must stay out:
  // since tones replace each other, 0xc0 would otherwise be found from six letters.
  std::vector<BYTE> bases = {0x64, 0x44};
  std::vector<Composition> all(std::begin(kMarks), std::end(kMarks));
  for (const auto& group : kGroups) {
    bases.push_back(group[0]);
    // 24 groups with 5 tones add 120 compositions to the 14 marks, 134 in all.
    for (int tone = 1; tone <= 5; ++tone) all.push_back({BYTE(tone), group[0], group[tone]});
  }
  for (const Composition& expected : all) {
    std::vector<std::pair<int, BYTE>> found;
    for (int digit = 1; digit <= 9; ++digit) {
      for (BYTE base : bases) {
        if (VChar(BYTE(digit), base) == expected.composed) found.emplace_back(digit, base);
      }
    }
    // A second hit would mean that two different key sequences make the same letter, so that it
    // could not be taken apart again.
    ASSERT_EQ(found.size(), 1u) << std::hex << int(expected.composed);
    EXPECT_EQ(found[0].first, expected.digit);
    EXPECT_EQ(found[0].second, expected.base);
  }
}

TEST(VietComposition, CasesOfTheDescription) {
  EXPECT_EQ(VChar(1, 0x61), 0xbe);
  EXPECT_EQ(VChar(3, 0xbe), 0xc0);
  EXPECT_EQ(VChar(6, 0x61), 0xdd);
  EXPECT_EQ(VChar(6, 0xbe), 0);
  EXPECT_EQ(VChar(3, 0x81), 0xba);
  // Codes that are punctuation in ASCII can be letters here: 0x7b, the opening brace, is the A
  // with grave, and the hook above turns it into 0x82.
  EXPECT_EQ(VChar(3, 0x7b), 0x82);
  EXPECT_EQ(VChar(9, 0x64), 0xbd);
  EXPECT_EQ(VChar(1, 0x62), 0);
}

TEST(VietComposition, DigitsOutsideOneToNineComposeNothing) {
  // The digit is a number, not a character. 0 and 10 are the neighbours of the valid range, and
  // 255 is the largest value a BYTE holds.
  for (BYTE digit : {0, 10, 255}) {
    EXPECT_EQ(VChar(digit, 0x61), 0);
    EXPECT_EQ(IntChar(digit, 0x61), 0);
  }
}

TEST(VietUnicode, MapsKeysAndPassesOtherBytes) {
  EXPECT_EQ(VietUnicode(0xbd), 0x0111);
  EXPECT_EQ(VietUnicode(0x23), 0x0110);
  EXPECT_EQ(VietUnicode(0x41), 0x0041);
  EXPECT_EQ(VietUnicode(0xc0), 0x1ea3);
  EXPECT_EQ(VietUnicode(0xb6), 0x1ee2);
  // 0x80 belongs to no letter of the grid and keeps its own value as its code.
  EXPECT_EQ(VietUnicode(0x80), 0x0080);
  EXPECT_EQ(VietUnicode(0), 0);
}

struct AnsiComposition {
  BYTE digit;
  const char* source;
  const char* target;
};

// Source and target run in parallel and must have equal lengths: for digit 1, the a at position 0
// gives 0xe1. Digit 5 has no row because it composes nothing in this set.
constexpr AnsiComposition kAnsi[] = {
    {1, "aeiouyAEIOUY", "\xe1\xe9\xed\xf3\xfa\xfd\xc1\xc9\xcd\xd3\xda\xdd"},
    {2, "aeiouAEIOU", "\xe0\xe8\xec\xf2\xf9\xc0\xc8\xcc\xd2\xd9"},
    {3, "aeiouyAEIOUY", "\xe4\xeb\xef\xf6\xfc\xff\xc4\xcb\xcf\xd6\xdc\x9f"},
    {4, "aonAON", "\xe3\xf5\xf1\xc3\xd5\xd1"},
    {6, "aeiouAEIOU", "\xe2\xea\xee\xf4\xfb\xc2\xca\xce\xd4\xdb"},
    {7, "cCsS", "\xe7\xc7\x9a\x8a"},
    {8, "aeoAEO", "\xe5\xe6\x9c\xc5\xc6\x8c"},
    {9, "D", "\xd0"},
};

TEST(AnsiComposition, EveryLetterOfEveryDigit) {
  for (const AnsiComposition& table : kAnsi) {
    const std::string source = table.source;
    for (std::size_t i = 0; i < source.size(); ++i) {
      const BYTE composed = BYTE(table.target[i]);
      EXPECT_EQ(IntChar(table.digit, BYTE(source[i])), composed) << int(table.digit) << source[i];
      // Composed lower-case letters have composed capitals.
      if (source[i] >= 'a') {
        // The expected capital is composed rather than computed, because the distance is not
        // always 0x20: y with digit 3 gives 0xff, whose capital is 0x9f.
        EXPECT_EQ(IUpCase(composed), IntChar(table.digit, BYTE(source[i] - 0x20)));
        EXPECT_EQ(ILowCase(IUpCase(composed)), composed);
      }
    }
  }
  for (int c = 1; c < 256; ++c) EXPECT_EQ(IntChar(5, BYTE(c)), 0);
  EXPECT_EQ(IntChar(9, 0x64), 0);
  EXPECT_EQ(IntChar(9, 0x44), 0xd0);
}

TEST(AnsiCase, LettersAndAccentedLetters) {
  for (char c = 'a'; c <= 'z'; ++c) {
    EXPECT_EQ(IUpCase(BYTE(c)), BYTE(c - 0x20));
    EXPECT_EQ(ILowCase(BYTE(c - 0x20)), BYTE(c));
  }
  EXPECT_EQ(IUpCase(0xff), 0x9f);
  EXPECT_EQ(IUpCase(0xd0), 0xd0);  // the eth has no pair in the table
  EXPECT_EQ(ILowCase(0x8c), 0x9c);
  EXPECT_EQ(IUpCase('1'), '1');
}

TEST(CaseStrings, ConvertInPlaceAndReturnTheirArgument) {
  // A hex escape swallows every hex digit behind it, so the letter that follows one, here t, must
  // not be a to f.
  char viet[] = "vi\xd7t nam \xbd";
  EXPECT_EQ(StrVUpper(viet), viet);
  EXPECT_STREQ(viet, "VI\x99T NAM \x23");
  EXPECT_EQ(StrVLower(viet), viet);
  EXPECT_STREQ(viet, "vi\xd7t nam \xbd");

  char ansi[] = "Caf\xe9 \xff";
  EXPECT_STREQ(StrIUpper(ansi), "CAF\xc9 \x9f");
  EXPECT_STREQ(StrILower(ansi), "caf\xe9 \xff");

  char empty[] = "";
  EXPECT_EQ(StrVUpper(empty), empty);
  EXPECT_EQ(empty[0], 0);
  // A null pointer comes back as null instead of being read.
  EXPECT_EQ(StrIUpper(nullptr), nullptr);
}

TEST(CaseStrings, ConvertTheWholeStringHoweverLong) {
  // 70000 is more than a 16-bit counter can hold (65535), so a length kept in one would leave the
  // end unconverted.
  std::string text(70000, 'a');
  StrVUpper(text.data());
  EXPECT_EQ(text, std::string(70000, 'A'));
  StrILower(text.data());
  EXPECT_EQ(text, std::string(70000, 'a'));
}

class ReplacedTable : public testing::Test {
 protected:
  // The replaced tables are the process's own: put digit 1 back afterwards.
  void TearDown() override {
    std::string source, target;
    for (const auto& group : kGroups) {
      for (BYTE member : group) {
        source += char(member);
        target += char(group[1]);
      }
    }
    // Each of the 144 letters of the grid maps to the acute form of its group. No letter has the
    // code 0, so c_str() passes both strings whole.
    SetVietCharOfNumber(1, source.c_str(), target.c_str());
  }
};

TEST_F(ReplacedTable, TakesTheNewSourceAndTarget) {
  SetVietCharOfNumber(1, "xy", "\xc8\xc9");
  EXPECT_EQ(VChar(1, 'x'), 0xc8);
  EXPECT_EQ(VChar(1, 'y'), 0xc9);
  // The new strings replace the old table instead of adding to it, so a no longer composes with
  // digit 1, while digit 2 keeps its own table.
  EXPECT_EQ(VChar(1, 0x61), 0);
  EXPECT_EQ(VChar(2, 0x61), 0xbf);
}

TEST_F(ReplacedTable, AShortTargetComposesNothingPastItsEnd) {
  SetVietCharOfNumber(1, "xyz", "\xc8");
  EXPECT_EQ(VChar(1, 'x'), 0xc8);
  // y stands at position 1 of the source, where the one-character target has already ended.
  EXPECT_EQ(VChar(1, 'y'), 0);
}

TEST_F(ReplacedTable, OtherIndexesChangeNothing) {
  // 0x101 has the low byte 1, so an index cut to a byte would pass for digit 1.
  for (DWORD index : {0u, 10u, 0x101u}) SetVietCharOfNumber(index, "a", "b");
  SetVietCharOfNumber(1, nullptr, "b");
  EXPECT_EQ(VChar(1, 0x61), 0xbe);
  // 'b' is the target the ignored calls offered; digit 9 is tried with d, as it composes nothing
  // on a.
  for (BYTE digit = 1; digit <= 9; ++digit) EXPECT_NE(VChar(digit, digit == 9 ? 'd' : 'a'), 'b');
}

}  // namespace
