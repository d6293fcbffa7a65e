// Text from one encoding into another: UTF-16 to and from the UTF-8 that
// file names and the loader use, bytes widened one to one, and the ANSI code
// page (Windows-1252 on this platform) of 8-bit text, older documents and
// the clipboard.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

// Unpaired surrogates and malformed sequences become U+FFFD. From UTF-8,
// each longest start of a valid sequence that breaks off (or each byte that
// starts none) is one U+FFFD, and the byte after it is read afresh; overlong
// forms, surrogates and code points past U+10FFFF are malformed.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
// Each byte as the character of the same code (U+0000 to U+00FF), as 8-bit
// names and ASCII texts are taken.
std::u16string WidenBytes(std::string_view text);

// One Windows-1252 code: 0x80-0x9F hold the typographic characters of the
// code page (the five codes without one stand for themselves); every other
// code is its own code point.
char16_t AnsiCharToWide(unsigned char code);
// The Windows-1252 code of a character; false when the code page has none.
bool WideCharToAnsi(char16_t c, unsigned char& code);

constexpr UINT CP_ACP = 0;

// As the platform converts: `count` -1 takes the text up to and including
// its NUL; a capacity of 0 gives the size needed. 0 for a code page other
// than CP_ACP, a null text, or a buffer too small. `flags` is not read.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int count, WCHAR* out, int capacity);
// Characters the code page lacks become `defaultChar` ('?' when null), and
// `usedDefault` (when given) tells whether that happened.
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* text, int count, char* out, int capacity,
                        const char* defaultChar, BOOL* usedDefault);
