// What text output and measuring share: the DC's realised font and strings
// as code points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/objects/GdiObjects.h"
#include "platform/text/FaceCodeTables.h"
#include "platform/text/FontRaster.h"

// The DC's selected font at its device size (logical units scaled by the
// mapping mode).
std::shared_ptr<RealizedFont> FontForDc(const DcObject& dc);

// UTF-16 to code points (a lone surrogate stays as it is); a negative
// count means up to the terminating zero.
std::u32string CodePoints(const WCHAR* text, int count);
// 8-bit text as Windows-1252 in a text face; in a symbol-coded face each
// byte stays the code its face's table maps.
std::u32string CodePoints(const DcObject& dc, const char* text, int count);
// One 8-bit code the same way.
char32_t CodePoint(const DcObject& dc, unsigned char code);
// The code table of the DC's selected face (none for a text face).
FaceCodes CodesOfFont(const DcObject& dc);

// The device advance of each character: its glyph's, plus the DC's
// justification on break characters.
std::vector<int> Advances(const DcObject& dc, RealizedFont& font, const std::u32string& text);
// Their sum, held to the string reach.
int TextWidth(const DcObject& dc, RealizedFont& font, const std::u32string& text);

// Positions along a string add up advances and metrics that can be large:
// they are worked out in 64 bits and held, where they leave as int, to a
// reach within which sums of a few stay inside int.
constexpr std::int64_t kStringReach = std::int64_t(1) << 29;
int HeldToStringReach(std::int64_t value);

TEXTMETRICW TextMetricsOf(RealizedFont& font);

// Where tab characters take the pen: to explicit positions measured from
// an origin, and past them every `interval` units from the origin.
struct TabStops {
  int origin = 0;
  std::vector<int> positions;
  int interval = 0;

  int Next(int x) const;
};

// The logical advance of each character of a line that starts at `x`, tabs
// going to their stops.
std::vector<INT> LineAdvances(HDC dc, const std::u16string& text, int x, const TabStops& tabs);
