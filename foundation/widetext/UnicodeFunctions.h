// The wide-text layer: one variable for each wide function that the shared
// controls and the libraries draw, measure and compare text with. Each holds
// the layer's own function of the same name (this system runs as NT 5), from
// the start and again after InitUnicodeFunctions.
#pragma once

#include <cstdint>
#include <string>

#include "platform/text/Text.h"
#include "platform/base/WideStrings.h"
#include "platform/windows/WinUser.h"

extern decltype(&lstrcmpW) UlstrcmpW;
extern decltype(&lstrcmpiW) UlstrcmpiW;
extern decltype(&lstrcpynW) UlstrcpynW;
extern decltype(&lstrcpyW) UlstrcpyW;
extern decltype(&lstrcatW) UlstrcatW;
extern decltype(&lstrlenW) UlstrlenW;
extern decltype(&CompareStringW) UCompareStringW;
extern decltype(&SendMessageW) USendMessageW;
extern decltype(&GetClassInfoW) UGetClassInfoW;
extern decltype(&CreateWindowW) UCreateWindowW;
extern decltype(&CreateWindowExW) UCreateWindowExW;
extern decltype(&SetWindowTextW) USetWindowTextW;
extern decltype(&GetWindowTextW) UGetWindowTextW;
extern decltype(&GetWindowTextLengthW) UGetWindowTextLengthW;
extern decltype(&CharNextW) UCharNextW;
extern decltype(&CharPrevW) UCharPrevW;
extern decltype(&SetPropW) USetPropW;
extern decltype(&GetPropW) UGetPropW;
extern decltype(&RemovePropW) URemovePropW;
extern decltype(&EnumPropsExW) UEnumPropsExW;
extern decltype(&GetClassLongW) UGetClassLongW;
extern decltype(&SetClassLongW) USetClassLongW;
extern decltype(&FindWindowW) UFindWindowW;
extern decltype(&MessageBoxW) UMessageBoxW;
extern decltype(&RegisterClassW) URegisterClassW;
extern decltype(&UnregisterClassW) UUnregisterClassW;
extern decltype(&RegisterClassExW) URegisterClassExW;
extern decltype(&GetWindowLongW) UGetWindowLongW;
extern decltype(&CallWindowProcW) UCallWindowProcW;
extern decltype(&GetTextExtentPointW) UGetTextExtentPointW;
extern decltype(&GetTextExtentPoint32W) UGetTextExtentPoint32W;
extern decltype(&TextOutW) UTextOutW;
extern decltype(&ExtTextOutW) UExtTextOutW;
extern decltype(&DrawTextW) UDrawTextW;
extern decltype(&DrawTextExW) UDrawTextExW;
extern decltype(&GrayStringW) UGrayStringW;
extern decltype(&TabbedTextOutW) UTabbedTextOutW;
extern decltype(&GetTabbedTextExtentW) UGetTabbedTextExtentW;
extern decltype(&GetGlyphOutlineW) UGetGlyphOutlineW;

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
