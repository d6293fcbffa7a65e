// KRB pictures: a 16-byte header (magic 0x18813679, width, height, byte
// count = width x height x 4, all little-endian 32-bit) and the pixels as
// 0xAARRGGBB, rows top-down, without padding; in a file or from the start
// of a memory block.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/imaging/ArgbBitmap.h"

// The checks of the readers, in the order they run.
enum class TKrbGuard {
  None,
  Source,  // the file cannot be read whole
  Header,  // fewer bytes than the header
  Magic,   // the magic differs
  Size,    // no pixels, or more than kMaxArgbPixels
  Count,   // the byte count is not width x height x 4 (counted in 64 bits)
  Pixels,  // the pixels run past the end
};

// Null when one of the checks above refuses the bytes
// (LastRefusal<TKrbGuard>() tells which).
std::unique_ptr<TArgbBitmap> ReadKrb(std::span<const BYTE> bytes);
std::unique_ptr<TArgbBitmap> ReadKrbFile(const std::string& path);

// The KRB bytes of a picture.
std::vector<BYTE> KrbBytes(const TArgbBitmap& bitmap);

// Writes the file whole or not at all: the bytes go to a file beside it,
// which then takes its name; false, with the old file (if any) untouched
// and nothing left behind, when any write fails.
bool WriteKrbFile(const std::string& path, const TArgbBitmap& bitmap);
