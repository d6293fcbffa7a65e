// Float to text as the class library's FloatToStr and FormatFloat write it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/vcl/core/SysUtils.h"

namespace {

constexpr int kMaxDigits = 18;  // what the 80-bit format holds in decimal
constexpr int kGeneralPrecision = 15;
constexpr int kAnyDecimals = 9999;

// value = 0.Digits x 10^Exponent; no digits means zero.
struct DecimalFloat {
  bool negative = false;
  int exponent = 0;
  std::string digits;
};

// Adds one to the last digit, carrying; true when the carry ran out of the
// front (all nines).
bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

// At most precision significant digits and at most decimals digits after
// the point, rounded half away from zero on the exact 18-digit decimal form.
DecimalFloat ToDecimal(Extended value, int precision, int decimals) {
  DecimalFloat result;
  if (value == 0) return result;
  char text[64];
  std::snprintf(text, sizeof text, "%.*Le", kMaxDigits - 1, std::fabs(value));
  std::string all{text[0]};
  for (const char* p = text + 2; *p >= '0' && *p <= '9'; ++p) all += *p;
  int exponent = std::atoi(std::strchr(text, 'e') + 1) + 1;

  int keep = std::min(precision, decimals >= kAnyDecimals ? precision : exponent + decimals);
  if (keep < 0) return result;
  std::string digits = all.substr(0, std::size_t(keep));
  bool roundUp = std::size_t(keep) < all.size() && all[std::size_t(keep)] >= '5';
  if (roundUp && Increment(digits)) {
    digits.insert(digits.begin(), '1');
    ++exponent;
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) return result;
  result.negative = value < 0;
  result.exponent = exponent;
  result.digits = digits;
  return result;
}

std::string NonFinite(Extended value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// One section of a format string, as scanned before formatting.
struct FormatSection {
  std::size_t start = 0;
  std::size_t end = 0;
  int digitCount = 0;
  int decimalIndex = -1;  // placeholders before the decimal point
  int firstDigit = 0;     // integer places always written
  int lastDigit = 0;      // minus the decimal places always written
  bool thousands = false;
  bool scientific = false;
};

// Position after the quoted text that starts at at (the quote itself).
std::size_t SkipQuoted(std::string_view format, std::size_t at) {
  std::size_t close = format.find(format[at], at + 1);
  return close == std::string_view::npos ? format.size() : close + 1;
}

// Start of section index; the first section when that one is missing or empty.
std::size_t FindSection(std::string_view format, int index) {
  int section = 0;
  std::size_t at = 0;
  while (section != index && at < format.size()) {
    char c = format[at];
    if (c == ';') {
      ++section;
      ++at;
    } else if (c == '"' || c == '\'') {
      at = SkipQuoted(format, at);
    } else {
      ++at;
    }
  }
  if (section < index || at >= format.size() || format[at] == ';') return 0;
  return at;
}

FormatSection ScanSection(std::string_view format, std::size_t start) {
  FormatSection s;
  s.start = start;
  int firstZero = 32767;
  int afterLastZero = 0;
  std::size_t at = start;
  while (at < format.size() && format[at] != ';') {
    char c = format[at];
    if (c == '"' || c == '\'') {
      at = SkipQuoted(format, at);
      continue;
    }
    ++at;
    if (c == ',') {
      s.thousands = true;
    } else if (c == '.') {
      if (s.decimalIndex < 0) s.decimalIndex = s.digitCount;
    } else if (c == '#') {
      ++s.digitCount;
    } else if (c == '0') {
      firstZero = std::min(firstZero, s.digitCount);
      afterLastZero = ++s.digitCount;
    } else if ((c == 'E' || c == 'e') && at < format.size() && (format[at] == '+' || format[at] == '-')) {
      s.scientific = true;
      ++at;
      while (at < format.size() && format[at] == '0') ++at;
    }
  }
  s.end = at;
  if (s.decimalIndex < 0) s.decimalIndex = s.digitCount;
  s.lastDigit = std::min(0, s.decimalIndex - afterLastZero);
  s.firstDigit = std::max(0, s.decimalIndex - firstZero);
  return s;
}

// Writes the digits of a decimal value into the placeholders of a section.
class SectionWriter final {
 public:
  SectionWriter(std::string_view format, const FormatSection& section, DecimalFloat value)
      : format_(format), s_(section), value_(std::move(value)) {}

  std::string Write() {
    if (value_.negative && s_.start == 0) out_ += '-';
    if (s_.scientific) {
      place_ = s_.decimalIndex;
      delta_ = 0;
    } else {
      delta_ = value_.exponent - s_.decimalIndex;
      place_ = delta_ > 0 ? value_.exponent : s_.decimalIndex;
    }
    std::size_t at = s_.start;
    while (at < s_.end) {
      char c = format_[at++];
      if (c == '#' || c == '0') {
        PutPlaceholder();
      } else if (c == '"' || c == '\'') {
        std::size_t close = std::min(format_.find(c, at), s_.end);
        out_.append(format_.substr(at, close - at));
        at = std::min(close + 1, s_.end);
      } else if ((c == 'E' || c == 'e') && at < s_.end && (format_[at] == '+' || format_[at] == '-')) {
        at = PutExponent(c, at);
      } else if (c != '.' && c != ',') {
        out_ += c;
      }
    }
    return out_;
  }

 private:
  void WriteDigit(char digit) {
    if (place_ == 0) {
      out_ += DecimalSeparator;
      out_ += digit;
      --place_;
      return;
    }
    out_ += digit;
    --place_;
    if (s_.thousands && place_ > 1 && place_ % 3 == 0) out_ += ThousandSeparator;
  }

  void PutNextDigit() {
    if (next_ < value_.digits.size()) {
      WriteDigit(value_.digits[next_++]);
    } else if (place_ <= s_.lastDigit) {
      --place_;
    } else {
      WriteDigit('0');
    }
  }

  void PutPlaceholder() {
    if (delta_ < 0) {
      ++delta_;
      if (place_ <= s_.firstDigit) {
        WriteDigit('0');
      } else {
        --place_;
      }
      return;
    }
    // Integer digits beyond the placeholders all go out at the first one.
    for (; delta_ > 0; --delta_) PutNextDigit();
    PutNextDigit();
  }

  std::size_t PutExponent(char e, std::size_t at) {
    char sign = format_[at++];
    int zeros = 0;
    while (at < s_.end && format_[at] == '0') {
      ++at;
      zeros = std::min(zeros + 1, 4);
    }
    int exponent = value_.digits.empty() ? 0 : value_.exponent - s_.decimalIndex;
    out_ += e;
    if (exponent < 0) {
      out_ += '-';
      exponent = -exponent;
    } else if (sign == '+') {
      out_ += '+';
    }
    std::string digits = std::to_string(exponent);
    if (int(digits.size()) < zeros) digits.insert(0, std::size_t(zeros) - digits.size(), '0');
    out_ += digits;
    return at;
  }

  std::string_view format_;
  const FormatSection& s_;
  DecimalFloat value_;
  std::string out_;
  std::size_t next_ = 0;
  int place_ = 0;  // integer places still to write; 0 puts the decimal point
  int delta_ = 0;  // value's integer digits minus the section's integer places
};

int SectionIndexOf(Extended value) { return value > 0 ? 0 : (value < 0 ? 1 : 2); }

}  // namespace

std::string FloatToStr(Extended value) {
  if (!std::isfinite(value)) return NonFinite(value);
  DecimalFloat d = ToDecimal(value, kGeneralPrecision, kAnyDecimals);
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  if (d.exponent > kGeneralPrecision || d.exponent < -3) {
    out += d.digits[0];
    if (d.digits.size() > 1) out += DecimalSeparator + d.digits.substr(1);
    out += 'E';
    out += std::to_string(d.exponent - 1);
    return out;
  }
  if (d.exponent <= 0)
    return out + '0' + DecimalSeparator + std::string(std::size_t(-d.exponent), '0') + d.digits;
  std::string whole = d.digits.substr(0, std::min(d.digits.size(), std::size_t(d.exponent)));
  whole.append(std::size_t(d.exponent) - whole.size(), '0');
  out += whole;
  if (d.digits.size() > std::size_t(d.exponent))
    out += DecimalSeparator + d.digits.substr(std::size_t(d.exponent));
  return out;
}

std::string FormatFloat(std::string_view format, Extended value) {
  if (format.empty() || !std::isfinite(value)) return FloatToStr(value);
  int index = SectionIndexOf(value);
  FormatSection section = ScanSection(format, FindSection(format, index));
  if (section.start == section.end) return FloatToStr(value);
  int precision = section.scientific ? std::clamp(section.digitCount, 1, kMaxDigits) : kMaxDigits;
  int decimals = section.scientific ? kAnyDecimals : section.digitCount - section.decimalIndex;
  DecimalFloat decimal = ToDecimal(value, precision, decimals);
  if (decimal.digits.empty() && index != 2) {
    section = ScanSection(format, FindSection(format, 2));
    if (section.start == section.end) return FloatToStr(0);
  }
  return SectionWriter(format, section, decimal).Write();
}
