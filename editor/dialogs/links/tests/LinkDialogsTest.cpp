// The hyperlink dialog's answers, colours and look, and the browser of a
// document's links.
#include "editor/dialogs/links/LinkDialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controls/scheme/ColorScheme.h"
#include "editor/editing/DialogSeams.h"
#include "editor/editing/KeyboardCommands.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/Headless.h"
#include "platform/text/Text.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/editor/DialogTestEditor.h"
#include "testsupport/platform/KitTestSupport.h"

namespace vxedit {
namespace {

// Gives each test an editor window holding one sentence and an empty record of message boxes. The
// character positions used in the tests count from the start of that sentence.
class LinkDialogsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    editor = MakeDialogTestEditor();
    const std::u16string text = u"See the first and the second page.";
    SendMessageW(editor, FEM_INSERTTEXT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
    // Cleared so that a test counts just the boxes it caused itself.
    vxheadless::ClearShownMessageBoxes();
  }
  void TearDown() override {
    // The current colours and the dialog hooks are global and some tests change them, so both are
    // put back here; otherwise the next test would start with them.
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
  // The third case pairs Remove with an empty text, showing that the check for a text belongs to
  // OK alone.
  const struct {
    const char* typed;
    int button;  // 0 OK, 1 Cancel, 2 Remove
    int result;
  } cases[] = {{"page2", 0, mrOk}, {"page2", 1, mrCancel}, {"", 2, kLinkRemoved}};
  for (const auto& c : cases) {
    TLinkDlg form(nullptr);
    form.edText->SetText("old");
    form.edData->SetValue(3);
    // Asking for the handle creates the window, so the second SetText changes a live edit and the
    // buttons can receive messages.
    form.Handle();
    form.edText->SetText(c.typed);
    TPicButtonW* buttons[] = {form.cmdOK, form.cmdCancel, form.cmdRemove};
    // The click is posted before ShowModal, which does not return until the form closes. The
    // message waits in the queue until the modal loop takes it.
    ClickLater(buttons[c.button]);
    EXPECT_EQ(form.ShowModal(), c.result) << c.typed << c.button;
  }
}

TEST_F(LinkDialogsTest, OkWithoutATargetKeepsTheDialogOpen) {
  TLinkDlg form(nullptr);
  form.lbDisplay->SetContent(u"the first page");
  form.Show();
  vxheadless::PumpMessages();
  // The picture is written to the temporary folder for looking at; nothing here compares it.
  vxheadless::SaveWindowPng(form.Handle(), testing::TempDir() + "link-dialog.png");
  // The form is shown without a modal loop, so the click runs the handler directly, and an
  // unchanged ModalResult proves that the form was not told to close.
  form.cmdOK->Click();
  EXPECT_EQ(form.ModalResult(), mrNone);
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text, u"Please specify a text for the hyperlink!");
}

// The ink a shown label left on its form: each row's inked columns, in the
// label's own coordinates; ink is what differs from the label's corner.
std::vector<std::vector<int>> LabelInk(TForm& form, const TControl& label) {
  // The label's corner goes from client to screen coordinates and then, in the lambda, relative to
  // the window, because the pixels cover the whole window with its frame. With a client area 3
  // pixels in from the window's left edge, a label at 10 starts in pixel column 13.
  POINT origin{label.Left(), label.Top()};
  ClientToScreen(form.Handle(), &origin);
  RECT window{};
  GetWindowRect(form.Handle(), &window);
  const Surface* shown = vxheadless::WindowPixels(form.Handle());
  const auto pixel = [&](int x, int y) {
    return shown->pixels[std::size_t(origin.y - window.top + y) * std::size_t(shown->width) +
                         std::size_t(origin.x - window.left + x)];
  };
  // One entry for each pixel row, left empty where nothing is drawn. Columns are added from left
  // to right, so front() and back() are the outermost ink of a row.
  std::vector<std::vector<int>> rows(std::size_t(label.Height()));
  for (int y = 0; y < label.Height(); ++y)
    for (int x = 0; x < label.Width(); ++x)
      if (pixel(x, y) != pixel(0, 0)) rows[std::size_t(y)].push_back(x);
  return rows;
}

// Measures in a memory DC, so no window is needed. The old font is selected back before the DC is
// deleted, and the measured font stays its owner's.
int TextWidth(TFont* font, const std::u16string& text) {
  const HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(dc, font->Handle());
  SIZE size{};
  GetTextExtentPoint32W(dc, reinterpret_cast<const WCHAR*>(text.c_str()), int(text.size()), &size);
  SelectObject(dc, old);
  DeleteDC(dc);
  return size.cx;
}

// Labels show the letter their "&" marks underlined, as every other label
// does, and no "&": the text is as wide as without it, and a line runs
// under the first letter.
TEST_F(LinkDialogsTest, ControlLabelsUnderlineTheirLetter) {
  TLinkDlg link(nullptr);
  TLinkBrowser browser(nullptr);
  const struct {
    TForm* form;
    TCustomLabel* label;
    std::u16string shown;
  } cases[] = {{&link, link.AdvLabel2, u"Text:"},
               {&link, link.AdvLabel3, u"Data:"},
               {&browser, browser.AdvLabel1, u"Hyperlinks:"}};
  link.Show();
  browser.Show();
  vxheadless::PumpMessages();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.shown.begin(), c.shown.end()));
    const std::vector<std::vector<int>> rows = LabelInk(*c.form, *c.label);
    // Starting at the label's width and at -1 lets the first row with ink set both ends.
    int left = c.label->Width(), right = -1;
    for (const auto& row : rows) {
      if (row.empty()) continue;
      left = std::min(left, row.front());
      right = std::max(right, row.back());
    }
    const int wide = TextWidth(c.label->Font(), c.shown);
    // A drawn "&" would make the ink wider than the text measured without it.
    EXPECT_LE(right - left + 1, wide);
    // The lowest ink under the first letter is a line across it.
    const int first = TextWidth(c.label->Font(), c.shown.substr(0, 1));
    // Counts the inked columns of a row that lie under the first letter.
    const auto under = [&](const std::vector<int>& row) {
      return int(std::count_if(row.begin(), row.end(), [&](int x) { return x < left + first; }));
    };
    // The search runs from the bottom row upwards, so it stops at the underline if there is one.
    const auto lowest =
        std::find_if(rows.rbegin(), rows.rend(), [&](const auto& row) { return under(row) > 0; });
    ASSERT_NE(lowest, rows.rend());
    // A first letter 10 pixels wide asks for 6 inked columns, 20 / 3 rounded down, so the line may
    // be a little shorter than the letter's measured width.
    EXPECT_GE(under(*lowest), first * 2 / 3);
  }
}

TEST_F(LinkDialogsTest, TheLinkDialogTakesTheEditorsColoursAndItsWindowText) {
  const TColor dark = TColor(RGB(40, 40, 90));
  SetCurrentColors(0, dark, TColor(RGB(80, 80, 140)), TColor(RGB(10, 10, 40)));
  TColor shown = clNone;
  std::string text;
  TModalScript script;
  // The script is set up before HyperLinkDialog is called, because that call blocks until the
  // script's click on Cancel. What it sees is kept in locals and checked afterwards.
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
  // The scheme's colours differ from those stored in the editor, so the test can tell which of the
  // two the dialog is given.
  SetCurrentColors(0, clBtnFace, clBtnHighlight, clBtnShadow);
  Editor().State().StoreColors(RGB(40, 40, 90), RGB(80, 80, 140), RGB(10, 10, 40));
  TColor shown = clNone;
  // The hook stands in for the dialog and notes the current back colour at the moment the dialog
  // would open. It answers Cancel, so no link is made.
  EditorDialogs().HyperLink = [&shown](TEditorView&, std::string&, LONG&, const std::u16string&) {
    shown = CurrentBackColor;
    return TLinkAnswer::Cancel;
  };
  SendMessageW(editor, FEM_SETSEL, 0, MAKELONG(4, 9));
  EditHyperLink(Editor().Editing);
  EXPECT_EQ(shown, TColor(RGB(40, 40, 90)));
}

TEST_F(LinkDialogsTest, BrowserListsSelectsAndDeletes) {
  THyperLinks& links = Editor().State().Document.Links;
  // In the fixture's sentence, 8 to 13 covers "first" and 22 to 28 covers "second"; the end is one
  // past the last letter.
  links.AddLink(8, 13, 1, "first.htm");
  links.AddLink(22, 28, 2, "second.htm");
  TLinkBrowser browser(nullptr);
  browser.Handle();
  browser.SetEditor(Editor());
  ASSERT_EQ(browser.List->Items()->Count(), 2);
  EXPECT_EQ(browser.List->Items()->Strings(1), "second.htm");
  browser.List->SetItemIndex(1);
  // Setting the index from code does not count as a click on a list box, so the handler is called
  // by hand.
  browser.List->OnClick(browser.List);
  EXPECT_EQ(Editor().State().Selection().First(), 22u);
  EXPECT_EQ(Editor().State().Selection().Second(), 28u);
  // Copied before the delete, to show that removing a link leaves the document's text alone.
  const std::u16string before(Editor().State().Document.Buffer.Text,
                              Editor().State().Document.Buffer.TextLength());
  browser.cmdDelete->Click();
  EXPECT_EQ(links.Count, 1);
  EXPECT_EQ(browser.List->Items()->Count(), 1);
  EXPECT_EQ(
      std::u16string(Editor().State().Document.Buffer.Text, Editor().State().Document.Buffer.TextLength()),
      before);
}

TEST_F(LinkDialogsTest, BrowserOfADocumentWithoutLinksIsEmpty) {
  TLinkBrowser browser(nullptr);
  browser.Handle();
  browser.SetEditor(Editor());
  EXPECT_EQ(browser.List->Items()->Count(), 0);
  // With no row selected the click ends at the index check in DeleteSelected, and the document
  // stays untouched.
  browser.cmdDelete->Click();
  EXPECT_EQ(Editor().State().Document.Links.Count, 0);
}

}  // namespace
}  // namespace vxedit
