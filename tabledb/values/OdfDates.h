// Dates of table fields: the packed form (day << 24 | month << 16 | year),
// the platform date value (days since 30 December 1899) and the two texts.
#pragma once

#include <cstdint>
#include <string>

// Selects the day-first texts DD/MM/YYYY; off (0) by default.
extern std::uint8_t DayFirst;

// False for a combination that is no date of the years 1 to 9999.
bool TryEncodeDate(int Year, int Month, int Day, double& Date);
void DecodeDate(double Date, int& Year, int& Month, int& Day);
// 1 Sunday .. 7 Saturday.
int DayOfWeek(double Date);
double CurrentDate();

// 0 when the packed value is no date.
double PackedDateToDateTime(std::uint32_t Packed);
std::uint32_t DateTimeToPackedDate(double Date);
std::string OdfDateToStr(std::uint32_t Packed);
// 0 when the text is no date.
double OdfStrToDate(const std::string& Text);
