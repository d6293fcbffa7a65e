// One line of special text measured or drawn through the equation library
// in a font: what the equation lists show their entries with.
#pragma once

#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/vcl/graphics/Graphics.h"

namespace vxeqobjects {

struct TSpecLine {
  int Width = 0;
  int Height = 0;
  int Ascent = 0;
};

// Where entries are measured.
inline constexpr RECT kSpecMeasureArea = {0, 0, 640, 100};
// The frame of a list choice and the chosen row of a list.
inline constexpr COLORREF kEQListFrameColor = 0xFFA400;

// Nothing measured without the equation library.
TSpecLine MeasureSpecLine(HDC dc, TFont* font, const RECT& area, const std::u16string& text);
void DrawSpecLine(HDC dc, TFont* font, TColor color, const RECT& area, const std::u16string& text);

}  // namespace vxeqobjects
