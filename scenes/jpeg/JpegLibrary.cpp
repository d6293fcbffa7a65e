#include "scenes/jpeg/JpegLibrary.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/drawing/DibScaling.h"
#include "graphics/formats/JpegReduction.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Streams.h"

namespace vxscene {
namespace {

bool IsLibrarySignature(const BYTE* head) {
  return head[4] == 0 && (std::memcmp(head, "QRJL", 4) == 0 || std::memcmp(head, "RLJL", 4) == 0);
}

// Reads exactly count bytes at offset; false when the file holds fewer.
bool ReadAt(TStream& file, std::int64_t offset, void* into, std::int32_t count) {
  file.SetPosition(offset);
  return file.Read(into, count) == count;
}

struct TEntryBytes {
  std::string Name;
  std::vector<BYTE> Bytes;
};

bool ReadEntry(const std::string& fileName, std::int32_t k, TEntryBytes& entry, bool& headRead) {
  headRead = false;
  if (k < 1 || k > kJpegLibraryMaxEntries) return false;
  try {
    TFileStream file(fileName, fmOpenRead | fmShareDenyNone);
    const std::int64_t size = file.Size();
    std::vector<BYTE> header(kJpegLibraryHeaderSize);
    if (!ReadAt(file, 0, header.data(), std::int32_t(header.size())) || !IsLibrarySignature(header.data()))
      return false;
    if (k > le::GetI32(&header[5])) return false;
    const std::int64_t offset = le::GetI32(&header[5 + 4 * std::size_t(k)]);
    BYTE head[kJpegLibraryEntryHeadSize];
    if (offset < 0 || offset > size - std::int64_t(sizeof head) || !ReadAt(file, offset, head, sizeof head))
      return false;
    entry.Name.assign(reinterpret_cast<const char*>(head), strnlen(reinterpret_cast<const char*>(head), 41));
    headRead = true;
    const std::int32_t count = le::GetI32(&head[41]);
    if (count < 0 || count > size - offset - std::int64_t(sizeof head)) return false;
    entry.Bytes.resize(std::size_t(count));
    return count == 0 || file.Read(entry.Bytes.data(), count) == count;
  } catch (const EStreamError&) {
    return false;
  }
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
  TEntryBytes entry;
  bool headRead = false;
  const bool read = ReadEntry(fileName, k, entry, headRead);
  if (headRead && name) *name = entry.Name;
  if (!read) return nullptr;
  auto image = std::make_unique<TJpegImage>();
  if (!image->LoadFromBytes(entry.Bytes)) return nullptr;
  return image;
}

HGLOBAL JPEGToDIB(const TJpegImage* image, TJpegPixelFormat format) {
  if (!image || image->Empty()) return 0;
  TJpegDecodeOptions options;
  options.PixelFormat = format;
  options.Smoothing = true;
  return DecodeJpeg(image->Bytes(), options);
}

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
  if (!(percentX >= 1 && percentY >= 1 && percentX <= 65535 && percentY <= 65535)) return nullptr;
  return std::unique_ptr<TDibBaseObj>(dibGetScaleDib(WORD(percentX), WORD(percentY), dib));
}

std::unique_ptr<TDibBaseObj> ScaleDibTo(TDibBaseObj* dib, int width, int height) {
  std::unique_ptr<TDibBaseObj> scaled = ScaledCopy(dib, width, height);
  if (!ReduceTo8Bit(scaled)) return nullptr;
  return scaled;
}

}  // namespace vxscene
