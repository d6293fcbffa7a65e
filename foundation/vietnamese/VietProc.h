// Case and composition of 8-bit characters in two sets: the system's 8-bit
// Vietnamese font code and Windows-1252; and the Vietnamese font code to
// UTF-16. These are exports of the keyboard library, bound by name.
#pragma once

#include "platform/base/WinTypes.h"

// Upper and lower case in the Vietnamese font code; other bytes unchanged.
BYTE VUpcase(BYTE c);
BYTE VLowcase(BYTE c);
// In place over the whole NUL-terminated string; return `text`.
char* StrVUpper(char* text);
char* StrVLower(char* text);

// The letter `c` composed with the digit key `index` (1 to 9); 0 when the
// digit does not apply to `c`.
BYTE VChar(BYTE index, BYTE c);
BYTE IntChar(BYTE index, BYTE c);

// Upper and lower case in Windows-1252.
BYTE IUpCase(BYTE c);
BYTE ILowCase(BYTE c);
char* StrIUpper(char* text);
char* StrILower(char* text);

// The UTF-16 value of a Vietnamese font-code byte.
WCHAR VietUnicode(BYTE c);

// Replaces the VChar table of digit `index` (1 to 9) for the whole process.
void SetVietCharOfNumber(DWORD index, const char* source, const char* target);
