// The wide-text layer: one variable for each wide function that the shared
// controls and the libraries draw, measure and compare text with. Each holds
// the layer's own function of the same name (this system runs as NT 5), from
// the start and again after InitUnicodeFunctions.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/WideStrings.h"
#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"

// The bound functions, each as X(name); the variable of `name` is U<name>.
// clang-format off
#define WIDE_FUNCTIONS(X) \
  X(lstrcmpW) X(lstrcmpiW) X(lstrcpynW) X(lstrcpyW) X(lstrcatW) X(lstrlenW) X(CompareStringW) X(SendMessageW) \
  X(GetClassInfoW) X(CreateWindowW) X(CreateWindowExW) X(SetWindowTextW) X(GetWindowTextW) \
  X(GetWindowTextLengthW) X(CharNextW) X(CharPrevW) X(SetPropW) X(GetPropW) X(RemovePropW) X(EnumPropsExW) \
  X(GetClassLongW) X(SetClassLongW) X(FindWindowW) X(MessageBoxW) X(RegisterClassW) X(UnregisterClassW) \
  X(RegisterClassExW) X(GetWindowLongW) X(CallWindowProcW) X(GetTextExtentPointW) X(GetTextExtentPoint32W) \
  X(TextOutW) X(ExtTextOutW) X(DrawTextW) X(DrawTextExW) X(GrayStringW) X(TabbedTextOutW) \
  X(GetTabbedTextExtentW) X(GetGlyphOutlineW)
// clang-format on

#define DECLARE_WIDE_FUNCTION(name) extern decltype(&name) U##name;
WIDE_FUNCTIONS(DECLARE_WIDE_FUNCTION)
#undef DECLARE_WIDE_FUNCTION

// Binds every variable afresh.
void InitUnicodeFunctions();

// The decimal text of `value`.
void IntToWideStr(std::int32_t value, std::u16string& text);
// A currency value (in units of 1/10000) with `digits` decimals, with
// thousand separators when `useFormat` holds.
void CurrToWideStr(WORD digits, bool useFormat, std::u16string& text, std::int64_t value);
// 8-bit text in which "&#" and decimal digits stand for one UTF-16
// character; every other byte is the character of the same code.
void EntityStrToWide(const std::string& source, std::u16string& text);
// 8-bit text in which every character below 32 or above 255 becomes "&#"
// and its decimal code (no semicolon), every other the byte of its code:
// the inverse of EntityStrToWide.
std::string WideToEntityStr(const std::u16string& text);
