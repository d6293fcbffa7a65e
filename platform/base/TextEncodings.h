// Text from one encoding into another: UTF-16 to and from the UTF-8 that
// file names and the loader use, and bytes widened one to one.
#pragma once

#include <string>
#include <string_view>

#include "WinTypes.h"

// Unpaired surrogates and malformed sequences become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
// Each byte as the character of the same code (U+0000 to U+00FF), as 8-bit
// names and ASCII texts are taken.
std::u16string WidenBytes(std::string_view text);
