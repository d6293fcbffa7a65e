// The lesson record lists, the vocabulary item texts and the game words'
// order.
#include "lessons/app/vocabulary/VocabularyItems.h"

#include <gtest/gtest.h>

#include "platform/vcl/core/SysUtils.h"

namespace lessons {
namespace {

using Records = std::vector<std::int32_t>;

struct ListCase {
  const char* text;
  std::int32_t count;
  Records expected;
};

TEST(RecordList, DigitRunsInTextOrderInsideTheTable) {
  const ListCase cases[] = {
      {"12, 13 14;15", 20, {12, 13, 14, 15}},
      {"3 3 1", 5, {3, 3, 1}},             // duplicates stay
      {"0, 4, 6, 2", 5, {4, 2}},           // outside 1..count: left out
      {"99999999999999999999 2", 5, {2}},  // a run too long for a number
      {"", 5, {}},
      {"abc", 5, {}},
      {"7", 0, {}},
  };
  for (const ListCase& c : cases) EXPECT_EQ(ReadRecordList(c.text, c.count), c.expected) << c.text;
}

TEST(VocabularyItems, TextsOfGlossaryAndWordFormItems) {
  EXPECT_EQ(GlossaryItem(u"pen pal", u"n", u"/pen pæl/", u"bạn qua thư"),
            u"   pen pal\t\tn\t/pen pæl/\tbạn qua thư");
  EXPECT_EQ(WordFormItem(1, u"Nouns", u"x", u"y", u"z"), u"Nouns\t\t   \t   \t   ");
  EXPECT_EQ(WordFormItem(0, u"act", u"v", u"/ækt/", u"hành động"), u"    act\t\tv\t/ækt/\thành động");
  EXPECT_EQ(WordFormItem(2, u"action", u"n", u"p", u"v"), u" + action\t\tn\tp\tv");
}

TEST(VocabularyItems, WordFormDataMarksRecordsWithoutSound) {
  EXPECT_EQ(WordFormData(1, 4, true), 0);
  EXPECT_EQ(WordFormData(0, 4, true), 4);
  EXPECT_EQ(WordFormData(2, 4, false), 100004);
  EXPECT_EQ(RecordOfItemData(100004), 4);
  EXPECT_EQ(RecordOfItemData(99999), 99999);
}

// The order is the one the generator gives from a known seed; the last
// word is never drawn, so a single word stays.
TEST(GameWords, ShuffleKeepsItsOrderForASeed) {
  Records words{11, 12, 13, 14, 15};
  RandSeed = 20240;
  ShuffleGameWords(words);
  EXPECT_EQ(words, (Records{11, 12, 15, 14, 13}));
  Records one{3};
  ShuffleGameWords(one);
  EXPECT_EQ(one, Records{3});
  Records none;
  ShuffleGameWords(none);
  EXPECT_TRUE(none.empty());
}

TEST(GameWords, NextIndexWrapsAndOneWordRepeats) {
  EXPECT_EQ(NextGameWordIndex(0, 3), 1);
  EXPECT_EQ(NextGameWordIndex(2, 3), 0);
  EXPECT_EQ(NextGameWordIndex(-5, 3), 0);
  EXPECT_EQ(NextGameWordIndex(0, 1), 0);
  EXPECT_EQ(NextGameWordIndex(0x7FFFFFFF, 3), 0);
  EXPECT_EQ(GameWordCount(3), 10);
  EXPECT_EQ(GameWordCount(12), 12);
}

}  // namespace
}  // namespace lessons
