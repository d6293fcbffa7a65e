// Run-time helpers with the class library's semantics: rounding, integer and
// float conversions, 8-bit string helpers, file-name helpers and the
// class library's seedable random generator: a seed gives the same sequence
// on every run, which is how tests fix a shuffle or a random choice.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/files/FileNames.h"  // FileExists

// Extended precision as the class library computed it: on this machine
// long double is the same 80-bit format.
using Extended = long double;

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  std::string Message() const { return what(); }
};
class EConvertError final : public Exception {
 public:
  using Exception::Exception;
};
class EOutOfResources final : public Exception {
 public:
  using Exception::Exception;
};

// Round to nearest, ties to even (the FPU's default rounding). Values
// outside the 64-bit range and NaN give INT64_MIN, the FPU's "integer
// indefinite", instead of undefined behaviour.
std::int64_t Round(Extended value);
// Towards zero; out of range as Round.
std::int64_t Trunc(Extended value);
Extended Int(Extended value);
Extended Frac(Extended value);

// Blanks (' ' only) may lead; then an optional sign, then decimal digits or
// hexadecimal digits after '$', 'x', '0x'. Hexadecimal values wrap into the
// negative range ("$FFFFFFFF" is -1); decimal ones must fit 32 bits.
std::int32_t StrToInt(std::string_view text);
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);
std::string IntToStr(std::int64_t value);
// Blanks (' ') may surround the number; then an optional sign, digits with
// at most one DecimalSeparator (at least one digit in all) and an optional
// exponent "E" [sign] digits. No thousand separators. EConvertError
// "'<text>' is not a valid floating point value" otherwise, also on overflow.
Extended StrToFloat(std::string_view text);

// Characters up to ' ' (as unsigned bytes) count as blanks.
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
// ASCII letters only; other bytes are kept.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// ASCII letters compared without case, otherwise byte by byte; the result is
// the difference of the first differing bytes (after upper-casing), or of
// the lengths.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
// The system's alphabetical order, letter case ignored: a word sort in which
// '-' and '\'' are passed over and only break ties (the string without them
// first), control characters other than tab, LF, VT, FF and CR are ignored,
// blanks and punctuation come before digits, digits before letters, and bytes
// from 0x80 after the letters in byte order. Returns <0, 0 or >0.
int AnsiCompareText(std::string_view a, std::string_view b);

// Format settings; the platform read them from the user's locale.
inline char DecimalSeparator = '.';
inline char ThousandSeparator = ',';

// General format with 15 significant digits: "0.5", "1E20", "1.5E-5",
// "NAN", "INF", "-INF".
std::string FloatToStr(Extended value);
// The format-string language: '0' digit or zero, '#' digit or nothing, '.'
// decimal point (first one), ',' thousand separators, "E+0"/"E-0" scientific,
// text in '...' or "..." verbatim, any other character verbatim; up to three
// sections separated by ';' for positive, negative and zero values. An empty
// negative or zero section falls back to the first one (negative values then
// get a leading '-'); an empty first section or format gives FloatToStr.
// Digits round half away from zero.
std::string FormatFloat(std::string_view format, Extended value);

// '\', '/' and the drive colon separate the folder from the name.
std::string ExtractFilePath(std::string_view fileName);
std::string ExtractFileName(std::string_view fileName);
// With the dot: ".wav"; empty when the name has none.
std::string ExtractFileExt(std::string_view fileName);
std::string ChangeFileExt(std::string_view fileName, std::string_view extension);
// Adds '\' unless the text already ends in '\' or '/'.
std::string IncludeTrailingPathDelimiter(std::string_view path);

// The linear congruential generator of the class library:
// RandSeed := RandSeed * 0x08088405 + 1 before every draw.
inline std::int32_t RandSeed = 0;
void Randomize();
// 0 <= result < range (for range > 0): the high 32 bits of
// RandSeed (unsigned) * range.
std::int32_t Random(std::int32_t range);
// 0 <= result < 1: RandSeed (unsigned) / 2^32.
Extended Random();
// From the smaller bound up to, but not including, the larger one.
std::int32_t RandomRange(std::int32_t from, std::int32_t to);
