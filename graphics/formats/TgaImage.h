// TGA pictures: colour-mapped (types 1 and 9, 8-bit indices), true-colour
// (types 2 and 10 at 15, 16, 24 and 32 bits) and grey (types 3 and 11,
// 8 bits), uncompressed or run-length encoded, decoded into 32-bit
// 0xAARRGGBB pixels with rows top-down. The origin bit of the descriptor
// is honoured (bottom-up and top-down files give the same picture); right
// to left rows are not. Also the run-length packets of the writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/WinTypes.h"

struct TTgaHeader {
  int Width = 0;
  int Height = 0;
  BYTE ImageType = 0;
  BYTE PixelDepth = 0;
  bool TopDown = false;
  // The colour map's entries (read only for colour-mapped pictures) and
  // where the pixels start. The first stored entry is pixel value MapFirst.
  std::size_t MapOffset = 0;
  int MapFirst = 0;
  int MapLength = 0;
  int MapEntryBits = 0;
  std::size_t PixelOffset = 0;
};

// The header of a picture this reader decodes; nothing when the bytes are
// shorter than the header, ID field and colour map, when the type or depth
// is not one of the above, or the size is 0 or more than the bytes could
// describe (at most 128 pixels a byte, and kMaxArgbPixels).
std::optional<TTgaHeader> ReadTgaHeader(std::span<const BYTE> Bytes);

// Decodes the pixels into Height rows of Width pixels, `Stride` pixels
// apart. Run-length packets may run on into the next row. False when the
// data ends early: the rows not reached keep what they held.
bool DecodeTgaPixels(std::span<const BYTE> Bytes, const TTgaHeader& Header, std::uint32_t* Pixels,
                     std::size_t Stride);

// One row of `Width` pixels of `PixelBytes` bytes each, run-length encoded
// onto `Out`: two or more equal pixels make a run packet (128 + count - 1,
// then the pixel), the others raw packets (count - 1, then the pixels), at
// most 128 pixels a packet.
void AppendTgaRunLengthRow(std::vector<BYTE>& Out, const BYTE* Row, int Width, int PixelBytes);
