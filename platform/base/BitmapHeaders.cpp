/*
 * Moves the two bitmap headers between raw bytes and their structs, one little-endian field at a
 * time at fixed offsets, so that padding inside the structs does not matter. The readers check
 * pointer and length first and leave the result untouched when they refuse. The writers check
 * nothing, so the caller must provide 40 bytes for the info header and 14 for the file header.
 */
#include "platform/base/BitmapHeaders.h"

#include "platform/base/ByteOrder.h"

bool ReadBitmapInfoHeader(const void* p, std::size_t available, BITMAPINFOHEADER& out) {
  if (p == nullptr || available < kBitmapInfoHeaderSize) return false;
  const auto* b = static_cast<const BYTE*>(p);
  out.biSize = le::Get32(b);
  out.biWidth = le::GetI32(b + 4);
  // Signed, because a negative height marks rows stored from the top down.
  out.biHeight = le::GetI32(b + 8);
  out.biPlanes = le::Get16(b + 12);
  out.biBitCount = le::Get16(b + 14);
  out.biCompression = le::Get32(b + 16);
  out.biSizeImage = le::Get32(b + 20);
  out.biXPelsPerMeter = le::GetI32(b + 24);
  out.biYPelsPerMeter = le::GetI32(b + 28);
  out.biClrUsed = le::Get32(b + 32);
  out.biClrImportant = le::Get32(b + 36);
  return true;
}

void WriteBitmapInfoHeader(void* p, const BITMAPINFOHEADER& h) {
  auto* b = static_cast<BYTE*>(p);
  le::Put32(b, h.biSize);
  // The cast keeps the bits of a negative value: -1 is written as 0xFFFFFFFF and reads back as -1.
  le::Put32(b + 4, DWORD(h.biWidth));
  le::Put32(b + 8, DWORD(h.biHeight));
  le::Put16(b + 12, h.biPlanes);
  le::Put16(b + 14, h.biBitCount);
  le::Put32(b + 16, h.biCompression);
  le::Put32(b + 20, h.biSizeImage);
  le::Put32(b + 24, DWORD(h.biXPelsPerMeter));
  le::Put32(b + 28, DWORD(h.biYPelsPerMeter));
  le::Put32(b + 32, h.biClrUsed);
  le::Put32(b + 36, h.biClrImportant);
}

bool ReadBitmapFileHeader(const void* p, std::size_t available, BITMAPFILEHEADER& out) {
  if (p == nullptr || available < kBitmapFileHeaderSize) return false;
  const auto* b = static_cast<const BYTE*>(p);
  out.bfType = le::Get16(b);
  // Stands at offset 2, where a struct with natural alignment would have padding up to 4.
  out.bfSize = le::Get32(b + 2);
  out.bfReserved1 = le::Get16(b + 6);
  out.bfReserved2 = le::Get16(b + 8);
  out.bfOffBits = le::Get32(b + 10);
  return true;
}

void WriteBitmapFileHeader(void* p, const BITMAPFILEHEADER& h) {
  auto* b = static_cast<BYTE*>(p);
  le::Put16(b, h.bfType);
  le::Put32(b + 2, h.bfSize);
  le::Put16(b + 6, h.bfReserved1);
  le::Put16(b + 8, h.bfReserved2);
  le::Put32(b + 10, h.bfOffBits);
}
