/*
 * Reads one numbered picture out of a JPEG library file and turns JPEG pictures into packed DIBs,
 * bitmaps and DIB objects. LoadJPEGFromLibrary runs ReadEntry and then PictureOf inside RefusedAs,
 * so a failed check, thrown as EJpegLibraryFormat, ends as a null picture while its guard stays
 * readable. The file is opened anew for each load and no reader state is kept apart from that last
 * refusal. The conversions to DIB and bitmap meet in JPEGToDIB, whose global block belongs to
 * whoever called it. Scaling works on DIB objects alone and reports failure only by null.
 */
#include "scenes/jpeg/JpegLibrary.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/drawing/DibScaling.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/formats/JpegReduction.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/FileReads.h"
#include "platform/files/Streams.h"
#include "platform/vcl/graphics/Bitmap.h"

namespace vxscene {
namespace {

using EJpegLibraryFormat = EReadRefusal<TJpegLibraryGuard>;
using TLibraryCursor = TByteCursor<EJpegLibraryFormat, TJpegLibraryGuard::Cut>;

constexpr std::size_t kSignatureSize = 5;
// The name field and the 4-byte count after it make up the 45 bytes of kJpegLibraryEntryHeadSize,
// so these sizes must change together.
constexpr std::size_t kNameFieldSize = 41;

bool IsLibrarySignature(const BYTE* head) {
  return head[4] == 0 && (std::memcmp(head, "QRJL", 4) == 0 || std::memcmp(head, "RLJL", 4) == 0);
}

std::unique_ptr<TFileStream> OpenLibrary(const std::string& fileName) {
  try {
    return std::make_unique<TFileStream>(fileName, fmOpenRead | fmShareDenyNone);
  } catch (const EStreamError&) {
    throw EJpegLibraryFormat("the file cannot be opened", TJpegLibraryGuard::Open);
  }
}

// count bytes of the file at offset; throws Cut when the file holds fewer.
std::vector<BYTE> ReadAt(TStream& file, std::int64_t offset, std::size_t count) {
  std::vector<BYTE> bytes(count);
  TFileReads<TJpegLibraryGuard>(file, TJpegLibraryGuard::Cut)
      .Read(offset, bytes.data(), std::int32_t(count), TJpegLibraryGuard::Cut);
  return bytes;
}

// Where the head of entry k lies, from the file's header.
std::int64_t EntryOffset(TStream& file, std::int32_t k) {
  using enum TJpegLibraryGuard;
  // The whole header is read even for entry 1, so a file cut anywhere in the offset table is
  // refused as Cut before its signature is looked at.
  const std::vector<BYTE> header = ReadAt(file, 0, kJpegLibraryHeaderSize);
  TLibraryCursor in(header.data(), header.size());
  if (!IsLibrarySignature(in.Bytes(kSignatureSize)))
    throw EJpegLibraryFormat("no library signature", Signature);
  // A count of zero or below refuses every k, since ReadEntry has already made sure that k is at
  // least 1.
  if (k > in.I32()) throw EJpegLibraryFormat("an entry above the count", Number);
  // The cursor stands at byte 9, after signature and count. For k = 2 it skips 4 bytes to 13,
  // which is 5 + 4k; for k = 5000 it reads bytes 20005 to 20008, the last of the header.
  in.Skip(4 * std::size_t(k - 1));
  return in.I32();
}

// The name, once its head is read, and the bytes of entry k.
struct TEntryBytes {
  // Empty means the head was never read, which differs from an entry whose name is an empty
  // string.
  std::optional<std::string> Name;
  std::vector<BYTE> Bytes;
};

// The head of the entry at offset: its name goes to the entry, and its byte
// count is the result.
std::int32_t ReadEntryHead(TStream& file, std::int64_t offset, TEntryBytes& entry) {
  const std::vector<BYTE> head = ReadAt(file, offset, kJpegLibraryEntryHeadSize);
  TLibraryCursor in(head.data(), head.size());
  const auto* name = reinterpret_cast<const char*>(in.Bytes(kNameFieldSize));
  // strnlen stops at 41, so a field without a NUL gives a 41-character name instead of running on
  // into the count.
  entry.Name.emplace(name, strnlen(name, kNameFieldSize));
  return in.I32();
}

void ReadEntry(const std::string& fileName, std::int32_t k, TEntryBytes& entry) {
  using enum TJpegLibraryGuard;
  // Checked before the file is opened, so a bad number is refused as Number even when the file is
  // missing. It also keeps k - 1 in EntryOffset from going negative.
  if (k < 1 || k > kJpegLibraryMaxEntries) throw EJpegLibraryFormat("an entry no library has", Number);
  const std::unique_ptr<TFileStream> file = OpenLibrary(fileName);
  const std::int64_t size = file->Size();
  const std::int64_t offset = EntryOffset(*file, k);
  const auto headSize = std::int64_t(kJpegLibraryEntryHeadSize);
  // The head size is taken from the file size, which cannot go negative as 20009 header bytes were
  // just read. In a file of 20029 bytes the last allowed offset is 19984, so a head at 20009 is
  // refused.
  if (offset < 0 || offset > size - headSize)
    throw EJpegLibraryFormat("an entry head outside the file", Offset);
  const std::int32_t count = ReadEntryHead(*file, offset, entry);
  // Done in 64 bits and before ReadAt allocates, so a damaged count cannot ask for more memory
  // than the file has bytes.
  if (count < 0 || count > size - offset - headSize)
    throw EJpegLibraryFormat("a byte count past the file", ByteCount);
  entry.Bytes = ReadAt(*file, offset + headSize, std::size_t(count));
}

std::unique_ptr<TJpegImage> PictureOf(const std::vector<BYTE>& bytes) {
  auto image = std::make_unique<TJpegImage>();
  if (!image->LoadFromBytes(bytes)) throw EJpegLibraryFormat("no JPEG picture", TJpegLibraryGuard::Picture);
  return image;
}

// A new 8-bit object, or null.
std::unique_ptr<TDibBaseObj> DibObjectOf(HGLOBAL packed, DWORD bitCount) {
  if (!packed) return nullptr;
  std::unique_ptr<TDibBaseObj> dib(MakeDibObject(bitCount, packed, 0));
  if (!dib || !dib->HasImage()) return nullptr;
  return dib;
}

}  // namespace

std::unique_ptr<TJpegImage> LoadJPEGFromLibrary(const std::string& fileName, std::int32_t k,
                                                std::string* name) {
  // Without this a successful load would leave the guard of an earlier refusal standing.
  TRefusal<TJpegLibraryGuard>::Clear();
  TEntryBytes entry;
  std::unique_ptr<TJpegImage> image = RefusedAs<TJpegLibraryGuard>(std::unique_ptr<TJpegImage>(), [&] {
    ReadEntry(fileName, k, entry);
    return PictureOf(entry.Bytes);
  });
  // The entry lives outside the lambda, so a name read before a later refusal still reaches the
  // caller; otherwise the caller's string is left as it was.
  if (entry.Name && name) *name = *entry.Name;
  return image;
}

HGLOBAL JPEGToDIB(const TJpegImage* image, TJpegPixelFormat format) {
  if (!image || image->Empty()) return 0;
  TJpegDecodeOptions options;
  options.PixelFormat = format;
  options.Smoothing = true;
  return DecodeJpeg(image->Bytes(), options);
}

std::unique_ptr<TBitmap> JPEGToBitmap(const TJpegImage* image, TJpegPixelFormat format) {
  const HGLOBAL dib = JPEGToDIB(image, format);
  auto bitmap = std::make_unique<TBitmap>();
  const bool loaded = dib != 0 && LoadBitmapFromDIB(*bitmap, dib);
  GlobalFree(dib);
  return loaded ? std::move(bitmap) : nullptr;
}

// A refused entry arrives at JPEGToDIB as null and gives 0, yet name may have been set by then.
HGLOBAL JPEGLibraryItemToDIB(const std::string& fileName, std::int32_t k, std::string* name,
                             TJpegPixelFormat format) {
  const std::unique_ptr<TJpegImage> image = LoadJPEGFromLibrary(fileName, k, name);
  return JPEGToDIB(image.get(), format);
}

std::unique_ptr<TJpegImage> JPEGFromGlobal(HGLOBAL block) {
  if (!block) return nullptr;
  std::unique_ptr<TJpegImage> image;
  if (const auto* bytes = static_cast<const BYTE*>(GlobalLock(block))) {
    image = std::make_unique<TJpegImage>();
    if (!image->LoadFromBytes({bytes, GlobalSize(block)})) image.reset();
    GlobalUnlock(block);
  }
  // Reached also when the lock or the decoding failed, so the caller must not use the block again
  // whatever the result.
  GlobalFree(block);
  return image;
}

std::unique_ptr<TDibBaseObj> DibFromJpegLibrary(const std::string& fileName, std::int32_t k) {
  return DibObjectOf(JPEGLibraryItemToDIB(fileName, k, nullptr, TJpegPixelFormat::Bits8), 8);
}

std::unique_ptr<TDibBaseObj> ScaledCopy(TDibBaseObj* dib, double width, double height) {
  if (!dib || !dib->HasImage()) return nullptr;
  const double percentX = std::nearbyint(width / dib->Width * 100);
  const double percentY = std::nearbyint(height / dib->Height * 100);
  // Written as a negated range so that NaN fails as well, and so that the casts to WORD below stay
  // in range. A width of 0 gives 0 percent and is refused.
  if (!(percentX >= 1 && percentY >= 1 && percentX <= 65535 && percentY <= 65535)) return nullptr;
  return std::unique_ptr<TDibBaseObj>(dibGetScaleDib(WORD(percentX), WORD(percentY), dib));
}

std::unique_ptr<TDibBaseObj> ScaleDibTo(TDibBaseObj* dib, int width, int height) {
  std::unique_ptr<TDibBaseObj> scaled = ScaledCopy(dib, width, height);
  if (!ReduceTo8Bit(scaled)) return nullptr;
  return scaled;
}

}  // namespace vxscene
