#include "support/image/KrbFile.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/FileBytes.h"
#include "platform/base/FileNames.h"

namespace {

constexpr std::uint32_t kKrbMagic = 0x18813679;
constexpr std::size_t kHeaderSize = 16;

}  // namespace

std::unique_ptr<TArgbBitmap> ReadKrb(std::span<const BYTE> bytes) {
  if (bytes.size() < kHeaderSize || le::Get32(bytes.data()) != kKrbMagic) return nullptr;
  const std::uint32_t width = le::Get32(bytes.data() + 4);
  const std::uint32_t height = le::Get32(bytes.data() + 8);
  const std::uint64_t count = le::Get32(bytes.data() + 12);
  const std::uint64_t pixels = std::uint64_t(width) * height;
  if (pixels == 0 || pixels > std::uint64_t(kMaxArgbPixels) || count != pixels * 4 ||
      count > bytes.size() - kHeaderSize)
    return nullptr;
  std::unique_ptr<TArgbBitmap> bitmap = TArgbBitmap::Create(int(width), int(height));
  if (bitmap) std::memcpy(bitmap->Row(0), bytes.data() + kHeaderSize, count);
  return bitmap;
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
  const std::string target = LocalPath(path);
  const std::string partial = target + ".partial";
  const std::vector<BYTE> bytes = KrbBytes(bitmap);
  if (WriteFileBytes(partial, bytes.data(), bytes.size()) && std::rename(partial.c_str(), target.c_str()) == 0)
    return true;
  std::remove(partial.c_str());
  return false;
}
