/*
 * Checks a table of 88 key bindings, both in memory and as a file of 474 bytes. The tests look up
 * shortcuts by command and commands by shortcut, then write the table out and read it back. The
 * file is a 34-byte header followed by five bytes per entry, and the tests damage or cut it at
 * chosen places. ReadFileBytes answers whether the bytes were taken, and LastRefusal then names
 * the check that stopped them.
 */
#include "editor/editing/EditorKeyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/files/ReadRefusal.h"

namespace vxedit {
namespace {

// A shortcut keeps its key code in the low byte and its modifiers in the high byte: Ctrl+Y is
// 0x4059, that is 0x4000 for Ctrl with 0x59 for 'Y'.
constexpr WORD kCtrl = kCtrlBit;
constexpr WORD kCtrlShift = kCtrlBit | kShiftBit;

TEST(EditorKeyboard, DefaultTableAsData) {
  const TEditorKeyboard keyboard;
  const struct {
    int command;
    WORD shortcut;
  } cases[] = {
      {0, 0},
      {6, 0x4059},  // Ctrl+Y
      {7, kCtrl | 'F'},
      {8, kCtrlShift | 'F'},
      {11, kCtrl | '0'},
      {20, kCtrl | '9'},
      {21, kCtrl | 0x79},  // F10
      {22, kCtrl | 0x70},  // F1
      {30, kCtrl | 0x78},  // F9
      {31, kCtrl | 0x7B},  // F12
      {32, kCtrlShift | '0'},
      {42, kCtrlShift | 0x79},
      {52, kCtrlShift | 0x7B},
      {53, kCtrl | 'B'},
      {58, 0},
      {59, 0},
      {60, kCtrlShift | 'H'},
      {65, kCtrl | 'P'},
      {66, 0},
      {67, kCtrl | 'C'},
      {72, kCtrlShift | 'S'},
      {73, 0},
      {77, kCtrl | 'J'},
      {78, 0x72},  // F3
      {85, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(keyboard.GetShortcut(c.command), c.shortcut) << c.command;
  // In this first stretch of the table the index is the command number. Entries 86 and 87 break
  // that rule: they give commands 67 and 69 a further shortcut.
  for (int i = 0; i < kCommandCount; ++i) EXPECT_EQ(keyboard.Entries[std::size_t(i)].Command, i);
  EXPECT_EQ(keyboard.Entries[86].Command, 67);
  EXPECT_EQ(keyboard.Entries[86].Shortcut, kCtrl | 0x2D);
  EXPECT_EQ(keyboard.Entries[87].Command, 69);
  EXPECT_EQ(keyboard.Entries[87].Shortcut, kShiftBit | 0x2E);
}

TEST(EditorKeyboard, FindsTheFirstEntryOfAShortcut) {
  TEditorKeyboard keyboard;
  EXPECT_EQ(keyboard.FindShortcut(0), 0) << "an empty shortcut never matches";
  // FindShortcut returns the entry's index plus one, so that 0 can mean no match: Ctrl+B sits in
  // entry 53 and gives 54. CommandOf returns the command itself, and -1 for no match, since 0 is a
  // real command.
  EXPECT_EQ(keyboard.FindShortcut(kCtrl | 'B'), 54);
  EXPECT_EQ(keyboard.CommandOf(kCtrl | 0x2D), 67);
  EXPECT_EQ(keyboard.CommandOf(kShiftBit | 0x2E), 69);
  EXPECT_EQ(keyboard.CommandOf('A'), -1);

  // Entries 9 and 86 now hold the same shortcut. The lower index wins, so the answer is 9 + 1 =
  // 10.
  keyboard.SetShortcut(9, kCtrl | 0x2D);
  EXPECT_EQ(keyboard.FindShortcut(kCtrl | 0x2D), 10) << "the lower entry first";
  EXPECT_EQ(keyboard.Entries[86].Shortcut, kCtrl | 0x2D) << "the extra binding stays";
  // Entry 86 exists, but it is an extra binding and not a command, so the call changes nothing.
  keyboard.SetShortcut(86, kCtrl | 'Q');
  keyboard.SetShortcut(-1, kCtrl | 'Q');
  EXPECT_EQ(keyboard.FindShortcut(kCtrl | 'Q'), 0) << "only commands 0..85 take shortcuts";
}

// The file of the default table, byte for byte.
TEST(EditorKeyboard, DefaultFileBytes) {
  const auto bytes = TEditorKeyboard().FileBytes();
  ASSERT_EQ(bytes.size(), 474u);
  // The explicit length of 26 keeps the closing NUL in the comparison; without it the expected
  // string would stop at 25 characters.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 26),
            std::string("Orvantrix Editor Keyboard\0", 26));
  EXPECT_EQ(bytes[26], 0);
  EXPECT_EQ(bytes[27], 0);
  // These 21 bytes are the mark (4), the count (2) and the first three entries (15). The count
  // field holds 87, the index of the last entry, although 88 entries follow.
  const std::vector<BYTE> head(bytes.begin() + 28, bytes.begin() + 34 + 15);
  const std::vector<BYTE> expected = {0x40, 0xFE, 0, 0, 87, 0, 0, 0, 0, 0, 0,  // InsertAnimate: no key
                                      1,    0,    0, 0, 0,                     // InsertPicture
                                      2,    0,    0, 0, 0};                    // InsertSound
  EXPECT_EQ(head, expected);
  // An entry is the command in two bytes, low byte first, the shortcut likewise, and a zero byte.
  // Entry 6 starts at 34 + 30 = 64, and 0x4059 is stored as 0x59, 0x40.
  const BYTE* ctrlY = &bytes[34 + 6 * 5];
  EXPECT_EQ(std::vector<BYTE>(ctrlY, ctrlY + 5), (std::vector<BYTE>{6, 0, 0x59, 0x40, 0}));
  const BYTE* last = &bytes[34 + 87 * 5];
  EXPECT_EQ(std::vector<BYTE>(last, last + 5), (std::vector<BYTE>{69, 0, 0x2E, 0x20, 0}));
}

TEST(EditorKeyboard, FileRoundTripsAChangedTable) {
  TEditorKeyboard changed;
  changed.SetShortcut(53, kCtrlShift | 'X');
  const auto bytes = changed.FileBytes();
  TEditorKeyboard read;
  ASSERT_TRUE(read.ReadFileBytes(bytes));
  EXPECT_EQ(read.GetShortcut(53), kCtrlShift | 'X');
  // Equal bytes cover the entries that were not changed too. The check on command 53 is still
  // needed, as a shortcut lost in writing would leave both files equal.
  EXPECT_EQ(read.FileBytes(), bytes);
}

// Files that are refused leave the table as it was; a short file fills
// only its part.
TEST(EditorKeyboard, RefusesFilesThatAreNotKeyboardFiles) {
  TEditorKeyboard source;
  // Commands 0 and 1 have no shortcut by default, so a value found there after a read can only
  // have come from the file.
  source.SetShortcut(0, kCtrl | 'A');
  source.SetShortcut(1, kCtrl | 'Z');
  const auto good = source.FileBytes();
  const auto changed = [&](std::size_t at, BYTE value) {
    std::vector<BYTE> bytes(good.begin(), good.end());
    bytes[at] = value;
    return bytes;
  };
  const struct {
    const char* what;
    std::vector<BYTE> bytes;
    TKeyboardFileGuard guard;
  } cases[] = {
      {"empty", {}, TKeyboardFileGuard::Size},
      {"header only", std::vector<BYTE>(good.begin(), good.begin() + 34), TKeyboardFileGuard::Size},
      {"signature", changed(3, 'x'), TKeyboardFileGuard::Signature},
      {"signature end", changed(25, ' '), TKeyboardFileGuard::Signature},
      {"mark", changed(28, 0x41), TKeyboardFileGuard::Mark},
      {"count 86", changed(32, 86), TKeyboardFileGuard::Count},
      {"garbage", std::vector<BYTE>(474, 0xA5), TKeyboardFileGuard::Signature},
  };
  // Each case must reach its own check. The garbage has the full 474 bytes, so it passes the size
  // check and fails at the signature, which is tested before the mark and count.
  for (const auto& c : cases) {
    TEditorKeyboard keyboard;
    EXPECT_FALSE(keyboard.ReadFileBytes(c.bytes)) << c.what;
    EXPECT_EQ(LastRefusal<TKeyboardFileGuard>(), c.guard) << c.what;
    EXPECT_EQ(keyboard.FileBytes(), TEditorKeyboard().FileBytes()) << c.what;
  }
  // 34 bytes and the first entry and a half: entry 0 read whole, entry 1's
  // command read and its shortcut kept.
  TEditorKeyboard keyboard;
  ASSERT_TRUE(keyboard.ReadFileBytes(std::vector<BYTE>(good.begin(), good.begin() + 34 + 7)));
  EXPECT_EQ(keyboard.GetShortcut(0), kCtrl | 'A');
  EXPECT_EQ(keyboard.GetShortcut(1), 0);
  // The same keyboard takes the whole file after the partial one, and entry 1 now gets the
  // shortcut that was missing before.
  EXPECT_TRUE(keyboard.ReadFileBytes(std::vector<BYTE>(good.begin(), good.end())));
  EXPECT_EQ(keyboard.GetShortcut(1), kCtrl | 'Z');
}

// A file cut inside its header is refused; one cut in the table fills its
// part, so every later cut reads.
TEST(EditorKeyboard, EveryCutOfAFileIsRefusedInItsHeaderOnly) {
  const auto good = TEditorKeyboard().FileBytes();
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    TEditorKeyboard keyboard;
    const bool read = keyboard.ReadFileBytes(std::span(good.data(), length));
    // The comparison is strict: 34 bytes, a whole header with no table, are refused, while 35 are
    // read.
    EXPECT_EQ(read, length > kKeyFileHeaderSize);
    // A successful read sets the refusal back to None; otherwise the Size left by the shorter
    // lengths would still show here.
    EXPECT_EQ(LastRefusal<TKeyboardFileGuard>(), read ? TKeyboardFileGuard::None : TKeyboardFileGuard::Size);
  }
}

// Each byte turned over (xor 0xFF): the signature with its NUL, the mark
// and the count are checked; bytes 26 and 27 and the table are not.
TEST(EditorKeyboard, EveryFlippedByteIsCaughtByItsFieldsCheckOrRead) {
  const auto good = TEditorKeyboard().FileBytes();
  for (std::size_t at = 0; at < good.size(); ++at) {
    SCOPED_TRACE(at);
    std::vector<BYTE> damaged(good.begin(), good.end());
    // Flipping all the bits guarantees a different value at every position. The count's low byte,
    // for example, goes from 87 to 168, so a count that is too high is refused as well as the 86
    // tried above.
    damaged[at] ^= 0xFF;
    using enum TKeyboardFileGuard;
    const TKeyboardFileGuard expected = at < 26   ? Signature
                                        : at < 28 ? None
                                        : at < 32 ? Mark
                                        : at < 34 ? Count
                                                  : None;
    TEditorKeyboard keyboard;
    EXPECT_EQ(keyboard.ReadFileBytes(damaged), expected == None);
    EXPECT_EQ(LastRefusal<TKeyboardFileGuard>(), expected);
  }
}

}  // namespace
}  // namespace vxedit
