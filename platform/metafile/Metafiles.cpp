/*
 * Keeps both kinds of metafile as byte copies in one handle table and plays them by passing those
 * bytes to the record players. The setters check the header first and store as many bytes as it
 * names, so the later calls work on bytes that passed the check. The getters, the deleters and
 * playback look a handle up together with its kind before touching the bytes. The placeable header
 * functions stand apart from the table and convert between the 22 bytes on disk and a struct.
 */
#include "platform/metafile/Metafiles.h"

#include <cstring>
#include <memory>

#include "platform/base/ByteOrder.h"
#include "platform/base/HandleTable.h"
#include "platform/metafile/MetafilePlayer.h"

namespace {

// One entry of the table; `enhanced` tells the two kinds apart, since both handle types are plain
// HANDLEs.
struct MetafileBits {
  bool enhanced = false;
  std::vector<BYTE> bytes;
};

// Never destroyed: libraries may delete their metafiles after the
// program's statics are gone.
HandleTable<MetafileBits>& Metafiles() {
  static auto* const table = new HandleTable<MetafileBits>;
  return *table;
}

// A handle of the other kind is answered like an unknown one, so DeleteMetaFile on an enhanced
// metafile returns FALSE and leaves it in place.
const MetafileBits* Find(HANDLE handle, bool enhanced) {
  const MetafileBits* found = Metafiles().Find(handle);
  return found != nullptr && found->enhanced == enhanced ? found : nullptr;
}

// Copies without checking: the caller must have made sure that `size` bytes can be read.
HANDLE Add(bool enhanced, const BYTE* bytes, std::size_t size) {
  auto bits = std::make_unique<MetafileBits>();
  bits->enhanced = enhanced;
  bits->bytes.assign(bytes, bytes + size);
  return Metafiles().Add(std::move(bits));
}

// All or nothing: a buffer smaller than the metafile gets no bytes and the answer is 0. The null
// test comes before the size test, so a size query may pass any `size`.
UINT CopyBits(const MetafileBits* found, UINT size, void* bytes) {
  if (found == nullptr) return 0;
  const UINT needed = UINT(found->bytes.size());
  if (bytes == nullptr) return needed;
  if (size < needed) return 0;
  std::memcpy(bytes, found->bytes.data(), needed);
  return needed;
}

BOOL Delete(HANDLE handle, bool enhanced) {
  if (Find(handle, enhanced) == nullptr) return FALSE;
  Metafiles().Remove(handle);
  return TRUE;
}

// The XOR of the header's first ten 16-bit words.
WORD Checksum(const BYTE* bytes) {
  WORD sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= le::Get16(bytes + 2 * i);
  return sum;
}

}  // namespace

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* bytes) {
  if (!IsWindowsMetafile(bytes, size)) return 0;
  // The size comes from the header, not the caller: a 1000-byte buffer whose header names 800 is
  // stored as 800, without what follows.
  return Add(false, bytes, WindowsMetafileBytes(bytes));
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* bytes) {
  if (!IsEnhancedMetafile(bytes, size)) return 0;
  // Offset 48 is nBytes, the size of the whole metafile.
  return Add(true, bytes, le::Get32(bytes + 48));
}

UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, void* bytes) {
  return CopyBits(Find(metafile, false), size, bytes);
}

UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* bytes) {
  return CopyBits(Find(metafile, true), size, bytes);
}

UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header) {
  const MetafileBits* found = Find(metafile, true);
  if (found == nullptr) return 0;
  if (header == nullptr) return kEnhMetaHeaderSize;
  if (size < kEnhMetaHeaderSize) return 0;
  *header = ReadEnhancedHeader(found->bytes.data());
  return kEnhMetaHeaderSize;
}

BOOL DeleteMetaFile(HMETAFILE metafile) { return Delete(metafile, false); }

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) { return Delete(metafile, true); }

BOOL PlayMetaFile(HDC dc, HMETAFILE metafile) {
  const MetafileBits* found = Find(metafile, false);
  return found != nullptr &&
         PlayWindowsMetafile(dc, found->bytes.data(), found->bytes.size(), nullptr, nullptr);
}

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect) {
  const MetafileBits* found = Find(metafile, true);
  return found != nullptr && rect != nullptr &&
         PlayEnhancedMetafile(dc, found->bytes.data(), found->bytes.size(), *rect);
}

// Key, a handle word (0 on disk), the box as four shorts, units an inch,
// four reserved bytes, the checksum.
bool ReadPlaceableMetaHeader(const BYTE* bytes, std::size_t size, PlaceableMetaHeader& out) {
  // The length test must come first, as the key and checksum reads after it reach up to byte 21.
  // The sum covers bytes 0 to 19 and so leaves out the stored checksum at 20.
  if (bytes == nullptr || size < kPlaceableHeaderSize || le::Get32(bytes) != kPlaceableKey ||
      Checksum(bytes) != le::Get16(bytes + 20))
    return false;
  out.left = le::GetI16(bytes + 6);
  out.top = le::GetI16(bytes + 8);
  out.right = le::GetI16(bytes + 10);
  out.bottom = le::GetI16(bytes + 12);
  out.inch = le::Get16(bytes + 14);
  return true;
}

std::vector<BYTE> PlaceableMetaHeaderBytes(const PlaceableMetaHeader& header) {
  std::vector<BYTE> bytes(kPlaceableHeaderSize, 0);
  le::Put32(bytes.data(), kPlaceableKey);
  le::Put16(bytes.data() + 6, WORD(header.left));
  le::Put16(bytes.data() + 8, WORD(header.top));
  le::Put16(bytes.data() + 10, WORD(header.right));
  le::Put16(bytes.data() + 12, WORD(header.bottom));
  le::Put16(bytes.data() + 14, header.inch);
  // Written last, because the sum covers the fields above it, including the handle word and
  // reserved bytes left at zero.
  le::Put16(bytes.data() + 20, Checksum(bytes.data()));
  return bytes;
}
