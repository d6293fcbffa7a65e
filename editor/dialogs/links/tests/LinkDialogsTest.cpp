// The hyperlink dialog's answers, colours and look, and the browser of a
// document's links.
#include "editor/dialogs/links/LinkDialogs.h"

#include "controls/scheme/ColorScheme.h"
#include "editor/editing/DialogSeams.h"
#include "editor/editing/KeyboardCommands.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/editor/DialogTestEditor.h"
#include "testsupport/platform/KitTestSupport.h"

namespace vxedit {
namespace {

class LinkDialogsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    editor = MakeDialogTestEditor();
    const std::u16string text = u"See the first and the second page.";
    SendMessageW(editor, FEM_INSERTTEXT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
    vxheadless::ClearShownMessageBoxes();
  }
  void TearDown() override {
    SetCurrentColors(0, clBtnFace, clBtnHighlight, clBtnShadow);
    DestroyWindow(editor);
    EditorDialogs() = TEditorDialogs{};
    KitTest::TearDown();
  }
  TFormatEditor& Editor() const { return *EditorOf(editor); }
  // A click on the button once the modal loop runs.
  static void ClickLater(TPicButtonW* button) { PostMessageW(button->Handle(), BM_CLICK, 0, 0); }

  HWND editor = 0;
};

TEST_F(LinkDialogsTest, AnswersOfTheLinkDialog) {
  const struct {
    const char* typed;
    int button;  // 0 OK, 1 Cancel, 2 Remove
    int result;
  } cases[] = {{"page2", 0, mrOk}, {"page2", 1, mrCancel}, {"", 2, kLinkRemoved}};
  for (const auto& c : cases) {
    TLinkDlg form(nullptr);
    form.edText->SetText("old");
    form.edData->SetValue(3);
    form.Handle();
    form.edText->SetText(c.typed);
    TPicButtonW* buttons[] = {form.cmdOK, form.cmdCancel, form.cmdRemove};
    ClickLater(buttons[c.button]);
    EXPECT_EQ(form.ShowModal(), c.result) << c.typed << c.button;
  }
}

TEST_F(LinkDialogsTest, OkWithoutATargetKeepsTheDialogOpen) {
  TLinkDlg form(nullptr);
  form.lbDisplay->SetContent(u"the first page");
  form.Show();
  vxheadless::PumpMessages();
  vxheadless::SaveWindowPng(form.Handle(), testing::TempDir() + "link-dialog.png");
  form.cmdOK->Click();
  EXPECT_EQ(form.ModalResult(), mrNone);
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text, u"Please specify a text for the hyperlink!");
}

TEST_F(LinkDialogsTest, TheLinkDialogTakesTheEditorsColoursAndItsWindowText) {
  const TColor dark = TColor(RGB(40, 40, 90));
  SetCurrentColors(0, dark, TColor(RGB(80, 80, 140)), TColor(RGB(10, 10, 40)));
  TColor shown = clNone;
  std::string text;
  TModalScript script;
  script.WhileOpen<TLinkDlg>([&](TLinkDlg& form) {
    shown = form.Color();
    text = form.Caption();
    form.lbDisplay->SetContent(u"the first page");
    form.edText->SetText("first.htm");
    ExpectLooksLikeReference(form, "link-dialog-dark");
    form.cmdCancel->Click();
  });
  std::string target;
  LONG data = 0;
  EXPECT_EQ(HyperLinkDialog(u"the first page", target, data), mrCancel);
  EXPECT_EQ(shown, dark);
  EXPECT_EQ(text, "Hyper link");
}

TEST_F(LinkDialogsTest, TheEditorGivesTheLinkDialogItsOwnColoursFirst) {
  SetCurrentColors(0, clBtnFace, clBtnHighlight, clBtnShadow);
  Editor().BackColor = RGB(40, 40, 90);
  Editor().HighColor = RGB(80, 80, 140);
  Editor().ShadowColor = RGB(10, 10, 40);
  TColor shown = clNone;
  EditorDialogs().HyperLink = [&shown](TEditorView&, std::string&, LONG&, const std::u16string&) {
    shown = CurrentBackColor;
    return TLinkAnswer::Cancel;
  };
  SendMessageW(editor, FEM_SETSEL, 0, MAKELONG(4, 9));
  EditHyperLink(Editor().Editing);
  EXPECT_EQ(shown, TColor(RGB(40, 40, 90)));
}

TEST_F(LinkDialogsTest, BrowserListsSelectsAndDeletes) {
  THyperLinks& links = Editor().Document.Links;
  links.AddLink(8, 13, 1, "first.htm");
  links.AddLink(22, 28, 2, "second.htm");
  TLinkBrowser browser(nullptr);
  browser.Handle();
  browser.SetEditor(Editor());
  ASSERT_EQ(browser.List->Items()->Count(), 2);
  EXPECT_EQ(browser.List->Items()->Strings(1), "second.htm");
  browser.List->SetItemIndex(1);
  browser.List->OnClick(browser.List);
  EXPECT_EQ(Editor().Document.Context.SelFirst, 22u);
  EXPECT_EQ(Editor().Document.Context.SelSecond, 28u);
  const std::u16string before(Editor().Document.Buffer.Text, Editor().Document.Buffer.TextLength());
  browser.cmdDelete->Click();
  EXPECT_EQ(links.Count, 1);
  EXPECT_EQ(browser.List->Items()->Count(), 1);
  EXPECT_EQ(std::u16string(Editor().Document.Buffer.Text, Editor().Document.Buffer.TextLength()), before);
}

TEST_F(LinkDialogsTest, BrowserOfADocumentWithoutLinksIsEmpty) {
  TLinkBrowser browser(nullptr);
  browser.Handle();
  browser.SetEditor(Editor());
  EXPECT_EQ(browser.List->Items()->Count(), 0);
  browser.cmdDelete->Click();
  EXPECT_EQ(Editor().Document.Links.Count, 0);
}

}  // namespace
}  // namespace vxedit
