/*
 * Drives copy, cut and paste through the command messages of editor windows and checks the text,
 * fonts, objects and undo steps that result. The clipboard is filled either by an editor's own
 * copy or cut, or by PutOnClipboard with bytes laid out as another program would leave them. Since
 * the clipboard outlives a single command, tests that depend on it being empty clear it first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor/editing/EditingCommands.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/windows/exchange/Clipboard.h"
#include "testsupport/editor/EditingFixture.h"

namespace vxedit {
namespace {

class ClipboardEditingTest : public EditingTest {
 protected:
  static void PutOnClipboard(HWND owner, UINT format, const std::vector<BYTE>& bytes) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // The clipboard takes only movable global memory, and once SetClipboardData has the block the
    // system owns it, so it is not freed here.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    SetClipboardData(format, block);
    CloseClipboard();
  }
};

// Text with two fonts and a paragraph break, copied and pasted into a
// second editor, keeps its characters, fonts and paragraph format.
TEST_F(ClipboardEditingTest, PrivateBlockRoundTripsFormats) {
  const HWND source = MakeTypingEditor();
  Type(source, u"plain ");
  SendMessageW(source, WM_COMMAND, EDC_BOLD, 0);
  Type(source, u"bold\rnext");
  SendMessageW(source, WM_COMMAND, EDC_SELECTALL, 0);
  SendMessageW(source, WM_COMMAND, EDC_COPY, 0);
  EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatW(u"Tarvelix Formatted Text")));
  EXPECT_FALSE(IsClipboardFormatAvailable(512)) << "the private block goes out under its registered name";

  const HWND target = MakeTypingEditor();
  Type(target, u">");
  SendMessageW(target, WM_COMMAND, EDC_PASTE, 0);
  EXPECT_EQ(Text(target), u">plain bold\r\nnext");
  const TEditorBuffer& buffer = Editor(target).Document.Buffer;
  const TEditorFonts& fonts = Editor(target).Document.Fonts;
  // In ">plain bold\r\nnext" index 1 is the p of "plain", 7 the b of "bold" and 13 the n of
  // "next", after the two characters of the break. Bit 0 of Style is bold.
  EXPECT_EQ(fonts.GetItem(buffer.Attr[1])->Format.Style & 1, 0);
  EXPECT_EQ(fonts.GetItem(buffer.Attr[7])->Format.Style & 1, 1);
  EXPECT_EQ(fonts.GetItem(buffer.Attr[13])->Format.Style & 1, 1)
      << "the typing format went on after the break";
  EXPECT_EQ(Editor(target).Document.Context.Caret, 17u);
  // One step for the typed ">" and one for the whole paste, so a single undo takes back all the
  // pasted text.
  EXPECT_EQ(UndoSteps(target), 2);
  Press('Z', true);
  EXPECT_EQ(Text(target), u">");
}

TEST_F(ClipboardEditingTest, ObjectsTravelWithTheirText) {
  const HWND source = MakeTypingEditor();
  Type(source, u"ab");
  ASSERT_TRUE(OpenClipboard(source));
  EmptyClipboard();
  CloseClipboard();
  // A picture pasted from the clipboard gives the source an object.
  std::vector<BYTE> dib(40 + 16, 0);
  // A BITMAPINFOHEADER of 40 bytes for a 2 by 2 picture at 24 bits. A row needs 6 bytes and is
  // padded to 8, so two rows make the 16 bytes after the header.
  le::Put32(&dib[0], 40);
  le::Put32(&dib[4], 2);
  le::Put32(&dib[8], 2);
  le::Put16(&dib[12], 1);
  le::Put16(&dib[14], 24);
  PutOnClipboard(source, CF_DIB, dib);
  Editor(source).SetCaret(1);
  SendMessageW(source, WM_COMMAND, EDC_PASTE, 0);
  ASSERT_EQ(Text(source),
            u"a\x01"
            u"b")
      << "a bitmap pastes as a picture object";
  ASSERT_EQ(Editor(source).Objects.Count, 1);
  EXPECT_EQ(UndoSteps(source), 2);

  SendMessageW(source, WM_COMMAND, EDC_SELECTALL, 0);
  SendMessageW(source, WM_COMMAND, EDC_CUT, 0);
  EXPECT_EQ(Text(source), u"");
  EXPECT_EQ(Editor(source).Objects.Count, 0);
  // The cut removed the object from the list, so both pastes must rebuild it from the clipboard
  // block alone.
  SendMessageW(source, WM_COMMAND, EDC_PASTE, 0);
  SendMessageW(source, WM_COMMAND, EDC_PASTE, 0);
  EXPECT_EQ(Text(source),
            u"a\x01"
            u"ba\x01"
            u"b");
  ASSERT_EQ(Editor(source).Objects.Count, 2);
  const TEditorBuffer& buffer = Editor(source).Document.Buffer;
  // Each paste adds three characters, which puts the object characters at 1 and 4; there Attr
  // holds the object's id.
  EXPECT_NE(buffer.Attr[1], buffer.Attr[4]) << "each copy has its own id";
}

TEST_F(ClipboardEditingTest, TextFromAnotherWriterPastesPlain) {
  const HWND hwnd = MakeTypingEditor();
  const std::u16string text = u"Việt\x01";
  std::vector<BYTE> bytes((text.size() + 1) * 2, 0);
  // The vector is one character longer than the text, and its zero fill supplies the terminator
  // that CF_UNICODETEXT needs.
  std::memcpy(bytes.data(), text.data(), text.size() * 2);
  PutOnClipboard(0, CF_UNICODETEXT, bytes);
  SendMessageW(hwnd, WM_COMMAND, EDC_PASTE, 0);
  // The \x01 that marks an object in the editor's own text has no object behind it here, so it
  // must arrive as a space.
  EXPECT_EQ(Text(hwnd), u"Việt ");
  EXPECT_EQ(Editor(hwnd).Objects.Count, 0);
}

// The editor never frees what it handed over: copying twice and emptying
// the clipboard free each block once (the sanitizer checks).
TEST_F(ClipboardEditingTest, TheClipboardOwnsWhatItWasGiven) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"abc");
  SendMessageW(hwnd, WM_COMMAND, EDC_SELECTALL, 0);
  SendMessageW(hwnd, WM_COMMAND, EDC_COPY, 0);
  SendMessageW(hwnd, WM_COMMAND, EDC_COPY, 0);
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  CloseClipboard();
  // With the clipboard empty the paste inserts nothing, yet it still removes the selected text.
  SendMessageW(hwnd, WM_COMMAND, EDC_PASTE, 0);
  EXPECT_EQ(Text(hwnd), u"");
  Type(hwnd, u"x");
  EXPECT_EQ(Text(hwnd), u"x") << "typing replaces the selection";
}

TEST_F(ClipboardEditingTest, CutAndCopyNeedASelection) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"abc");
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  CloseClipboard();
  SendMessageW(hwnd, WM_COMMAND, EDC_CUT, 0);
  SendMessageW(hwnd, WM_COMMAND, EDC_COPY, 0);
  // The clipboard was emptied beforehand, so a count of zero shows that neither command wrote to
  // it.
  EXPECT_EQ(CountClipboardFormats(), 0);
  EXPECT_EQ(Text(hwnd), u"abc");
}

}  // namespace
}  // namespace vxedit
