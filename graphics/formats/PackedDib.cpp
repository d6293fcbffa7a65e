/*
 * Moves packed DIBs in and out of global memory blocks, leaving the soundness rules to
 * PackedDibCheck.
 */
#include "graphics/formats/PackedDib.h"

#include <cstring>

#include "platform/base/GlobalMemory.h"

bool PackedDibLayout(HGLOBAL Block, TPackedDibLayout& Layout) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(Block));
  if (bytes == nullptr) return false;
  const bool sound = CheckPackedDib(bytes, GlobalSize(Block), Layout);
  GlobalUnlock(Block);
  return sound;
}

std::size_t PictureSize(const TPackedDibLayout& Layout) {
  // A 10 by 10 picture at 24 bits without a table gives 40 + 32 * 10 = 360.
  return Layout.DataOffset + std::size_t(Layout.ImageSize);
}

HGLOBAL TakePackedDib(HGLOBAL Block) {
  TPackedDibLayout layout;
  // An 8-bit block with 16 colours grows by 960 bytes here, zero entries filling its table to 256.
  if (PreparePackedDib(Block, layout)) return Block;
  GlobalFree(Block);
  return 0;
}

HGLOBAL BlockOfBytes(std::span<const BYTE> Bytes, UINT Flags) {
  const HGLOBAL block = GlobalAlloc(Flags, Bytes.size());
  // A failed allocation is caught here too, as a null lock.
  void* target = GlobalLock(block);
  if (target == nullptr) {
    GlobalFree(block);
    return 0;
  }
  if (!Bytes.empty()) std::memcpy(target, Bytes.data(), Bytes.size());
  GlobalUnlock(block);
  return block;
}

void GetDIBObj(HGLOBAL Block, BYTE* Dest) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(Block));
  if (bytes == nullptr) return;
  if (Dest != nullptr && GlobalSize(Block) >= kBitmapInfoHeaderSize)
    std::memcpy(Dest, bytes, kBitmapInfoHeaderSize);
  GlobalUnlock(Block);
}
