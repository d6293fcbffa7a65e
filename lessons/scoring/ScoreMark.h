// What the score dialog shows and says for a mark out of 10.
#pragma once

#include <string>

// The mark taken to four decimals, then shown with at most one decimal and
// no decimal point for a whole number ("8", "7.5", "6.7"). Both steps round
// halves to even, so 6.25 shows "6.2".
std::string ScoreMarkText(double score);
// The mark rounded to a whole number, halves to even (8.5 gives 8).
int ScoreMarkRounded(double score);
// The spoken comment's file name in the data folder's "Mark" folder.
const char* ScoreCommentFile(double score);
