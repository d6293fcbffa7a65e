// The picture fill-in exercise blob ("WPNDF"): a picture with answer fields
// at fixed rectangles. The picture matcher and questioner share its item
// records and its picture encoding.
//
// On disk, little-endian. Header (23 bytes): 0 "WPNDF" and its NUL,
// 6 i32 total size, 10 i32 size of the DEX picture, 14 u16 item count,
// 16 u8 0, 17 u16 font size in points, 19 i32 0.
// Then the picture as a DEX image in buffer form, then item-count records
// (23 + N bytes): 0 u8 kind, 1 four i32 Left, Top, Right, Bottom (inclusive),
// 17 i32 flags, 21 u16 N, 23 N bytes of UTF-16 text with its NUL (N is 0
// for no text).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WinTypes.h"

constexpr SIZE_T kDexFillingHeaderSize = 23;
constexpr SIZE_T kDexFieldRecordSize = 23;

constexpr BYTE FIELD_KIND_HOTREGION = 0;
constexpr BYTE FIELD_KIND_EDIT = 1;
constexpr BYTE FIELD_KIND_CHECK = 2;
constexpr BYTE FIELD_KIND_COMBO = 3;
constexpr BYTE FIELD_KIND_TARGET = 4;
constexpr BYTE FIELD_KIND_MULTILINE = 5;

// Flags of a text field; other bits are carried along unchanged.
constexpr LONG FIELD_FLAG_CENTER = 1;
constexpr LONG FIELD_FLAG_RIGHT = 2;

struct TDexFieldRecord {
  BYTE Kind = FIELD_KIND_HOTREGION;
  RECT Rect{};
  LONG Flags = 0;
  std::u16string Text;
};

struct TDexFillingContent {
  std::unique_ptr<TDibBaseObj> Picture;
  WORD FontSize = 0;
  std::vector<TDexFieldRecord> Items;
};

enum class TBlobResult { Ok, WrongSignature, Truncated, BadPicture };

// A cursor over a block that never reads past its end.
struct TBlobReader {
  const BYTE* Position;
  SIZE_T Left;
  bool Take(SIZE_T count, const BYTE*& bytes);
};

// UTF-16 text of count bytes up to its NUL, and the text written at at
// without its NUL (the bytes after it are already 0).
std::u16string ReadBlobText(const BYTE* bytes, SIZE_T count);
void PutBlobText(BYTE* at, const std::u16string& text);

// The signature check and the picture; used by the blob kinds built on this one.
bool BlobSignatureIs(const BYTE* bytes, SIZE_T size, const char* signature);
TBlobResult ReadBlobPicture(TBlobReader& reader, std::unique_ptr<TDibBaseObj>& picture);
TBlobResult ReadFieldRecords(TBlobReader& reader, SIZE_T count, std::vector<TDexFieldRecord>& items);
// Appends the picture in buffer form; its size, 0 when it cannot be written.
DWORD AppendBlobPicture(std::vector<BYTE>& bytes, TDibBaseObj* picture);
// False when a text does not fit its 16-bit byte count.
bool AppendFieldRecords(std::vector<BYTE>& bytes, const std::vector<TDexFieldRecord>& items);

// The whole blob from size bytes; content changes only on Ok. The header's
// total and picture sizes are not trusted: every read is bounded by size.
TBlobResult ReadDexFilling(const BYTE* bytes, SIZE_T size, TDexFillingContent& content);
// Empty when there is no picture or an item cannot be stored: a text needs
// (characters + 1) x 2 bytes, which must fit in 16 bits.
std::vector<BYTE> WriteDexFilling(TDibBaseObj* picture, WORD fontSize,
                                  const std::vector<TDexFieldRecord>& items);

// Runs read(bytes, size) over a global block's bytes, bounded by its
// GlobalSize.
template <class Read>
TBlobResult ReadGlobalBlob(HGLOBAL block, Read read) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (bytes == nullptr) return TBlobResult::Truncated;
  const TBlobResult result = read(bytes, GlobalSize(block));
  GlobalUnlock(block);
  return result;
}
