// UTF-16 names and paths to and from the loader's UTF-8. Internal to this area.
#pragma once

#include <string>

#include "WinTypes.h"

std::string WideToUtf8(const WCHAR* text);
std::u16string Utf8ToWide(const std::string& text);
// 8-bit resource names and types are ASCII; each byte widens as it is.
std::u16string WidenBytes(const char* text);
