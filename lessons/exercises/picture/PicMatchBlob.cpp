/*
 * Reads and writes the picture matching blob, reusing the fill-in blob's signature check, picture
 * and field records and adding button records at the end. Both directions follow the same order:
 * header, picture, items, buttons. Both also refuse a button record above the 65,535-byte limit,
 * so what is written can pass the reader's size check.
 */
#include "lessons/exercises/picture/PicMatchBlob.h"

#include <cstring>

#include "graphics/exports/DibObjectExports.h"
#include "platform/base/ByteOrder.h"

namespace {

constexpr char kSignature[] = "WPNPM";

}  // namespace

std::vector<TPicMatchButtonRecord> ReadPicMatchButtons(TBlobCursor& in, SIZE_T count) {
  std::vector<TPicMatchButtonRecord> buttons;
  for (SIZE_T i = 0; i < count; ++i) {
    TPicMatchButtonRecord button;
    // Both lengths come at the front of the record, so its full size is checked before any text or
    // picture bytes are taken.
    const SIZE_T textBytes = in.U16();
    const SIZE_T dexSize = in.U32();
    // A record the 16-bit step cannot pass over is not a record we can trust.
    if (kPicMatchButtonHeadSize + textBytes + dexSize > kMaxButtonRecordSize)
      throw EBlobFormat("a button record past 65,535 bytes", TBlobGuard::ButtonSize);
    button.FrameCount = in.U16();
    const LONG x = in.I32();
    button.Position = {x, in.I32()};
    button.Text = ReadBlobText(in.Bytes(textBytes), textBytes);
    if (dexSize > 0) {
      // The picture gets a cursor over just its own dexSize bytes, so it can't read into the next
      // record. The outer cursor has already moved past those bytes, so the next button starts in
      // the right place however much the picture reader uses.
      TBlobCursor picture(in.Bytes(dexSize), dexSize);
      button.Picture = ReadBlobPicture(picture);
      if (button.FrameCount == 0) button.FrameCount = 2;
    }
    buttons.push_back(std::move(button));
  }
  return buttons;
}

bool AppendPicMatchButtons(std::vector<BYTE>& bytes, const std::vector<TPicMatchButtonRecord>& buttons) {
  for (const TPicMatchButtonRecord& button : buttons) {
    // Unlike a field record, an empty text still stores its NUL, so the smallest text part is 2
    // bytes. With "cat" the text takes 8 bytes, which leaves 65,535 - 16 - 8 = 65,511 for the
    // picture.
    const SIZE_T textBytes = (button.Text.size() + 1) * 2;
    const SIZE_T start = bytes.size();
    bytes.resize(start + kPicMatchButtonHeadSize + textBytes);
    PutBlobText(bytes.data() + start + kPicMatchButtonHeadSize, button.Text);
    const DWORD dexSize = button.Picture ? AppendBlobPicture(bytes, button.Picture.get()) : 0;
    if (button.Picture && dexSize == 0) return false;
    if (kPicMatchButtonHeadSize + textBytes + dexSize > kMaxButtonRecordSize) return false;
    // Taken only now because appending the picture may move the vector's storage; a pointer from
    // before it could dangle.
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
  return ReadBlob([&] {
    TBlobCursor in(bytes, size);
    ReadBlobSignature(in, kPicMatcherHeaderSize, kSignature);
    in.Skip(8);  // the total and picture sizes, not trusted
    const WORD items = in.U16();
    const WORD buttons = in.U16();
    // Steps over the last header field: 6 + 8 + 2 + 2 + 4 = 22, where the picture starts.
    in.Skip(4);
    TPicMatcherContent read;
    read.Picture = ReadBlobPicture(in);
    read.Items = ReadFieldRecords(in, items);
    read.Buttons = ReadPicMatchButtons(in, buttons);
    content = std::move(read);
  });
}

std::vector<BYTE> WritePicMatcher(TDibBaseObj* picture, const std::vector<TDexFieldRecord>& items,
                                  const std::vector<TPicMatchButtonRecord>& buttons) {
  if (picture == nullptr || items.size() > 0xFFFF || buttons.size() > 0xFFFF) return {};
  std::vector<BYTE> bytes(kPicMatcherHeaderSize);
  std::memcpy(bytes.data(), kSignature, sizeof kSignature);
  const DWORD dexSize = AppendBlobPicture(bytes, picture);
  // The || chain also sets the layout: picture, items, then buttons, stopping at the first that
  // fails. The partly filled vector is dropped and the caller gets an empty one.
  if (dexSize == 0 || !AppendFieldRecords(bytes, items) || !AppendPicMatchButtons(bytes, buttons)) return {};
  le::Put32(bytes.data() + 6, std::uint32_t(bytes.size()));
  le::Put32(bytes.data() + 10, dexSize);
  le::Put16(bytes.data() + 14, std::uint16_t(items.size()));
  le::Put16(bytes.data() + 16, std::uint16_t(buttons.size()));
  return bytes;
}
