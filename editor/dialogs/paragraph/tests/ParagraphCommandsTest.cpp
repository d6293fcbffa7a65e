// The editor's paragraph commands open the real dialogs: the paragraph
// under the caret changes, and is laid out again, only when the dialog is
// closed with OK.
#include <gtest/gtest.h>

#include <functional>

#include "editor/dialogs/paragraph/BorderDlg.h"
#include "editor/dialogs/paragraph/ParaDlg.h"
#include "editor/dialogs/paragraph/ParagraphDialogs.h"
#include "editor/dialogs/paragraph/TabDlg.h"
#include "editor/editing/DialogSeams.h"
#include "editor/editing/EditingCommands.h"
#include "platform/headless/Headless.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/editor/EditorWindowFixture.h"

namespace vxedit {
namespace {

// Runs the paragraph commands of a real editor window against the real dialogs. The script has to
// exist before a command is sent, since the command does not return until its dialog is answered.
class ParagraphCommandsTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    // Puts the mouse at a fixed point, so that each test starts from the same pointer position.
    vxheadless::MoveMouse({900, 900});
    script = std::make_unique<TModalScript>();
    InstallParagraphDialogs();
  }
  void TearDown() override {
    script.reset();
    // The table of dialogs is shared beyond this fixture, so the installed ones are taken out
    // again before the next test.
    EditorDialogs() = TEditorDialogs{};
    EditorWindowTest::TearDown();
  }
  std::unique_ptr<TModalScript> script;
};

TEST_F(ParagraphCommandsTest, EachDialogChangesTheParagraphOnlyOnOk) {
  // For each command, "answer" scripts one edit and the closing of its dialog, and "changed" tells
  // whether that edit has reached the paragraph's format.
  const struct {
    WPARAM command;
    std::function<void(TModalScript&, TModalResult)> answer;
    std::function<bool(const TParagraphFormat&)> changed;
  } kCases[] = {
      {EDC_PARAGRAPH,
       [](TModalScript& s, TModalResult r) {
         s.WhileOpen<TParaDlg>([r](TParaDlg& form) {
           form.edLeft->SetText("1");
           form.LeftChange();
           form.SetModalResult(r);
         });
       },
       [](const TParagraphFormat& f) { return f.LeftIndent == 1; }},
      {EDC_FORMATTABS,
       [](TModalScript& s, TModalResult r) {
         s.WhileOpen<TTabDlg>([r](TTabDlg& form) {
           form.edPosition->SetText("1.5");
           form.SetClick();
           form.SetModalResult(r);
         });
       },
       [](const TParagraphFormat& f) { return UserTabStopCount(f.Tabs) == 1; }},
      {EDC_FORMATBORDER,
       [](TModalScript& s, TModalResult r) {
         s.WhileOpen<TBorderDlg>([r](TBorderDlg& form) {
           form.cmdBox->SetDown(true);
           form.PresetClick(form.cmdBox);
           form.SetModalResult(r);
         });
       },
       [](const TParagraphFormat& f) { return f.Borders[0].Style == 0x11; }},
      {EDC_FORMATBULLET,
       [](TModalScript& s, TModalResult r) {
         s.WhileOpen<TBulletDlg>([r](TBulletDlg& form) { form.SetModalResult(r); });
       },
       [](const TParagraphFormat& f) { return f.Bullet.On == 1 && f.LeftIndent == 0.3; }},
  };
  for (const auto& c : kCases) {
    const HWND hwnd = MakeEditor(false, 300, 200);
    SetText(hwnd, u"Mot hai ba bon nam sau bay tam chin muoi\rHai");
    TEditorParagraphs& paragraphs = Editor(hwnd).State().Document.Paragraphs;
    // A copy and not a reference, so that the command cannot alter what the result is compared
    // with.
    const TParagraphFormat before = paragraphs.ItemAt(0)->Format;
    const SHORT left = Editor(hwnd).State().Lines[0].TextLeft;
    // Cancel goes first: it leaves the paragraph as it was, so OK starts from the same state and
    // "before" serves both.
    for (const TModalResult answer : {mrCancel, mrOk}) {
      c.answer(*script, answer);
      SendMessageW(hwnd, WM_COMMAND, c.command, 0);
      const TParagraphFormat& now = paragraphs.ItemAt(0)->Format;
      EXPECT_EQ(c.changed(now), answer == mrOk) << c.command;
      if (answer == mrCancel) {
        // "changed" looks at a field or two only; after Cancel the whole format must be the same.
        EXPECT_TRUE(SameParagraphFormat(now, before)) << c.command;
      }
      // ItemAt takes a position in the text: 45 lies past the 40 characters and the break of the
      // first paragraph.
      EXPECT_TRUE(SameParagraphFormat(paragraphs.ItemAt(5 + 40)->Format, before))
          << "the second paragraph stays";
    }
    if (c.command == EDC_PARAGRAPH) {
      // The left indent went from nothing to 1 inch, which is 96 pixels at 96 dots per inch, so
      // the first line's text has to start that much further right.
      EXPECT_EQ(Editor(hwnd).State().Lines[0].TextLeft, left + 96) << "laid out again";
    }
    DestroyWindow(hwnd);
  }
}

// The unit is the author's choice, kept across the dialogs and their
// answers: each opens in the unit the last one was left in.
TEST_F(ParagraphCommandsTest, EachDialogOpensInTheUnitTheLastWasLeftIn) {
  const HWND hwnd = MakeEditor(false, 300, 200);
  SetText(hwnd, u"Mot hai ba");
  // The first step is cancelled and still has to pass its unit on. The borders dialog is left out,
  // as it takes no unit.
  const struct {
    WPARAM command;
    TModalResult answer;
    BYTE leftIn;
  } kSteps[] = {
      {EDC_PARAGRAPH, mrCancel, kUnitCm},
      {EDC_FORMATTABS, mrOk, kUnitInch},
      {EDC_FORMATBULLET, mrOk, kUnitCm},
      {EDC_PARAGRAPH, mrOk, kUnitCm},
  };
  // The first dialog opens in the unit the editor already has; from then on it is the one the step
  // before left.
  BYTE expected = Editor(hwnd).State().Units();
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.command);
    // A value no dialog reports, so the check below fails if the callback has not run.
    BYTE opened = 0xFF;
    // Generic, because the three form classes share only the names Units, unitButtons and
    // SetModalResult. The unit is read before it is changed, or it would tell the new one.
    const auto leave = [&](auto& form) {
      opened = form.Units();
      form.unitButtons.Check(step.leftIn);
      form.SetModalResult(step.answer);
    };
    if (step.command == EDC_PARAGRAPH) script->WhileOpen<TParaDlg>(leave);
    if (step.command == EDC_FORMATTABS) script->WhileOpen<TTabDlg>(leave);
    if (step.command == EDC_FORMATBULLET) script->WhileOpen<TBulletDlg>(leave);
    SendMessageW(hwnd, WM_COMMAND, step.command, 0);
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(Editor(hwnd).State().Units(), step.leftIn);
    expected = step.leftIn;
  }
  DestroyWindow(hwnd);
}

}  // namespace
}  // namespace vxedit
