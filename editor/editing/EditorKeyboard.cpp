/*
 * Keeps the shortcut table and converts it to and from the bytes of a keyboard file. Lookups by
 * shortcut scan all entries, while lookups by command index the table directly, which works
 * because the defaults put command i in entry i. Writing and reading share the same header
 * constants, and reading lays the file's table over the current one before it replaces the
 * entries.
 */
#include "editor/editing/EditorKeyboard.h"

#include <algorithm>
#include <cstring>

#include "platform/base/ByteOrder.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/ReadRefusal.h"

namespace vxedit {

namespace {

constexpr char kSignature[] = "Orvantrix Editor Keyboard";
// 25 characters and the NUL make 26 bytes, so the comparison on reading also checks that the text
// ends there.
constexpr std::size_t kSignatureBytes = sizeof kSignature;  // with its NUL
constexpr std::size_t kMarkAt = 28;
constexpr std::size_t kCountAt = 32;
constexpr std::int32_t kFileMark = 0xFE40;
// One less than the 88 entries in the table. Writer and reader share it, so a changed value would
// make existing files be refused.
constexpr std::int16_t kFileCount = 87;

constexpr WORD kF1 = 0x70;
constexpr WORD kF10 = 0x79;
constexpr WORD kF12 = 0x7B;
constexpr WORD kInsert = 0x2D;
constexpr WORD kDelete = 0x2E;
constexpr WORD kCtrlShift = kCtrlBit | kShiftBit;

struct TDefaultKey {
  int Command;
  WORD Shortcut;
};

// Fonts and paragraph formats 0..20 follow a pattern: the digits, then F10
// for entry 10, F1..F9 for 11..19 and F12 for 20.
constexpr WORD FormatKey(int entry) {
  // The virtual-key codes of the digits equal their character codes, so entry 3 gives '3'.
  if (entry < 10) return WORD('0' + entry);
  if (entry == 10) return kF10;
  // Entry 11 gives 0x70 (F1) and entry 19 gives 0x78 (F9).
  if (entry < 20) return WORD(kF1 + entry - 11);
  return kF12;
}

// Letters serve as their own virtual-key codes and must be upper case: Ctrl+B is 0x4000 | 0x42 =
// 0x4042. Commands neither listed here nor covered by the format keys start without a shortcut.
constexpr TDefaultKey kDefaultKeys[] = {
    {kcInsertSymbol, kCtrlBit | 'Y'},
    {kcFormatFont, kCtrlBit | 'F'},
    {kcModifyFormat, kCtrlShift | 'F'},
    {kcFind, kCtrlBit | 'G'},
    {kcReplace, kCtrlBit | 'H'},
    {kcBold, kCtrlBit | 'B'},
    {kcItalic, kCtrlBit | 'I'},
    {kcUnderline, kCtrlBit | 'U'},
    {kcDoubleUnderline, kCtrlBit | 'D'},
    {kcStrikethrough, kCtrlBit | 'K'},
    {kcHyperLink, kCtrlShift | 'H'},
    {kcFormatBorder, kCtrlShift | 'B'},
    {kcFormatTabs, kCtrlShift | 'T'},
    {kcFormatBullet, kCtrlShift | 'U'},
    {kcFormatParagraph, kCtrlShift | 'P'},
    {kcPrint, kCtrlBit | 'P'},
    {kcEditCopy, kCtrlBit | 'C'},
    {kcEditPaste, kCtrlBit | 'V'},
    {kcEditCut, kCtrlBit | 'X'},
    {kcFileNew, kCtrlBit | 'N'},
    {kcFileOpen, kCtrlBit | 'O'},
    {kcFileSave, kCtrlShift | 'S'},
    {kcAlignmentLeft, kCtrlBit | 'L'},
    {kcAlignmentCenter, kCtrlBit | 'E'},
    {kcAlignmentRight, kCtrlBit | 'R'},
    {kcAlignmentJustified, kCtrlBit | 'J'},
    {kcChangeCase, 0x72 /* F3 */},
};

// 31 - 11 + 1 = 21, used for the fonts and the paragraph formats alike, so both ranges must stay
// equally long.
constexpr int kFormatCommands = kcApplyFont20 - kcApplyFont0 + 1;

using EKeyboardFormat = EReadRefusal<TKeyboardFileGuard>;
using TKeyboardCursor = TByteCursor<EKeyboardFormat, TKeyboardFileGuard::Size>;

// The header's checks in the order they run; the cursor is left at the
// table. A file must hold more than its header.
void CheckHeader(TKeyboardCursor& in) {
  using enum TKeyboardFileGuard;
  // At least 35 bytes are required up front, so the header reads below cannot run out of data.
  in.Need(kKeyFileHeaderSize + 1, Size);
  if (std::memcmp(in.Bytes(kSignatureBytes), kSignature, kSignatureBytes) != 0)
    throw EKeyboardFormat("no keyboard file signature", Signature);
  // Passes over bytes 26 and 27, which lie between the signature and the mark.
  in.Skip(kMarkAt - kSignatureBytes);
  if (in.I32() != kFileMark) throw EKeyboardFormat("another file mark", Mark);
  if (in.I16() != kFileCount) throw EKeyboardFormat("another entry count", Count);
}

}  // namespace

void TEditorKeyboard::SetDefaults() {
  Entries = {};
  // Numbers the commands before any shortcut is set; the keys below are then stored by command
  // number.
  for (int i = 0; i < kCommandCount; ++i) Entries[std::size_t(i)].Command = WORD(i);
  for (const TDefaultKey& key : kDefaultKeys) Entries[std::size_t(key.Command)].Shortcut = key.Shortcut;
  for (int i = 0; i < kFormatCommands; ++i) {
    // Fonts take Ctrl and paragraph formats Ctrl+Shift with the same key, so Ctrl+3 is font 3 and
    // Ctrl+Shift+3 is paragraph format 3.
    Entries[std::size_t(kcApplyFont0 + i)].Shortcut = kCtrlBit | FormatKey(i);
    Entries[std::size_t(kcApplyParagraph0 + i)].Shortcut = kCtrlShift | FormatKey(i);
  }
  // These second bindings for copy and cut lie past the last command number, so GetShortcut and
  // SetShortcut do not reach them.
  Entries[86] = {kcEditCopy, kCtrlBit | kInsert, 0};
  Entries[87] = {kcEditCut, kShiftBit | kDelete, 0};
}

int TEditorKeyboard::FindShortcut(WORD shortcut) const {
  // Unbound entries hold 0, so without this test an empty shortcut would match the first of them.
  if (shortcut == 0) return 0;
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    // When several entries share a shortcut, the lowest one wins.
    if (Entries[i].Shortcut == shortcut) return int(i) + 1;
  }
  return 0;
}

int TEditorKeyboard::CommandOf(WORD shortcut) const {
  const int entry = FindShortcut(shortcut);
  // Takes the command from the entry, not from its index, because the extra entries repeat
  // commands: by default Ctrl+Insert is found in entry 86, which holds kcEditCopy (67).
  return entry == 0 ? -1 : Entries[std::size_t(entry - 1)].Command;
}

WORD TEditorKeyboard::GetShortcut(int command) const {
  return command >= 0 && command < kCommandCount ? Entries[std::size_t(command)].Shortcut : 0;
}

void TEditorKeyboard::SetShortcut(int command, WORD shortcut) {
  if (command >= 0 && command < kCommandCount) Entries[std::size_t(command)].Shortcut = shortcut;
}

std::array<BYTE, kKeyFileSize> TEditorKeyboard::FileBytes() const {
  // Zeroed first, so the two gap bytes after the signature have a fixed value.
  std::array<BYTE, kKeyFileSize> bytes{};
  std::memcpy(bytes.data(), kSignature, kSignatureBytes);
  le::Put32(&bytes[kMarkAt], std::uint32_t(kFileMark));
  le::Put16(&bytes[kCountAt], std::uint16_t(kFileCount));
  BYTE* out = &bytes[kKeyFileHeaderSize];
  for (const TKeyEntry& entry : Entries) {
    le::Put16(out, entry.Command);
    le::Put16(out + 2, entry.Shortcut);
    out[4] = entry.Unused;
    // 88 steps of 5 bytes from offset 34 end exactly at 474, the size of the array.
    out += kKeyEntrySize;
  }
  return bytes;
}

bool TEditorKeyboard::ReadFileBytes(std::span<const BYTE> bytes) {
  // Drops the refusal of an earlier read, so that it is not mistaken for the outcome of this one.
  TRefusal<TKeyboardFileGuard>::Clear();
  return RefusedAsFalse<TKeyboardFileGuard>([&] {
    TKeyboardCursor in(bytes.data(), bytes.size());
    // Throws on a bad header before Entries is touched, which keeps the table unchanged on
    // refusal.
    CheckHeader(in);
    // A short file overwrites only the first bytes of the table.
    std::array<BYTE, kKeyFileSize> image = FileBytes();
    // A 44-byte file has 10 bytes left after the header and replaces two entries. Bytes beyond a
    // full table are ignored.
    const std::size_t stored = std::min(in.Left(), kKeyTableSize);
    std::memcpy(&image[kKeyFileHeaderSize], in.Bytes(stored), stored);
    TKeyboardCursor table(image.data(), image.size(), kKeyFileHeaderSize);
    // Braces evaluate their values from left to right, which keeps the reads in file order; a call
    // in parentheses would not guarantee that.
    for (TKeyEntry& entry : Entries) entry = TKeyEntry{table.U16(), table.U16(), table.U8()};
    return true;
  });
}

}  // namespace vxedit
