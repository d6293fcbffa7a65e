// Whole numbers and currency values as text with the system's separators:
// the number formatters of the edits and of the wide-text layer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

// The decimal digits of |value|, with ThousandSeparator after every third
// digit from the right when group holds, and a leading minus sign for a
// negative value.
void IntToGroupedStr(bool group, std::string& text, std::int64_t value);
// A currency value (in units of 1/10000) rounded half away from zero to
// `digits` decimals, with thousand separators when useFormat holds; at
// most 255 characters.
void CurrToFormattedStr(WORD digits, bool useFormat, std::string& text, std::int64_t value);
