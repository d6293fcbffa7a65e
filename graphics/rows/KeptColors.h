// The colours of 8-bit pictures drawn again and again (sprites, a frame
// after frame), kept from one drawing to the next so that the palette
// look-up is made once and not on every drawing. A picture's colours are
// kept from its second drawing on, for the last pictures drawn on the
// thread within a memory budget. What is kept never stands in for what the
// picture holds: each drawing compares the picture's indices with the kept
// ones as it goes (ExpandKeyedKept in PixelRows.h) and its palette with the
// kept one, and looks up again what changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace PixelRows {

struct TKeptColors {
  // The indices the colours were looked up from, byte for byte as the
  // picture's pixels, and their colours (three bytes an index) in the same
  // order, followed by one spare byte so that any colour can be read as
  // four bytes.
  std::vector<std::uint8_t> Indices;
  std::vector<std::uint8_t> Colors;
};

// The kept colours of the picture whose pixels are the Bytes bytes at
// Pixels, through the 256-entry palette Quads (blue, green, red, spare);
// null the first time it is seen, and for a small picture. Valid until the
// thread's next call.
TKeptColors* KeptColorsOf(const std::uint8_t* Pixels, std::size_t Bytes, const std::uint8_t* Quads);

}  // namespace PixelRows
