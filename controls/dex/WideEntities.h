// Wide-string helpers of the exercise controls.
#pragma once

#include "platform/base/WinTypes.h"

// The first C among the first UlstrlenW(Text) characters; null when there is
// none or the text is null or empty.
const char16_t* StrScanW(const char16_t* Text, char16_t C);
