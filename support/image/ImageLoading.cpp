/*
 * Turns picture bytes from a file, a memory block or a span into an ARGB bitmap. Mode 0 looks at
 * the leading bytes to tell PNG from JPEG and tries everything else as BMP; the TGA and KRB modes
 * go straight to their own readers. A null pointer is the one sign of failure that the three entry
 * points share. Block ownership depends on the mode, so the freeing is done in LoadImageBlock and
 * not in the decoders.
 */
#include "support/image/ImageLoading.h"

#include <optional>
#include <vector>

#include "graphics/formats/JpegImage.h"
#include "graphics/formats/PackedDib.h"
#include "platform/files/FileBytes.h"
#include "platform/imaging/ArgbDecoding.h"
#include "support/image/KrbFile.h"
#include "support/image/TgaReader.h"

namespace {

enum LoadMode : BYTE { kDecoded = 0, kTga = 1, kKrb = 2 };

constexpr std::size_t kBitmapFileHeaderBytes = 14;
// The largest file read: as large as a KRB file of the largest picture.
constexpr std::int64_t kMostFileBytes = 16 + kMaxArgbPixels * 4;

// Uses the block up: it is freed on each path, also when its layout is refused.
std::unique_ptr<TArgbBitmap> FromPackedDib(HGLOBAL block) {
  TPackedDibLayout layout;
  std::unique_ptr<TArgbBitmap> bitmap;
  if (block != 0 && PackedDibLayout(block, layout)) {
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    const std::size_t size = GlobalSize(block);
    // Keeps size - DataOffset from wrapping round when the block ends before its pixels.
    if (bytes != nullptr && layout.DataOffset <= size)
      bitmap = ArgbBitmapFromDib(reinterpret_cast<const BITMAPINFO*>(bytes),
                                 std::span(bytes + layout.DataOffset, size - layout.DataOffset));
    GlobalUnlock(block);
  }
  if (block != 0) GlobalFree(block);
  return bitmap;
}

// A BMP file is a 14-byte file header followed by a packed DIB, so the rest is copied into a block
// of its own. Only the two signature letters of the file header are looked at.
std::unique_ptr<TArgbBitmap> DecodeBmp(std::span<const BYTE> bytes) {
  if (bytes.size() <= kBitmapFileHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M') return nullptr;
  return FromPackedDib(TakePackedDib(BlockOfBytes(bytes.subspan(kBitmapFileHeaderBytes))));
}

bool IsJpeg(std::span<const BYTE> bytes) { return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8; }

std::unique_ptr<TArgbBitmap> DecodeKnownPicture(std::span<const BYTE> bytes) {
  if (IsPngSignature(bytes)) return ArgbBitmapFromPng(bytes);
  if (IsJpeg(bytes)) return DecodeJpegArgb(bytes);
  return DecodeBmp(bytes);
}

}  // namespace

std::unique_ptr<TArgbBitmap> DecodeImage(std::span<const BYTE> bytes, DWORD mode) {
  // The cast drops the upper bytes: 0x101 becomes 1 and decodes as TGA.
  switch (BYTE(mode)) {
    case kDecoded:
      return DecodeKnownPicture(bytes);
    case kTga:
      return TTgaReader::Decode(bytes);
    case kKrb:
      return ReadKrb(bytes);
    default:
      return nullptr;
  }
}

std::unique_ptr<TArgbBitmap> LoadImageFile(const char* fileName, DWORD mode) {
  if (fileName == nullptr) return nullptr;
  switch (BYTE(mode)) {
    case kDecoded: {
      const std::optional<std::vector<BYTE>> bytes = ReadFileBytes(fileName, kMostFileBytes);
      return bytes ? DecodeKnownPicture(*bytes) : nullptr;
    }
    case kTga:
      return TTgaReader::LoadFile(fileName);
    case kKrb:
      return ReadKrbFile(fileName);
    default:
      return nullptr;
  }
}

std::unique_ptr<TArgbBitmap> LoadImageBlock(HGLOBAL block, DWORD mode) {
  if (block == 0) return nullptr;
  // The TGA reader locks and unlocks the block itself, so this case leaves before the lock below.
  if (BYTE(mode) == kTga) return TTgaReader::LoadBlock(block);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  std::unique_ptr<TArgbBitmap> bitmap;
  if (bytes != nullptr) bitmap = DecodeImage(std::span(bytes, GlobalSize(block)), mode);
  GlobalUnlock(block);
  // Freed only now, because the decoder reads straight from the locked block.
  if (BYTE(mode) == kDecoded) GlobalFree(block);
  return bitmap;
}
