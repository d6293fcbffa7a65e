/*
 * Sends an editor window the messages a host would send and checks the answers, the buffers filled
 * in and the notices that come back. MakeEditor(false) makes the formatted editor and
 * MakeEditor(true) the display one, and a message number can mean different things to the two. One
 * test skips the window and calls both dispatch functions, to learn which table has a row for a
 * value. The append tests use a fixture that can also type and undo, and run a table of cases,
 * each in a window of its own.
 */
#include "editor/editing/EditingCommands.h"
#include "editor/window/EditorCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/objects/ImageObjects.h"
#include "editor/window/DrawEditor.h"
#include "platform/base/GlobalMemory.h"
#include "platform/windows/exchange/Clipboard.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/painting/Painting.h"
#include "testsupport/editor/EditingFixture.h"
#include "testsupport/editor/EditorWindowFixture.h"
#include "testsupport/graphics/DexStrips.h"

int EditorPictureCount();

namespace vxedit {
namespace {

using EditorCommandsTest = EditorWindowTest;

TEST_F(EditorCommandsTest, DefaultsAndVersion) {
  const HWND formatted = MakeEditor(false);
  const HWND display = MakeEditor(true);
  // 0x2 is FEO_CONTROL alone, as the smart quotes test below shows.
  EXPECT_EQ(Editor(formatted).State().Options(), 0x2u);
  EXPECT_EQ(Editor(display).State().Options(), 0x7u);
  EXPECT_EQ(SendMessageW(formatted, FEM_GETVERSION, 0, 0), 0x00060000);
  EXPECT_EQ(SendMessageW(display, FEM_GETVERSION, 0, 0), 0x00060000);
}

// Which of the two tables of the formatted editor took the command: its
// editing rows, its window rows, or neither (the default answers).
enum class TTakenBy { Editing, Window, Neither };

// Asks the editing table first and the window table only if that one declines, so a row in both
// shows up as Editing. The handlers really run, with wParam and lParam zero, so a command added to
// the range must cope with zeros.
TTakenBy DispatchToTables(TFormatEditor& editor, UINT value) {
  TMessage editing{value, 0, 0, 0};
  // Filled in by the call but not read: the return value tells whether a row exists, and that is
  // the question here.
  bool handled = true;
  if (DispatchEditing(editor.Editing, editing, handled)) return TTakenBy::Editing;
  // A fresh message, so nothing the first table wrote into the other one reaches the second.
  TMessage window{value, 0, 0, 0};
  return DispatchCommand(editor, window) ? TTakenBy::Window : TTakenBy::Neither;
}

TEST_F(EditorCommandsTest, EveryCommandOfTheRangeHasOneRowAndOthersGoToTheDefault) {
  // Values the wire leaves unnamed (two are notifications), the values only
  // the display editor takes, and the one the hosts send that asks nothing.
  std::vector<UINT> notCommands = {1036u, 1038u, 1069u, 1071u, 1077u, 1093u, 1117u, 1140u, 1141u};
  notCommands.insert(notCommands.end(),
                     {FEM_SETCOLUMNS, FEM_SETLINEBETWEEN, FEM_SETSPACING, FEM_SETBACKNEEDED});
  notCommands.insert(notCommands.end(),
                     {FEM_SETAUTODRAW, FEM_GETBACKBITMAP, FEM_GETBACKBITMAPOBJ, FEM_DRAWTODC});
  notCommands.push_back(FEM_SETKEYTYPE);
  const HWND hwnd = MakeEditor(false);
  // One editor takes the whole range in order, so each command also meets the state the earlier
  // ones left.
  for (UINT value = FEM_GETSELTEXT; value <= FEM_SETMODIFIED; ++value) {
    const bool command = std::find(notCommands.begin(), notCommands.end(), value) == notCommands.end();
    const TTakenBy taken = DispatchToTables(Editor(hwnd), value);
    // Checks both directions: a command without a row fails, and so does a row for a value listed
    // as no command.
    EXPECT_EQ(taken != TTakenBy::Neither, command) << value;
    // Only this case needs a second look, because the window table was not asked when the editing
    // table took the value.
    if (taken == TTakenBy::Editing) {
      TMessage again{value, 0, 0, 0};
      EXPECT_FALSE(DispatchCommand(Editor(hwnd), again)) << value << " has a row in both tables";
    }
  }
  TMessage paraFormat{FEM_GETCURPARAFORMAT, 0, 0, 0};
  EXPECT_TRUE(DispatchCommand(Editor(hwnd), paraFormat));
  EXPECT_NE(paraFormat.Result, 0);
}

TEST_F(EditorCommandsTest, SelectedTextFitsTheBuffer) {
  const HWND hwnd = MakeEditor(false);
  SetText(hwnd, u"abcdef");
  TEditorBuffer& buffer = Editor(hwnd).State().Document.Buffer;
  // Overwrites the "c" in place. The selection from 1 to 4 then holds "b", the placeholder and
  // "d", and the placeholder comes out as a space.
  buffer.Text[2] = kObjectChar;  // a placeholder inside the selection
  SendMessageW(hwnd, FEM_SETSEL, 0, MAKELONG(1, 4));
  WCHAR text[10];
  // The filler shows which cells the editor wrote, and whether it went past the size it was given.
  std::fill(std::begin(text), std::end(text), u'#');
  SendMessageW(hwnd, FEM_GETSELTEXT, 10, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::u16string(text), u"b d");
  std::fill(std::begin(text), std::end(text), u'#');
  // The size counts the terminator: 2 leaves room for "b" and the zero, and the third cell must
  // keep its filler.
  SendMessageW(hwnd, FEM_GETSELTEXT, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(text[0], u'b');
  EXPECT_EQ(text[1], 0);
  EXPECT_EQ(text[2], u'#');
  LONG ends[2] = {};
  // The selection is answered twice, packed into the result and as two LONGs in the array. The
  // array is the one that can hold positions past 65535.
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETSEL, 0, reinterpret_cast<LPARAM>(ends)), LRESULT(MAKELONG(1, 4)));
  EXPECT_EQ(ends[1], 4);
  SendMessageW(hwnd, FEM_SETSEL, 0, MAKELONG(3, 3));  // equal ends: no selection
  SendMessageW(hwnd, FEM_GETSELTEXT, 10, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(text[0], 0);
}

TEST_F(EditorCommandsTest, GuardedCommandsWantTheEditorsOwnWindow) {
  const HWND hwnd = MakeEditor(false);
  const HWND other = MakeEditor(false);
  BYTE font[kCharFormatSize];
  TCharFormat format = Editor(hwnd).State().Document.Fonts.GetItem(0)->Format;
  // A size the table does not have yet; the accepted call below has to add it as a second font.
  format.Size = 30;
  WriteCharFormat84(format, font);
  BYTE para[kParagraphFormatSize];
  TParagraphFormat paragraph;
  paragraph.LeftIndent = 1;
  WriteParagraphFormat722(paragraph, para);
  char face[64] = "unchanged";
  // Both a null window and another editor's window are turned away. A refusal answers 0 and leaves
  // the name buffer as it was.
  for (HWND foreign : {HWND(0), other}) {
    EXPECT_EQ(SendMessageW(hwnd, FEM_ADDFONT, foreign, reinterpret_cast<LPARAM>(font)), 0);
    EXPECT_EQ(SendMessageW(hwnd, FEM_ADDPARAFORMAT, foreign, reinterpret_cast<LPARAM>(para)), 0);
    SendMessageW(hwnd, FEM_GETTYPINGFONTNAME, foreign, reinterpret_cast<LPARAM>(face));
  }
  EXPECT_STREQ(face, "unchanged");
  // Still one font after the refused calls, so the accepted one gets index 1.
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETFONTCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessageW(hwnd, FEM_ADDFONT, hwnd, reinterpret_cast<LPARAM>(font)), 1);
  EXPECT_EQ(SendMessageW(hwnd, FEM_ADDPARAFORMAT, hwnd, reinterpret_cast<LPARAM>(para)), 1);
  SendMessageW(hwnd, FEM_GETTYPINGFONTNAME, hwnd, reinterpret_cast<LPARAM>(face));
  EXPECT_STREQ(face, "Times New Roman");
}

TEST_F(EditorCommandsTest, EmptyDocumentAnswers) {
  const HWND hwnd = MakeEditor(false);
  // With no text and no search string the answer is -1, not 0, since 0 is a valid position. The
  // object position below follows the same rule, while counts and lengths answer 0.
  EXPECT_EQ(SendMessageW(hwnd, FEM_FINDTEXT, WPARAM(-1), 0), -1);
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETOBJECTCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETOBJECTPOS, 0, 0), -1);
  EXPECT_EQ(SendMessageW(hwnd, FEM_LOADFROMMEMORY, 0, 0), 0);
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(EditorCommandsTest, HighlightAndMarks) {
  const HWND hwnd = MakeEditor(false);
  SetText(hwnd, u"one two\r\nthree");
  // The last position is part of the highlight: 4 to 6 is "two", with its "o" at 6.
  SendMessageW(hwnd, FEM_HIGHLIGHT, 4, 6);
  WCHAR text[16];
  SendMessageW(hwnd, FEM_GETHIGHLIGHTTEXT, 16, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::u16string(text), u"two");
  SendMessageW(hwnd, FEM_MARKRANGE, 2, 10);
  // The bytes are read through one pointer before and after the unmarking, which holds as long as
  // no text is changed in between.
  const BYTE* attr = Editor(hwnd).State().Document.Buffer.Attr;
  EXPECT_EQ(attr[2] & kMarkBit, kMarkBit);
  // The range from 2 to 10 runs across the break at 7 and 8. Attribute bytes of break characters
  // carry paragraph data instead of a font, so a mark bit would change their meaning.
  EXPECT_EQ(attr[7] & kMarkBit, 0);  // the CR is a break character
  EXPECT_EQ(attr[9] & kMarkBit, kMarkBit);
  SendMessageW(hwnd, FEM_UNMARKALL, 0, 0);
  EXPECT_EQ(attr[2] & kMarkBit, 0);
}

}  // namespace
}  // namespace vxedit

namespace vxedit {
namespace {

TEST_F(EditorCommandsTest, SelectionsAndHighlightsReachPastSixteenBits) {
  const HWND hwnd = MakeEditor(false);
  SetText(hwnd, std::u16string(70000, u'a') + u"bcdef");
  // Called directly because FEM_SETSEL packs both ends into one LPARAM with MAKELONG, 16 bits
  // each, and 70000 does not fit.
  Editor(hwnd).SelectRange(70000, 70004);
  LONG ends[2] = {};
  SendMessageW(hwnd, FEM_GETSEL, 0, reinterpret_cast<LPARAM>(ends));
  EXPECT_EQ(ends[0], 70000);
  EXPECT_EQ(ends[1], 70004);
  WCHAR text[8];
  SendMessageW(hwnd, FEM_GETSELTEXT, 8, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::u16string(text), u"bcde");
  // The highlight passes its ends in separate parameters, so the message can carry them. Both ends
  // count: 70001 and 70002 are "c" and "d", while the selection up to 70004 stops before "f".
  SendMessageW(hwnd, FEM_HIGHLIGHT, 70001, 70002);
  SendMessageW(hwnd, FEM_GETHIGHLIGHTTEXT, 8, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::u16string(text), u"cd");
}

TEST_F(EditorCommandsTest, SmartQuotesIsOptionBitNineteen) {
  const HWND hwnd = MakeEditor(false);
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_CONTROL | FEO_SMARTQUOTES);
  // Bit 19 is 0x80000, and with FEO_CONTROL at 0x2 the sum is 0x80002.
  EXPECT_EQ(Editor(hwnd).State().Options(), 0x80002u);
  EXPECT_EQ(FEO_SMARTQUOTES, 0x80000u);
}

TEST_F(EditorCommandsTest, PaintToContextIsTheDisplayClassMeaningOf1124) {
  const HWND display = MakeEditor(true);
  SetText(display, u"abc");
  const HDC dc = GetDC(display);
  // Painting may already have raised this notice, so the test looks for one more than before.
  const int before = Count(FEN_DRAWBACK);
  EXPECT_EQ(SendMessageW(display, 1124, dc, 0), 0);
  EXPECT_EQ(Count(FEN_DRAWBACK), before + 1);
  ReleaseDC(display, dc);
  const HWND formatted = MakeEditor(false);
  // The formatted editor answers the same number with the address of a paragraph format, so the
  // result is cast to a pointer and checked for null before it is read.
  const auto* copy = reinterpret_cast<const TParagraphFormat*>(SendMessageW(formatted, 1124, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Shading, 0xFFFFFFu);
}

TEST_F(EditorCommandsTest, UpdateStateTellsWhatTheClipboardHolds) {
  std::vector<int> clipboard;
  // Keeps the clipboard byte of each state notice. Moving the caret makes the editor send one, so
  // the latest entry is the state after the latest move.
  OnNotice() = [&](UINT code, WPARAM, LPARAM lParam) {
    if (code == FEN_UPDATESTATE) clipboard.push_back(reinterpret_cast<const BYTE*>(lParam)[808]);
  };
  // Starts from an empty clipboard, because it is shared and an earlier test may have left text on
  // it.
  OpenClipboard(0);
  EmptyClipboard();
  CloseClipboard();
  const HWND hwnd = MakeEditor(false);
  SetText(hwnd, u"abc def");
  SetFocus(hwnd);
  SendMessageW(hwnd, FEM_SETCARET, 0, 2);
  ASSERT_FALSE(clipboard.empty());
  EXPECT_EQ(clipboard.back(), 0);
  OpenClipboard(0);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  // Once this succeeds the system owns the block, so the test must not free it. The block is never
  // filled: what counts here is that the text format is present.
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
  // Moves the caret from 2 to 5, so that a new notice reports the changed clipboard.
  SendMessageW(hwnd, FEM_SETCARET, 0, 5);
  EXPECT_EQ(clipboard.back(), 1);
  OpenClipboard(0);
  EmptyClipboard();
  CloseClipboard();
}

// Adds pictures, appends and a current window to the typing fixture. The lambdas work through a
// reference to this class, so what they use must be public, including the two inherited functions
// named again below.
class AppendTextTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    static_cast<void>(EditorPictureCount());  // links the pictures' unit
  }

 public:
  // A picture standing in the text at the position, in this editor's list
  // or another one.
  static BYTE AddPicture(TFormatEditor& editor, LONG position) {
    auto* picture = new TDEXObject(editor.State().Objects.Settings);
    // The free id is asked for before the picture joins the list, and the same id goes into the
    // text below as the placeholder's attribute byte.
    picture->Info.Id = editor.State().Objects.NextFreeId();
    EXPECT_TRUE(picture->LoadData(SolidCellStrip({0x2040C0}, 8, 0)));
    editor.State().Objects.Add(picture);
    editor.State().Document.Buffer.ReplaceText(DWORD(position), 0, u"\u0001", 1, picture->Info.Id);
    // The buffer was changed behind the window's back, so the lines have to be laid out again.
    editor.Reformat();
    return picture->Info.Id;
  }
  // Appends text whose attribute bytes are all `attribute`.
  void Append(const std::u16string& text, BYTE attribute, TEditorObjects* objects) {
    // For an ordinary character the byte is a font index and for a placeholder an object id, so
    // the row that copies a picture passes the picture's id.
    std::vector<BYTE> attributes(text.size() + 2, attribute);
    TAppendTextRec append{text.c_str(), attributes.data(), objects};
    SendMessageW(hwnd, FEM_APPENDTEXT, 0, reinterpret_cast<LPARAM>(&append));
  }
  using EditingTest::Editor;
  using EditingTest::MakeEditor;
  TFormatEditor& E() { return Editor(hwnd); }

  HWND hwnd = 0;
};

// FEM_APPENDTEXT adds paragraphs after the text as one undo step of its
// own, taking the objects of its placeholders along as copies.
TEST_F(AppendTextTest, EachAppendLeavesTheTextObjectsAndUndoListItShould) {
  using T = AppendTextTest;
  const struct {
    const char* name;
    std::u16string text;
    std::function<void(T&)> edit;
    std::u16string expectedText;
    int objects;
    int undoSteps;
  } cases[] = {
      {"appending text is one undo step of its own", u"",
       [](T& t) {
         // Parts the typing from anything before it. No wait follows it, so the append has to
         // start its own step without help from the clock.
         Wait(3000);
         Type(t.hwnd, u"typed");
         t.Append(u"appended", 0, nullptr);
         Press('Z', true);
       },
       u"typed", 0, 1},
      {"an append the buffer limit refuses takes no undo step", u"ab",
       [](T& t) {
         // For "ab" this is 2 * (2 + 1) = 6; the append does not fit, and a refused one must not
         // leave an empty step behind.
         SendMessageW(t.hwnd, FEM_SETBUFFERSIZE, 0, 2 * (t.E().State().TextLength() + 1));
         t.Append(u"cd", 0, nullptr);
       },
       u"ab", 0, 0},
      {"an appended placeholder without its object becomes a space", u"ab",
       [](T& t) { t.Append(u"c\u0001d", 7, nullptr); }, u"ab\r\n\r\nc d", 0, 1},
      {"an appended placeholder brings a copy of its object", u"ab",
       [](T& t) {
         const HWND other = t.MakeEditor(false, 200, 100);
         TFormatEditor& source = t.Editor(other);
         const BYTE id = AddPicture(source, 0);
         AddPicture(t.E(), 1);
         t.Append(u"c\u0001d", id, &source.State().Objects);
         // "a", the picture and "b" take 0 to 2, the two breaks 3 to 6 and "c" 7, which puts the
         // appended placeholder at 8.
         const DWORD placeholder = 8;
         EXPECT_NE(t.E().State().Document.Buffer.Attr[placeholder], t.E().State().Document.Buffer.Attr[1])
             << "a new id";
         // The new id must lead to an object in this editor's own list, not just differ from the
         // first picture's.
         EXPECT_NE(t.E().State().Objects.FindById(t.E().State().Document.Buffer.Attr[placeholder]), nullptr);
         DestroyWindow(other);
       },
       u"a\u0001b\r\n\r\nc\u0001d", 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hwnd = MakeTypingEditor();
    // The undo list is not cleared after this, so the row that expects 0 steps also relies on
    // SetText leaving none.
    SetText(hwnd, c.text);
    c.edit(*this);
    EXPECT_EQ(Text(hwnd), c.expectedText);
    EXPECT_EQ(E().State().Objects.Count, c.objects);
    EXPECT_EQ(UndoSteps(hwnd), c.undoSteps);
    DestroyWindow(hwnd);
  }
}

}  // namespace
}  // namespace vxedit
