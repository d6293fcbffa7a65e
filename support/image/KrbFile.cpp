#include "support/image/KrbFile.h"

#include <cstring>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/FileBytes.h"
#include "platform/base/ReadRefusal.h"

namespace {

constexpr std::uint32_t kKrbMagic = 0x18813679;
constexpr std::size_t kHeaderSize = 16;
// A file of the largest picture.
constexpr std::int64_t kMostFileBytes = kHeaderSize + kMaxArgbPixels * 4;

std::unique_ptr<TArgbBitmap> Refused(TKrbGuard guard) {
  Refuse(guard);
  return nullptr;
}

}  // namespace

std::unique_ptr<TArgbBitmap> ReadKrb(std::span<const BYTE> bytes) {
  using enum TKrbGuard;
  TRefusal<TKrbGuard>::Clear();
  if (bytes.size() < kHeaderSize) return Refused(Header);
  if (le::Get32(bytes.data()) != kKrbMagic) return Refused(Magic);
  const std::uint32_t width = le::Get32(bytes.data() + 4);
  const std::uint32_t height = le::Get32(bytes.data() + 8);
  const std::uint64_t count = le::Get32(bytes.data() + 12);
  const std::uint64_t pixels = std::uint64_t(width) * height;
  if (pixels == 0 || pixels > std::uint64_t(kMaxArgbPixels)) return Refused(Size);
  if (count != pixels * 4) return Refused(Count);
  if (count > bytes.size() - kHeaderSize) return Refused(Pixels);
  std::unique_ptr<TArgbBitmap> bitmap = TArgbBitmap::Create(int(width), int(height));
  if (bitmap) std::memcpy(bitmap->Row(0), bytes.data() + kHeaderSize, count);
  return bitmap;
}

std::unique_ptr<TArgbBitmap> ReadKrbFile(const std::string& path) {
  const std::optional<std::vector<BYTE>> bytes = ReadFileBytes(path, kMostFileBytes);
  return bytes ? ReadKrb(*bytes) : Refused(TKrbGuard::Source);
}

std::vector<BYTE> KrbBytes(const TArgbBitmap& bitmap) {
  const std::size_t count = std::size_t(bitmap.Width()) * std::size_t(bitmap.Height()) * 4;
  std::vector<BYTE> bytes(kHeaderSize + count);
  le::Put32(bytes.data(), kKrbMagic);
  le::Put32(bytes.data() + 4, std::uint32_t(bitmap.Width()));
  le::Put32(bytes.data() + 8, std::uint32_t(bitmap.Height()));
  le::Put32(bytes.data() + 12, std::uint32_t(count));
  std::memcpy(bytes.data() + kHeaderSize, bitmap.Row(0), count);
  return bytes;
}

bool WriteKrbFile(const std::string& path, const TArgbBitmap& bitmap) {
  const std::vector<BYTE> bytes = KrbBytes(bitmap);
  return WriteFileBytes(path, bytes.data(), bytes.size());
}
