/*
 * Reads and writes KRB pictures, copying the pixels as one run without converting them.
 * ReadKrbFile passes its bytes to ReadKrb, whose ReadPicture throws at the first failed check;
 * RefusedAs turns that into a null result. Writing builds the whole file in memory first and hands
 * it over in one call. Both directions start at Row(0) and count on the bitmap's rows following
 * each other without gaps.
 */
#include "support/image/KrbFile.h"

#include <cstring>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/FileBytes.h"
#include "platform/files/ReadRefusal.h"

namespace {

constexpr std::uint32_t kKrbMagic = 0x18813679;
constexpr std::size_t kHeaderSize = 16;
// A file of the largest picture.
constexpr std::int64_t kMostFileBytes = kHeaderSize + kMaxArgbPixels * 4;

std::unique_ptr<TArgbBitmap> Refused(TKrbGuard guard) {
  Refuse(guard);
  return nullptr;
}

using EKrbFormat = EReadRefusal<TKrbGuard>;
using TKrbCursor = TByteCursor<EKrbFormat, TKrbGuard::Header>;

std::unique_ptr<TArgbBitmap> ReadPicture(std::span<const BYTE> bytes) {
  using enum TKrbGuard;
  TKrbCursor in(bytes.data(), bytes.size());
  in.Need(kHeaderSize, Header);
  if (in.U32() != kKrbMagic) throw EKrbFormat("no picture signature", Magic);
  const std::uint32_t width = in.U32();
  const std::uint32_t height = in.U32();
  const std::uint64_t count = in.U32();
  // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits, but here keeps its true value
  // for the limit check.
  const std::uint64_t pixels = std::uint64_t(width) * height;
  if (pixels == 0 || pixels > std::uint64_t(kMaxArgbPixels)) throw EKrbFormat("a size no picture has", Size);
  if (count != pixels * 4) throw EKrbFormat("a pixel count other than the size's", Count);
  // Checked before the bitmap is created, so a short input costs no allocation. Extra bytes after
  // the pixels are accepted.
  in.Need(count, Pixels);
  std::unique_ptr<TArgbBitmap> bitmap = TArgbBitmap::Create(int(width), int(height));
  if (bitmap) std::memcpy(bitmap->Row(0), in.Bytes(count), count);
  return bitmap;
}

}  // namespace

std::unique_ptr<TArgbBitmap> ReadKrb(std::span<const BYTE> bytes) {
  // Forgets the refusal of an earlier read, which would otherwise seem to belong to this one.
  TRefusal<TKrbGuard>::Clear();
  return RefusedAs<TKrbGuard>(std::unique_ptr<TArgbBitmap>(), [&] { return ReadPicture(bytes); });
}

std::unique_ptr<TArgbBitmap> ReadKrbFile(const std::string& path) {
  const std::optional<std::vector<BYTE>> bytes = ReadFileBytes(path, kMostFileBytes);
  return bytes ? ReadKrb(*bytes) : Refused(TKrbGuard::Source);
}

// A 3 x 2 picture has a count of 24 and makes 40 bytes.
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
