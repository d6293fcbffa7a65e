// The Find and Find-and-Replace windows driving an editor window.
#include "editor/dialogs/find/FindForms.h"

#include <string>

#include "editor/dialogs/find/EditorWindowDialogs.h"
#include "editor/editing/DialogSeams.h"
#include "editor/editing/EditingCommands.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/editor/DialogTestEditor.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace vxedit {
namespace {

// Gives each test a real editor window holding one fixed sentence with four words that contain
// "cat" in either case. Tests either own a form through Make or open one by an editor command, as
// a user would.
class FindFormsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    editor = MakeDialogTestEditor();
    SetText(u"The cat sat on the Cat mat; a catalog of cats.");
    // The list of shown boxes is shared, so it is emptied for ShownCount and LastMessage to see
    // this test's boxes alone.
    vxheadless::ClearShownMessageBoxes();
  }
  void TearDown() override {
    DestroyWindow(editor);
    // Lets messages still queued run before the base class takes the kit down.
    vxheadless::PumpMessages();
    KitTest::TearDown();
  }
  TFormatEditor& Editor() const { return *EditorOf(editor); }
  void SetText(const std::u16string& text) {
    SendMessageW(editor, FEM_CLEAR, 0, 0);
    SendMessageW(editor, FEM_INSERTTEXT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
    // Puts the caret at the start, so the next search begins with the first word.
    Editor().SetCaret(0);
  }
  std::u16string Text() const {
    const TEditorBuffer& buffer = Editor().State().Document.Buffer;
    // Takes the length from the buffer rather than looking for a terminator.
    return std::u16string(buffer.Text, buffer.TextLength());
  }
  // The returned pointer owns the form, so tests must not close it: OnClose asks for the form to
  // be freed, and it would then be deleted twice.
  template <class Form>
  std::unique_ptr<Form> Make() {
    auto form = std::make_unique<Form>(nullptr);
    form->SetEditor(editor, &Editor().State().Document.Fonts, 0);
    form->Show();
    return form;
  }
  static std::u16string LastMessage() {
    const auto& shown = vxheadless::ShownMessageBoxes();
    return shown.empty() ? u"" : shown.back().text;
  }
  // Text put in an edit as the user's typing would: its change event follows.
  static void Enter(TYEditW* edit, const std::u16string& text) {
    edit->SetTextW(text.c_str());
    if (edit->OnChange) edit->OnChange(edit);
  }
  static int ShownCount() { return int(vxheadless::ShownMessageBoxes().size()); }
  // Finds a Replace window too, as its class derives from TFindFrm. Null means that no such form
  // is listed on the screen any longer.
  static TFindFrm* OpenForm() {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      if (auto* form = dynamic_cast<TFindFrm*>(Screen->Forms(i))) return form;
    }
    return nullptr;
  }

  HWND editor = 0;
};

TEST_F(FindFormsTest, CheckBoxesFollowTheTextAndSetTheFlags) {
  auto form = Make<TFindFrm>();
  EXPECT_FALSE(form->opMatchCase->Enabled());
  Enter(form->edFind, u"cat");
  EXPECT_TRUE(form->opMatchCase->Enabled());
  EXPECT_TRUE(form->opWholeWord->Enabled());
  const struct {
    TCheckboxW* box;
    // The expected value after each click in turn: whole word on gives 2, match case on 2 | 1 = 3,
    // whole word off 1, match case off 0.
    BYTE flags;
  } clicks[] = {
      {form->opWholeWord, 2}, {form->opMatchCase, 3}, {form->opWholeWord, 1}, {form->opMatchCase, 0}};
  for (const auto& c : clicks) {
    // Changing the checked state fires OnClick, which is what updates Flags.
    c.box->SetChecked(!c.box->Checked());
    EXPECT_EQ(form->Flags, c.flags);
  }
  Enter(form->edFind, u"");
  EXPECT_FALSE(form->opWholeWord->Enabled());
}

TEST_F(FindFormsTest, FindsWithTheFlagsAndTellsTheEnd) {
  auto form = Make<TFindFrm>();
  EXPECT_FALSE(form->FindNext(true));  // no text, no format
  EXPECT_EQ(LastMessage(), u"Find has searched to the end of document!");
  Enter(form->edFind, u"cat");
  form->opMatchCase->SetChecked(true);
  form->opWholeWord->SetChecked(true);
  EXPECT_TRUE(form->FindNext(true));
  // "The " takes positions 0 to 3, so the first match starts at 4.
  EXPECT_EQ(Editor().State().Selection().First(), 4u);
  EXPECT_FALSE(form->FindNext(true));  // "Cat", "catalog" and "cats" are no whole lower-case "cat"
  // One box from the empty search and one from the search that ran off the end; the successful
  // search shows none.
  EXPECT_EQ(ShownCount(), 2);
}

TEST_F(FindFormsTest, ReplaceFollowsTheLastFind) {
  auto form = Make<TReplaceFrm>();
  EXPECT_FALSE(form->cmdReplace->Enabled());
  Enter(form->edFind, u"cat");
  form->FindNext(true);
  EXPECT_TRUE(form->cmdReplace->Enabled());
  // The whole replacement goes in, however long.
  const std::u16string longer(300, u'x');
  // 300 characters exceed both preview limits, 255 and 128, so a replacement cut to either would
  // fail the comparison.
  Enter(form->edReplace, longer);
  form->cmdReplace->Click();
  EXPECT_EQ(Text().substr(4, 300), std::u16string(300, u'x'));
  Enter(form->edFind, u"zebra");
  form->FindNext(false);
  // A miss turns the button off again, although an earlier search had found something.
  EXPECT_FALSE(form->cmdReplace->Enabled());
}

TEST_F(FindFormsTest, ReplaceAllCountsAndReports) {
  // With flags 3 just the first "cat" is a whole word in matching case. With flags 0 "Cat" and the
  // beginnings of "catalog" and "cats" match as well, which makes four.
  const struct {
    const char16_t* find;
    BYTE flags;
    int count;
    const char16_t* text;
  } cases[] = {
      {u"zebra", 0, 0, u"The cat sat on the Cat mat; a catalog of cats."},
      {u"cat", 3, 1, u"The dog sat on the Cat mat; a catalog of cats."},
      {u"cat", 0, 4, u"The dog sat on the dog mat; a dogalog of dogs."},
  };
  for (const auto& c : cases) {
    SetText(u"The cat sat on the Cat mat; a catalog of cats.");
    auto form = Make<TReplaceFrm>();
    Enter(form->edFind, c.find);
    // Set directly, bypassing the check boxes, so it must agree with the bits they use: 1 for
    // match case, 2 for whole word.
    form->Flags = c.flags;
    Enter(form->edReplace, u"dog");
    EXPECT_EQ(form->ReplaceAll(), c.count) << c.count;
    EXPECT_EQ(Text(), c.text);
    // Builds the number from a single digit, so a new case must expect fewer than ten
    // replacements.
    EXPECT_EQ(LastMessage(), u"Searching has completed and " + std::u16string(1, char16_t('0' + c.count)) +
                                 u" replacements have made.");
  }
}

// More replacements than the undo list holds steps: one undo still brings
// the text back as it was before the replacing.
TEST_F(FindFormsTest, ReplaceAllIsOneUndoStep) {
  std::u16string text;
  for (int i = 0; i < 12; ++i) text += u"a cat ";
  SetText(text);
  auto form = Make<TReplaceFrm>();
  Enter(form->edFind, u"cat");
  Enter(form->edReplace, u"dog");
  EXPECT_EQ(form->ReplaceAll(), 12);
  EXPECT_EQ(Text().find(u"cat"), std::u16string::npos);
  // A single undo has to restore all twelve words; without the snapshot group around the loop it
  // would take back less.
  Editor().Editing.UndoLast();
  EXPECT_EQ(Text(), text);
}

TEST_F(FindFormsTest, TemplateDocumentsReplaceWithExistingFormatsOnly) {
  // The false case also checks the constructor's default, where a new format is the checked
  // choice.
  for (const bool only : {false, true}) {
    auto form = Make<TReplaceFrm>();
    form->SetExistingFormatOnly(only);
    EXPECT_EQ(form->opExist->Checked(), only);
    EXPECT_EQ(form->opNew->Enabled(), !only);
  }
}

TEST_F(FindFormsTest, FormatButtonsWithoutTheirDialogsChangeNothing) {
  auto form = Make<TReplaceFrm>();
  // No picker is installed yet, so PickFormat returns -1 and the click leaves the search format as
  // it was.
  form->cmdFormat->Click();
  EXPECT_EQ(form->FindFormat, -1);
  // Answers with index 0, the lowest valid one, which must count as a choice and not as none.
  EditorDialogs().TemplateFormat = [](TEditorView&, bool) { return 0; };
  form->cmdFormat->Click();
  EXPECT_EQ(form->FindFormat, 0);
  EXPECT_NE(form->lbFormat->Content(), u"(None)");
  form->cmdNoFormat->Click();
  EXPECT_EQ(form->lbFormat->Content(), u"(None)");
  // The hook table is shared by the whole program, so the stub is removed before another test can
  // meet it.
  EditorDialogs().TemplateFormat = nullptr;
}

TEST_F(FindFormsTest, FontRunsHonourWholeWord) {
  SetText(u"ab cd efgh ij");
  BYTE* attr = Editor().State().Document.Buffer.Attr;
  // Writes the attributes straight into the buffer. Positions 1 to 8 get format 1, so the run
  // starts and ends inside a word.
  for (int i = 1; i <= 8; ++i) attr[i] = 1;  // "b cd efg"
  const struct {
    BYTE flags;
    LONG found;
  } cases[] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}};
  for (const auto& c : cases) {
    // The previous case left its match selected, so each one starts again from the front.
    Editor().SetCaret(0);
    TFindFontRunRec rec;
    rec.Start = 0;
    rec.Select = 1;
    rec.Flags = c.flags;
    EXPECT_EQ(SendMessageW(editor, FEM_FINDFONTRUN, 1, reinterpret_cast<LPARAM>(&rec)), c.found)
        << int(c.flags);
    const TTextSelection& selection = Editor().State().Selection();
    EXPECT_EQ(selection.Second() - selection.First(), (c.flags & 2) != 0 ? 2u : 8u) << int(c.flags);
  }
}

TEST_F(FindFormsTest, WindowsOpenFromTheEditorAndFreeThemselvesOnClose) {
  InstallEditorWindowDialogs();
  // Closes the window once by its button and once by Escape sent to the edit, which reaches the
  // form through key preview.
  for (const bool escape : {false, true}) {
    SendMessageW(editor, WM_COMMAND, EDC_REPLACE, 0);
    TFindFrm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(dynamic_cast<TReplaceFrm*>(form), nullptr);
    EXPECT_EQ(form->Editor, editor);
    if (escape)
      SendMessageW(form->edFind->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    else
      form->cmdClose->Click();
    // The form is gone only after the queued messages have run, so the check must follow the pump.
    vxheadless::PumpMessages();
    EXPECT_EQ(OpenForm(), nullptr);
  }
  // The editor must still take typing once its window has closed; the caret is at 0, so the letter
  // lands in front.
  SendMessageW(editor, WM_CHAR, 'Z', 0);
  EXPECT_EQ(Text().substr(0, 1), u"Z");
  // Restores the empty table, since other tests count on hooks that are not installed.
  EditorDialogs() = TEditorDialogs{};
}

// The Replace window's edits always compose Vietnamese letters; the Find
// window's edit only while the editor types Vietnamese.
TEST_F(FindFormsTest, EditsComposeAsTheEditorTypes) {
  InstallEditorWindowDialogs();
  const struct {
    WPARAM command;
    WPARAM vietTyping;
    const char16_t* typed;
  } cases[] = {{EDC_FIND, 0, u"a1"}, {EDC_FIND, 1, u"á"}, {EDC_REPLACE, 0, u"á"}};
  for (const auto& c : cases) {
    SendMessageW(editor, FEM_SETVIETKEY, c.vietTyping, 0);
    SendMessageW(editor, WM_COMMAND, c.command, 0);
    TFindFrm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    auto* replacing = dynamic_cast<TReplaceFrm*>(form);
    // For the Find window both entries are the same edit; the Replace window has its two edits
    // checked.
    for (TYEditW* edit : {form->edFind, replacing != nullptr ? replacing->edReplace : form->edFind}) {
      edit->SetTextW(u"");
      edit->SetFocus();
      // Sends the keys A and 1: they stay "a1" when typed plainly and become "á" when composed.
      Type("A1");
      EXPECT_EQ(edit->TextW(), c.typed) << c.command << " " << c.vietTyping;
    }
    form->Close();
    // Frees the closed form now, so that OpenForm finds the next case's window and not this one.
    vxheadless::PumpMessages();
  }
  EditorDialogs() = TEditorDialogs{};
}

// Find and Replace on screen, replacing a word through the window.
TEST_F(FindFormsTest, ReplaceWindowOnScreen) {
  InstallEditorWindowDialogs();
  SendMessageW(editor, WM_COMMAND, EDC_REPLACE, 0);
  auto* form = dynamic_cast<TReplaceFrm*>(OpenForm());
  ASSERT_NE(form, nullptr);
  Enter(form->edFind, u"cat");
  Enter(form->edReplace, u"dog");
  // Sets the flag through the box, and has to come before the find click that uses it.
  form->opWholeWord->SetChecked(true);
  form->cmdFind->Click();
  form->cmdReplace->Click();
  EXPECT_EQ(Text().substr(0, 8), u"The dog ");
  // Lets pending painting finish, so the pictures show the replaced text.
  vxheadless::PumpMessages();
  vxheadless::SaveWindowPng(form->Handle(), testing::TempDir() + "replace-window.png");
  vxheadless::SaveWindowPng(editor, testing::TempDir() + "replace-editor.png");
  form->Close();
  SendMessageW(editor, WM_COMMAND, EDC_FIND, 0);
  // Frees the closed Replace window and paints the new one, so OpenForm below returns the Find
  // window.
  vxheadless::PumpMessages();
  ASSERT_NE(OpenForm(), nullptr);
  vxheadless::SaveWindowPng(OpenForm()->Handle(), testing::TempDir() + "find-window.png");
  OpenForm()->Close();
  vxheadless::PumpMessages();
  EditorDialogs() = TEditorDialogs{};
}

}  // namespace
}  // namespace vxedit
