/*
 * Copies a picture's stored JPEG bytes into a global memory block and tells how many there are.
 */
#include "controls/dex/JpegBlocks.h"

#include "graphics/formats/PackedDib.h"

HGLOBAL JPEGToGlobalMem(const TJpegImage* Image) {
  if (Image == nullptr || Image->Empty()) return 0;
  return BlockOfBytes(Image->Bytes());
}

int JPEGStreamSize(const TJpegImage* Image) {
  return Image != nullptr ? static_cast<int>(Image->Bytes().size()) : 0;
}
