// Wide (UTF-16) string functions of the Win32-shaped API. Comparisons go by
// code unit; the ignore-case forms fold the letters of Latin scripts and
// Vietnamese to lower case first. A null string counts as an empty one.
#pragma once

#include "platform/base/WinTypes.h"

WCHAR* lstrcatW(WCHAR* target, const WCHAR* source);
int lstrcmpW(const WCHAR* a, const WCHAR* b);
int lstrcmpiW(const WCHAR* a, const WCHAR* b);
WCHAR* lstrcpyW(WCHAR* target, const WCHAR* source);
// Copies at most `capacity` - 1 characters and always ends with a NUL.
WCHAR* lstrcpynW(WCHAR* target, const WCHAR* source, int capacity);
int lstrlenW(const WCHAR* text);

// The next character, or `at` itself at the terminating NUL.
WCHAR* CharNextW(const WCHAR* at);
// The character before `at`, or `start` at the start.
WCHAR* CharPrevW(const WCHAR* start, const WCHAR* at);

using LCID = DWORD;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr DWORD NORM_IGNORECASE = 0x00000001;
constexpr int CSTR_LESS_THAN = 1;
constexpr int CSTR_EQUAL = 2;
constexpr int CSTR_GREATER_THAN = 3;

// A length of -1 means up to the NUL. 0 for a null string.
int CompareStringW(LCID locale, DWORD flags, const WCHAR* a, int lengthA, const WCHAR* b, int lengthB);
