// Wide-string helpers of the exercise controls.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

// The first C among the first UlstrlenW(Text) characters; null when there is
// none or the text is null or empty.
const char16_t* StrScanW(const char16_t* Text, char16_t C);
// 8-bit text in which every character below 32 or above 255 becomes "&#"
// and its decimal code (no semicolon), every other the byte of its code:
// the inverse of EntityStrToWide.
std::string WideToEntityStr(const std::u16string& Text);
