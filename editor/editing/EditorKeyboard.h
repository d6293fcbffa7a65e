// The keyboard map of an editor: 88 entries binding shortcuts to the 86
// editor commands (entries 0..85 hold commands 0..85, entries 86 and 87 two
// extra bindings), and the keyboard files (".kbd") that keep it.
//
// A shortcut is the virtual-key code in the low byte, plus 0x2000 for
// Shift, 0x4000 for Ctrl and 0x8000 for Alt; 0 is none.
//
// Keyboard file, 474 bytes, little-endian: 0 the signature text,
// NUL-terminated at 25 (bytes 26 and 27 not checked); 28 i32 0xFE40; 32 i16
// 87; 34 the table, 88 entries of u16 command, u16 shortcut, u8 unused.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "platform/base/WinTypes.h"

namespace vxedit {

// The editor commands by the number a keyboard file stores for each.
enum TKeyCommand : int {
  kcInsertAnimate = 0,
  kcInsertPicture = 1,
  kcInsertSound = 2,
  kcInsertVideo = 3,
  kcInsertCaption = 4,
  kcInsertJPEG = 5,
  kcInsertSymbol = 6,
  kcFormatFont = 7,
  kcModifyFormat = 8,
  kcFind = 9,
  kcReplace = 10,
  // 11..31 the font entries 0..20, 32..52 the paragraph formats 0..20.
  kcApplyFont0 = 11,
  kcApplyFont20 = 31,
  kcApplyParagraph0 = 32,
  kcApplyParagraph20 = 52,
  kcBold = 53,
  kcItalic = 54,
  kcUnderline = 55,
  kcDoubleUnderline = 56,
  kcStrikethrough = 57,
  kcSuperscript = 58,
  kcSubscript = 59,
  kcHyperLink = 60,
  kcFormatBorder = 61,
  kcFormatTabs = 62,
  kcFormatBullet = 63,
  kcFormatParagraph = 64,
  kcPrint = 65,
  kcPageSetup = 66,
  kcEditCopy = 67,
  kcEditPaste = 68,
  kcEditCut = 69,
  kcFileNew = 70,
  kcFileOpen = 71,
  kcFileSave = 72,
  kcFileSaveAs = 73,
  kcAlignmentLeft = 74,
  kcAlignmentCenter = 75,
  kcAlignmentRight = 76,
  kcAlignmentJustified = 77,
  kcChangeCase = 78,
  kcEditClear = 79,
  kcSelectAll = 80,
  kcBrowseHyperlinks = 81,
  kcInsertTransPicture = 82,
  kcInsertMetaFile = 83,
  kcInsertTextBox = 84,
  kcInsertDrawing = 85,
};
constexpr int kCommandCount = kcInsertDrawing + 1;
constexpr int kKeyEntryCount = 88;
constexpr std::size_t kKeyEntrySize = 5;
constexpr std::size_t kKeyTableSize = kKeyEntryCount * kKeyEntrySize;
constexpr std::size_t kKeyFileHeaderSize = 34;
constexpr std::size_t kKeyFileSize = kKeyFileHeaderSize + kKeyTableSize;

constexpr WORD kShiftBit = 0x2000;
constexpr WORD kCtrlBit = 0x4000;
constexpr WORD kAltBit = 0x8000;

struct TKeyEntry {
  WORD Command = 0;
  WORD Shortcut = 0;
  BYTE Unused = 0;
};

// The checks of ReadKeyboardFile in the order they run.
enum class TKeyboardFileGuard { None, Size, Signature, Mark, Count };

class TEditorKeyboard final {
 public:
  TEditorKeyboard() { SetDefaults(); }

  void SetDefaults();
  // The 1-based number of the first entry with this shortcut; 0 for none
  // and for the empty shortcut.
  int FindShortcut(WORD shortcut) const;
  // The command bound to the shortcut, or -1.
  int CommandOf(WORD shortcut) const;
  WORD GetShortcut(int command) const;
  void SetShortcut(int command, WORD shortcut);

  // The 474 bytes of a keyboard file.
  std::array<BYTE, kKeyFileSize> FileBytes() const;
  // False, and the table unchanged, for bytes that are not a keyboard file;
  // a file shorter than 474 bytes fills only its part of the table.
  bool ReadFileBytes(std::span<const BYTE> bytes);

  std::array<TKeyEntry, kKeyEntryCount> Entries;
};

}  // namespace vxedit
