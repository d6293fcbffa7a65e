#include "platform/base/RealFormats.h"

#include <cmath>
#include <cstring>

long double Real48ToExtended(const std::uint8_t* Bytes) {
  // Byte 0 is the exponent (bias 129, 0 = zero); bit 7 of byte 5 the sign;
  // the rest of bytes 5..1 the 39 fraction bits, most significant first.
  const int exponent = Bytes[0];
  if (exponent == 0) return 0.0L;
  std::uint64_t fraction = Bytes[5] & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | Bytes[i];
  const long double mantissa = 1.0L + std::ldexp(static_cast<long double>(fraction), -39);
  const long double value = std::ldexp(mantissa, exponent - 129);
  return (Bytes[5] & 0x80) ? -value : value;
}

// Worked on the double's bits: tables write a real field per record, and
// this takes no library call. The 52 fraction bits round to 39, halves away
// from zero; the exponent's bias goes from 1023 to 129. What is too small
// for the format (subnormal doubles among them) is stored as zero.
bool DoubleToReal48(double Value, std::uint8_t* Bytes) {
  std::uint64_t bits;
  std::memcpy(&bits, &Value, sizeof bits);
  const int biased = static_cast<int>(bits >> 52) & 0x7FF;
  if (biased == 0x7FF) return false;  // infinite or not a number
  constexpr std::uint64_t kFractionMask = (std::uint64_t(1) << 52) - 1;
  std::uint64_t fraction = ((bits & kFractionMask) + (std::uint64_t(1) << 12)) >> 13;
  int stored = biased - 1023 + 129;
  if (fraction >> 39) {  // rounding carried into the hidden bit
    fraction = 0;
    ++stored;
  }
  if (stored > 255) return false;
  if (biased == 0 || stored < 1) {
    std::memset(Bytes, 0, 6);
    return true;
  }
  fraction |= (bits >> 63) << 39;  // the sign, bit 7 of byte 5
  Bytes[0] = static_cast<std::uint8_t>(stored);
  for (int i = 1; i <= 5; ++i) {
    Bytes[i] = static_cast<std::uint8_t>(fraction);
    fraction >>= 8;
  }
  return true;
}

long double Extended80ToExtended(const std::uint8_t* Bytes) {
  // Bytes 0..7 the 64-bit significand with its explicit integer bit; bytes
  // 8..9 the sign bit and the 15-bit exponent (bias 16383).
  std::uint64_t significand = 0;
  for (int i = 7; i >= 0; --i) significand = (significand << 8) | Bytes[i];
  const unsigned signExponent = Bytes[8] | (Bytes[9] << 8);
  const int exponent = signExponent & 0x7FFF;
  long double value;
  if (exponent == 0x7FFF) {
    value = (significand << 1) == 0 ? HUGE_VALL : NAN;
  } else {
    value = std::ldexp(static_cast<long double>(significand), (exponent == 0 ? 1 : exponent) - 16383 - 63);
  }
  return (signExponent & 0x8000) ? -value : value;
}

void ExtendedToExtended80(long double Value, std::uint8_t* Bytes) {
  std::uint64_t significand = 0;
  unsigned signExponent = std::signbit(Value) ? 0x8000 : 0;
  const long double magnitude = std::fabs(Value);
  if (std::isnan(Value)) {
    signExponent |= 0x7FFF;
    significand = 0xC000000000000000ULL;
  } else if (std::isinf(Value)) {
    signExponent |= 0x7FFF;
    significand = 0x8000000000000000ULL;
  } else if (magnitude != 0.0L) {
    int exponent = 0;
    const long double mantissa = std::frexp(magnitude, &exponent);  // [0.5, 1)
    int biased = exponent - 1 + 16383;
    if (biased <= 0) {  // subnormal: no integer bit
      significand = static_cast<std::uint64_t>(std::ldexp(mantissa, 64 + biased - 1));
      biased = 0;
    } else {
      significand = static_cast<std::uint64_t>(std::ldexp(mantissa, 64));
    }
    signExponent |= static_cast<unsigned>(biased);
  }
  for (int i = 0; i < 8; ++i) Bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
  Bytes[8] = static_cast<std::uint8_t>(signExponent);
  Bytes[9] = static_cast<std::uint8_t>(signExponent >> 8);
}
