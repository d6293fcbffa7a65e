// Logical palettes on a true-colour device: realising one changes nothing,
// but its entries are what palette-index colours resolve to.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/objects/GdiObjects.h"

// The 20 static colours of the default palette.
std::vector<PALETTEENTRY> DefaultPaletteEntries();
// The 256 entries the system palette reports: the static colours in the
// first and last ten slots, a 6x6x6 colour cube and a grey ramp between.
const std::vector<PALETTEENTRY>& SystemPaletteEntries();

// A COLORREF as a 0x00RRGGBB pixel, palette-index colours looked up in the
// DC's palette.
std::uint32_t ResolveColor(const DcObject& dc, COLORREF color);
