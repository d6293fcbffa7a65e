/*
 * Sends the formatting commands by key, by WM_COMMAND and by editor message, then reads the result
 * from the document's font and paragraph lists. Dialogs are replaced through EditorDialogs, a
 * global set of callbacks that edit the format they are given and return whether it was accepted.
 * The tests also count undo steps, to show that a command without effect leaves none.
 */
#include <gtest/gtest.h>

#include "editor/editing/DialogSeams.h"
#include "editor/editing/EditingCommands.h"
#include "testsupport/editor/EditingFixture.h"

namespace vxedit {
namespace {

class FormatCommandsTest : public EditingTest {
 protected:
  void TearDown() override {
    // Callbacks set by a test may refer to its local variables, so they are cleared before the
    // next test runs.
    EditorDialogs() = {};
    EditingTest::TearDown();
  }
  // A character stores an index into the font list, and this follows it to the format. The
  // position must lie inside the text.
  const TCharFormat& FontOf(HWND hwnd, DWORD position) {
    return Editor(hwnd).Document.Fonts.GetItem(Editor(hwnd).Document.Buffer.Attr[position])->Format;
  }
};

TEST_F(FormatCommandsTest, ChangeCaseCycles) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"hello big world");
  Select(hwnd, 0, 15);
  // The fourth entry repeats the first: the cycle has three states and starts over. The selection
  // is made once, so it has to survive the presses.
  const std::u16string expected[] = {u"Hello Big World", u"HELLO BIG WORLD", u"hello big world",
                                     u"Hello Big World"};
  for (const std::u16string& text : expected) {
    Press(VK_F3);
    EXPECT_EQ(Text(hwnd), text);
  }
  Select(hwnd, 0, 1);
  Press(VK_F3);
  EXPECT_EQ(Text(hwnd), u"Hello Big World") << "one character is left alone";
}

TEST_F(FormatCommandsTest, BoldWithoutASelectionChangesOnlyTheTypingFormat) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"ab");
  const int fonts = Editor(hwnd).Document.Fonts.Count;
  Press('B', true);
  // No new font is added yet; the bold format is kept for the next character typed, which is the
  // "c" at position 2.
  EXPECT_EQ(Editor(hwnd).Document.Fonts.Count, fonts);
  EXPECT_EQ(FontOf(hwnd, 1).Style & 1, 0);
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETSTYLE, 0, 0), 1);
  Type(hwnd, u"c");
  EXPECT_EQ(FontOf(hwnd, 2).Style & 1, 1);
  EXPECT_EQ(FontOf(hwnd, 0).Style & 1, 0);
}

TEST_F(FormatCommandsTest, StylesOfTheSelection) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"abcd");
  Select(hwnd, 1, 3);
  // style is the number sent in the message, not a bit or value of the format: 0 sets bit 1 of
  // Style, 3 sets UnderlineStyle to 3.
  const struct {
    int style;
    bool (*has)(const TCharFormat&);
  } cases[] = {
      {0, [](const TCharFormat& f) { return (f.Style & 1) != 0; }},
      {1, [](const TCharFormat& f) { return (f.Style & 2) != 0; }},
      {2, [](const TCharFormat& f) { return f.UnderlineStyle == 1; }},
      {3, [](const TCharFormat& f) { return f.UnderlineStyle == 3; }},
      {4, [](const TCharFormat& f) { return f.StrikeStyle == 1; }},
      {5, [](const TCharFormat& f) { return f.VertPos > 0; }},
      {6, [](const TCharFormat& f) { return f.VertPos < 0; }},
  };
  for (const auto& c : cases) {
    SendMessageW(hwnd, FEM_SETSTYLE, c.style, 1);
    EXPECT_TRUE(c.has(FontOf(hwnd, 1))) << c.style;
    EXPECT_TRUE(c.has(FontOf(hwnd, 2))) << c.style;
    // Selecting 1 to 3 covers the characters at 1 and 2, so the one at 3 has to stay as it was.
    EXPECT_FALSE(c.has(FontOf(hwnd, 3))) << c.style;
    EXPECT_EQ(SendMessageW(hwnd, FEM_GETSTYLE, c.style, 0), 1) << c.style;
    // Turned off again so that the next row starts without it.
    SendMessageW(hwnd, FEM_SETSTYLE, c.style, 0);
    EXPECT_FALSE(c.has(FontOf(hwnd, 1))) << c.style;
  }
}

TEST_F(FormatCommandsTest, AParagraphFormatOverThreeParagraphsKeepsTheirAlignments) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"one\rtwo\rthree\rfour");
  TEditorParagraphs& paragraphs = Editor(hwnd).Document.Paragraphs;
  // Gives the second paragraph an alignment of its own, which a format applied over it must not
  // reset.
  paragraphs.SetAlignment(5, 2);
  // A return is stored as two characters, so the paragraphs start at 0, 5 and 10. The selection
  // runs from inside the first to inside the third and still formats both whole.
  Select(hwnd, 1, 12);
  TParagraphFormat indented;
  indented.LeftIndent = 0.5;
  BYTE record[kParagraphFormatSize];
  WriteParagraphFormat722(indented, record);
  // The format travels as a byte record; the message adds it to the list and returns the index
  // that the next message applies.
  const int index =
      int(SendMessageW(hwnd, FEM_ADDPARAFORMAT, WPARAM(hwnd), reinterpret_cast<LPARAM>(record)));
  SendMessageW(hwnd, FEM_APPLYPARAFORMAT, index, 0);
  for (const DWORD p : {0u, 5u, 10u}) EXPECT_EQ(paragraphs.FormatIndexAt(p), index) << p;
  EXPECT_EQ(paragraphs.FormatIndexAt(16), 0) << "the fourth stays";
  EXPECT_EQ(paragraphs.AlignmentAt(0), 0);
  EXPECT_EQ(paragraphs.AlignmentAt(5), 2);
  EXPECT_GT(Editor(hwnd).Lines[1].TextLeft, Editor(hwnd).Lines[3].TextLeft) << "laid out again";
}

TEST_F(FormatCommandsTest, AlignmentOfTheCaretsParagraph) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"one\rtwo");
  Press('E', true);
  // Position 6 lies in "two", where typing left the caret.
  EXPECT_EQ(Editor(hwnd).Document.Paragraphs.AlignmentAt(6), 1);
  EXPECT_EQ(Editor(hwnd).Document.Paragraphs.AlignmentAt(0), 0);
}

TEST_F(FormatCommandsTest, TemplateDocumentsHaveNoBordersTabsOrBullets) {
  int shown = 0;
  // Accepts and changes the format, so a dialog that did run would show in the counter and in the
  // indent.
  const auto count = [&](TEditorView&, TParagraphFormat& format) {
    ++shown;
    format.LeftIndent = 1;
    return true;
  };
  EditorDialogs().Borders = EditorDialogs().Tabs = EditorDialogs().Bullets = count;
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"text");
  SendMessageW(hwnd, FEM_SETDOCTYPE, 0, DOC_USETEMPLATE);
  for (const WPARAM id : {EDC_FORMATBORDER, EDC_FORMATTABS, EDC_FORMATBULLET})
    SendMessageW(hwnd, WM_COMMAND, id, 0);
  EXPECT_EQ(shown, 0);
  SendMessageW(hwnd, FEM_SETDOCTYPE, 0, DOC_NORMAL);
  SendMessageW(hwnd, WM_COMMAND, EDC_FORMATTABS, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Editor(hwnd).Document.Paragraphs.ItemAt(0)->Format.LeftIndent, 1);
}

// A cancelled dialog leaves the document and the undo list alone.
TEST_F(FormatCommandsTest, CancelledDialogsTakeNoStep) {
  EditorDialogs().CharFormat = [](TEditorView&, TCharFormat&, const std::u16string&) { return false; };
  EditorDialogs().Paragraph = [](TEditorView&, TParagraphFormat&, BYTE&) { return false; };
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"text");
  // Counted after the typing, which takes a step of its own.
  const int steps = UndoSteps(hwnd);
  SendMessageW(hwnd, WM_COMMAND, EDC_FONT, 0);
  SendMessageW(hwnd, WM_COMMAND, EDC_PARAGRAPH, 0);
  SendMessageW(hwnd, FEM_INSERTOBJECT, 2, 0);  // no picture dialog yet: nothing inserted
  EXPECT_EQ(UndoSteps(hwnd), steps);
  EXPECT_EQ(Text(hwnd), u"text");
}

TEST_F(FormatCommandsTest, TheFontDialogSeesTheSelectedText) {
  std::u16string preview;
  EditorDialogs().CharFormat = [&](TEditorView&, TCharFormat& format, const std::u16string& text) {
    preview = text;
    format.Size = 20;
    return true;
  };
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"first line\rsecond");
  // The selection runs over the line break into "second", but the dialog gets just the part on the
  // first line.
  Select(hwnd, 6, 14);
  SendMessageW(hwnd, WM_COMMAND, EDC_FORMATFONT, 0);
  EXPECT_EQ(preview, u"line");
  EXPECT_EQ(FontOf(hwnd, 6).Size, 20);
  EXPECT_NE(FontOf(hwnd, 5).Size, 20);
}

TEST_F(FormatCommandsTest, SelectionFontParts) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"abc");
  Select(hwnd, 0, 2);
  SendMessageW(hwnd, FEM_SETSELFONTPART, 3, 24);
  EXPECT_EQ(FontOf(hwnd, 0).Size, 24);
  EXPECT_NE(FontOf(hwnd, 2).Size, 24);
  // Counted after the first size change, so the two messages below must add nothing: one sends
  // size 0, the other the colour the text already has.
  const int steps = UndoSteps(hwnd);
  SendMessageW(hwnd, FEM_SETSELFONTPART, 3, 0);
  SendMessageW(hwnd, FEM_SETSELFONTPART, 2, FontOf(hwnd, 1).Color);
  EXPECT_EQ(UndoSteps(hwnd), steps) << "no size, or no change, takes no step";
  SendMessageW(hwnd, FEM_SETSELFONTPART, 1, reinterpret_cast<LPARAM>("Arial"));
  EXPECT_EQ(std::string(FontOf(hwnd, 1).FaceName), "Arial");
}

}  // namespace
}  // namespace vxedit
