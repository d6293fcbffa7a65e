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

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WinTypes.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/ReadRefusal.h"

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
// The checks of the blob readers; the one that refused a blob is
// LastRefusal<TBlobGuard>(), each standing for the result named.
enum class TBlobGuard {
  None,
  Header,      // no block, or fewer bytes than the header (Truncated)
  Signature,   // another kind of blob (WrongSignature)
  Picture,     // a DEX picture does not read (BadPicture)
  Cut,         // a record, text or picture runs past the end (Truncated)
  ButtonSize,  // a button record reaching 65,536 bytes (Truncated)
  JpegSize,    // a question's JPEG size below 0 (Truncated)
};
using EBlobFormat = EReadRefusal<TBlobGuard>;
// A blob's bytes read in order; a field past the end throws Cut.
using TBlobCursor = TByteCursor<EBlobFormat, TBlobGuard::Cut>;

// Runs a blob's read at its public call: Ok when it reads, else the result
// the check that refused it stands for.
TBlobResult ReadBlob(const std::function<void()>& read);

// UTF-16 text of count bytes up to its NUL, and the text written at at
// without its NUL (the bytes after it are already 0).
std::u16string ReadBlobText(const BYTE* bytes, SIZE_T count);
void PutBlobText(BYTE* at, const std::u16string& text);

// What the blob kinds built on this one share: the header of headerSize
// bytes and its signature, after which the cursor stands at the signature's
// end; the picture; the field records.
void ReadBlobSignature(TBlobCursor& in, SIZE_T headerSize, const char* signature);
std::unique_ptr<TDibBaseObj> ReadBlobPicture(TBlobCursor& in);
std::vector<TDexFieldRecord> ReadFieldRecords(TBlobCursor& in, SIZE_T count);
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
  if (bytes == nullptr) {
    Refuse(TBlobGuard::Header);
    return TBlobResult::Truncated;
  }
  const TBlobResult result = read(bytes, GlobalSize(block));
  GlobalUnlock(block);
  return result;
}
