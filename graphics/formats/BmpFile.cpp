/*
 * Moves packed DIBs between memory blocks and BMP files by taking off or putting on the file
 * header. The checking readers share CheckFileHeader and run inside RefusedFromFile, which turns a
 * thrown refusal or stream error into the call's refused result. WriteBitmapImage serves both the
 * saving of files and, through a memory stream, the loading of a TBitmap. CreateDIBFile stands
 * apart and copies bytes without looking at them.
 */
#include "graphics/formats/BmpFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/formats/FileRefusal.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/BitmapHeaders.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/FileReplacement.h"
#include "platform/vcl/graphics/Bitmap.h"

namespace {

constexpr WORD kBitmapSignature = 0x4D42;  // "BM"
constexpr std::int64_t kSmallestBitmapFile = kBitmapFileHeaderSize + kBitmapInfoHeaderSize;

using EBmpFormat = EReadRefusal<TBmpFileGuard>;
using TBmpCursor = TByteCursor<EBmpFormat, TBmpFileGuard::Header>;
// Denying writers while the file is open keeps the size that was checked valid for the read that
// follows.
constexpr WORD kReading = fmOpenRead | fmShareDenyWrite;

// The file's size, once the file header at the stream's position is "BM"
// with that size and the file holds at least `smallest` bytes.
std::int64_t CheckFileHeader(TStream& file, std::int64_t smallest) {
  using enum TBmpFileGuard;
  const std::int64_t fileSize = file.Size();
  if (fileSize < smallest) throw EBmpFormat("too short a file", Header);
  BYTE head[kBitmapFileHeaderSize];
  // A negative count from Read becomes 0 here; cast directly to size_t it would turn into a huge
  // length.
  TBmpCursor in(head, std::size_t(std::max(file.Read(head, sizeof head), 0)));
  if (in.U16() != kBitmapSignature) throw EBmpFormat("no BM signature", Signature);
  if (in.U32() != fileSize) throw EBmpFormat("a size other than the file's", FileSize);
  return fileSize;
}

// Everything behind the file header, in a new block, after the file header
// check.
HGLOBAL ReadBitmapFileBody(TStream& file) {
  // One byte more than the file header, so the body is never empty.
  const std::int64_t fileSize = CheckFileHeader(file, kBitmapFileHeaderSize + 1);
  // Read counts in 32 bits, so this must come before the narrowing cast below.
  if (fileSize > INT32_MAX) throw EBmpFormat("a file past 2 GB", TBmpFileGuard::FileSize);
  const auto bodySize = std::int32_t(fileSize - kBitmapFileHeaderSize);
  const HGLOBAL block = GlobalAlloc(GHND, SIZE_T(bodySize));
  void* body = GlobalLock(block);
  // The header check has left the stream at byte 14, so the body is read without a seek.
  const bool read = body != nullptr && file.Read(body, bodySize) == bodySize;
  GlobalUnlock(block);
  if (read) return block;
  // No one else holds the handle yet, so it is freed before the throw.
  GlobalFree(block);
  throw EBmpFormat("the picture cannot be read", TBmpFileGuard::Open);
}

// Gives 0 when the info header cannot be read, which CreateDibFromFile treats like any depth other
// than 8.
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
  // Pixels that start 1064 bytes into the block (40 of header, 1024 of palette) give 14 + 1064 =
  // 1078.
  fileHeader.bfOffBits = DWORD(kBitmapFileHeaderSize + layout.DataOffset);
  // Header and picture are joined first so that one Write, with one count to compare, covers both.
  std::vector<BYTE> image(kBitmapFileHeaderSize + pictureSize);
  WriteBitmapFileHeader(image.data(), fileHeader);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(Block));
  std::memcpy(image.data() + kBitmapFileHeaderSize, bytes, pictureSize);
  GlobalUnlock(Block);
  const auto size = std::int32_t(image.size());
  return Stream.Write(image.data(), size) == size;
}

bool LoadBitmapFromDIB(TBitmap& Bitmap, HGLOBAL Block) {
  TMemoryStream stream;
  if (!WriteBitmapImage(stream, Block)) return false;
  // Writing left the position at the end, and the bitmap loads from the current position.
  stream.SetPosition(0);
  try {
    Bitmap.LoadFromStream(stream);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

HGLOBAL LoadDIBFile(const char* FileName) {
  return RefusedFromFile<TBmpFileGuard>(FileName, kReading, HGLOBAL(0), [](TStream& file) {
    const HGLOBAL picture = TakePackedDib(ReadBitmapFileBody(file));
    if (picture == 0) throw EBmpFormat("no sound picture behind the file header", TBmpFileGuard::Picture);
    return picture;
  });
}

bool SaveDibToBitmap(const char* FileName, HGLOBAL Block) {
  TPackedDibLayout layout;
  // Checked before the replacement starts, so an unsound block does not get as far as the file.
  if (!PackedDibLayout(Block, layout)) return false;
  return ReplaceFileWith(FileName, [&](TStream& file) { return WriteBitmapImage(file, Block); });
}

BYTE BitmapFileValid(const char* FileName) {
  return RefusedFromFile<TBmpFileGuard>(FileName, kReading, BYTE(0), [](TStream& file) {
    // The picture itself is not examined, so LoadDIBFile may still refuse a file that passes here.
    CheckFileHeader(file, kSmallestBitmapFile);
    return BYTE(1);
  });
}

void CreateDIBFile(const char* SourceFile, const char* DestFile) {
  try {
    TFileStream source(SourceFile, fmOpenRead | fmShareDenyWrite);
    const std::int64_t size = source.Size();
    // With nothing behind the file header the call ends before any destination is opened. A file
    // of 1078 bytes would give a copy of 1064.
    if (size <= std::int64_t(kBitmapFileHeaderSize)) return;
    source.SetPosition(kBitmapFileHeaderSize);
    TFileReplacement dest(DestFile);
    dest.Stream().CopyFrom(source, size - kBitmapFileHeaderSize);
    // Reached after the whole copy; a stream error skips it and ends the call without a sign to
    // the caller.
    dest.Commit();
  } catch (const EStreamError&) {
  }
}

TDibBaseObj* CreateDibFromFile(const char* FileName) {
  return RefusedFromFile<TBmpFileGuard>(FileName, kReading, static_cast<TDibBaseObj*>(nullptr),
                                        [](TStream& file) {
                                          const HGLOBAL block = ReadBitmapFileBody(file);
                                          return MakeDibObject(BitCountOf(block) == 8 ? 8 : 24, block, 0);
                                        });
}
