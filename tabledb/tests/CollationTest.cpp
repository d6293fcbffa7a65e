#include "tabledb/values/Collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

std::string SortKey(std::string text) {
  StrToSortKey(text.data());
  return text;
}

TEST(Collation, KeysOfSingleBytes) {
  InitCollation();
  EXPECT_EQ(SortKey("\x21")[0], char(33));
  EXPECT_EQ(SortKey("\x41")[0], char(62));
  EXPECT_EQ(SortKey("\x7A")[0], char(247));
  EXPECT_EQ(SortKey("\x26")[0], char(38));
  EXPECT_EQ(SortKey("\x28")[0], char(38));
  EXPECT_EQ(SortKey(" ")[0], ' ');
}

TEST(Collation, SortKeyToStrUndoesStrToSortKeyOnTheOrderString) {
  std::string text;
  for (int b = 33; b < 256; ++b) {
    if (b != 38 && b != 91 && b != 92 && b != 93 && b != 127 && b != 128 && b != 160 && b != 183)
      text.push_back(static_cast<char>(b));
  }
  ASSERT_EQ(text.size(), 215u);
  std::string round = SortKey(text);
  SortKeyToStr(round.data());
  EXPECT_EQ(round, text);
}

// Words in the 8-bit Vietnamese font code, in the order the collation gives:
// capitals before small letters; each vowel before its tone forms (grave,
// acute, hook, tilde, dot), a before a breve before a circumflex, d before
// d with stroke, a word before the longer words it begins.
TEST(Collation, SortsVietnameseWordsInAlphabeticalOrder) {
  const std::vector<std::string> expected = {
      "An",     // A n
      "\x7Bn",  // A grave n
      "Zoo",    //
      "an",     // a n
      "anh",    //
      "\xBFn",  // a grave
      "\xBEn",  // a acute
      "\xC0n",  // a hook
      "\xC1n",  // a tilde
      "\xC2n",  // a dot
      "\xD7n",  // a breve
      "\xDDn",  // a circumflex
      "ba",     //
      "b\xBF",  // b a grave
      "c\xBE",  // c a acute
      "da",     //
      "\xBD"
      "a",      // d with stroke, a
      "em",     //
      "\xE3m",  // e circumflex m
      "o",      //
      "\xE9",   // o circumflex
      "\xEF",   // o horn
      "u",      //
      "\xF5",   // u horn
      "y",      //
      "\xFB",   // y acute
  };
  std::vector<std::string> words = expected;
  std::shuffle(words.begin(), words.end(), std::mt19937(7));
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return SortKey(a) < SortKey(b); });
  EXPECT_EQ(words, expected);
}

}  // namespace
