/*
 * Converts between calendar dates, day values, packed fields and text, with DayNumber as the
 * common scale: encoding subtracts the number of 30 December 1899 and decoding adds it back. The
 * packed and text conversions go through TryEncodeDate or DecodeDate, except OdfDateToStr, which
 * prints the packed parts unchecked. A result of 0 stands for "no date", but it is also the value
 * of 30 December 1899 itself.
 */
#include "tabledb/values/OdfDates.h"

#include <cmath>
#include <cstdio>

#include "platform/base/Clock.h"

std::uint8_t DayFirst = 0;

namespace {

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1 January of year 1 to the given date (proleptic Gregorian).
long DayNumber(int year, int month, int day) {
  const long y = year - 1;
  // The three quotients count the leap days of the completed years before this one.
  long days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days + day - 1;
}

const long kDayNumberOf18991230 = DayNumber(1899, 12, 30);

// A whole decimal number, optionally signed; false for anything else.
bool ParseWhole(const std::string& text, int& value) {
  // At most nine characters keep the result within an int, so the loop needs no overflow test.
  if (text.empty() || text.size() > 9) return false;
  std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return false;
  int result = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    result = result * 10 + (text[i] - '0');
  }
  value = text[0] == '-' ? -result : result;
  return true;
}

}  // namespace

bool TryEncodeDate(int Year, int Month, int Day, double& Date) {
  // The month is checked before DaysInMonth uses it as an index. On failure Date keeps its old
  // value, which is why callers set it to 0 first.
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month))
    return false;
  Date = static_cast<double>(DayNumber(Year, Month, Day) - kDayNumberOf18991230);
  return true;
}

void DecodeDate(double Date, int& Year, int& Month, int& Day) {
  // Rounding down drops the time of day for negative values too: -0.5 belongs to 29 December 1899.
  long days = static_cast<long>(std::floor(Date)) + kDayNumberOf18991230;
  if (days < 0 || days > DayNumber(9999, 12, 31)) {
    Year = Month = Day = 0;
    return;
  }
  // Dividing by 366 never overshoots the year, so the loop only has to step up. Date 0 is day
  // 693593, which starts at 1896 and takes three steps to 1899.
  Year = static_cast<int>(days / 366) + 1;
  while (DayNumber(Year + 1, 1, 1) <= days) ++Year;
  days -= DayNumber(Year, 1, 1);
  Month = 1;
  while (days >= DaysInMonth(Year, Month)) days -= DaysInMonth(Year, Month++);
  Day = static_cast<int>(days) + 1;
}

int DayOfWeek(double Date) {
  // 30 December 1899 was a Saturday.
  const long days = static_cast<long>(std::floor(Date));
  // The remainder can be as low as -6, so 7 is added before the second modulo. Date 0 gives 13 % 7
  // + 1 = 7, Saturday, and -1 gives 12 % 7 + 1 = 6, Friday.
  return static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
}

double CurrentDate() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  double date = 0;
  TryEncodeDate(local.wYear, local.wMonth, local.wDay, date);
  return date;
}

double PackedDateToDateTime(std::uint32_t Packed) {
  double date = 0;
  // 0x190C07E8 splits into day 25, month 12 and year 2024. The day sits in the top byte, so packed
  // values do not compare in date order.
  TryEncodeDate(static_cast<int>(Packed & 0xFFFF), static_cast<int>((Packed >> 16) & 0xFF),
                static_cast<int>(Packed >> 24), date);
  return date;
}

std::uint32_t DateTimeToPackedDate(double Date) {
  int year = 0, month = 0, day = 0;
  DecodeDate(Date, year, month, day);
  // A value outside the years 1 to 9999 decodes to three zeros and so packs to 0.
  return (static_cast<std::uint32_t>(day) << 24) | (static_cast<std::uint32_t>(month) << 16) |
         static_cast<std::uint32_t>(year);
}

std::string OdfDateToStr(std::uint32_t Packed) {
  const unsigned day = Packed >> 24;
  const unsigned month = (Packed >> 16) & 0xFF;
  const unsigned year = Packed & 0xFFFF;
  char text[32];
  if (DayFirst != 0) {
    std::snprintf(text, sizeof text, "%02u/%02u/%4u", day, month, year);
  } else {
    std::snprintf(text, sizeof text, "%02u-%02u-%4u", month, day, year);
  }
  return text;
}

double OdfStrToDate(const std::string& Text) {
  const std::size_t slash1 = Text.find('/');
  if (slash1 == std::string::npos) return 0;
  const std::size_t slash2 = Text.find('/', slash1 + 1);
  if (slash2 == std::string::npos) return 0;
  const std::string yearText = Text.substr(slash2 + 1);
  int first = 0, second = 0, year = 0;
  if (!ParseWhole(Text.substr(0, slash1), first) ||
      !ParseWhole(Text.substr(slash1 + 1, slash2 - slash1 - 1), second) || !ParseWhole(yearText, year))
    return 0;
  // The count of characters decides, not the value: "24" gets the current century added, while
  // "024" stays year 24.
  if (yearText.size() < 3) {
    int currentYear = 0, currentMonth = 0, currentDay = 0;
    DecodeDate(CurrentDate(), currentYear, currentMonth, currentDay);
    year += currentYear / 100 * 100;
  }
  const int month = DayFirst != 0 ? second : first;
  const int day = DayFirst != 0 ? first : second;
  double date = 0;
  return TryEncodeDate(year, month, day, date) ? date : 0;
}
