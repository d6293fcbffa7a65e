/*
 * Small, mostly independent text functions that take their input by reference or value and return
 * a new string. Positions are 1-based, and lengths or positions out of range are clamped or give
 * an empty or unchanged text instead of an exception. The case functions share Converted, the hex
 * functions build on OdfByteToHex, and OdfRAt reuses OdfAt on reversed copies.
 */
#include "tabledb/values/OdfStrings.h"

#include <string.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tabledb/values/TextCase.h"

namespace {

// The case functions convert up to the first NUL, as the character library does.
std::string Converted(std::string text, TTextCase Case) {
  // The added NUL ends the text for the converter and is removed again, so the length stays the
  // same even when the text holds a NUL of its own.
  text.push_back('\0');
  ConvertTextCase(text.data(), Case);
  text.pop_back();
  return text;
}

}  // namespace

bool OdfSameText(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i) {
    char a = A[i], b = B[i];
    // Only a to z are folded, without regard to locale; accented letters must match byte for byte.
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
    if (a != b) return false;
  }
  return true;
}

std::string OdfReplicate(const std::string& S, std::uint8_t Count) {
  std::string result;
  result.reserve(S.size() * Count);
  for (int i = 0; i < Count; ++i) result += S;
  return result;
}

std::string OdfSpace(std::uint8_t Count) { return std::string(Count, ' '); }

std::string OdfLeft(const std::string& S, std::uint8_t Len) { return S.substr(0, Len); }

std::string OdfRight(const std::string& S, std::uint8_t Len) {
  // Testing the length first keeps the unsigned subtraction from wrapping round.
  return Len >= S.size() ? S : S.substr(S.size() - Len);
}

std::string OdfIUpper(const std::string& S) { return Converted(S, TTextCase::WinUpper); }

std::string OdfILower(const std::string& S) { return Converted(S.substr(0, 255), TTextCase::WinLower); }

std::string OdfVUpper(const std::string& S) { return Converted(S, TTextCase::VietUpper); }

std::string OdfVLower(const std::string& S) { return Converted(S, TTextCase::VietLower); }

std::string OdfSubStr(const std::string& S, std::uint8_t Start, std::uint8_t Count) {
  const std::size_t from = Start < 1 ? 0 : Start - 1u;
  // substr throws when the start lies past the end, so that case is answered here. A Start of 0
  // counts as 1.
  if (from >= S.size()) return std::string();
  return S.substr(from, Count);
}

std::string OdfOverwrite(const std::string& A, const std::string& B, std::uint8_t Pos) {
  if (A.empty() || Pos < 1 || Pos > B.size()) return B;
  std::string result = B;
  // The result never outgrows B: "xyz" over "abcd" at 3 has room for two characters and gives
  // "abxy".
  const std::size_t count = std::min(A.size(), B.size() - (Pos - 1u));
  result.replace(Pos - 1u, count, A, 0, count);
  return result;
}

// The library's search (two-way) is linear in both lengths.
std::int32_t OdfAt(const std::string& Sub, const std::string& S) {
  // memmem finds an empty pattern at the start, which would come out as place 1 instead of 0.
  if (Sub.empty()) return 0;
  const void* found = memmem(S.data(), S.size(), Sub.data(), Sub.size());
  return found ? static_cast<std::int32_t>(static_cast<const char*>(found) - S.data() + 1) : 0;
}

// The first place of the reversed Sub in the reversed S.
std::int32_t OdfRAt(const std::string& Sub, const std::string& S) {
  if (S.empty() || Sub.empty() || Sub.size() > S.size()) return 0;
  const std::int32_t fromEnd =
      OdfAt(std::string(Sub.rbegin(), Sub.rend()), std::string(S.rbegin(), S.rend()));
  // Turns a place counted from the end into one from the front: "ab" in "abcab" is found at 1 in
  // the reversed text, and 5 - 2 - 1 + 2 = 4.
  return fromEnd == 0 ? 0 : static_cast<std::int32_t>(S.size() - Sub.size()) - fromEnd + 2;
}

std::string OdfByteToHex(std::uint8_t B) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[B >> 4], kDigits[B & 15]};
}

std::string OdfWordToHex(std::uint16_t W) {
  return OdfByteToHex(static_cast<std::uint8_t>(W >> 8)) + OdfByteToHex(static_cast<std::uint8_t>(W));
}

std::string OdfHex(std::int32_t N) {
  const auto bits = static_cast<std::uint32_t>(N);
  // The comparison is signed, so negative numbers also take the four-digit form: -1 gives "FFFF",
  // while 65536 gives "00010000".
  if (N <= 0xFFFF) return OdfWordToHex(static_cast<std::uint16_t>(bits));
  return OdfWordToHex(static_cast<std::uint16_t>(bits >> 16)) +
         OdfWordToHex(static_cast<std::uint16_t>(bits));
}

std::string OdfBin(std::uint8_t B) {
  std::string result(8, '0');
  for (int bit = 0; bit < 8; ++bit) {
    if (B & (0x80 >> bit)) result[bit] = '1';
  }
  return result;
}

std::string OdfFixedPoint(long double Value, int Decimals) {
  // The first call only measures, as a large long double can need thousands of digits; the extra
  // element below holds the NUL.
  const int length = std::snprintf(nullptr, 0, "%.*Lf", Decimals, Value);
  if (length <= 0) return std::string();
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  std::snprintf(text.data(), text.size(), "%.*Lf", Decimals, Value);
  return text.data();
}

std::string OdfTrim(const std::string& Text, bool Leading, bool Trailing) {
  std::size_t from = 0, to = Text.size();
  if (Leading)
    while (from < to && static_cast<unsigned char>(Text[from]) <= 0x20) ++from;
  if (Trailing)
    while (to > from && static_cast<unsigned char>(Text[to - 1]) <= 0x20) --to;
  return Text.substr(from, to - from);
}

long double OdfValueOfText(const std::string& Text) {
  const std::string number = OdfTrim(Text, true, false);
  // The character filter shuts out forms that strtold would accept, such as "inf", "nan" and
  // "0x10". The end test then rejects leftovers, so "12-3" and "1e" give 0.
  if (number.empty() || number.find_first_not_of("0123456789+-.eE") != std::string::npos) return 0;
  char* end = nullptr;
  const long double value = std::strtold(number.c_str(), &end);
  return *end == '\0' ? value : 0;
}

std::string OdfPadLeft(std::string Text, std::int64_t Width) {
  // Width is clamped, not wrapped: 300 pads to 255. Longer text is never cut.
  Width = std::min<std::int64_t>(std::max<std::int64_t>(Width, 0), 255);
  if (static_cast<std::int64_t>(Text.size()) < Width) Text.insert(0, Width - Text.size(), ' ');
  return Text;
}
