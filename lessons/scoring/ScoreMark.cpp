/*
 * Turns a mark into its shown text, a whole number and a sound file name. The text is worked out
 * in integers, while the file name follows ScoreMarkRounded, so a mark of 8.5 shows as "8.5" but
 * is spoken of as an 8.
 */
#include "lessons/scoring/ScoreMark.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Halves go to the even neighbour in both steps.
std::int64_t DivideHalfEven(std::int64_t value, std::int64_t divisor) {
  // Expects no negative value, as the rest is tested only for rounding up.
  std::int64_t quotient = value / divisor;
  const std::int64_t twiceRest = 2 * (value % divisor);
  if (twiceRest > divisor || (twiceRest == divisor && quotient % 2 != 0)) ++quotient;
  return quotient;
}

}  // namespace

std::string ScoreMarkText(double score) {
  const bool negative = score < 0;
  // Ten-thousandths in an integer make ties exact: 6.35 becomes 63500, then 63 with rest 500, and
  // the odd 63 goes up to 64.
  const auto fixed = std::int64_t(std::nearbyint(std::fabs(score) * 10000));
  const std::int64_t tenths = DivideHalfEven(fixed, 1000);
  char text[32];
  // A mark that shows as zero drops its minus: -0.04 gives "0".
  const char* sign = negative && tenths != 0 ? "-" : "";
  const long long whole = tenths / 10, tenth = tenths % 10;
  if (tenth != 0) {
    std::snprintf(text, sizeof text, "%s%lld.%lld", sign, whole, tenth);
  } else {
    std::snprintf(text, sizeof text, "%s%lld", sign, whole);
  }
  return text;
}

int ScoreMarkRounded(double score) { return int(std::nearbyint(score)); }

const char* ScoreCommentFile(double score) {
  const int mark = ScoreMarkRounded(score);
  if (mark >= 9) return "You are excellent.wav";
  if (mark >= 8) return "You are a good student.wav";
  if (mark < 6) return "Please try again.wav";
  return "Try to be better.wav";
}
