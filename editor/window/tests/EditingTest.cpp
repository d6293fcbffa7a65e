/*
 * Types into a live editor window and checks the text, fonts, alignments, host notices and undo
 * steps that result. Keys go in through Type and Press, commands and options through SendMessageW,
 * and the outcome is read from the window's text or from the editor's own tables. Notices gather
 * in one list, so tests clear it where earlier ones would spoil a count. The undo tests depend on
 * time: keystrokes close together share a step, and a wait of 3000 before typing starts a new one.
 */
#include <gtest/gtest.h>

#include "editor/editing/EditingCommands.h"
#include "foundation/vietnamese/VietProcW.h"
#include "testsupport/editor/EditingFixture.h"

namespace vxedit {
namespace {

using TypingTest = EditingTest;

TEST_F(TypingTest, LettersBackspaceAndParagraphBreaks) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"ab\rc");
  EXPECT_EQ(Text(hwnd), u"ab\r\nc");
  Type(hwnd, u"\b");
  EXPECT_EQ(Text(hwnd), u"ab\r\n");
  Type(hwnd, u"\b");
  EXPECT_EQ(Text(hwnd), u"ab") << "Backspace after a paragraph break removes CR and LF";
  EXPECT_EQ(Editor(hwnd).Document.Context.Caret, 2u);
  EXPECT_NE(SendMessageW(hwnd, FEM_GETMODIFIED, 0, 0), 0);
  // Two breaks after "ab" make three lines, the last two empty: a break at the end of the text
  // opens a line of its own.
  Type(hwnd, u"\r\r");
  EXPECT_EQ(Editor(hwnd).Lines.Count(), 3);
}

// After a paragraph break the character before the caret is a LF, whose
// attribute byte is an alignment: the typed letter takes the font of the
// letter before the break instead.
TEST_F(TypingTest, TypedLettersTakeTheFontOfTheLetterBefore) {
  const HWND hwnd = MakeTypingEditor();
  TCharFormat bold = Editor(hwnd).Document.Fonts.GetItem(0)->Format;
  bold.Style = 1;
  // The new window has one font, at index 0, so the bold one must land at 1; the assertion guards
  // the comparisons below, which use that index.
  const int boldIndex = Editor(hwnd).Document.Fonts.FindOrAdd(bold);
  ASSERT_EQ(boldIndex, 1);
  SendMessageW(hwnd, FEM_INSERTTEXT, boldIndex, reinterpret_cast<LPARAM>(u"A"));
  // A centred paragraph: its LF byte is 1, and the paragraph format index 0.
  Type(hwnd, u"\r");
  SendMessageW(hwnd, WM_COMMAND, EDC_ALIGNLEFT + 1, 0);
  Type(hwnd, u"\rb");
  const TEditorBuffer& buffer = Editor(hwnd).Document.Buffer;
  EXPECT_EQ(Text(hwnd), u"A\r\n\r\nb");
  // "A" is at 0 and the two breaks fill 1 to 4, so "b" stands at 5.
  EXPECT_EQ(buffer.Attr[5], boldIndex);
  // Caret and current font are set by hand. With the current font at 0, the bold index can come
  // only from the neighbouring letter.
  Editor(hwnd).Document.Context.Caret = 0;
  Editor(hwnd).CurrentFontIndex = 0;
  Type(hwnd, u"z");
  EXPECT_EQ(buffer.Attr[0], boldIndex) << "at the start the letter after the caret gives the font";
}

TEST_F(TypingTest, EnterKeepsTheParagraphsAlignment) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"Title");
  SendMessageW(hwnd, WM_COMMAND, EDC_ALIGNLEFT + 1, 0);
  Type(hwnd, u"\r");
  const TEditorParagraphs& paragraphs = Editor(hwnd).Document.Paragraphs;
  EXPECT_EQ(paragraphs.AlignmentAt(0), 1);
  // "Title" fills 0 to 4 and the break 5 and 6, so 7 is the start of the new paragraph.
  EXPECT_EQ(paragraphs.AlignmentAt(7), 1);
}

TEST_F(TypingTest, SmartQuotesInTheWindow) {
  const HWND hwnd = MakeTypingEditor();
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_SMARTQUOTES);
  // A quote at the start or after a space opens, and one after a letter closes; the apostrophe in
  // "it's" therefore takes the closing form.
  Type(hwnd, u"\"it's\" 'x'");
  EXPECT_EQ(Text(hwnd), u"\u201Cit\u2019s\u201D \u2018x\u2019");
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, 0);
  Type(hwnd, u" \"");
  EXPECT_EQ(Text(hwnd).back(), u'"');
}

// Ctrl+O and Ctrl+Shift+minus give the control codes 15 and 31: with
// smart quotes and Shift and Ctrl they become the degree sign and the dash;
// otherwise they type nothing.
TEST_F(TypingTest, ControlCodesTypeOnlyTheirSymbols) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"\x0F\x1F");
  EXPECT_EQ(Text(hwnd), u"");
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_SMARTQUOTES);
  // The keys are held and the messages pumped before the characters arrive, so the editor sees
  // Ctrl and Shift down when it handles them.
  vxheadless::KeyDown(VK_CONTROL);
  vxheadless::KeyDown(VK_SHIFT);
  vxheadless::PumpMessages();
  Type(hwnd, u"\x1F\x0F");
  vxheadless::KeyUp(VK_SHIFT);
  vxheadless::KeyUp(VK_CONTROL);
  vxheadless::PumpMessages();
  // WM_SYSCHAR is what Windows sends for a character typed with Alt. It comes after Ctrl and Shift
  // are up and gives the shorter dash, U+2013.
  SendMessageW(hwnd, WM_SYSCHAR, '-', 0);
  EXPECT_EQ(Text(hwnd), u"\u2014\u00B0\u2013");
}

TEST_F(TypingTest, BreakCharNotices) {
  // The last character of each string is the one that raises the notice. The position is that of
  // the last letter of the word before it: 6 for "one two ", and 3 for "word. ", where the full
  // stop is passed over. Shift+Enter gives 2 - 2 = 0, as the two characters of a break are counted
  // back but were not inserted.
  const struct {
    const char16_t* typed;
    bool shift;
    WPARAM code;
    LPARAM position;
  } cases[] = {
      {u"one\t", false, 9, 2},  {u"one two ", false, 32, 6}, {u"word. ", false, 32, 3},
      {u"one\r", false, 13, 2}, {u"one\r", true, 13, 0},  // Shift+Enter inserts nothing and counts back as
                                                          // Enter does
  };
  for (const auto& c : cases) {
    const HWND hwnd = MakeTypingEditor();
    const std::u16string typed = c.typed;
    Type(hwnd, typed.substr(0, typed.size() - 1));
    // The space inside "one two " raises a notice too, so the list is emptied before the final
    // character.
    Notices().clear();
    if (c.shift) vxheadless::KeyDown(VK_SHIFT);
    vxheadless::PumpMessages();
    Type(hwnd, typed.substr(typed.size() - 1));
    if (c.shift) vxheadless::KeyUp(VK_SHIFT);
    vxheadless::PumpMessages();
    ASSERT_EQ(Count(FEN_BREAKCHAR), 1) << int(c.code);
    for (const Notice& n : Notices()) {
      if (n.Code != FEN_BREAKCHAR) continue;
      EXPECT_EQ(n.WParam, c.code);
      EXPECT_EQ(n.LParam, c.position) << std::string(typed.begin(), typed.end());
    }
    DestroyWindow(hwnd);
  }
}

TEST_F(TypingTest, DeletingTheWholeTextResetsTheTablesUnlessTemplated) {
  for (const WORD type : {DOC_NORMAL, DOC_USETEMPLATE}) {
    const HWND hwnd = MakeTypingEditor();
    SendMessageW(hwnd, FEM_SETDOCTYPE, 0, type);
    Type(hwnd, u"abc");
    // Adds a font that no text uses, so the table holds more than one entry and a reset to one can
    // be told from a table left alone.
    TCharFormat big = Editor(hwnd).Document.Fonts.GetItem(0)->Format;
    big.Size = 30;
    Editor(hwnd).Document.Fonts.FindOrAdd(big);
    const int fonts = Editor(hwnd).Document.Fonts.Count;
    // Notices from the typing must not count towards the FEN_FORMATCHANGED expected from the
    // deletion.
    Notices().clear();
    SendMessageW(hwnd, WM_COMMAND, EDC_SELECTALL, 0);
    Type(hwnd, u"\b");
    EXPECT_EQ(Text(hwnd), u"");
    if (type == DOC_NORMAL) {
      EXPECT_EQ(Editor(hwnd).Document.Fonts.Count, 1);
      EXPECT_EQ(Count(FEN_FORMATCHANGED), 1);
    } else {
      EXPECT_EQ(Editor(hwnd).Document.Fonts.Count, fonts);
      EXPECT_EQ(Count(FEN_FORMATCHANGED), 0);
    }
    DestroyWindow(hwnd);
  }
}

TEST_F(TypingTest, WhileEditingIsOffCharactersGoToTheHost) {
  const HWND hwnd = MakeTypingEditor();
  SetText(hwnd, u"text");
  SendMessageW(hwnd, FEM_DISABLEEDIT, 0, 0);
  Type(hwnd, u"\r");
  EXPECT_EQ(Count(FEN_CLICK), 0);
  EXPECT_EQ(Count(FEN_KEYDOWN), 1) << "Enter without a selection";
  // With a selection, Enter is reported as FEN_CLICK instead of FEN_KEYDOWN. The list is not
  // cleared between the two halves, so the "x" brings FEN_KEYDOWN to 2.
  Select(hwnd, 0, 2);
  Type(hwnd, u"\rx");
  EXPECT_EQ(Count(FEN_CLICK), 1);
  EXPECT_EQ(Count(FEN_KEYDOWN), 2);
  EXPECT_EQ(Text(hwnd), u"text");
}

TEST_F(TypingTest, VietnameseLettersCompose) {
  // Loaded before any key is composed. In the typed text 6 adds the circumflex, 1 the acute and 5
  // the dot below, so "e61" becomes one letter.
  LoadCodeTableResource();
  const HWND hwnd = MakeTypingEditor();
  SendMessageW(hwnd, FEM_SETVIETKEY, 1, 0);
  Type(hwnd, u"Tie61ng Vie65t");
  EXPECT_EQ(Text(hwnd), u"Tiếng Việt");
  SendMessageW(hwnd, FEM_SETVIETKEY, 0, 0);
  Type(hwnd, u" a1");
  EXPECT_EQ(Text(hwnd), u"Tiếng Việt a1");
}

TEST_F(TypingTest, F5SwitchesVietnameseTyping) {
  MakeTypingEditor();
  Press(VK_F5);
  Press(VK_F5);
  std::vector<WPARAM> states;
  for (const Notice& n : Notices())
    if (n.Code == FEN_INPUTCHANGED) states.push_back(n.WParam);
  // The first press turns Vietnamese typing on, reported as 0xFFFF, and the second turns it off,
  // reported as 0.
  EXPECT_EQ(states, (std::vector<WPARAM>{0xFFFF, 0}));
}

using UndoTest = EditingTest;

TEST_F(UndoTest, ElevenFormatChangesLeaveTenSteps) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"abc");
  Wait(3000);
  SendMessageW(hwnd, WM_COMMAND, EDC_SELECTALL, 0);
  // The typing and eleven changes make twelve steps, of which the latest ten are kept. Bold goes
  // on with the first change and flips with each later one, so undoing changes 11 to 2 ends with
  // bold on.
  for (int i = 0; i < 11; ++i) SendMessageW(hwnd, WM_COMMAND, EDC_BOLD, 0);
  EXPECT_EQ(UndoSteps(hwnd), 10);
  for (int i = 0; i < 10; ++i) Press('Z', true);
  EXPECT_EQ(UndoSteps(hwnd), 0);
  EXPECT_EQ(Text(hwnd), u"abc") << "the typing step was the oldest and is gone";
  const TEditorBuffer& buffer = Editor(hwnd).Document.Buffer;
  EXPECT_EQ(Editor(hwnd).Document.Fonts.GetItem(buffer.Attr[0])->Format.Style & 1, 1)
      << "ten undos leave the first change in place";
}

TEST_F(UndoTest, KeystrokesInABurstUndoInOneStep) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"abc");
  EXPECT_EQ(UndoSteps(hwnd), 1);
  Press('Z', true);
  EXPECT_EQ(Text(hwnd), u"");

  // The same typing with gaps: each letter is now a step, and each undo takes back one letter.
  Wait(3000);
  Type(hwnd, u"a");
  Wait(3000);
  Type(hwnd, u"b");
  EXPECT_EQ(UndoSteps(hwnd), 2);
  Press('Z', true);
  EXPECT_EQ(Text(hwnd), u"a");
  Press('Z', true);
  EXPECT_EQ(Text(hwnd), u"");
}

TEST_F(UndoTest, AnEmptyClipboardPastesNoStep) {
  const HWND hwnd = MakeTypingEditor();
  OpenClipboard(hwnd);
  EmptyClipboard();
  CloseClipboard();
  SendMessageW(hwnd, WM_COMMAND, EDC_PASTE, 0);
  EXPECT_EQ(UndoSteps(hwnd), 0);
}

TEST_F(UndoTest, RestoresTheFirstVisibleLineAndTheCaret) {
  const HWND hwnd = MakeTypingEditor(200, 60);
  std::u16string text;
  for (int i = 0; i < 20; ++i) text += u"line\r\n";
  SetText(hwnd, text + u"end");
  TFormatEditor& editor = Editor(hwnd);
  editor.SetCaretTop(24);
  editor.SetCaret(26);
  ASSERT_EQ(editor.Lines.TopLine, 4);
  SendMessageW(hwnd, WM_COMMAND, EDC_BOLD, 0);
  Type(hwnd, u"x");
  // Scrolls and moves the caret away, so that the undo itself has to bring both back.
  editor.SetCaretTop(0);
  editor.SetCaret(0);
  Press('Z', true);
  EXPECT_EQ(editor.Lines.TopLine, 4);
  EXPECT_EQ(editor.Document.Context.Caret, 26u);
}

// Undo back to the state last saved leaves the document unmodified, and
// to any other state modified.
TEST_F(UndoTest, UndoKnowsTheSavedState) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"a");
  const std::string name = ::testing::TempDir() + "undo_saved.ydf";
  ASSERT_EQ(SendMessageW(hwnd, FEM_SAVEFILE, 0, reinterpret_cast<LPARAM>(name.c_str())), 1);
  // Without the gap "b" could join the step of "a", and one undo would go past the saved state.
  Wait(3000);
  Type(hwnd, u"b");
  Press('Z', true);
  EXPECT_EQ(Text(hwnd), u"a");
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETMODIFIED, 0, 0), 0);
  Press('Z', true);
  EXPECT_EQ(Text(hwnd), u"");
  EXPECT_NE(SendMessageW(hwnd, FEM_GETMODIFIED, 0, 0), 0) << "before the save";
  std::remove(name.c_str());
}

}  // namespace
}  // namespace vxedit
