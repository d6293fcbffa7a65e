// The built-in Vietnamese code and case tables, in the byte layout of the
// resources "VCodeTab" and "VCaseTab" (type "KRDATA") that hold them.
#pragma once

#include <array>
#include <cstddef>

#include "platform/base/WinTypes.h"

// Code table: at 0 the name (26 bytes), 26 mode, 28 n, 30 n trigger keys
// ending with a NUL, then a 16-bit count and count entries of 36 bytes (key
// sequence and result, 9 UTF-16 code units each, NUL-terminated): a vowel
// or d and a digit for each Vietnamese letter, small then capital, then the
// letters of other languages, small then capital.
inline constexpr std::size_t kCodeTableEntries = 160;
inline constexpr std::size_t kCodeTableSize = 26 + 2 + 2 + 10 + 2 + 36 * kCodeTableEntries;
// Case table: a 16-bit count, then count pairs of 16-bit lower and upper.
inline constexpr std::size_t kCaseTablePairs = 106;
inline constexpr std::size_t kCaseTableSize = 2 + 4 * kCaseTablePairs;

extern const std::array<BYTE, kCodeTableSize> kVietCodeTable;
extern const std::array<BYTE, kCaseTableSize> kVietCaseTable;
