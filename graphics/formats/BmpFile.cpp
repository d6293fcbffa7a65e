#include "graphics/formats/BmpFile.h"

#include <cstring>
#include <vector>

#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/BitmapHeaders.h"
#include "platform/base/FileReplacement.h"
#include "platform/base/GlobalMemory.h"

namespace {

constexpr WORD kBitmapSignature = 0x4D42;  // "BM"
constexpr std::int64_t kSmallestBitmapFile = kBitmapFileHeaderSize + kBitmapInfoHeaderSize;

bool FileHeaderMatches(const BYTE* bytes, std::int64_t fileSize) {
  BITMAPFILEHEADER header;
  return ReadBitmapFileHeader(bytes, kBitmapFileHeaderSize, header) && header.bfType == kBitmapSignature &&
         std::int64_t(header.bfSize) == fileSize;
}

// Everything behind the file header, in a new block, after the file header
// check; 0 when the file cannot be read or fails the check.
HGLOBAL ReadBitmapFileBody(const char* fileName) {
  try {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    const std::int64_t fileSize = file.Size();
    BYTE head[kBitmapFileHeaderSize];
    if (fileSize <= std::int64_t(kBitmapFileHeaderSize) || fileSize > INT32_MAX ||
        file.Read(head, sizeof head) != std::int32_t(sizeof head) || !FileHeaderMatches(head, fileSize))
      return 0;
    const auto bodySize = std::int32_t(fileSize - kBitmapFileHeaderSize);
    const HGLOBAL block = GlobalAlloc(GHND, SIZE_T(bodySize));
    void* body = GlobalLock(block);
    const bool read = body != nullptr && file.Read(body, bodySize) == bodySize;
    GlobalUnlock(block);
    if (read) return block;
    GlobalFree(block);
  } catch (const EStreamError&) {
  }
  return 0;
}

WORD BitCountOf(HGLOBAL block) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  BITMAPINFOHEADER header;
  const bool read = bytes != nullptr && ReadBitmapInfoHeader(bytes, GlobalSize(block), header);
  GlobalUnlock(block);
  return read ? header.biBitCount : 0;
}

}  // namespace

bool WriteBitmapImage(TStream& Stream, HGLOBAL Block) {
  TPackedDibLayout layout;
  if (!PackedDibLayout(Block, layout)) return false;
  const std::size_t pictureSize = PictureSize(layout);
  BITMAPFILEHEADER fileHeader;
  fileHeader.bfType = kBitmapSignature;
  fileHeader.bfSize = DWORD(kBitmapFileHeaderSize + pictureSize);
  fileHeader.bfOffBits = DWORD(kBitmapFileHeaderSize + layout.DataOffset);
  std::vector<BYTE> image(kBitmapFileHeaderSize + pictureSize);
  WriteBitmapFileHeader(image.data(), fileHeader);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(Block));
  std::memcpy(image.data() + kBitmapFileHeaderSize, bytes, pictureSize);
  GlobalUnlock(Block);
  const auto size = std::int32_t(image.size());
  return Stream.Write(image.data(), size) == size;
}

HGLOBAL LoadDIBFile(const char* FileName) { return TakePackedDib(ReadBitmapFileBody(FileName)); }

bool SaveDibToBitmap(const char* FileName, HGLOBAL Block) {
  TPackedDibLayout layout;
  if (!PackedDibLayout(Block, layout)) return false;
  return ReplaceFileWith(FileName, [&](TStream& file) { return WriteBitmapImage(file, Block); });
}

BYTE BitmapFileValid(const char* FileName) {
  try {
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    const std::int64_t fileSize = file.Size();
    BYTE head[kBitmapFileHeaderSize];
    return fileSize >= kSmallestBitmapFile && file.Read(head, sizeof head) == std::int32_t(sizeof head) &&
           FileHeaderMatches(head, fileSize);
  } catch (const EStreamError&) {
    return 0;
  }
}

void CreateDIBFile(const char* SourceFile, const char* DestFile) {
  try {
    TFileStream source(SourceFile, fmOpenRead | fmShareDenyWrite);
    const std::int64_t size = source.Size();
    if (size <= std::int64_t(kBitmapFileHeaderSize)) return;
    source.SetPosition(kBitmapFileHeaderSize);
    TFileReplacement dest(DestFile);
    dest.Stream().CopyFrom(source, size - kBitmapFileHeaderSize);
    dest.Commit();
  } catch (const EStreamError&) {
  }
}

TDibBaseObj* CreateDibFromFile(const char* FileName) {
  const HGLOBAL block = ReadBitmapFileBody(FileName);
  if (block == 0) return nullptr;
  return MakeDibObject(BitCountOf(block) == 8 ? 8 : 24, block, 0);
}
