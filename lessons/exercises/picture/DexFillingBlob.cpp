#include "lessons/exercises/picture/DexFillingBlob.h"

#include <cstring>

#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/exports/DibObjectExports.h"
#include "graphics/formats/DexImage.h"
#include "platform/base/ByteOrder.h"

namespace {

constexpr char kSignature[] = "WPNDF";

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

std::u16string ReadBlobText(const BYTE* bytes, SIZE_T count) {
  std::u16string text;
  for (SIZE_T at = 0; at + 1 < count && le::Get16(bytes + at) != 0; at += 2)
    text.push_back(char16_t(le::Get16(bytes + at)));
  return text;
}

void PutBlobText(BYTE* at, const std::u16string& text) {
  for (SIZE_T i = 0; i < text.size(); ++i) le::Put16(at + 2 * i, text[i]);
}

bool TBlobReader::Take(SIZE_T count, const BYTE*& bytes) {
  if (count > Left) return false;
  bytes = Position;
  Position += count;
  Left -= count;
  return true;
}

bool BlobSignatureIs(const BYTE* bytes, SIZE_T size, const char* signature) {
  const SIZE_T length = std::strlen(signature) + 1;
  return bytes != nullptr && size >= length && std::memcmp(bytes, signature, length) == 0;
}

TBlobResult ReadBlobPicture(TBlobReader& reader, std::unique_ptr<TDibBaseObj>& picture) {
  HGLOBAL color = 0;
  HGLOBAL alpha = 0;
  const DWORD bits = LoadDibExFromBuffer(reader.Position, reader.Left, color, alpha);
  if (bits == 0) return TBlobResult::BadPicture;
  picture.reset(MakeDibObject(bits, color, alpha));
  if (!picture || dibGetHandle(picture.get()) == 0) return TBlobResult::BadPicture;
  return TBlobResult::Ok;
}

TBlobResult ReadFieldRecords(TBlobReader& reader, SIZE_T count, std::vector<TDexFieldRecord>& items) {
  for (SIZE_T i = 0; i < count; ++i) {
    const BYTE* head = nullptr;
    const BYTE* text = nullptr;
    if (!reader.Take(kDexFieldRecordSize, head)) return TBlobResult::Truncated;
    const SIZE_T textBytes = le::Get16(head + 21);
    if (!reader.Take(textBytes, text)) return TBlobResult::Truncated;
    TDexFieldRecord item = ReadFieldHead(head);
    item.Text = ReadBlobText(text, textBytes);
    items.push_back(std::move(item));
  }
  return TBlobResult::Ok;
}

DWORD AppendBlobPicture(std::vector<BYTE>& bytes, TDibBaseObj* picture) {
  const HGLOBAL color = dibGetHandle(picture);
  const HGLOBAL alpha = dibGetAlphaHandle(picture);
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
  if (bytes == nullptr || size < kDexFillingHeaderSize) return TBlobResult::Truncated;
  if (!BlobSignatureIs(bytes, size, kSignature)) return TBlobResult::WrongSignature;
  TBlobReader reader{bytes + kDexFillingHeaderSize, size - kDexFillingHeaderSize};
  TDexFillingContent read;
  read.FontSize = le::Get16(bytes + 17);
  TBlobResult result = ReadBlobPicture(reader, read.Picture);
  if (result == TBlobResult::Ok) result = ReadFieldRecords(reader, le::Get16(bytes + 14), read.Items);
  if (result == TBlobResult::Ok) content = std::move(read);
  return result;
}

std::vector<BYTE> WriteDexFilling(TDibBaseObj* picture, WORD fontSize,
                                  const std::vector<TDexFieldRecord>& items) {
  if (picture == nullptr || items.size() > 0xFFFF) return {};
  std::vector<BYTE> bytes(kDexFillingHeaderSize);
  std::memcpy(bytes.data(), kSignature, sizeof kSignature);
  const DWORD dexSize = AppendBlobPicture(bytes, picture);
  if (dexSize == 0 || !AppendFieldRecords(bytes, items)) return {};
  le::Put32(bytes.data() + 6, std::uint32_t(bytes.size()));
  le::Put32(bytes.data() + 10, dexSize);
  le::Put16(bytes.data() + 14, std::uint16_t(items.size()));
  le::Put16(bytes.data() + 17, fontSize);
  return bytes;
}
