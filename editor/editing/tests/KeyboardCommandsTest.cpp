/*
 * Runs editor commands by code and by key press, and checks what reaches the view, the document,
 * the clipboard and the host. It also saves and loads the shortcut map as a file, including
 * refused and failing files. Most tests fill the document with Start, set a selection and then
 * press a key, which is looked up in the editor's shortcut map. Hooks in EditorDialogs() answer
 * for the dialogs and are emptied after each test because they are shared.
 */
#include "editor/editing/KeyboardCommands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/editing/DialogSeams.h"
#include "editor/editing/tests/EditingOnView.h"
#include "testsupport/platform/FileFaults.h"

namespace vxedit {
namespace {

class KeyboardCommands : public EditingOnView {
 protected:
  void TearDown() override { EditorDialogs() = {}; }
};

// The commands that belong to the window reach it through the view: print
// as a notice to the host, the drawing tool only while editing is allowed.
TEST_F(KeyboardCommands, PrintAndTheDrawingToolGoToTheWindow) {
  ExecuteCommand(editing, kcPrint);
  ASSERT_EQ(view.Notices.size(), 1u);
  EXPECT_EQ(view.Notices[0].Code, FEN_PRINT);
  ExecuteCommand(editing, kcInsertDrawing);
  EXPECT_EQ(view.Count("StartDrawingTool"), 1);

  // With editing off the print notice still goes out, so its count rises to 2, while the drawing
  // tool stays at the one start from before.
  view.State().AllowEditing(false);
  ExecuteCommand(editing, kcPrint);
  ExecuteCommand(editing, kcInsertDrawing);
  EXPECT_EQ(view.NoticeCount(FEN_PRINT), 2);
  EXPECT_EQ(view.Count("StartDrawingTool"), 1);
}

TEST_F(KeyboardCommands, AFileThatIsNoKeyboardFileIsReported) {
  const std::string name = ::testing::TempDir() + "/not-a-keyboard.kbd";
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before the load opens the file.
  std::ofstream(name) << "no keyboard map";
  // One shortcut is remembered to show that a refused file leaves the current map as it was.
  const WORD before = editing.Keyboard.GetShortcut(0);
  EXPECT_FALSE(LoadKeyboardFile(editing, name));
  ASSERT_EQ(view.Errors.size(), 1u);
  EXPECT_EQ(view.Errors[0], u"File format is invalid!");
  EXPECT_EQ(editing.Keyboard.GetShortcut(0), before);

  EXPECT_FALSE(LoadKeyboardFile(editing, ::testing::TempDir() + "/no-such.kbd"));
  EXPECT_EQ(view.Errors.size(), 1u) << "a file that cannot be opened says nothing";
}

TEST_F(KeyboardCommands, AFailedSaveKeepsTheOldKeyboardFile) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "failed-keyboard-saves";
  std::filesystem::create_directories(folder);
  const std::string name = (folder / "editor.kbd").string();
  // This first save must succeed: it makes the old file that the later failing saves have to leave
  // intact.
  ASSERT_TRUE(SaveKeyboardFile(editing, name));
  // Flipping the lowest bit makes the map in memory differ from the file. Without that, a save
  // that did overwrite the file would leave the same bytes and go unnoticed.
  editing.Keyboard.SetShortcut(0, editing.Keyboard.GetShortcut(0) ^ 1);
  ExpectEachFaultKeepsTheFile(name, [&] { return SaveKeyboardFile(editing, name); });
  std::filesystem::remove_all(folder);
}

// The link dialog opens in the editor's colours and its answer becomes a
// link over the selection.
TEST_F(KeyboardCommands, TheLinkDialogTakesTheEditorsColours) {
  Start(u"see here");
  view.SelectRange(4, 8);
  std::u16string shown;
  EditorDialogs().HyperLink = [&](TEditorView& dialogView, std::string& target, LONG&,
                                  const std::u16string& text) {
    // The check sits inside the hook because the order matters: the colours have to be set by the
    // time the dialog opens.
    EXPECT_EQ(view.Count("SetDialogColors"), 1);
    EXPECT_EQ(&dialogView, &view);
    shown = text;
    target = "page2";
    return TLinkAnswer::Ok;
  };
  EditHyperLink(editing);
  EXPECT_EQ(shown, u"here");
  // Position 5 lies inside "here", which covers 4 to 7, so the link is looked up within its text
  // and not at its edge.
  const TLinkItem* link = view.State().Document.Links.LinkAt(5);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Record.Target, "page2");
}

TEST_F(KeyboardCommands, CtrlInsertCopiesAndShiftDeleteCuts) {
  Start(u"abcd");
  Select(0, 2);
  Press(VK_INSERT, kCtrlKey);
  EXPECT_EQ(ClipboardText(), u"ab");
  // Other letters than the copied ones are cut, so the clipboard shows that Shift+Delete filled it
  // anew and does not still hold "ab".
  Select(2, 4);
  Press(VK_DELETE, kShiftKey);
  EXPECT_EQ(ClipboardText(), u"cd");
  EXPECT_EQ(view.Text(), u"ab");
  Press(VK_INSERT, kShiftKey);
  EXPECT_EQ(view.Text(), u"abcd") << "Shift+Insert pastes";
}

TEST_F(KeyboardCommands, AShortcutMovedOntoCtrlInsertWinsByItsLowerEntry) {
  Start(u"abcd");
  // Ctrl+Insert is already held by an entry above the commands, the one that copies. Entry 80 is
  // lower and wins the lookup, so the key now selects all four letters.
  Send(FEM_SETSHORTCUT, 80, kCtrlBit | VK_INSERT);  // SelectAll
  EXPECT_EQ(Send(FEM_GETSHORTCUT, 80), kCtrlBit | VK_INSERT);
  EXPECT_EQ(Send(FEM_GETSHORTCUT, 86), 0) << "the extra entries are no commands";
  Press(VK_INSERT, kCtrlKey);
  EXPECT_TRUE(view.State().Selection().Active());
  EXPECT_EQ(view.State().Selection().Second(), 4u);
}

// Ctrl+Shift+S is bound to a command without action; letters are left to
// the window, which hands them back as characters.
TEST_F(KeyboardCommands, KeysThatDoNothing) {
  Start(u"abc");
  Press('S', kCtrlKey | kShiftKey);
  EXPECT_EQ(view.Text(), u"abc");
  EXPECT_EQ(view.NoticeCount(FEN_FILENAME), 0);
  // Press returns false for a key the editor does not take; the letter would arrive separately as
  // a character.
  EXPECT_FALSE(Press('Q'));
  EXPECT_EQ(view.Text(), u"abc");
}

TEST_F(KeyboardCommands, SimpleEditorsKeepOnlyUndo) {
  Start(u"abc");
  // The pause closes the typing step of "abc". The "d" typed later then has a step of its own, and
  // Ctrl+Z takes back only that letter.
  Pause();
  view.State().StoreOptions(FEO_SIMPLE);
  Select(0, 3);
  Press('B', kCtrlKey);
  EXPECT_EQ(view.State().Document.Buffer.Attr[0], 0) << "Ctrl+B is not looked up";
  // An empty range at the end drops the selection, so that "d" is added and does not replace the
  // text.
  Select(3, 3);
  Type(u"d");
  Press('Z', kCtrlKey);
  EXPECT_EQ(view.Text(), u"abc");
}

TEST_F(KeyboardCommands, FunctionKeysAreLookedUp) {
  Start(u"two words");
  Select(0, 9);
  Press(VK_F3);
  EXPECT_EQ(view.Text(), u"Two Words");
}

TEST_F(KeyboardCommands, F5SwitchesVietnameseTyping) {
  Press(VK_F5);
  EXPECT_NE(view.State().VietTyping(), 0u);
  Press(VK_F5);
  EXPECT_EQ(view.State().VietTyping(), 0u);
  std::vector<WPARAM> states;
  for (const testing::Notice& n : view.Notices)
    if (n.Code == FEN_INPUTCHANGED) states.push_back(n.WParam);
  // The host hears of each switch in order: 0xFFFF when the typing is turned on and 0 when it is
  // turned off.
  EXPECT_EQ(states, (std::vector<WPARAM>{0xFFFF, 0}));
}

// Symbol insertion and Modify Formats change the document: they wait for
// editing to be allowed, as the other changing commands do.
TEST_F(KeyboardCommands, ChangingCommandsWaitForEditing) {
  Start(u"abc");
  Pause();
  int asked = 0;
  // The hook sets only the character code and leaves the font name it was given; the inserted
  // character must still end up in the Symbol face.
  EditorDialogs().Symbol = [&](TEditorView&, std::string&, WCHAR& code) {
    ++asked;
    code = 0xB7;
    return true;
  };
  EditorDialogs().ModifyFormats = [&](TEditorView&) {
    ++asked;
    return -1;
  };
  view.State().AllowEditing(false);
  Press('Y', kCtrlKey);
  Press('F', kCtrlKey | kShiftKey);
  // Zero means that the dialogs are not even opened while editing is off, rather than opened and
  // their answers dropped.
  EXPECT_EQ(asked, 0);
  view.State().AllowEditing(true);
  Press('Y', kCtrlKey);
  Press('F', kCtrlKey | kShiftKey);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(view.Text(), u"abc\u00B7");
  EXPECT_EQ(FontAt(3).FaceName, std::string("Symbol"));
}

// A keyboard file saved loads back; a file cut short or of another kind is
// refused with the message and changes nothing, and a missing one says
// nothing.
TEST_F(KeyboardCommands, KeyboardFilesSaveAndLoad) {
  const std::string name = ::testing::TempDir() + "editor_keys.kbd";
  Send(FEM_SETSHORTCUT, 53, kCtrlBit | kShiftBit | 'X');
  ASSERT_TRUE(SaveKeyboardFile(editing, name));
  // Going back to the defaults first makes sure that the shortcut checked after the load comes
  // from the file and not from memory.
  editing.Keyboard.SetDefaults();
  ASSERT_TRUE(LoadKeyboardFile(editing, name));
  EXPECT_EQ(Send(FEM_GETSHORTCUT, 53), kCtrlBit | kShiftBit | 'X');
  EXPECT_TRUE(view.Errors.empty());

  const auto bytes = editing.Keyboard.FileBytes();
  // The first entry is the beginning of a genuine file, cut after 34 bytes, and the second has no
  // keyboard data at all. Both must be refused before a shortcut is touched.
  const std::string refused[] = {
      std::string(reinterpret_cast<const char*>(bytes.data()), 34),
      "garbage that is not a keyboard file at all",
  };
  for (const std::string& file : refused) {
    // Binary mode keeps the bytes as they are; text mode on Windows would expand line feeds.
    std::ofstream(name, std::ios::binary) << file;
    view.Errors.clear();
    EXPECT_FALSE(LoadKeyboardFile(editing, name));
    ASSERT_EQ(view.Errors.size(), 1u);
    EXPECT_EQ(view.Errors[0], u"File format is invalid!");
    EXPECT_EQ(Send(FEM_GETSHORTCUT, 53), kCtrlBit | kShiftBit | 'X');
  }
  std::remove(name.c_str());
  view.Errors.clear();
  EXPECT_FALSE(LoadKeyboardFile(editing, name));
  EXPECT_TRUE(view.Errors.empty()) << "a missing file says nothing";
}

TEST_F(KeyboardCommands, CaretKeysMoveAndExtend) {
  // The paragraph end takes two positions: "one two" is 0 to 6, the break 7 and 8, "three" 9 to
  // 13, and the end of the text 14.
  Start(u"one two\rthree");
  // The reference follows the live selection, so each check sees the state after the latest key.
  const TTextSelection& selection = view.State().Selection();
  Press(VK_HOME, kCtrlKey);
  EXPECT_EQ(selection.Caret(), 0u);
  Press(VK_RIGHT, kCtrlKey);
  EXPECT_EQ(selection.Caret(), 4u) << "Ctrl+Right goes to the next word";
  Press(VK_RIGHT, kShiftKey);
  Press(VK_RIGHT, kShiftKey);
  ASSERT_TRUE(selection.Active());
  EXPECT_EQ(selection.First(), 4u);
  EXPECT_EQ(selection.Second(), 6u);
  // End without Shift drops the selection and goes to the end of the line at 7. The next Right
  // skips both characters of the break and lands on 9.
  Press(VK_END);
  EXPECT_FALSE(selection.Active());
  EXPECT_EQ(selection.Caret(), 7u);
  Press(VK_RIGHT);
  EXPECT_EQ(selection.Caret(), 9u) << "over the paragraph end";
  Press(VK_LEFT);
  EXPECT_EQ(selection.Caret(), 7u);
  Press(VK_DOWN);
  EXPECT_EQ(view.State().CaretLine(), 1);
  Press(VK_END, kCtrlKey);
  EXPECT_EQ(selection.Caret(), 14u);
}

}  // namespace
}  // namespace vxedit
