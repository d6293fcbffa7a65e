// The run-time binding of the Vietnamese keyboard and character library.
// Every module that links this unit loads the library from the program's
// folder when the unit starts and binds its exports by name; each wrapper
// still works without it, doing nothing or returning its input unchanged,
// and tries to bind again while nothing is bound.
#pragma once

#include "platform/base/WinTypes.h"

// The library's file, in the program's folder.
inline constexpr char kSystemLibraryFile[] = "libqxsystem.so";

// Loads and binds the library unless it is loaded already.
void BindSystemLibrary();

// Switches Vietnamese typing on or off (the low byte of `enable` counts).
void SysSetVietnameseKey(BOOL enable);
// `c` composed with the digit key `key`; `c` itself without the library.
BYTE SysVChar(BYTE key, BYTE c);
BYTE SysIntChar(BYTE key, BYTE c);
// The UTF-16 value of a byte of the 8-bit Vietnamese font code; the byte
// itself without the library.
WCHAR SysVietUnicode(BYTE c);
// Convert NUL-terminated 8-bit text in place; return `text`.
char* SysStrVLower(char* text);
char* SysStrVUpper(char* text);
char* SysStrILower(char* text);
char* SysStrIUpper(char* text);
