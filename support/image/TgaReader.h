// The image library's TGA reader: a picture from a file or from a memory
// block, decoded by the graphics library's TGA decoder (TgaImage.h) into a
// 32-bit ARGB bitmap with rows top-down. Pixels the data does not reach
// stay transparent black. What refused a picture is
// LastRefusal<TTgaGuard>().
#pragma once

#include <memory>
#include <span>

#include "platform/base/GlobalMemory.h"
#include "platform/imaging/ArgbBitmap.h"

class TTgaReader final {
 public:
  static std::unique_ptr<TArgbBitmap> LoadFile(const char* fileName);
  // The caller keeps the block.
  static std::unique_ptr<TArgbBitmap> LoadBlock(HGLOBAL block);
  static std::unique_ptr<TArgbBitmap> Decode(std::span<const BYTE> bytes);
};
