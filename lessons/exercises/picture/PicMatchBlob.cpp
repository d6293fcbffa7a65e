#include "lessons/exercises/picture/PicMatchBlob.h"

#include <cstring>

#include "graphics/exports/DibObjectExports.h"
#include "platform/base/ByteOrder.h"

namespace {

constexpr char kSignature[] = "WPNPM";

}  // namespace

TBlobResult ReadPicMatchButtons(TBlobReader& reader, SIZE_T count,
                                std::vector<TPicMatchButtonRecord>& buttons) {
  for (SIZE_T i = 0; i < count; ++i) {
    const BYTE* head = nullptr;
    const BYTE* text = nullptr;
    const BYTE* dex = nullptr;
    if (!reader.Take(kPicMatchButtonHeadSize, head)) return TBlobResult::Truncated;
    const SIZE_T textBytes = le::Get16(head);
    const SIZE_T dexSize = le::Get32(head + 2);
    // A record the 16-bit step cannot pass over is not a record we can trust.
    if (kPicMatchButtonHeadSize + textBytes + dexSize > kMaxButtonRecordSize) return TBlobResult::Truncated;
    if (!reader.Take(textBytes, text) || !reader.Take(dexSize, dex)) return TBlobResult::Truncated;
    TPicMatchButtonRecord button;
    button.Text = ReadBlobText(text, textBytes);
    button.FrameCount = le::Get16(head + 6);
    button.Position = {le::GetI32(head + 8), le::GetI32(head + 12)};
    if (dexSize > 0) {
      TBlobReader pictureReader{dex, dexSize};
      std::unique_ptr<TDibBaseObj> picture;
      const TBlobResult result = ReadBlobPicture(pictureReader, picture);
      if (result != TBlobResult::Ok) return result;
      button.Picture = std::move(picture);
      if (button.FrameCount == 0) button.FrameCount = 2;
    }
    buttons.push_back(std::move(button));
  }
  return TBlobResult::Ok;
}

bool AppendPicMatchButtons(std::vector<BYTE>& bytes, const std::vector<TPicMatchButtonRecord>& buttons) {
  for (const TPicMatchButtonRecord& button : buttons) {
    const SIZE_T textBytes = (button.Text.size() + 1) * 2;
    const SIZE_T start = bytes.size();
    bytes.resize(start + kPicMatchButtonHeadSize + textBytes);
    PutBlobText(bytes.data() + start + kPicMatchButtonHeadSize, button.Text);
    const DWORD dexSize = button.Picture ? AppendBlobPicture(bytes, button.Picture.get()) : 0;
    if (button.Picture && dexSize == 0) return false;
    if (kPicMatchButtonHeadSize + textBytes + dexSize > kMaxButtonRecordSize) return false;
    BYTE* head = bytes.data() + start;
    le::Put16(head, std::uint16_t(textBytes));
    le::Put32(head + 2, dexSize);
    le::Put16(head + 6, button.FrameCount);
    le::Put32(head + 8, std::uint32_t(button.Position.x));
    le::Put32(head + 12, std::uint32_t(button.Position.y));
  }
  return true;
}

TBlobResult ReadPicMatcher(const BYTE* bytes, SIZE_T size, TPicMatcherContent& content) {
  if (bytes == nullptr || size < kPicMatcherHeaderSize) return TBlobResult::Truncated;
  if (!BlobSignatureIs(bytes, size, kSignature)) return TBlobResult::WrongSignature;
  TBlobReader reader{bytes + kPicMatcherHeaderSize, size - kPicMatcherHeaderSize};
  TPicMatcherContent read;
  TBlobResult result = ReadBlobPicture(reader, read.Picture);
  if (result == TBlobResult::Ok) result = ReadFieldRecords(reader, le::Get16(bytes + 14), read.Items);
  if (result == TBlobResult::Ok) result = ReadPicMatchButtons(reader, le::Get16(bytes + 16), read.Buttons);
  if (result == TBlobResult::Ok) content = std::move(read);
  return result;
}

std::vector<BYTE> WritePicMatcher(TDibBaseObj* picture, const std::vector<TDexFieldRecord>& items,
                                  const std::vector<TPicMatchButtonRecord>& buttons) {
  if (picture == nullptr || items.size() > 0xFFFF || buttons.size() > 0xFFFF) return {};
  std::vector<BYTE> bytes(kPicMatcherHeaderSize);
  std::memcpy(bytes.data(), kSignature, sizeof kSignature);
  const DWORD dexSize = AppendBlobPicture(bytes, picture);
  if (dexSize == 0 || !AppendFieldRecords(bytes, items) || !AppendPicMatchButtons(bytes, buttons)) return {};
  le::Put32(bytes.data() + 6, std::uint32_t(bytes.size()));
  le::Put32(bytes.data() + 10, dexSize);
  le::Put16(bytes.data() + 14, std::uint16_t(items.size()));
  le::Put16(bytes.data() + 16, std::uint16_t(buttons.size()));
  return bytes;
}
