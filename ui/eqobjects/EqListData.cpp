/*
 * Converts an equation list to and from its stored block, and its font fields to and from a TFont.
 * The size function and the writer share StoredCharacters and EntryBytes, so the buffer a caller
 * makes from the first fits what the second writes. The reader goes through a cursor that checks
 * bounds, and any refusal on the way turns the whole result into nothing, never a partial list.
 */
#include "ui/eqobjects/EqListData.h"

#include <algorithm>
#include <cstring>

#include "platform/base/ByteOrder.h"
#include "platform/files/ByteCursor.h"
#include "ui/fontdlg/FontSelector.h"

namespace vxeqobjects {

namespace {

// Four 16-bit fields follow the 256 bytes of the face, so the last one ends at 264, the header's
// size, where the entries begin.
constexpr std::size_t kSizeAt = 256;
constexpr std::size_t kStyleAt = 258;
constexpr std::size_t kCorrectAt = 260;
constexpr std::size_t kCountAt = 262;

// An entry's length field is 16 bits: longer entries are stored cut.
constexpr std::size_t kMaxEntryCharacters = 0xFFFF / 2 - 1;

// The limit is 32,766 characters: with the NUL they take 65,534 bytes, the largest even number a
// 16-bit length can hold.
std::size_t StoredCharacters(const std::u16string& entry) {
  return std::min(entry.size(), kMaxEntryCharacters);
}
std::size_t EntryBytes(const std::u16string& entry) { return 2 * StoredCharacters(entry) + 2; }

using EEqListFormat = EReadRefusal<TEqListGuard>;
using TEqListCursor = TByteCursor<EEqListFormat, TEqListGuard::Cut>;

std::u16string ReadEntry(TEqListCursor& in) {
  const std::size_t length = in.U16();
  if (length < 2 || length % 2 != 0)
    throw EEqListFormat("an entry length odd or short of its NUL", TEqListGuard::EntryLength);
  // Takes the full stored length even when the text ends sooner, so the cursor stands at the next
  // entry.
  const BYTE* units = in.Bytes(length);
  std::u16string entry;
  // The last unit is the NUL's place and is left out whatever it holds: a length of 6 gives at
  // most two characters, and 2 gives an empty entry.
  for (std::size_t unit = 0; unit + 1 < length / 2; ++unit) {
    const char16_t character = char16_t(le::Get16(units + 2 * unit));
    if (character == 0) break;
    entry.push_back(character);
  }
  return entry;
}

}  // namespace

DWORD EqListDataSize(const TEqListData& data) {
  std::size_t size = kEqListHeaderBytes;
  // The added 2 is the length field, which EntryBytes does not count: "ab" takes 6 + 2 = 8 bytes,
  // so a list with that one entry takes 272.
  for (const std::u16string& entry : data.Entries) size += EntryBytes(entry) + 2;
  return DWORD(size);
}

void WriteEqListData(const TEqListData& data, BYTE* buffer) {
  // Zeroing the field and copying at most 255 bytes leaves a NUL after the name and no stray bytes
  // behind it.
  std::memset(buffer, 0, kEqListFaceBytes);
  std::memcpy(buffer, data.FaceName.data(), std::min(data.FaceName.size(), kEqListFaceBytes - 1));
  le::Put16(buffer + kSizeAt, data.Size);
  le::Put16(buffer + kStyleAt, data.Style);
  le::Put16(buffer + kCorrectAt, data.Correct);
  le::Put16(buffer + kCountAt, WORD(data.Entries.size()));
  BYTE* at = buffer + kEqListHeaderBytes;
  for (const std::u16string& entry : data.Entries) {
    le::Put16(at, WORD(EntryBytes(entry)));
    at += 2;
    for (std::size_t index = 0; index < StoredCharacters(entry); ++index) {
      le::Put16(at, entry[index]);
      at += 2;
    }
    le::Put16(at, 0);
    at += 2;
  }
}

std::optional<TEqListData> ReadEqListData(std::span<const BYTE> block) {
  // Forgets the refusal of an earlier call, so the one found afterwards belongs to this block.
  TRefusal<TEqListGuard>::Clear();
  return RefusedAs<TEqListGuard>(std::optional<TEqListData>(), [&] {
    TEqListCursor in(block.data(), block.size());
    TEqListData data;
    // The field ends with the name's NUL, as the writer keeps it: a 256th
    // byte is no part of the name.
    const auto* face = reinterpret_cast<const char*>(in.Bytes(kEqListFaceBytes));
    data.FaceName.assign(face, strnlen(face, kEqListFaceBytes - 1));
    // A size past the largest the font dialog offers would size the list's
    // drop-down beyond any screen.
    data.Size = WORD(std::min<LONG>(in.U16(), TFontSelector::kMaxPoints));
    data.Style = in.U16();
    data.Correct = in.U16();
    const std::size_t count = in.U16();
    for (std::size_t index = 0; index < count; ++index) data.Entries.push_back(ReadEntry(in));
    return std::optional(std::move(data));
  });
}

void ApplyEqListFont(const TEqListData& data, TFont& font) {
  font.SetName(data.FaceName);
  font.SetSize(data.Size);
  TFontStyles style;
  if ((data.Style & kEqListBold) != 0) style.Include(fsBold);
  if ((data.Style & kEqListItalic) != 0) style.Include(fsItalic);
  font.SetStyle(style);
}

void StoreEqListFont(const TFont& font, TEqListData& data) {
  data.FaceName = font.Name();
  data.Size = WORD(font.Size());
  // Style is built anew from bold and italic, so other bits of a stored style do not survive the
  // way through a font.
  data.Style = WORD((font.Style().Contains(fsBold) ? kEqListBold : 0) |
                    (font.Style().Contains(fsItalic) ? kEqListItalic : 0));
}

}  // namespace vxeqobjects
