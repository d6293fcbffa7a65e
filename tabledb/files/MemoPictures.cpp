/*
 * Turns memo values into picture objects. GetMemoDib picks a reader by the kind in the field's
 * reference; the readers themselves do not check the kind when called directly. Each value arrives
 * as a global memory block: the bitmap reader hands that block to the new object, while the JPEG
 * and DEX readers decode from its locked bytes and then free it.
 */
#include "tabledb/files/MemoPictures.h"

#include "graphics/dib/DibObj.h"
#include "graphics/formats/DexImage.h"
#include "graphics/formats/JpegImage.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/ODFFile.h"

namespace {

// The bit count of a packed DIB's header (16-bit at offset 14); 0 when the
// block is too small to hold it.
WORD PackedDibBitCount(HGLOBAL block) {
  // The 16-bit count at offset 14 ends at byte 16. The 0 given for a smaller block leads to a
  // TDib24Bits.
  if (GlobalSize(block) < 16) return 0;
  const WORD bitCount = le::Get16(static_cast<const BYTE*>(GlobalLock(block)) + 14);
  GlobalUnlock(block);
  return bitCount;
}

// Runs Read over the locked bytes of the memo value; the block is freed.
template <typename TRead>
auto FromMemoBytes(TODFFile& Table, const char* FieldName, TRead Read) -> decltype(Read(nullptr, 0)) {
  const HGLOBAL block = Table.GetMemoData(FieldName);
  if (block == 0) return nullptr;
  // Read must not keep the pointer, since the block is freed right after; its result must also be
  // constructible from null, which stands for a missing value.
  auto picture = Read(static_cast<const BYTE*>(GlobalLock(block)), GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  return picture;
}

}  // namespace

TDibBaseObj* GetMemoBitmapDib(TODFFile& Table, const char* FieldName) {
  const HGLOBAL block = Table.GetMemoData(FieldName);
  if (block == 0) return nullptr;
  TDibBaseObj* picture = nullptr;
  if (PackedDibBitCount(block) == 8)
    picture = new TDib8Bits();
  else
    picture = new TDib24Bits();
  // The block is not freed here, unlike in FromMemoBytes, because the picture goes on using it.
  picture->SetHandle(block);
  return picture;
}

std::unique_ptr<TJpegImage> GetMemoJPEG(TODFFile& Table, const char* FieldName) {
  return FromMemoBytes(Table, FieldName, [](const BYTE* bytes, SIZE_T length) -> std::unique_ptr<TJpegImage> {
    auto image = std::make_unique<TJpegImage>();
    // On a failed load the half-made image is destroyed with its unique_ptr, and null passes
    // through FromMemoBytes, which still frees the block.
    if (!image->LoadFromBytes({bytes, length})) return nullptr;
    return image;
  });
}

TDibBaseObj* GetMemoJPEGDib(TODFFile& Table, const char* FieldName) {
  const std::unique_ptr<TJpegImage> image = GetMemoJPEG(Table, FieldName);
  if (image == nullptr) return nullptr;
  image->CompressionQuality = 100;
  image->Performance = TJpegPerformance::BestQuality;
  const HGLOBAL dib = image->ToPackedDib();
  if (dib == 0) return nullptr;
  auto* picture = new TDib24Bits();
  picture->SetHandle(dib);
  return picture;
}

TDibBaseObj* GetMemoDexDib(TODFFile& Table, const char* FieldName) {
  return FromMemoBytes(Table, FieldName, DibObjectFromBuffer);
}

TDibBaseObj* GetMemoDib(TODFFile& Table, const char* FieldName) {
  const BYTE* ref = Table.FieldMemoRef(FieldName);
  if (ref == nullptr) return nullptr;
  // The kind comes from the record in memory, so a field of another kind returns null without its
  // memo value being read.
  switch (TODFMemoRef::Read(ref).Kind) {
    case ODF_MEMO_BITMAP:
      return GetMemoBitmapDib(Table, FieldName);
    case ODF_MEMO_JPEG:
      return GetMemoJPEGDib(Table, FieldName);
    case ODF_MEMO_DEX:
      return GetMemoDexDib(Table, FieldName);
    default:
      return nullptr;
  }
}
