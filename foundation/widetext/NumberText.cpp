/*
 * Formats whole numbers and currency values by building the digits of the magnitude in unsigned
 * arithmetic, grouping them if asked and adding the sign last.
 */
#include "foundation/widetext/NumberText.h"

#include "platform/vcl/core/SysUtils.h"

namespace {

// "1234567" as "1,234,567".
std::string GroupDigits(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) out += ThousandSeparator;
    out += digits[i];
  }
  return out;
}

unsigned long long Magnitude(std::int64_t value) {
  // Unsigned negation also holds for the smallest 64-bit value, whose magnitude does not fit the
  // signed type.
  return value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

}  // namespace

void IntToGroupedStr(bool group, std::string& text, std::int64_t value) {
  const std::string digits = std::to_string(Magnitude(value));
  text = (value < 0 ? "-" : "") + (group ? GroupDigits(digits) : digits);
}

void CurrToFormattedStr(WORD digits, bool useFormat, std::string& text, std::int64_t value) {
  constexpr int kCurrencyDecimals = 4;
  unsigned long long units = Magnitude(value);
  int decimals = kCurrencyDecimals;
  for (; decimals > digits; --decimals) units = (units + 5) / 10;
  std::string number = std::to_string(units);
  // Leaves at least one digit before the decimals: units 5 with 2 decimals becomes 005, then 0 and
  // 05.
  if (number.size() <= std::size_t(decimals))
    number.insert(0, std::size_t(decimals) + 1 - number.size(), '0');
  std::string whole = number.substr(0, number.size() - decimals);
  std::string fraction =
      number.substr(number.size() - decimals) + std::string(std::size_t(digits - decimals), '0');
  if (useFormat) whole = GroupDigits(whole);
  // A small negative value that comes out as zero gets no minus sign.
  text = (value < 0 && units != 0 ? "-" : "") + whole + (digits > 0 ? DecimalSeparator + fraction : "");
  if (text.size() > 255) text.resize(255);
}
