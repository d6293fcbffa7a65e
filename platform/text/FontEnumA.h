// The 8-bit font enumeration: the faces of EnumFontFamiliesExW with their
// names and metrics in 8-bit form. A DEFAULT_CHARSET filter reports every
// face, a SYMBOL_CHARSET one the symbol-coded faces; the type bits are
// those of the wide report.
#pragma once

#include "platform/text/Text.h"

// Called with an ENUMLOGFONTEXA and a NEWTEXTMETRICEXA; returning 0 stops.
using FONTENUMPROCA = int (*)(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD fontType, LPARAM data);

int EnumFontFamiliesExA(HDC dc, const LOGFONTA* filter, FONTENUMPROCA callback, LPARAM data, DWORD flags);
// Every face, or the face named, once, in its first character set.
int EnumFontsA(HDC dc, const char* faceName, FONTENUMPROCA callback, LPARAM data);
