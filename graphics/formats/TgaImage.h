// TGA pictures: colour-mapped (types 1 and 9, with 8-bit indices, or
// 16-bit ones at depths 15 and 16, into a map of 15, 16, 24 or 32-bit
// entries), true-colour and grey (types 2, 3, 10 and 11 at 15, 16, 24 and
// 32 bits, and grey at 8 bits), uncompressed or run-length encoded, decoded
// into 32-bit 0xAARRGGBB pixels with rows top-down. Grey pictures of 15 to
// 32 bits hold their pixels in the true-colour forms, which is how the
// system's stored pictures have always been read. The origin bit of the
// descriptor is honoured (bottom-up and top-down files give the same
// picture); right to left rows are not. Also the run-length packets of the
// writers.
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

// The checks of the reader, in the order they run.
enum class TTgaGuard {
  None,
  Source,     // the file cannot be read whole, there is no block, or a
              // clipboard block is shorter than its length field says
  Header,     // fewer bytes than the 18-byte header
  Type,       // an image type other than 1-3 and 9-11
  Depth,      // a pixel depth the type does not take
  ColourMap,  // a colour-mapped picture without a map, or with map entries
              // of other than 15, 16, 24 or 32 bits
  MapCut,     // the ID field or the colour map runs past the end
  Size,       // no pixels, more than kMaxArgbPixels, or more than the
              // bytes could describe (at most 128 pixels a byte)
  Pixels,     // the pixel data ends before the last pixel
};

// The header of a picture this reader decodes; nothing when one of the
// checks above refuses it (LastRefusal<TTgaGuard>() tells which).
std::optional<TTgaHeader> ReadTgaHeader(std::span<const BYTE> Bytes);

// Decodes the pixels into Height rows of Width pixels, `Stride` pixels
// apart. Run-length packets may run on into the next row. False when the
// data ends early (TTgaGuard::Pixels): the rows not reached keep what they
// held.
bool DecodeTgaPixels(std::span<const BYTE> Bytes, const TTgaHeader& Header, std::uint32_t* Pixels,
                     std::size_t Stride);

// One row of `Width` pixels of `PixelBytes` bytes each, run-length encoded
// onto `Out`: two or more equal pixels make a run packet (128 + count - 1,
// then the pixel), the others raw packets (count - 1, then the pixels), at
// most 128 pixels a packet.
void AppendTgaRunLengthRow(std::vector<BYTE>& Out, const BYTE* Row, int Width, int PixelBytes);
