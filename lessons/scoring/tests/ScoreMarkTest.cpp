/*
 * Checks the text, the rounded mark and the comment together for each mark, since they can part
 * ways: 9.5 shows "9.5" but is spoken of as a 10. The table has ties that round down and up, long
 * fractions and a mark that rounds up to a whole number.
 */
#include "lessons/scoring/ScoreMark.h"

#include <gtest/gtest.h>

TEST(ScoreMark, TextAndCommentOfAMark) {
  struct Case {
    double score;
    const char* text;
    int rounded;
    const char* comment;
  } cases[] = {
      {8.5, "8.5", 8, "You are a good student.wav"}, {5.5, "5.5", 6, "Try to be better.wav"},
      {0, "0", 0, "Please try again.wav"},           {10, "10", 10, "You are excellent.wav"},
      {9.5, "9.5", 10, "You are excellent.wav"},     {8, "8", 8, "You are a good student.wav"},
      {7.5, "7.5", 8, "You are a good student.wav"}, {20.0 / 3, "6.7", 7, "Try to be better.wav"},
      {6.25, "6.2", 6, "Try to be better.wav"},      {6.35, "6.4", 6, "Try to be better.wav"},
      {9.96, "10", 10, "You are excellent.wav"},     {4.44444, "4.4", 4, "Please try again.wav"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScoreMarkText(c.score), c.text) << c.score;
    EXPECT_EQ(ScoreMarkRounded(c.score), c.rounded) << c.score;
    EXPECT_STREQ(ScoreCommentFile(c.score), c.comment) << c.score;
  }
}
