/*
 * Reads and writes the fill-in picture blob and supplies the pieces other blob kinds are built
 * from. Reading runs a bounds-checked cursor over the bytes in disk order: header, picture, then
 * field records. A failed check throws, and ReadBlob turns it into a result code at the public
 * call. Writing grows one byte vector in the same order and fills in the header's sizes last, once
 * they are known.
 */
#include "lessons/exercises/picture/DexFillingBlob.h"

#include <cstring>

#include "graphics/exports/DibObjectExports.h"
#include "graphics/formats/DexImage.h"
#include "platform/base/ByteOrder.h"

namespace {

constexpr char kSignature[] = "WPNDF";

// Needs 21 readable bytes: 1 for the kind, 16 for the rectangle and 4 for the flags. The one-byte
// kind puts the integers at odd offsets, hence the byte-order helpers instead of a struct copy.
TDexFieldRecord ReadFieldHead(const BYTE* record) {
  TDexFieldRecord item;
  item.Kind = record[0];
  item.Rect = {le::GetI32(record + 1), le::GetI32(record + 5), le::GetI32(record + 9),
               le::GetI32(record + 13)};
  item.Flags = le::GetI32(record + 17);
  return item;
}

void PutRect(BYTE* at, const RECT& rect) {
  le::Put32(at, std::uint32_t(rect.left));
  le::Put32(at + 4, std::uint32_t(rect.top));
  le::Put32(at + 8, std::uint32_t(rect.right));
  le::Put32(at + 12, std::uint32_t(rect.bottom));
}

}  // namespace

// Testing at + 1 < count keeps both bytes of a unit inside the range. A count of 0 gives an empty
// text, and an odd last byte is ignored: with 5 bytes, units at 0 and 2 are read and 4 stops the
// loop.
std::u16string ReadBlobText(const BYTE* bytes, SIZE_T count) {
  std::u16string text;
  for (SIZE_T at = 0; at + 1 < count && le::Get16(bytes + at) != 0; at += 2)
    text.push_back(char16_t(le::Get16(bytes + at)));
  return text;
}

void PutBlobText(BYTE* at, const std::u16string& text) {
  for (SIZE_T i = 0; i < text.size(); ++i) le::Put16(at + 2 * i, text[i]);
}

// The recorded refusal is cleared first so that the switch can't see one left by an earlier read.
// Header, Cut and ButtonSize all end in the default case as Truncated.
TBlobResult ReadBlob(const std::function<void()>& read) {
  TRefusal<TBlobGuard>::Clear();
  if (RefusedAsFalse<TBlobGuard>([&] {
        read();
        return true;
      }))
    return TBlobResult::Ok;
  switch (LastRefusal<TBlobGuard>()) {
    case TBlobGuard::Signature:
      return TBlobResult::WrongSignature;
    case TBlobGuard::Picture:
      return TBlobResult::BadPicture;
    default:
      return TBlobResult::Truncated;
  }
}

void ReadBlobSignature(TBlobCursor& in, SIZE_T headerSize, const char* signature) {
  in.Need(headerSize, TBlobGuard::Header);
  // The NUL is compared too, so a longer name starting with the same letters doesn't match. The
  // size check comes first, so a short block counts as Truncated whatever its signature.
  const SIZE_T length = std::strlen(signature) + 1;
  if (std::memcmp(in.Bytes(length), signature, length) != 0)
    throw EBlobFormat("another kind of blob", TBlobGuard::Signature);
}

std::unique_ptr<TDibBaseObj> ReadBlobPicture(TBlobCursor& in) {
  return TakeDibObjectAt(in, TBlobGuard::Picture);
}

std::vector<TDexFieldRecord> ReadFieldRecords(TBlobCursor& in, SIZE_T count) {
  std::vector<TDexFieldRecord> items;
  for (SIZE_T i = 0; i < count; ++i) {
    // Takes the 21 fixed bytes; the last 2 of the 23, the text length, go through the cursor next.
    TDexFieldRecord item = ReadFieldHead(in.Bytes(kDexFieldRecordSize - 2));
    const SIZE_T textBytes = in.U16();
    item.Text = ReadBlobText(in.Bytes(textBytes), textBytes);
    items.push_back(std::move(item));
  }
  return items;
}

DWORD AppendBlobPicture(std::vector<BYTE>& bytes, TDibBaseObj* picture) {
  const HGLOBAL color = dibGetHandle(picture);
  const HGLOBAL alpha = dibGetAlphaHandle(picture);
  // The vector is grown to the size asked for, then cut back to what was really written, so the
  // next record follows the picture directly. A failed save leaves the vector at its old length.
  const DWORD room = GetDEXSize(color, alpha);
  if (room == 0) return 0;
  const SIZE_T start = bytes.size();
  bytes.resize(start + room);
  const DWORD written = SaveDibExToBuffer(bytes.data() + start, room, color, alpha);
  bytes.resize(start + written);
  return written;
}

bool AppendFieldRecords(std::vector<BYTE>& bytes, const std::vector<TDexFieldRecord>& items) {
  for (const TDexFieldRecord& item : items) {
    // An empty text takes no bytes, not even a NUL; "cat" takes (3 + 1) * 2 = 8. The longest text
    // that fits is 32,766 units, or 65,534 bytes. On false, records already appended stay in
    // bytes, so the caller must discard it.
    const SIZE_T textBytes = item.Text.empty() ? 0 : (item.Text.size() + 1) * 2;
    if (textBytes > 0xFFFF) return false;
    const SIZE_T start = bytes.size();
    bytes.resize(start + kDexFieldRecordSize + textBytes);
    BYTE* record = bytes.data() + start;
    record[0] = item.Kind;
    PutRect(record + 1, item.Rect);
    le::Put32(record + 17, std::uint32_t(item.Flags));
    le::Put16(record + 21, std::uint16_t(textBytes));
    PutBlobText(record + 23, item.Text);
  }
  return true;
}

TBlobResult ReadDexFilling(const BYTE* bytes, SIZE_T size, TDexFillingContent& content) {
  return ReadBlob([&] {
    TBlobCursor in(bytes, size);
    ReadBlobSignature(in, kDexFillingHeaderSize, kSignature);
    in.Skip(8);  // the total and picture sizes, not trusted
    const WORD count = in.U16();
    in.Skip(1);
    TDexFillingContent read;
    read.FontSize = in.U16();
    in.Skip(4);
    read.Picture = ReadBlobPicture(in);
    read.Items = ReadFieldRecords(in, count);
    // Moved over as the last step, so a throw in any read above leaves the caller's content
    // untouched.
    content = std::move(read);
  });
}

std::vector<BYTE> WriteDexFilling(TDibBaseObj* picture, WORD fontSize,
                                  const std::vector<TDexFieldRecord>& items) {
  if (picture == nullptr || items.size() > 0xFFFF) return {};
  std::vector<BYTE> bytes(kDexFillingHeaderSize);
  std::memcpy(bytes.data(), kSignature, sizeof kSignature);
  const DWORD dexSize = AppendBlobPicture(bytes, picture);
  if (dexSize == 0 || !AppendFieldRecords(bytes, items)) return {};
  // The pointer is fetched again because the appends may have moved the vector's storage. Header
  // bytes not set here keep the zeros the vector started with.
  le::Put32(bytes.data() + 6, std::uint32_t(bytes.size()));
  le::Put32(bytes.data() + 10, dexSize);
  le::Put16(bytes.data() + 14, std::uint16_t(items.size()));
  le::Put16(bytes.data() + 17, fontSize);
  return bytes;
}
