// Small helpers for the UTF-16 strings of the window functions.
#pragma once

#include <string>

#include "platform/windows/window/UserTypes.h"

namespace vxwin {

// A null pointer gives the empty string.
std::u16string FromWide(LPCWSTR text);
// Names of classes, properties and formats compare without regard to case.
bool EqualNoCase(const std::u16string& a, const std::u16string& b);
// Copies into a caller's buffer of `capacity` units, always terminated;
// returns the units copied without the terminator.
int CopyToBuffer(const std::u16string& text, LPWSTR buffer, int capacity);
// Whether `key` is the label's "&" key: the character after a single '&'
// ("&&" shows one), letter case ignored, as Alt and Shift type it either way.
bool IsMnemonicOf(char16_t key, const std::u16string& label);

}  // namespace vxwin
