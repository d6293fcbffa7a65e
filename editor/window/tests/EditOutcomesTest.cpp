// Edits as a host and a user make them, each judged by what it leaves:
// the text, the objects, the highlight and the undo list.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/objects/ImageObjects.h"
#include "platform/windows/exchange/Clipboard.h"
#include "testsupport/editor/EditingFixture.h"
#include "testsupport/graphics/DexStrips.h"

// Runs single edits against a live editor window and compares the text, object count, highlight
// and undo steps each one leaves. Every table row gets a new window, its starting text and a
// cleared undo list; its lambda then drives the window by keys, messages or direct calls. The
// helpers find the window through the fixture's hwnd, which the loop sets before it runs a lambda.
// A second test sends the bullets command and checks the indents that come out of the bullet
// settings.
int EditorPictureCount();

namespace vxedit {
namespace {

// The helpers are public because the lambdas reach them through a reference to this class from
// inside a test body, which is a derived class: C++ refuses protected members by that route.
class EditOutcomesTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    // The result is not wanted. The call is a reference to the unit that defines the function, so
    // the linker takes that unit in.
    static_cast<void>(EditorPictureCount());
  }

 public:
  using EditingTest::Editor;
  using EditingTest::MakeEditor;
  TFormatEditor& E() { return Editor(hwnd); }
  // A picture standing in the text at the position, in this editor's list
  // or another one.
  static BYTE AddPicture(TFormatEditor& editor, LONG position) {
    // The picture goes straight into the list and the buffer, not through an editing command, so
    // it adds no undo step: the refused replacement below adds one and still expects 0 steps.
    auto* picture = new TDEXObject(editor.Objects.Settings);
    picture->Info.Id = editor.Objects.NextFreeId();
    EXPECT_TRUE(picture->LoadData(SolidCellStrip({0x2040C0}, 8, 0)));
    editor.Objects.Add(picture);
    // The attribute byte of a placeholder character is the id of its object; this is what ties the
    // text to the entry in the list, so both must get the same id.
    editor.Document.Buffer.ReplaceText(DWORD(position), 0, u"\u0001", 1, picture->Info.Id);
    editor.Reformat();
    return picture->Info.Id;
  }
  // Both ends are inside the highlight: 5 and 8 cover four characters. A selection differs, as its
  // last position lies just past the end.
  void Highlight(DWORD first, DWORD last) { SendMessageW(hwnd, FEM_HIGHLIGHT, first, last); }
  std::pair<DWORD, DWORD> Highlighted() {
    return {E().Document.Context.HighlightFirst, E().Document.Context.HighlightLast};
  }
  // Appends text whose attribute bytes are all `attribute`.
  void Append(const std::u16string& text, BYTE attribute, TEditorObjects* objects) {
    std::vector<BYTE> attributes(text.size() + 2, attribute);
    // The record only points at the text and the bytes. Both outlive the call because SendMessageW
    // returns after the window has handled the message.
    TAppendTextRec append{text.c_str(), attributes.data(), objects};
    SendMessageW(hwnd, FEM_APPENDTEXT, 0, reinterpret_cast<LPARAM>(&append));
  }
  void ReplaceSelection(const std::u16string& text) {
    TReplaceSelRec replace{text.c_str(), nullptr};
    SendMessageW(hwnd, FEM_REPLACESEL, 0, reinterpret_cast<LPARAM>(&replace));
  }
  // Undo steps made far enough apart to stay apart.
  void TypeStep(const std::u16string& text) {
    // The wait comes before the typing, since it is the gap to the previous keystrokes that keeps
    // this step from joining theirs.
    Wait(3000);
    Type(hwnd, text);
  }

  HWND hwnd = 0;
};

// One row: the starting text, the edit, and the four outcomes. A highlight of {0, 0} stands for
// none, and the undo steps are counted from the cleared list.
struct TEditCase {
  const char* name;
  std::u16string text;
  std::function<void(EditOutcomesTest&)> edit;
  std::u16string expectedText;
  int objects;
  std::pair<DWORD, DWORD> highlight;
  int undoSteps;
};

TEST_F(EditOutcomesTest, EachEditLeavesTheTextObjectsHighlightAndUndoListItShould) {
  using T = EditOutcomesTest;
  const std::vector<TEditCase> cases = {
      {"typing before the highlight moves it",
       u"0123456789",
       [](T& t) {
         t.Highlight(5, 8);
         t.E().SetCaret(0);
         Type(t.hwnd, u"X");
       },
       u"X0123456789",
       0,
       {6, 9},
       1},
      {"a paragraph break before it moves it by two",
       u"0123456789",
       [](T& t) {
         // A break is two characters, CR and LF, so {5, 8} moves to {7, 10}.
         t.Highlight(5, 8);
         t.E().SetCaret(2);
         Type(t.hwnd, u"\r");
       },
       u"01\r\n23456789",
       0,
       {7, 10},
       0},
      {"deleting before it moves it back",
       u"0123456789",
       [](T& t) {
         t.Highlight(5, 8);
         t.E().SetCaret(1);
         Press(VK_DELETE);
       },
       u"023456789",
       0,
       {4, 7},
       1},
      {"a deleted selection over its start cuts it",
       u"0123456789",
       [](T& t) {
         t.Highlight(5, 8);
         // Removes the characters 3 to 6. Of the highlighted 5 to 8 only 7 and 8 survive, and they
         // now stand at 3 and 4.
         Select(t.hwnd, 3, 7);
         Press(VK_DELETE);
       },
       u"012789",
       0,
       {3, 4},
       1},
      {"a deletion over the whole of it removes it",
       u"0123456789",
       [](T& t) {
         t.Highlight(5, 8);
         Select(t.hwnd, 4, 10);
         Press(VK_DELETE);
       },
       u"0123",
       0,
       {0, 0},
       1},
      {"typing after it leaves it",
       u"0123456789",
       [](T& t) {
         t.Highlight(5, 8);
         t.E().SetCaret(10);
         Type(t.hwnd, u"!");
       },
       u"0123456789!",
       0,
       {5, 8},
       1},
      {"appending text is one undo step of its own",
       u"",
       [](T& t) {
         t.TypeStep(u"typed");
         t.Append(u"appended", 0, nullptr);
         // One undo must take back the append alone, though no wait parts it from the typing.
         Press('Z', true);
       },
       u"typed",
       0,
       {0, 0},
       1},
      {"an append the buffer limit refuses takes no undo step",
       u"ab",
       [](T& t) {
         // For "ab" the limit is 2 * (2 + 1) = 6, which leaves no room for the appended
         // paragraphs.
         SendMessageW(t.hwnd, FEM_SETBUFFERSIZE, 0, 2 * (t.E().TextLength() + 1));
         t.Append(u"cd", 0, nullptr);
       },
       u"ab",
       0,
       {0, 0},
       0},
      {"an appended placeholder without its object becomes a space",
       u"ab",
       [](T& t) { t.Append(u"c\u0001d", 7, nullptr); },
       u"ab\r\n\r\nc d",
       0,
       {0, 0},
       1},
      {"an appended placeholder brings a copy of its object",
       u"ab",
       [](T& t) {
         const HWND other = t.MakeEditor(false, 200, 100);
         TFormatEditor& source = t.Editor(other);
         const BYTE id = AddPicture(source, 0);
         // The target has a picture of its own first, so the copy has to get an id that differs
         // from it.
         AddPicture(t.E(), 1);
         t.Append(u"c\u0001d", id, &source.Objects);
         // The text before it is three characters and two breaks, so "c" stands at 7 and the
         // placeholder at 8.
         const DWORD placeholder = 8;
         EXPECT_NE(t.E().Document.Buffer.Attr[placeholder], t.E().Document.Buffer.Attr[1]) << "a new id";
         EXPECT_NE(t.E().Objects.FindById(t.E().Document.Buffer.Attr[placeholder]), nullptr);
         DestroyWindow(other);
       },
       u"a\u0001b\r\n\r\nc\u0001d",
       2,
       {0, 0},
       1},
      {"a replacement the buffer limit refuses changes nothing",
       u"abcd",
       [](T& t) {
         AddPicture(t.E(), 2);
         // The text is five characters with the placeholder, so the limit is 12. Putting four
         // characters in place of three would make six, one too many; the covered picture must
         // still be there after the refusal.
         SendMessageW(t.hwnd, FEM_SETBUFFERSIZE, 0, 2 * (t.E().TextLength() + 1));
         Select(t.hwnd, 1, 4);
         t.ReplaceSelection(u"WXYZ");
       },
       u"ab\u0001cd",
       1,
       {0, 0},
       0},
      {"a replacement within the limit takes the objects it covers",
       u"abcd",
       [](T& t) {
         AddPicture(t.E(), 2);
         Select(t.hwnd, 1, 4);
         t.ReplaceSelection(u"WXY");
       },
       u"aWXYd",
       0,
       {0, 0},
       1},
      {"a paste that inserts nothing leaves a full undo list as it was",
       u"",
       [](T& t) {
         // Fills the list, so that one more step would push out the oldest. The expected text has
         // ten letters, one for each step up to the limit.
         for (int i = 0; i < kUndoLimit; ++i) t.TypeStep(std::u16string(1, char16_t(u'a' + i)));
         OpenClipboard(0);
         EmptyClipboard();
         CloseClipboard();
         // The count alone would not show a lost step, because a full list stays at the limit when
         // a new step replaces the oldest. The address of the first node does show it.
         const TItemNode* oldest = t.E().Editing.Undo.First;
         Press(VK_INSERT, false, true);
         EXPECT_EQ(t.E().Editing.Undo.First, oldest);
       },
       u"abcdefghij",
       0,
       {0, 0},
       kUndoLimit},
  };
  for (const TEditCase& c : cases) {
    SCOPED_TRACE(c.name);
    hwnd = MakeTypingEditor();
    SetText(hwnd, c.text);
    // Clears whatever setting the text may have recorded, so the count covers the edit alone.
    E().Editing.Undo.Clear();
    c.edit(*this);
    EXPECT_EQ(Text(hwnd), c.expectedText);
    EXPECT_EQ(E().Objects.Count, c.objects);
    EXPECT_EQ(Highlighted(), c.highlight);
    EXPECT_EQ(UndoSteps(hwnd), c.undoSteps);
    DestroyWindow(hwnd);
  }
}

// The Bullets command and the paragraph dialog's bullet button place a
// hanging bullet the same way: the left indent becomes the bullet indent.
TEST_F(EditOutcomesTest, TheBulletsCommandSetsTheIndentsAsTheParagraphDialogDoes) {
  const struct {
    const char* name;
    double left;
    BYTE hanging;
    // A hanging bullet gets 0.25 on the left whatever the old indent was, and -0.25 for the first
    // line, which so starts at 0.25 - 0.25 = 0. Otherwise the left indent stays and the first line
    // moves in by 0.25.
    double expectedLeft;
    double expectedFirst;
  } cases[] = {
      {"hanging inside a wider indent", 1.0, 1, 0.25, -0.25},
      {"hanging inside a narrower indent", 0.1, 1, 0.25, -0.25},
      {"not hanging", 1.0, 0, 1.0, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hwnd = MakeTypingEditor();
    SetText(hwnd, u"a paragraph");
    TEditorParagraphs& paragraphs = E().Document.Paragraphs;
    // A copy, so the changed indent goes into a new entry and the existing format stays as it is.
    TParagraphFormat indented = paragraphs.GetItem(0)->Format;
    indented.LeftIndent = c.left;
    paragraphs.SetFormatIndex(0, BYTE(paragraphs.Add(indented)));
    E().BulletSettings.Indent = 0.25;
    E().BulletSettings.InIndent = c.hanging;
    SendMessageW(hwnd, FEM_PARACOMMAND, 2, 1);
    const TParagraphFormat& format = paragraphs.ItemAt(0)->Format;
    EXPECT_EQ(format.Bullet.On, 1);
    EXPECT_DOUBLE_EQ(format.LeftIndent, c.expectedLeft);
    EXPECT_DOUBLE_EQ(format.FirstIndent, c.expectedFirst);
    DestroyWindow(hwnd);
  }
}

}  // namespace
}  // namespace vxedit
