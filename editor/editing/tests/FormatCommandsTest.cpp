/*
 * Drives character and paragraph formatting on an editor bound to a test view, through direct
 * calls, key presses, window messages and commands, then reads fonts, alignments and paragraph
 * formats back from the document. Start fills the document, and the selection or caret set next
 * decides what the following command acts on. Dialogs are stood in for by lambdas placed in
 * EditorDialogs(), which is shared between tests, so the fixture empties it after each one. The
 * bullet cases use no fixture and build a fresh EditingBench for each row.
 */
#include "editor/editing/FormatCommands.h"

#include <gtest/gtest.h>

#include "editor/editing/DialogSeams.h"
#include "editor/editing/tests/EditingOnView.h"

namespace vxedit {
namespace {

class FormatCommands : public EditingOnView {
 protected:
  // Some hooks capture locals of a test by reference, so they must be gone before another test can
  // reach them.
  void TearDown() override { EditorDialogs() = {}; }
};

// A style over a selection gives its letters a new font, re-lays the range
// out and takes an undo step; without a selection it becomes the typing
// format of the next letter.
TEST_F(FormatCommands, StylesGoToTheSelectionElseToTyping) {
  Start(u"plain bold");
  // The end of a range is exclusive: 6 to 10 covers the four letters of "bold", and the space at 5
  // stays plain.
  view.SelectRange(6, 10);
  ToggleStyle(editing, int(TStyleNumber::Bold));
  const TEditorBuffer& buffer = view.State().Document.Buffer;
  EXPECT_EQ(buffer.Attr[0], 0);
  ASSERT_NE(buffer.Attr[6], 0);
  EXPECT_TRUE(HasStyle(view.State().Document.Fonts.GetItem(buffer.Attr[6])->Format, int(TStyleNumber::Bold)));
  EXPECT_EQ(view.Count("RelayoutRange"), 1);
  // One step is the text typed by Start, the other the style change.
  EXPECT_EQ(editing.Undo.Count, 2);

  view.SelectRange(10, 10);
  view.SetCaret(10);
  ToggleStyle(editing, int(TStyleNumber::Italic));
  // While a typing format is pending the current index is -1 and no font entry. The letter typed
  // next gets a real entry, which is read back through Attr[10].
  EXPECT_EQ(view.State().CurrentFontIndex(), -1);
  Type(u"x");
  EXPECT_TRUE(
      HasStyle(view.State().Document.Fonts.GetItem(buffer.Attr[10])->Format, int(TStyleNumber::Italic)));
}

TEST_F(FormatCommands, AlignmentCoversTheSelectedParagraphs) {
  Start(u"one\rtwo\rthree");
  // Start stores a paragraph end as two characters, so the paragraphs begin at 0, 5 and 10. The
  // range 1 to 6 covers the first two only in part, yet both must change as a whole, and "three"
  // keeps its left alignment.
  view.SelectRange(1, 6);
  SetAlignment(editing, kAlignCenter);
  const TEditorParagraphs& paragraphs = view.State().Document.Paragraphs;
  EXPECT_EQ(paragraphs.AlignmentAt(0) & kAlignmentBits, kAlignCenter);
  EXPECT_EQ(paragraphs.AlignmentAt(5) & kAlignmentBits, kAlignCenter);
  EXPECT_EQ(paragraphs.AlignmentAt(10) & kAlignmentBits, kAlignLeft);
  EXPECT_EQ(view.Count("Repaint"), 1);
}

TEST_F(FormatCommands, ChangeCaseCycles) {
  Start(u"hello big world");
  Select(0, 15);
  // The text starts in lower case, so the first press capitalises the words. The fourth entry
  // repeats the first to show that the cycle closes after three presses. The text is not selected
  // again in the loop, so the selection has to survive each change.
  const std::u16string expected[] = {u"Hello Big World", u"HELLO BIG WORLD", u"hello big world",
                                     u"Hello Big World"};
  for (const std::u16string& text : expected) {
    Press(VK_F3);
    EXPECT_EQ(view.Text(), text);
  }
  Select(0, 1);
  Press(VK_F3);
  EXPECT_EQ(view.Text(), u"Hello Big World") << "one character is left alone";
}

TEST_F(FormatCommands, BoldWithoutASelectionChangesOnlyTheTypingFormat) {
  Start(u"ab");
  // The count is taken before the key press to show that a pending typing format adds no font
  // entry to the document.
  const int fonts = view.State().Document.Fonts.Count;
  Press('B', kCtrlKey);
  EXPECT_EQ(view.State().Document.Fonts.Count, fonts);
  EXPECT_EQ(FontAt(1).Style & 1, 0);
  // With nothing selected the query answers from the typing format: it reports bold although both
  // letters in the text are still plain.
  EXPECT_EQ(Send(FEM_GETSTYLE, 0), 1);
  Type(u"c");
  EXPECT_EQ(FontAt(2).Style & 1, 1);
  EXPECT_EQ(FontAt(0).Style & 1, 0);
}

TEST_F(FormatCommands, StylesOfTheSelection) {
  Start(u"abcd");
  Select(1, 3);
  // Each row pairs a style number with the field of the character format that shows it. Styles 2
  // and 3 share UnderlineStyle, and 5 and 6 share VertPos with opposite signs.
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
    Send(FEM_SETSTYLE, c.style, 1);
    EXPECT_TRUE(c.has(FontAt(1))) << c.style;
    EXPECT_TRUE(c.has(FontAt(2))) << c.style;
    // Position 3 is the first letter behind the selection 1 to 3, so a range reaching one too far
    // would show here.
    EXPECT_FALSE(c.has(FontAt(3))) << c.style;
    EXPECT_EQ(Send(FEM_GETSTYLE, c.style), 1) << c.style;
    // Clearing the style checks the way back and also leaves plain letters for the next row, which
    // may use the same field.
    Send(FEM_SETSTYLE, c.style, 0);
    EXPECT_FALSE(c.has(FontAt(1))) << c.style;
  }
}

TEST_F(FormatCommands, AParagraphFormatOverThreeParagraphsKeepsTheirAlignments) {
  Start(u"one\rtwo\rthree\rfour");
  TEditorParagraphs& paragraphs = view.State().Document.Paragraphs;
  // The second paragraph gets an alignment of its own first; if all were left aligned, a format
  // that overwrote the alignment would go unnoticed.
  paragraphs.SetAlignment(5, kAlignRight);
  Select(1, 12);
  TParagraphFormat indented;
  indented.LeftIndent = 0.5;
  const int index = paragraphs.FindOrAdd(indented);
  Send(FEM_APPLYPARAFORMAT, index);
  for (const DWORD p : {0u, 5u, 10u}) EXPECT_EQ(paragraphs.FormatIndexAt(p), index) << p;
  EXPECT_EQ(paragraphs.FormatIndexAt(16), 0) << "the fourth stays";
  EXPECT_EQ(paragraphs.AlignmentAt(0), kAlignLeft);
  EXPECT_EQ(paragraphs.AlignmentAt(5), kAlignRight);
  EXPECT_GT(view.State().Lines[1].TextLeft, view.State().Lines[3].TextLeft) << "laid out again";
}

TEST_F(FormatCommands, AlignmentOfTheCaretsParagraph) {
  Start(u"one\rtwo");
  // Nothing is selected and the caret stands behind the typed text, so the paragraph holding it,
  // "two", is the one centred.
  Press('E', kCtrlKey);
  EXPECT_EQ(view.State().Document.Paragraphs.AlignmentAt(6), kAlignCenter);
  EXPECT_EQ(view.State().Document.Paragraphs.AlignmentAt(0), kAlignLeft);
}

TEST_F(FormatCommands, TemplateDocumentsHaveNoBordersTabsOrBullets) {
  int shown = 0;
  // One lambda serves all three dialogs: it counts how often it is asked, and returning true
  // accepts the indent it has set.
  const auto count = [&](TEditorView&, TParagraphFormat& format) {
    ++shown;
    format.LeftIndent = 1;
    return true;
  };
  EditorDialogs().Borders = EditorDialogs().Tabs = EditorDialogs().Bullets = count;
  Start(u"text");
  view.State().Document.Context.DocType = DOC_USETEMPLATE;
  for (const WPARAM id : {EDC_FORMATBORDER, EDC_FORMATTABS, EDC_FORMATBULLET}) Command(id);
  EXPECT_EQ(shown, 0);
  // Back in a normal document the same Tabs command reaches its dialog, which proves that the zero
  // above came from the document type and not from a hook that was never connected.
  view.State().Document.Context.DocType = DOC_NORMAL;
  Command(EDC_FORMATTABS);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(view.State().Document.Paragraphs.ItemAt(0)->Format.LeftIndent, 1);
}

// A cancelled dialog leaves the document and the undo list alone.
TEST_F(FormatCommands, CancelledDialogsTakeNoStep) {
  EditorDialogs().CharFormat = [](TEditorView&, TCharFormat&, const std::u16string&) { return false; };
  EditorDialogs().Paragraph = [](TEditorView&, TParagraphFormat&, BYTE&) { return false; };
  Start(u"text");
  // The count is taken after Start, whose typing has already made a step of its own.
  const int steps = editing.Undo.Count;
  Command(EDC_FONT);
  Command(EDC_PARAGRAPH);
  Send(FEM_INSERTOBJECT, 2);  // no picture dialog: nothing inserted
  EXPECT_EQ(editing.Undo.Count, steps);
  EXPECT_EQ(view.Text(), u"text");
}

TEST_F(FormatCommands, TheFontDialogSeesTheSelectedText) {
  std::u16string preview;
  EditorDialogs().CharFormat = [&](TEditorView&, TCharFormat& format, const std::u16string& text) {
    preview = text;
    format.Size = 20;
    return true;
  };
  Start(u"first line\rsecond");
  // The range runs from "line" over the paragraph end into "second". The preview handed to the
  // dialog stops at the paragraph end, so it holds just "line".
  Select(6, 14);
  Command(EDC_FORMATFONT);
  EXPECT_EQ(preview, u"line");
  EXPECT_EQ(FontAt(6).Size, 20);
  EXPECT_NE(FontAt(5).Size, 20);
}

TEST_F(FormatCommands, SelectionFontParts) {
  Start(u"abc");
  Select(0, 2);
  // The first argument chooses the part of the font: 3 is the size, 2 the colour and 1 the face
  // name.
  Send(FEM_SETSELFONTPART, 3, 24);
  EXPECT_EQ(FontAt(0).Size, 24);
  EXPECT_NE(FontAt(2).Size, 24);
  const int steps = editing.Undo.Count;
  Send(FEM_SETSELFONTPART, 3, 0);
  Send(FEM_SETSELFONTPART, 2, FontAt(1).Color);
  EXPECT_EQ(editing.Undo.Count, steps) << "no size, or no change, takes no step";
  Send(FEM_SETSELFONTPART, 1, "Arial");
  EXPECT_EQ(std::string(FontAt(1).FaceName), "Arial");
}

// The Bullets command and the paragraph dialog's bullet button place a
// hanging bullet the same way: the left indent becomes the bullet indent.
TEST(FormatCommandsBullets, TheBulletsCommandSetsTheIndentsAsTheParagraphDialogDoes) {
  // A hanging bullet puts the left indent at the bullet indent, whether it was 1.0 or 0.1 before,
  // and pulls the first line back by the same 0.25. Without hanging the left indent stays at 1.0
  // and the first line moves in by 0.25.
  const struct {
    const char* name;
    double left;
    BYTE hanging;
    double expectedLeft;
    double expectedFirst;
  } cases[] = {
      {"hanging inside a wider indent", 1.0, 1, 0.25, -0.25},
      {"hanging inside a narrower indent", 0.1, 1, 0.25, -0.25},
      {"not hanging", 1.0, 0, 1.0, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditingBench b;
    b.StartDocument(u"a paragraph");
    TEditorParagraphs& paragraphs = b.view.State().Document.Paragraphs;
    // This is a copy, so the row's indent goes into a new entry and the default entry 0 keeps its
    // values.
    TParagraphFormat indented = paragraphs.GetItem(0)->Format;
    indented.LeftIndent = c.left;
    paragraphs.SetFormatIndex(0, BYTE(paragraphs.Add(indented)));
    TBulletFormat bullet = b.view.State().BulletSettings();
    bullet.Indent = 0.25;
    bullet.InIndent = c.hanging;
    b.view.State().SetBulletSettings(bullet);
    b.Send(FEM_PARACOMMAND, 2, 1);
    const TParagraphFormat& format = paragraphs.ItemAt(0)->Format;
    EXPECT_EQ(format.Bullet.On, 1);
    EXPECT_DOUBLE_EQ(format.LeftIndent, c.expectedLeft);
    EXPECT_DOUBLE_EQ(format.FirstIndent, c.expectedFirst);
  }
}

}  // namespace
}  // namespace vxedit
