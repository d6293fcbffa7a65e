/*
 * Checks how a document reaches its window and the system clipboard through TWindowOutside.
 * Writing hands memory blocks over to the clipboard for good; reading takes a list of formats in
 * order of preference and lends the bytes of the first one present to a callback. The tests follow
 * who owns the blocks, who has the clipboard open, and what happens when another window holds it.
 * Tests that write leave data on the system clipboard, so it is emptied after each test.
 */
#include "editor/window/WindowOutside.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "platform/base/GlobalMemory.h"
#include "platform/windows/exchange/Clipboard.h"
#include "testsupport/platform/WindowTestSupport.h"
#include "ui/editwire/EditorMessages.h"

namespace vxedit {
namespace {

// The block is movable because the clipboard requires that of memory given to it. Whoever gets the
// block owns it: once passed to WriteClipboard, a test must not free it.
HGLOBAL BlockOf(const std::string& bytes) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// What a read lent, copied; format None when it lent nothing.
struct TRead {
  TClipFormat Format = TClipFormat::None;
  std::string Bytes;
};

TRead Read(TWindowOutside& outside, std::span<const TClipFormat> formats) {
  TRead read;
  // The bytes are copied inside the callback because the span is valid only while it runs. If the
  // callback is never called, `read` keeps the format None.
  outside.ReadClipboard(formats, [&read](TClipFormat format, std::span<const BYTE> bytes) {
    read = {format, std::string(bytes.begin(), bytes.end())};
  });
  return read;
}

class WindowOutsideTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window = Make(WS_POPUP, RECT{0, 0, 10, 10});
    // A second window, so that a test can hold the clipboard open on behalf of someone else.
    other = Make(WS_POPUP, RECT{0, 0, 10, 10});
  }
  // Emptying the clipboard frees the blocks it still owns and keeps one test's data from reaching
  // the next.
  void TearDown() override {
    if (OpenClipboard(0)) {
      EmptyClipboard();
      CloseClipboard();
    }
    WindowTest::TearDown();
  }
  int Sent(UINT message) const {
    return int(std::ranges::count_if(Log(), [&](const LoggedMessage& m) { return m.message == message; }));
  }

  HWND window = 0;
  HWND other = 0;
};

TEST_F(WindowOutsideTest, FormatChangesGoToTheWindow) {
  TWindowOutside(window).FormatChanged();
  EXPECT_EQ(Sent(FEN_FORMATCHANGED), 1);
  // Without a window the call must do nothing, so the count stays at the 1 from the call before.
  TWindowOutside(0).FormatChanged();
  EXPECT_EQ(Sent(FEN_FORMATCHANGED), 1) << "a document without a window tells nobody";
}

TEST_F(WindowOutsideTest, BlocksGoToTheSystemClipboardUnderTheirFormats) {
  TWindowOutside outside(window);
  // The explicit length 4 takes in the literal's own terminator: 't', 0, 0, 0 is the letter t and
  // a NUL in UTF-16. Without it the string would stop after one byte.
  const TClipboardBlock blocks[] = {{TClipFormat::FormattedText, BlockOf("formatted")},
                                    {TClipFormat::UnicodeText, BlockOf(std::string("t\0\0", 4))}};
  outside.WriteClipboard(blocks);
  EXPECT_EQ(GetClipboardOwner(), window);
  EXPECT_TRUE(IsClipboardFormatAvailable(PrivateClipboardFormat()));
  EXPECT_EQ(PrivateClipboardFormat(), RegisterClipboardFormatW(u"Tarvelix Formatted Text"));
  EXPECT_FALSE(IsClipboardFormatAvailable(512)) << "the private block goes out under its registered name";
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));

  const TClipFormat unicodeFirst[] = {TClipFormat::UnicodeText, TClipFormat::FormattedText};
  // The reader's order decides, not the writer's: the formatted block was written first, yet the
  // Unicode text is returned when it is asked for first.
  EXPECT_EQ(Read(outside, unicodeFirst).Format, TClipFormat::UnicodeText);
  const TClipFormat formattedFirst[] = {TClipFormat::FormattedText, TClipFormat::UnicodeText};
  const TRead read = Read(outside, formattedFirst);
  EXPECT_EQ(read.Format, TClipFormat::FormattedText);
  EXPECT_EQ(read.Bytes, "formatted");
  EXPECT_EQ(GetOpenClipboardWindow(), HWND(0)) << "closed again";
}

TEST_F(WindowOutsideTest, AClipboardHeldElsewhereIsLeftAlone) {
  TWindowOutside outside(window);
  const TClipboardBlock first[] = {{TClipFormat::FormattedText, BlockOf("first")}};
  outside.WriteClipboard(first);
  // While `other` has the clipboard open, the outside can't open it, so both the write and the
  // read below must give up quietly.
  ASSERT_TRUE(OpenClipboard(other));
  // The refused block is freed: the leak check would find it otherwise.
  const TClipboardBlock second[] = {{TClipFormat::FormattedText, BlockOf("second")}};
  outside.WriteClipboard(second);
  const TClipFormat formatted[] = {TClipFormat::FormattedText};
  EXPECT_EQ(Read(outside, formatted).Format, TClipFormat::None);
  CloseClipboard();
  // The refused write must not have emptied the clipboard either, so the first block is still
  // there.
  EXPECT_EQ(Read(outside, formatted).Bytes, "first");
  const TClipFormat ansi[] = {TClipFormat::AnsiText};
  EXPECT_EQ(Read(outside, ansi).Format, TClipFormat::None) << "a format it does not hold";
}

// The outside never frees what it handed over: blocks written twice and
// the clipboard emptied free each block once (the sanitizer checks), and
// nothing is left to read.
TEST_F(WindowOutsideTest, TheClipboardOwnsWhatItWasGiven) {
  TWindowOutside outside(window);
  // The second round replaces the first, which makes the clipboard free the first pair of blocks;
  // the EmptyClipboard below frees the second pair.
  for (const char* text : {"first", "second"}) {
    const TClipboardBlock blocks[] = {{TClipFormat::FormattedText, BlockOf(text)},
                                      {TClipFormat::UnicodeText, BlockOf(std::string("t\0\0", 4))}};
    outside.WriteClipboard(blocks);
  }
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  CloseClipboard();
  const TClipFormat formats[] = {TClipFormat::FormattedText, TClipFormat::UnicodeText};
  EXPECT_EQ(Read(outside, formats).Format, TClipFormat::None);
}

// A read is lent the clipboard's own block, not a copy of it, and only
// while the clipboard is open.
TEST_F(WindowOutsideTest, AReadIsLentTheClipboardsOwnBlock) {
  TWindowOutside outside(window);
  const HGLOBAL block = BlockOf(std::string("t\0\0", 4));
  const TClipboardBlock blocks[] = {{TClipFormat::UnicodeText, block}};
  outside.WriteClipboard(blocks);
  const BYTE* lent = nullptr;
  const TClipFormat unicode[] = {TClipFormat::UnicodeText};
  outside.ReadClipboard(unicode, [&](TClipFormat, std::span<const BYTE> bytes) {
    lent = bytes.data();
    EXPECT_EQ(bytes.size(), 4u);
    EXPECT_EQ(GetOpenClipboardWindow(), window);
  });
  // The handle belongs to the clipboard by now. It is locked only to learn its address, which must
  // equal the one lent, and is unlocked but not freed.
  EXPECT_EQ(lent, GlobalLock(block));
  GlobalUnlock(block);
  EXPECT_EQ(GetOpenClipboardWindow(), HWND(0));
}

}  // namespace
}  // namespace vxedit
