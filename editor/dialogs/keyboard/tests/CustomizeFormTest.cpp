// The Customize dialog over an editor's keyboard map.
#include "editor/dialogs/keyboard/CustomizeForm.h"

#include <cstdio>
#include <fstream>

#include "editor/window/FileDialogs.h"
#include "platform/vcl/controls/base/ShortCuts.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/editor/DialogTestEditor.h"
#include "testsupport/platform/KitTestSupport.h"

namespace vxedit {
namespace {

// Runs the dialog over the live map of a test editor, so a test can compare what the form shows
// with what the map holds.
class CustomizeFormTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    editor = MakeDialogTestEditor();
    form = std::make_unique<TCustomizeFrm>(nullptr);
    form->SetKeyboard(Keyboard());
    form->Show();
    // Cleared last, so that a test counts only the boxes it causes itself.
    vxheadless::ClearShownMessageBoxes();
  }
  void TearDown() override {
    // The form points into the editor's data, so it goes before the editor window does. The file
    // dialog hook is reset below to keep one test's answer out of the next.
    form.reset();
    DestroyWindow(editor);
    FileDialogHook() = nullptr;
    KitTest::TearDown();
  }
  TEditing& Keyboard() const { return EditorOf(editor)->Editing; }
  // Finds the row by its stored command number, since sorting hides the position. Refresh is
  // called directly in place of the list's click handler.
  void SelectCommand(int command) {
    const TStrings& items = *form->listCommand->Items();
    for (int i = 0; i < items.Count(); ++i) {
      if (items.Objects(i) == reinterpret_cast<void*>(std::intptr_t(command)))
        form->listCommand->SetItemIndex(i);
    }
    form->Refresh();
  }
  // The key pressed in the key edit, with its modifiers held.
  void PressKey(WORD key, bool ctrl, bool shift = false, bool alt = false) {
    // The simulated keys go to the focused control. The field must be enabled for that, so a
    // command has to be selected first.
    form->edKey->SetFocus();
    if (ctrl) vxheadless::KeyDown(VK_CONTROL);
    if (shift) vxheadless::KeyDown(VK_SHIFT);
    if (alt) vxheadless::KeyDown(VK_MENU);
    // The qualifier is needed: a plain PressKey would name this member function. The modifiers are
    // still down here and are released afterwards.
    vxheadless::PressKey(key);
    if (alt) vxheadless::KeyUp(VK_MENU);
    if (shift) vxheadless::KeyUp(VK_SHIFT);
    if (ctrl) vxheadless::KeyUp(VK_CONTROL);
    // Lets the key release reach the form, so the holder label is up to date before a test reads
    // it.
    vxheadless::PumpMessages();
  }

  HWND editor = 0;
  std::unique_ptr<TCustomizeFrm> form;
};

TEST_F(CustomizeFormTest, ListsEveryCommandByName) {
  EXPECT_EQ(form->listCommand->Items()->Count(), kCommandCount);
  // The cases sit on the edges of the numbered ranges: 11 and 31 for fonts, 32 and 52 for
  // paragraphs, then the first and last table names after them.
  const struct {
    int command;
    const char* name;
  } cases[] = {{11, "ApplyFont0"},      {12, "ApplyFont01"},      {21, "ApplyFont10"}, {31, "ApplyFont20"},
               {32, "ApplyParagraph0"}, {52, "ApplyParagraph20"}, {53, "Bold"},        {85, "InsertDrawing"}};
  for (const auto& c : cases) EXPECT_EQ(KeyboardCommandName(c.command), c.name);
  EXPECT_EQ(form->listCommand->Items()->Strings(0), "AlignmentCenter");  // sorted
  EXPECT_FALSE(form->cmdAssign->Enabled());
  SelectCommand(kcBold);
  EXPECT_TRUE(form->cmdAssign->Enabled());
  EXPECT_EQ(form->edCurrent->Text(), ShortCutToText(scCtrl | 'B'));
}

// Ctrl+B starts on Bold. Assigning it to Italic must leave Bold with 0, not have two commands
// share it.
TEST_F(CustomizeFormTest, AssigningMovesTheShortcut) {
  SelectCommand(kcItalic);
  PressKey('B', true);
  EXPECT_EQ(form->lbAssign->Content(), u"Bold");
  form->AssignKey();
  EXPECT_EQ(Keyboard().Keyboard.GetShortcut(kcItalic), WORD(kCtrlBit | 'B'));
  EXPECT_EQ(Keyboard().Keyboard.GetShortcut(kcBold), 0);
  SelectCommand(kcBold);
  EXPECT_EQ(form->edCurrent->Text(), "");
  // Fills the holder label again for the picture; Ctrl+B now belongs to Italic.
  PressKey('B', true);
  vxheadless::SaveWindowPng(form->Handle(), testing::TempDir() + "customize.png");
}

TEST_F(CustomizeFormTest, PlainKeyIsRefused) {
  SelectCommand(kcItalic);
  const WORD before = Keyboard().Keyboard.GetShortcut(kcItalic);
  PressKey('Q', false);
  form->AssignKey();
  EXPECT_EQ(Keyboard().Keyboard.GetShortcut(kcItalic), before);
  // An assertion that stops the test, because the next check indexes the first box.
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text,
            u"Please press a combination of Ctrl or Alt and the key\r\nor the keys from F1 to F12!");
}

// The selected command is Bold, so the label must come from the entry that holds Ctrl+Insert and
// not from the selection.
TEST_F(CustomizeFormTest, ExtraEntryNamesItsCommand) {
  SelectCommand(kcBold);
  PressKey(VK_INSERT, true);
  EXPECT_EQ(form->lbAssign->Content(), u"EditCopy");
}

// The key field records the last combination pressed and shows its text;
// Backspace clears it.
TEST_F(CustomizeFormTest, KeyFieldRecordsCombinations) {
  // Without a selection the key field is disabled and cannot take the focus.
  SelectCommand(kcItalic);
  const struct {
    WORD key;
    bool ctrl, shift, alt;
    TShortCut recorded;
    const char* shown;
  } cases[] = {
      {'B', true, false, false, scCtrl | 'B', "Ctrl+B"},
      {VK_F5, true, true, false, scCtrl | scShift | VK_F5, "Shift+Ctrl+F5"},
      {'K', false, false, true, scAlt | 'K', "Alt+K"},
      {'Q', false, false, false, 'Q', "Q"},
      {VK_BACK, false, false, false, 0, "(None)"},
  };
  // The rows share one field and run in order: plain Q is recorded although AssignKey would refuse
  // it, and Backspace then has a value to clear.
  for (const auto& c : cases) {
    PressKey(c.key, c.ctrl, c.shift, c.alt);
    EXPECT_EQ(form->edKey->HotKey(), c.recorded) << c.shown;
    EXPECT_EQ(form->edKey->Text(), c.shown);
  }
}

TEST_F(CustomizeFormTest, LoadingGarbageShowsTwoMessagesAndKeepsTheMap) {
  const std::string name = ::testing::TempDir() + "not-keys.kbd";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // dialog reads it.
  std::ofstream(name) << "this is no keyboard file";
  FileDialogHook() = [name](TFileDialogRequest& request) {
    EXPECT_EQ(request.Title, "Load Customized Keys");
    request.FileName = name;
    return true;
  };
  // A copy of the entries, since the load works on the live map.
  const auto before = Keyboard().Keyboard.Entries;
  form->cmdLoad->Click();
  // Load shows one box itself; the other comes from the calls it makes.
  EXPECT_EQ(vxheadless::ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(Keyboard().Keyboard.Entries[std::size_t(kcBold)].Shortcut, before[std::size_t(kcBold)].Shortcut);
  std::remove(name.c_str());
}

TEST_F(CustomizeFormTest, SavedMapLoadsBack) {
  const std::string name = ::testing::TempDir() + "keys.kbd";
  // One hook answers both the save and the load, so they use the same file.
  FileDialogHook() = [name](TFileDialogRequest& request) {
    request.FileName = name;
    return true;
  };
  SelectCommand(kcItalic);
  PressKey('J', true, true);
  form->AssignKey();
  form->cmdSave->Click();
  // Puts Italic back to Ctrl+I, so that Ctrl+Shift+J can only return through the file.
  form->cmdDefault->Click();
  EXPECT_EQ(Keyboard().Keyboard.GetShortcut(kcItalic), WORD(kCtrlBit | 'I'));
  form->cmdLoad->Click();
  EXPECT_EQ(Keyboard().Keyboard.GetShortcut(kcItalic), WORD(kCtrlBit | kShiftBit | 'J'));
  EXPECT_TRUE(vxheadless::ShownMessageBoxes().empty());
  std::remove(name.c_str());
}

}  // namespace
}  // namespace vxedit
