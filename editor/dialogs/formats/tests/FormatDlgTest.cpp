// The Modify Formats dialog over a real editor's tables: the entry chosen,
// the read-only review of template documents, changes through the format
// dialogs followed by a new layout, and new entries.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/dialogs/formats/FormatDlg.h"
#include "editor/dialogs/paragraph/BulletDlg.h"
#include "editor/dialogs/paragraph/ParaDlg.h"
#include "editor/dialogs/paragraph/TabDlg.h"
#include "editor/editing/DialogSeams.h"
#include "editor/resources/EditorResource.h"
#include "platform/headless/Headless.h"
#include "platform/modules/Modules.h"
#include "platform/vcl/forms/Application.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/editor/EditorWindowFixture.h"

int EditorPictureCount();

namespace vxedit {
namespace {

constexpr int kFormats = 5;

// Runs on a real editor window holding five character and five paragraph formats. The window's
// procedure is replaced by one that counts FEM_REFORMAT and passes every message on, so a test can
// tell whether a change led to a new layout.
class FormatDlgTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    vxheadless::MoveMouse({900, 900});
    dialogs = std::make_unique<TModalScript>();
    static_cast<void>(EditorPictureCount());  // links the pictures' unit
    SetEditorInstance(ThisModule());
    // Must exist before a form is built, since the form's menus take their pictures from it in the
    // constructor.
    MakeSharedEditorResource(ThisModule());
    InstallFormatsDialog();
    hwnd = MakeEditor(false, 400, 300);
    SetText(hwnd, u"Mot\rHai\rBa");
    TDocumentModel& document = Editor(hwnd).State().Document;
    const char* faces[] = {"Arial", "Times New Roman", "VX Test Fixed", "Arial"};
    // Adds entries until there are five, varying with i. Size is 8 + 3 * i, so the first one added
    // has 11.
    for (int i = 1; document.Fonts.Count < kFormats; ++i) {
      TCharFormat format;
      format.SetFace(faces[i % 4]);
      format.Size = SHORT(8 + 3 * i);
      format.Style = BYTE(i % 3);
      format.Color = i == 2 ? 0x0000C0 : 0;
      document.Fonts.Add(format);
    }
    for (int i = 1; document.Paragraphs.Count < kFormats; ++i) {
      TParagraphFormat format;
      format.LeftIndent = 0.25 * i;
      // Even entries hang their first line to the left by 0.25, odd ones move it in by the same
      // amount.
      format.FirstIndent = i % 2 == 0 ? -0.25 : 0.25;
      format.Shading = i == 3 ? 0xC0FFFF : 0xFFFFFF;
      if (i == 4) format.Borders[1] = format.Borders[3] = {1, 2, 0};
      document.Paragraphs.TLinkList::Add(new TParagraphItem(format));
    }
    // Replaced last and the count cleared after it, so messages sent while the document was being
    // filled are not counted.
    oldProc = WNDPROC(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, LONG_PTR(&CountReformats)));
    reformats = 0;
  }
  void TearDown() override {
    // The original procedure goes back before the base class tears the editor down.
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, LONG_PTR(oldProc));
    // The hooks are shared by the whole program, and some capture locals of a test, so they must
    // not outlive it.
    EditorDialogs() = TEditorDialogs{};
    dialogs.reset();
    FreeSharedEditorResource();
    EditorWindowTest::TearDown();
  }
  static LRESULT CountReformats(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == FEM_REFORMAT) ++reformats;
    return CallWindowProcW(oldProc, window, message, wParam, lParam);
  }
  // A form attached to the editor, not run modally.
  std::unique_ptr<TFormatDlg> OpenOn(DWORD options = 0) {
    auto form = std::make_unique<TFormatDlg>(nullptr);
    form->Attach(Editor(hwnd), options, 400);
    return form;
  }
  TDocumentModel& Document() { return Editor(hwnd).State().Document; }

  std::unique_ptr<TModalScript> dialogs;
  HWND hwnd = 0;
  // Static because a window procedure is a plain function with no object to reach them through.
  static inline WNDPROC oldProc = nullptr;
  static inline int reformats = 0;
};

// With five fonts, row 7 is paragraph 2 and returns 256 + 2 = 258, while row 3 returns 3. The last
// case cannot apply, so it closes the form and gets -1.
TEST_F(FormatDlgTest, ApplyReturnsTheChosenEntry) {
  const struct {
    WORD docType;
    DWORD options;
    int item;
    bool review;
    int result;
  } kCases[] = {
      {DOC_NORMAL, 0, kFormats + 2, false, 258},
      {DOC_NORMAL, 0, 3, false, 3},
      {DOC_USETEMPLATE, 0, kFormats + 1, true, 257},
      {DOC_NORMAL, FEO_NOMODIFY, 1, true, -1},
  };
  for (const auto& c : kCases) {
    Document().Context.DocType = c.docType;
    // The hook takes no options of its own; the dialog reads them from the view's state.
    Editor(hwnd).State().StoreOptions(c.options);
    dialogs->WhileOpen<TFormatDlg>([&c](TFormatDlg& form) {
      EXPECT_EQ(form.Caption(), c.review ? "Review Formats" : "Modify Formats");
      EXPECT_EQ(form.cmdModify->Enabled(), !c.review);
      EXPECT_EQ(form.cmdNew->Enabled(), !c.review);
      EXPECT_EQ(form.cmdApply->Enabled(), (c.options & FEO_NOMODIFY) == 0);
      EXPECT_EQ(form.lbFormats->Items()->Count(), 2 * kFormats);
      // Row 7 shows "2" because paragraph formats are numbered from 0 again.
      EXPECT_EQ(form.lbFormats->Items()->Strings(kFormats + 2), "2");
      form.SelectEntry(c.item);
      if (form.cmdApply->Enabled())
        form.cmdApply->Click();
      else
        form.Button4->Click();
    });
    EXPECT_EQ(EditorDialogs().ModifyFormats(Editor(hwnd)), c.result) << c.item;
  }
}

TEST_F(FormatDlgTest, ACancelledCharacterDialogChangesNothing) {
  // The refused pass comes first, while entry 1 still has its size of 11.
  for (const bool ok : {false, true}) {
    EditorDialogs().CharFormat = [ok](TEditorView&, TCharFormat& format, const std::u16string& preview) {
      EXPECT_EQ(preview, u"");
      // Written even when the dialog is about to be refused, which shows that the table entry is
      // not what the hook was given.
      format.Size = 30;
      return ok;
    };
    auto form = OpenOn();
    form->SelectEntry(1);
    form->ModifyCommand(fcCharacter);
    EXPECT_EQ(Document().Fonts.GetItem(1)->Format.Size, ok ? 30 : 11);
    EXPECT_EQ(reformats, ok ? 1 : 0);
    // The accepted change deletes the row and inserts it again, so the selection has to be
    // restored to it.
    EXPECT_EQ(form->lbFormats->ItemIndex(), 1);
  }
}

TEST_F(FormatDlgTest, TabsCancelledAfterSettingAStopLeaveTheDocumentAlone) {
  auto form = OpenOn();
  form->SelectEntry(kFormats + 1);
  // Both passes edit the same paragraph, so Cancel has to come before OK leaves its stop behind.
  for (const TModalResult answer : {mrCancel, mrOk}) {
    dialogs->WhileOpen<TTabDlg>([answer](TTabDlg& tabs) {
      tabs.edPosition->SetText("1.5");
      // Sets the stop inside the dialog before it closes; on Cancel that edit must be dropped with
      // the copy.
      tabs.SetClick();
      tabs.SetModalResult(answer);
    });
    form->ModifyCommand(fcTabs);
    EXPECT_EQ(UserTabStopCount(Document().Paragraphs.GetItem(1)->Format.Tabs), answer == mrOk ? 1 : 0);
    EXPECT_EQ(reformats, answer == mrOk ? 1 : 0);
  }
}

TEST_F(FormatDlgTest, TheBulletCommandSetsIndentsOnlyWithTheBulletOn) {
  auto form = OpenOn();
  form->SelectEntry(kFormats + 1);
  // A copy rather than a reference, because the entry itself changes on the last pass.
  const TParagraphFormat before = Document().Paragraphs.GetItem(1)->Format;
  // The two answers that must change nothing come first, so both can be compared with the
  // untouched format.
  for (const TModalResult answer : {kRemoveBullet, mrCancel, mrOk}) {
    dialogs->WhileOpen<TBulletDlg>([answer](TBulletDlg& bullets) { bullets.SetModalResult(answer); });
    form->ModifyCommand(fcBullet);
    const TParagraphFormat& now = Document().Paragraphs.GetItem(1)->Format;
    if (answer != mrOk) {
      EXPECT_TRUE(SameParagraphFormat(now, before)) << answer;
      EXPECT_EQ(reformats, 0);
    } else {
      EXPECT_EQ(now.Bullet.On, 1);
      // The dialog's indent of 0.3 is placed inside the text, so the first line goes back by what
      // the left indent adds.
      EXPECT_EQ(now.FirstIndent, -0.3);
      EXPECT_EQ(now.LeftIndent, 0.3);
      EXPECT_EQ(reformats, 1);
    }
  }
}

TEST_F(FormatDlgTest, NewFormatsJoinTheirOwnTable) {
  EditorDialogs().CharFormat = [](TEditorView&, TCharFormat& format, const std::u16string&) {
    // Checks what a new character format starts with before the dialog changes it: Arial, 10
    // points, scale 100.
    EXPECT_STREQ(format.FaceName, "Arial");
    EXPECT_EQ(format.Size, 10);
    EXPECT_EQ(format.Scale, 100);
    format.Style = kStyleBold;
    return true;
  };
  auto form = OpenOn();
  form->NewCommand(fcCharacter);
  EXPECT_EQ(Document().Fonts.Count, kFormats + 1);
  EXPECT_EQ(form->lbFormats->ItemIndex(), kFormats);
  // The new font takes row 5, right after the old fonts, and pushes paragraph 0 down to row 6.
  EXPECT_EQ(form->lbFormats->Items()->Strings(kFormats), "5");
  EXPECT_EQ(form->lbFormats->Items()->Strings(kFormats + 1), "0");
  EXPECT_EQ(form->SelectedEntry(), kFormats);

  dialogs->WhileOpen<TParaDlg>([](TParaDlg& paragraph) { paragraph.SetModalResult(mrOk); });
  form->NewCommand(fcParagraph);
  ASSERT_EQ(Document().Paragraphs.Count, kFormats + 1);
  EXPECT_TRUE(SameParagraphFormat(Document().Paragraphs.GetItem(kFormats)->Format, TParagraphFormat()));
  // The new paragraph format is entry 5 of its table, so the result is 256 + 5 = 261.
  EXPECT_EQ(form->SelectedEntry(), kParagraphEntryBase + kFormats);
  // Adding to either table sends no FEM_REFORMAT, unlike changing an entry.
  EXPECT_EQ(reformats, 0);
}

TEST_F(FormatDlgTest, FullTablesTakeNoNewFormat) {
  int asked = 0;
  // Would accept if called, so the unchanged table shows that the limit stopped the command, and
  // the count of 0 that no dialog was opened first.
  EditorDialogs().CharFormat = [&asked](TEditorView&, TCharFormat&, const std::u16string&) {
    return ++asked > 0;
  };
  while (Document().Fonts.Count < kTableFull)
    Document().Fonts.TLinkList::Add(new TFontItem(Document().Context));
  while (Document().Paragraphs.Count < kTableFull)
    Document().Paragraphs.TLinkList::Add(new TParagraphItem(TParagraphFormat()));
  auto form = OpenOn();
  form->NewCommand(fcCharacter);
  form->NewCommand(fcParagraph);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Document().Fonts.Count, kTableFull);
  EXPECT_EQ(Document().Paragraphs.Count, kTableFull);
  EXPECT_EQ(form->lbFormats->Items()->Count(), 2 * kTableFull);
}

TEST_F(FormatDlgTest, FiveAndFiveFormatsLookRight) {
  auto form = OpenOn();
  // Row 5 is the first paragraph format, so the picture holds a paragraph's description with both
  // kinds of sample in the list.
  form->SelectEntry(kFormats);
  ExpectLooksLikeReference(*form, "formats-dialog");
}

}  // namespace
}  // namespace vxedit
