// What text output and measuring share: the DC's realised font and strings
// as code points.
#pragma once

#include <string>

#include "FontRaster.h"
#include "GdiObjects.h"

// The DC's selected font at its device size (logical units scaled by the
// mapping mode).
RealizedFont& FontForDc(const DcObject& dc);

// UTF-16 to code points (a lone surrogate stays as it is); a negative
// count means up to the terminating zero.
std::u32string CodePoints(const WCHAR* text, int count);
// 8-bit text: each byte is the code point of its value (the "Symbol"
// font maps these codes itself).
std::u32string CodePoints(const char* text, int count);

int TextWidth(RealizedFont& font, const std::u32string& text);

TEXTMETRICW TextMetricsOf(RealizedFont& font);
