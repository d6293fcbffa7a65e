/*
 * Loads TGA pictures: the file and block forms only fetch the bytes, and both then go through
 * Decode. Decode reads the header first, creates a bitmap of that size and lets the decoder write
 * straight into its rows.
 */
#include "support/image/TgaReader.h"

#include <optional>
#include <vector>

#include "graphics/formats/TgaImage.h"
#include "platform/files/FileBytes.h"
#include "platform/files/ReadRefusal.h"

namespace {

// The largest file of the largest picture: header, ID field, a map of
// 65535 32-bit entries, and at worst a packet byte before every 32-bit
// pixel.
constexpr std::int64_t kMostFileBytes = 18 + 255 + 65535 * 4 + kMaxArgbPixels * 5;

std::unique_ptr<TArgbBitmap> NoSource() {
  Refuse(TTgaGuard::Source);
  return nullptr;
}

}  // namespace

std::unique_ptr<TArgbBitmap> TTgaReader::LoadFile(const char* fileName) {
  const std::optional<std::vector<BYTE>> bytes =
      fileName != nullptr ? ReadFileBytes(fileName, kMostFileBytes) : std::nullopt;
  return bytes ? Decode(*bytes) : NoSource();
}

std::unique_ptr<TArgbBitmap> TTgaReader::LoadBlock(HGLOBAL block) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (bytes == nullptr) return NoSource();
  // The bitmap has its own pixels, so nothing refers to the block once it is unlocked.
  std::unique_ptr<TArgbBitmap> bitmap = Decode(std::span(bytes, GlobalSize(block)));
  GlobalUnlock(block);
  return bitmap;
}

std::unique_ptr<TArgbBitmap> TTgaReader::Decode(std::span<const BYTE> bytes) {
  const std::optional<TTgaHeader> header = ReadTgaHeader(bytes);
  if (!header) return nullptr;
  std::unique_ptr<TArgbBitmap> bitmap = TArgbBitmap::Create(header->Width, header->Height);
  // The bitmap is returned however far the decoder got, so data that ends early still gives a
  // picture of full size.
  if (bitmap) DecodeTgaPixels(bytes, *header, bitmap->Row(0), std::size_t(header->Width));
  return bitmap;
}
