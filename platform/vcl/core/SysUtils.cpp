/*
 * Turns text into numbers and back, rounds extended values to 64 bits, edits 8-bit strings and
 * file names, and draws pseudo-random numbers. The file-local parsers report bad text as an empty
 * optional; the public functions on top turn that into an EConvertError or a fallback value. The
 * file-name helpers share LastDelimiter, whose 1-based result serves both as a prefix length and
 * as a start offset. Each random draw steps the global RandSeed through NextRandSeed, so the
 * number and order of draws decide what later callers get.
 */
#include "platform/vcl/core/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/base/Clock.h"

namespace {

constexpr Extended kInt64Limit = 9223372036854775808.0L;  // 2^63
constexpr std::int64_t kIntegerIndefinite = std::numeric_limits<std::int64_t>::min();

// The upper bound is exclusive because 2^63 is one more than the largest 64-bit integer, while
// -2^63 itself still fits. Round and Trunc test this before casting, since casting a value out of
// range is undefined.
bool FitsInt64(Extended value) { return value >= -kInt64Limit && value < kInt64Limit; }

// Without the unsigned cast, bytes from 0x80 would be negative where char is signed and would be
// trimmed as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::uint32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    int digit = HexDigit(c);
    // Tested before the shift: above 0x0FFFFFFF the top four bits are in use and the next digit
    // would push them out. Leading zeros do no harm, so "000000001" is still 1.
    if (digit < 0 || value > 0x0FFFFFFF) return std::nullopt;
    value = (value << 4) | std::uint32_t(digit);
  }
  return value;
}

// Decimal digits; the magnitude may reach 2^31 so that the negative limit fits.
std::optional<std::uint32_t> ParseDecimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + std::uint64_t(c - '0');
    // Checking after each digit keeps the 64-bit sum far from overflow, however long the digit
    // string is.
    if (value > 0x80000000u) return std::nullopt;
  }
  return std::uint32_t(value);
}

// '$', 'x', 'X', "0x" or "0X" before hexadecimal digits; 0 when none.
std::size_t HexPrefixLength(std::string_view text) {
  if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) return 1;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return 2;
  return 0;
}

// The conversion of the run-time library's Val for 32-bit integers.
std::optional<std::int32_t> ValInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::string_view rest = text.substr(i);
  std::size_t hexPrefix = HexPrefixLength(rest);
  if (hexPrefix > 0) {
    auto value = ParseHex(rest.substr(hexPrefix));
    if (!value) return std::nullopt;
    // Unsigned negation wraps instead of overflowing: "-$1" gives 0 - 1 = 0xFFFFFFFF, which is -1.
    return std::int32_t(negative ? 0u - *value : *value);
  }
  auto magnitude = ParseDecimal(rest);
  if (!magnitude) return std::nullopt;
  // Negated in 64 bits because 2^31 has no positive 32-bit form: "-2147483648" arrives as the
  // magnitude 0x80000000 and only fits once it is negative.
  if (negative) return std::int32_t(std::int64_t(0) - std::int64_t(*magnitude));
  // Without a minus sign 2147483648 is one too large and is refused here, although ParseDecimal
  // lets it through.
  if (*magnitude > 0x7FFFFFFFu) return std::nullopt;
  return std::int32_t(*magnitude);
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return at;
}

// The number in C form ('.' as the point) when text is one, as the run-time
// library's TextToFloat reads it.
std::optional<std::string> FloatSyntax(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  std::size_t end = text.size();
  while (end > at && text[end - 1] == ' ') --end;
  std::string number;
  if (at < end && (text[at] == '+' || text[at] == '-')) number += text[at++];
  // Cutting only the tail hides the trailing blanks while positions still count from the start of
  // text, so the result can be used as an index into text.
  std::size_t digits = SkipDigits(text.substr(0, end), at);
  std::size_t wholeDigits = digits - at;
  number.append(text.substr(at, digits - at));
  at = digits;
  std::size_t fractionDigits = 0;
  if (at < end && text[at] == DecimalSeparator) {
    digits = SkipDigits(text.substr(0, end), at + 1);
    fractionDigits = digits - at - 1;
    number += '.';
    number.append(text.substr(at + 1, fractionDigits));
    at = digits;
  }
  // One digit on either side of the point is enough: ".5" and "5." pass, a lone "." or "-" does
  // not.
  if (wholeDigits + fractionDigits == 0) return std::nullopt;
  if (at < end && (text[at] == 'E' || text[at] == 'e')) {
    number += 'e';
    ++at;
    if (at < end && (text[at] == '+' || text[at] == '-')) number += text[at++];
    digits = SkipDigits(text.substr(0, end), at);
    // An exponent mark needs digits after it, so "1E" and "1E+" are refused.
    if (digits == at) return std::nullopt;
    number.append(text.substr(at, digits - at));
    at = digits;
  }
  // Whatever is left over makes the text invalid, such as the comma in "1,000" while the separator
  // is '.'.
  if (at != end) return std::nullopt;
  return number;
}

std::string MapAscii(std::string_view text, char from, char to, int shift) {
  std::string result(text);
  for (char& c : result) {
    if (c >= from && c <= to) c = char(c + shift);
  }
  return result;
}

bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }

// 1-based position of the last character in delimiters, 0 when none, as the
// run-time library's LastDelimiter counts.
std::size_t LastDelimiter(std::string_view delimiters, std::string_view text) {
  std::size_t at = text.find_last_of(delimiters);
  return at == std::string_view::npos ? 0 : at + 1;
}

constexpr std::string_view kNameDelimiters = "\\/:";
constexpr std::string_view kExtensionDelimiters = ".\\/:";

std::uint32_t NextRandSeed() {
  // Computed unsigned so that the product wraps modulo 2^32; a signed product could overflow,
  // which is undefined. From seed 0 the first two draws are 1 and 0x08088406.
  std::uint32_t seed = std::uint32_t(RandSeed) * 0x08088405u + 1u;
  RandSeed = std::int32_t(seed);
  return seed;
}

}  // namespace

std::int64_t Round(Extended value) {
  if (std::isnan(value)) return kIntegerIndefinite;
  Extended whole = std::floor(value);
  Extended rest = value - whole;
  // floor leaves a rest from 0 up to 1 for negative values too, so one test serves both signs. A
  // tie moves up only from an odd whole: 2.5 stays 2, 3.5 becomes 4, and -2.5 has whole -3 and
  // becomes -2.
  if (rest > 0.5L || (rest == 0.5L && std::fmod(whole, 2.0L) != 0)) whole += 1;
  return FitsInt64(whole) ? std::int64_t(whole) : kIntegerIndefinite;
}

std::int64_t Trunc(Extended value) {
  if (std::isnan(value)) return kIntegerIndefinite;
  Extended whole = std::trunc(value);
  return FitsInt64(whole) ? std::int64_t(whole) : kIntegerIndefinite;
}

Extended Int(Extended value) { return std::trunc(value); }

// The sign is kept: -1.25 gives -0.25.
Extended Frac(Extended value) { return value - std::trunc(value); }

std::int32_t StrToInt(std::string_view text) {
  auto value = ValInteger(text);
  if (!value) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return *value;
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback) {
  return ValInteger(text).value_or(fallback);
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

Extended StrToFloat(std::string_view text) {
  auto number = FloatSyntax(text);
  Extended value = 0;
  if (number) {
    // from_chars does not accept a leading '+', so it is stepped over. front() is valid because
    // FloatSyntax returns at least one digit.
    const char* first = number->data() + (number->front() == '+' ? 1 : 0);
    auto [end, error] = std::from_chars(first, number->data() + number->size(), value);
    // from_chars reports values beyond the range, such as "1E5000", as an error, and these end in
    // the same exception as bad syntax. Words like "inf", which it would read, are already stopped
    // by FloatSyntax.
    if (error == std::errc() && end == number->data() + number->size() && std::isfinite(value)) return value;
  }
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

std::string TrimLeft(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  return std::string(text.substr(first));
}

std::string TrimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::string UpperCase(std::string_view text) { return MapAscii(text, 'a', 'z', 'A' - 'a'); }

std::string LowerCase(std::string_view text) { return MapAscii(text, 'A', 'Z', 'a' - 'A'); }

int CompareText(std::string_view a, std::string_view b) {
  auto upper = [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? int(u) - ('a' - 'A') : int(u);
  };
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Bytes are compared as unsigned values, so those from 0x80 come after the letters. "abc"
    // against "ABD" gives 67 - 68 = -1.
    int difference = upper(a[i]) - upper(b[i]);
    if (difference != 0) return difference;
  }
  // With an equal common part the shorter text comes first: "ab" against "abcd" gives -2.
  return int(a.size()) - int(b.size());
}

bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

std::string ExtractFilePath(std::string_view fileName) {
  // The 1-based position equals the length up to and including the delimiter: "C:\a\b.txt" gives 5
  // and so "C:\a\". Without a delimiter it is 0 and the result is empty.
  return std::string(fileName.substr(0, LastDelimiter(kNameDelimiters, fileName)));
}

std::string ExtractFileName(std::string_view fileName) {
  return std::string(fileName.substr(LastDelimiter(kNameDelimiters, fileName)));
}

std::string ExtractFileExt(std::string_view fileName) {
  std::size_t at = LastDelimiter(kExtensionDelimiters, fileName);
  // Path delimiters are searched together with the dot so that a dot in a folder name does not
  // count: in "a.b/c" the last delimiter is '/', so there is no extension.
  if (at == 0 || fileName[at - 1] != '.') return {};
  return std::string(fileName.substr(at - 1));
}

std::string ChangeFileExt(std::string_view fileName, std::string_view extension) {
  std::size_t at = LastDelimiter(kExtensionDelimiters, fileName);
  // Keeps everything before the dot, or the whole name when it has no extension: "a.b/c" with ".x"
  // becomes "a.b/c.x". The extension is appended as given, so it must bring its own dot.
  std::size_t keep = (at == 0 || fileName[at - 1] != '.') ? fileName.size() : at - 1;
  return std::string(fileName.substr(0, keep)) + std::string(extension);
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
  if (!path.empty() && IsPathDelimiter(path.back())) return std::string(path);
  return std::string(path) + '\\';
}

void Randomize() { RandSeed = std::int32_t(std::uint32_t(vxclock::Now())); }

std::int32_t Random(std::int32_t range) {
  // Scales the seed as a fraction of 2^32: seed 0x80000000 with range 10 gives 5. A range of 0
  // gives 0 but still uses up a draw.
  std::uint64_t product = std::uint64_t(NextRandSeed()) * std::uint32_t(range);
  return std::int32_t(std::uint32_t(product >> 32));
}

Extended Random() { return Extended(NextRandSeed()) / 4294967296.0L; }

std::int32_t RandomRange(std::int32_t from, std::int32_t to) {
  std::int32_t low = std::min(from, to);
  std::int32_t high = std::max(from, to);
  // The distance is taken unsigned because it can exceed the signed range; Random reads it back as
  // unsigned. RandomRange(5, 2) has low 2 and distance 3, so it gives 2 to 4. Equal bounds give
  // that bound.
  std::uint32_t offset = std::uint32_t(Random(std::int32_t(std::uint32_t(high) - std::uint32_t(low))));
  return std::int32_t(offset + std::uint32_t(low));
}
