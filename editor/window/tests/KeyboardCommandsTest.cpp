/*
 * Sends key presses and window messages to an editor window and checks the text, selection, caret,
 * clipboard and dialogs that result. Most tests start from MakeWithText, which types the text into
 * a new window, and then read the state back through Editor(hwnd) or messages. The shortcut table
 * can be changed by message, saved to a file and loaded again, and the tests look at it both by
 * asking for an entry and by pressing its key. The dialog hooks are shared beyond one test, so
 * TearDown empties them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "editor/editing/DialogSeams.h"
#include "editor/editing/EditingCommands.h"
#include "editor/editing/KeyboardCommands.h"
#include "platform/windows/exchange/Clipboard.h"
#include "testsupport/editor/EditingFixture.h"

namespace vxedit {
namespace {

class KeyboardCommandsTest : public EditingTest {
 protected:
  void TearDown() override {
    // A test's hooks capture its local counter by reference; left in place, they would refer to a
    // variable that is gone once the test returns.
    EditorDialogs() = {};
    EditingTest::TearDown();
  }
  HWND MakeWithText(const std::u16string& text) {
    const HWND hwnd = MakeTypingEditor();
    Type(hwnd, text);
    // Sets this typing apart from what a test types next: SimpleEditorsKeepOnlyUndo adds a d and
    // expects one undo to leave abc, not an empty text.
    Wait(3000);
    return hwnd;
  }
  static std::u16string Clipboard() {
    OpenClipboard(0);
    const auto* text = static_cast<const char16_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    // Copied before CloseClipboard, because the memory belongs to the clipboard. A null pointer
    // gives an empty string.
    std::u16string result = text != nullptr ? text : u"";
    CloseClipboard();
    return result;
  }
};

TEST_F(KeyboardCommandsTest, CtrlInsertCopiesAndShiftDeleteCuts) {
  const HWND hwnd = MakeWithText(u"abcd");
  Select(hwnd, 0, 2);
  Press(VK_INSERT, true);
  EXPECT_EQ(Clipboard(), u"ab");
  Select(hwnd, 2, 4);
  Press(VK_DELETE, false, true);
  EXPECT_EQ(Clipboard(), u"cd");
  EXPECT_EQ(Text(hwnd), u"ab");
  Press(VK_INSERT, false, true);
  EXPECT_EQ(Text(hwnd), u"abcd") << "Shift+Insert pastes";
}

TEST_F(KeyboardCommandsTest, AShortcutMovedOntoCtrlInsertWinsByItsLowerEntry) {
  const HWND hwnd = MakeWithText(u"abcd");
  SendMessageW(hwnd, FEM_SETSHORTCUT, 80, kCtrlBit | VK_INSERT);  // SelectAll
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETSHORTCUT, 80, 0), kCtrlBit | VK_INSERT);
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETSHORTCUT, 86, 0), 0) << "the extra entries are no commands";
  // The key now stands in two entries. A selection from 0 to 4 shows that entry 80 was found
  // first, since a copy would have selected nothing.
  Press(VK_INSERT, true);
  EXPECT_TRUE(Editor(hwnd).Document.Context.SelectionActive);
  EXPECT_EQ(Editor(hwnd).Document.Context.SelSecond, 4u);
}

TEST_F(KeyboardCommandsTest, KeysThatDoNothing) {
  const HWND hwnd = MakeWithText(u"abc");
  Press('S', true, true);
  EXPECT_EQ(Text(hwnd), u"abc");
  EXPECT_EQ(Count(FEN_FILENAME), 0) << "Ctrl+Shift+S is bound to a command without action";
  Press('Q');
  EXPECT_EQ(Text(hwnd), u"abcq") << "letters are typed, not looked up";
}

TEST_F(KeyboardCommandsTest, SimpleEditorsKeepOnlyUndo) {
  const HWND hwnd = MakeWithText(u"abc");
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_SIMPLE);
  Select(hwnd, 0, 3);
  Press('B', true);
  // Attr holds each character's index into the font table, so a bold first character would have an
  // index other than 0.
  EXPECT_EQ(Editor(hwnd).Document.Buffer.Attr[0], 0) << "Ctrl+B is not looked up";
  // Collapses the selection to the end; otherwise the typed d would replace abc.
  Select(hwnd, 3, 3);
  Type(hwnd, u"d");
  Press('Z', true);
  EXPECT_EQ(Text(hwnd), u"abc");
}

TEST_F(KeyboardCommandsTest, FunctionKeysAreLookedUp) {
  const HWND hwnd = MakeWithText(u"two words");
  Select(hwnd, 0, 9);
  Press(VK_F3);
  EXPECT_EQ(Text(hwnd), u"Two Words");
}

// Symbol insertion and Modify Formats change the document: they wait for
// editing to be allowed, as the other changing commands do.
TEST_F(KeyboardCommandsTest, ChangingCommandsWaitForEditing) {
  const HWND hwnd = MakeWithText(u"abc");
  int asked = 0;
  // The hook leaves the font name as it was handed over, so the Symbol face expected at the end
  // comes from the command.
  EditorDialogs().Symbol = [&](TEditorView&, std::string&, WCHAR& code) {
    ++asked;
    code = 0xB7;
    return true;
  };
  EditorDialogs().ModifyFormats = [&](TEditorView&) {
    ++asked;
    return -1;
  };
  SendMessageW(hwnd, FEM_DISABLEEDIT, 0, 0);
  Press('Y', true);
  Press('F', true, true);
  EXPECT_EQ(asked, 0);
  SendMessageW(hwnd, FEM_ENABLEEDIT, 0, 0);
  Press('Y', true);
  Press('F', true, true);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Text(hwnd), u"abc\u00B7");
  EXPECT_EQ(Editor(hwnd).Document.Fonts.GetItem(Editor(hwnd).Document.Buffer.Attr[3])->Format.FaceName,
            std::string("Symbol"));
}

TEST_F(KeyboardCommandsTest, KeyboardFilesSaveAndLoad) {
  const HWND hwnd = MakeWithText(u"abc");
  TEditing& editing = Editor(hwnd).Editing;
  const std::string name = ::testing::TempDir() + "editor_keys.kbd";
  SendMessageW(hwnd, FEM_SETSHORTCUT, 53, kCtrlBit | kShiftBit | 'X');
  ASSERT_TRUE(SaveKeyboardFile(editing, name));
  // Puts the default shortcuts back, so that entry 53 can only get its value from the file.
  editing.Keyboard.SetDefaults();
  ASSERT_TRUE(LoadKeyboardFile(editing, name));
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETSHORTCUT, 53, 0), kCtrlBit | kShiftBit | 'X');
  EXPECT_TRUE(vxheadless::ShownMessageBoxes().empty());

  const auto bytes = editing.Keyboard.FileBytes();
  const struct {
    std::string bytes;
  } refused[] = {
      {std::string(reinterpret_cast<const char*>(bytes.data()), 34)},
      {"garbage that is not a keyboard file at all"},
  };
  for (const auto& c : refused) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the load opens it.
    std::ofstream(name, std::ios::binary) << c.bytes;
    vxheadless::ClearShownMessageBoxes();
    EXPECT_FALSE(LoadKeyboardFile(editing, name));
    ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text, u"File format is invalid!");
    // A refused file leaves the table as it was: the shortcut loaded earlier still stands.
    EXPECT_EQ(SendMessageW(hwnd, FEM_GETSHORTCUT, 53, 0), kCtrlBit | kShiftBit | 'X');
  }
  std::remove(name.c_str());
  vxheadless::ClearShownMessageBoxes();
  EXPECT_FALSE(LoadKeyboardFile(editing, name));
  EXPECT_TRUE(vxheadless::ShownMessageBoxes().empty()) << "a missing file says nothing";
}

TEST_F(KeyboardCommandsTest, CaretKeysMoveAndExtend) {
  // Positions count both characters of the paragraph end: two starts at 4 and ends at 7, \r\n
  // takes 7 and 8, three runs from 9 to 14.
  const HWND hwnd = MakeWithText(u"one two\r\nthree");
  TEditorContext& context = Editor(hwnd).Document.Context;
  Press(VK_HOME, true);
  EXPECT_EQ(context.Caret, 0u);
  Press(VK_RIGHT, true);
  EXPECT_EQ(context.Caret, 4u) << "Ctrl+Right goes to the next word";
  Press(VK_RIGHT, false, true);
  Press(VK_RIGHT, false, true);
  ASSERT_TRUE(context.SelectionActive);
  EXPECT_EQ(context.SelFirst, 4u);
  EXPECT_EQ(context.SelSecond, 6u);
  Press(VK_END);
  EXPECT_FALSE(context.SelectionActive);
  EXPECT_EQ(context.Caret, 7u);
  Press(VK_RIGHT);
  EXPECT_EQ(context.Caret, 9u) << "over the paragraph end";
  Press(VK_LEFT);
  EXPECT_EQ(context.Caret, 7u);
  Press(VK_DOWN);
  EXPECT_EQ(Editor(hwnd).CaretLine, 1);
  Press(VK_END, true);
  EXPECT_EQ(context.Caret, 14u);
}

}  // namespace
}  // namespace vxedit
