// The comparison of typed answers shared by the exercises and the scene
// library's text box: punctuation and blanks normalised, case folded with
// the Vietnamese case table, and English contractions expanded from one
// fixed table, all on UTF-16 text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct TContraction {
  const char16_t* Contraction;
  const char16_t* Expansion;
};

// The first row found anywhere in a text wins, so rows 5, 9, 11 and 14 are
// never used: an earlier row always matches inside them first.
extern const std::array<TContraction, 37> ContractionTable;

// In place: leading and trailing blanks gone, runs of blanks made one
// space (a blank is a space, a tab or a line break), the characters
// ! ( ) , . : ; ? [ ] dropped, curly quotes made straight.
void NormalizeAnswerText(WCHAR* text);
void NormalizeAnswerText(std::u16string& text);
// The same answer after normalising, Vietnamese case folding, expanding
// the contractions and trimming; an empty side is never the same answer.
bool SameAnswerText(const std::u16string& a, const std::u16string& b);
// The pieces of an answer text between its backslashes, each one accepted
// answer, the first the one shown; an empty text is one empty answer.
std::vector<std::u16string> AcceptedAnswers(const std::u16string& answers);
// The text with the first contraction found (in table order) expanded.
std::u16string ExpandContraction(const std::u16string& text);
// Expands until nothing changes.
std::u16string ExpandContractions(const std::u16string& text);
// The number between the first and the last digit, 0 when there is none or
// something else stands between them; the text is cut after the last digit.
std::int32_t WideStrToNumber(WCHAR* text);
