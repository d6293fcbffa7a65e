#include "editor/editing/Editing.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/editing/TypedChars.h"
#include "editor/editing/tests/EditingOnView.h"

namespace vxedit {
namespace {

using Typing = EditingOnView;

TEST_F(Typing, LettersBackspaceAndParagraphBreaks) {
  Type(u"ab\rc");
  EXPECT_EQ(view.Text(), u"ab\r\nc");
  EXPECT_EQ(view.Lines.Count(), 2);
  Type(u"\b\b");
  EXPECT_EQ(view.Text(), u"ab") << "Backspace after a paragraph break removes CR and LF";
  EXPECT_EQ(view.Document.Context.Caret, 2u);
  EXPECT_EQ(view.CaretLine, 0);
  EXPECT_NE(view.Modified, 0);
}

// Tab, space and Enter tell the host where the word they end began (the
// caret counted back); Shift+Enter inserts nothing and counts as Enter.
TEST_F(Typing, BreakCharNotices) {
  const struct {
    const char16_t* before;
    WCHAR key;
    BYTE keys;
    LPARAM position;
  } cases[] = {
      {u"one", 9, 0, 2},  {u"one two", ' ', 0, 6},    {u"word.", ' ', 0, 3},
      {u"one", 13, 0, 2}, {u"one", 13, kShiftKey, 0},
  };
  for (const auto& c : cases) {
    testing::RecordingOutside outside;
    testing::RecordingView view(outside);
    TEditing editing(view);
    for (const char16_t typed : std::u16string(c.before)) editing.TypeKey(typed, 0);
    view.Notices.clear();
    editing.TypeKey(c.key, c.keys);
    ASSERT_EQ(view.Notices.size(), 1u) << int(c.key);
    EXPECT_EQ(view.Notices[0].Code, FEN_BREAKCHAR);
    EXPECT_EQ(view.Notices[0].WParam, c.key);
    EXPECT_EQ(view.Notices[0].LParam, c.position) << int(c.key) << " after " << int(c.before[0]);
  }
}

// With editing off the keys go to the host: Enter over a selection is a
// click, any other key a key notice naming it; the text stays.
TEST_F(Typing, WhileEditingIsOffKeysGoToTheHost) {
  Start(u"text");
  view.EditingAllowed = false;
  editing.TypeKey(13, 0);
  editing.TypeKey('x', 0);
  view.SelectRange(0, 2);
  editing.TypeKey(13, 0);
  ASSERT_EQ(view.Notices.size(), 3u);
  EXPECT_EQ(view.Notices[0].Code, FEN_KEYDOWN);
  EXPECT_EQ(view.Notices[0].WParam, 13u);
  EXPECT_EQ(view.Notices[1].Code, FEN_KEYDOWN);
  EXPECT_EQ(view.Notices[1].WParam, WPARAM('x'));
  EXPECT_EQ(view.Notices[2].Code, FEN_CLICK);
  EXPECT_EQ(view.Text(), u"text");
}

// Keystrokes make one undo step while their burst runs; the timer ending
// it starts another. Undoing brings the text, the caret and the modified
// state back.
TEST_F(Typing, UndoStepsFollowBursts) {
  Type(u"ab");
  EXPECT_EQ(editing.Undo.Count, 1);
  view.TypingBurst = 0;
  Type(u"c");
  EXPECT_EQ(editing.Undo.Count, 2);
  editing.UndoLast();
  EXPECT_EQ(view.Text(), u"ab");
  EXPECT_EQ(view.Document.Context.Caret, 2u);
  EXPECT_NE(view.Modified, 0);
  editing.UndoLast();
  EXPECT_EQ(view.Text(), u"");
  EXPECT_EQ(view.Modified, 0) << "back to the state the document was loaded in";
  EXPECT_EQ(view.Count("DocumentLoaded"), 2);
}

// Deleting every character resets the format tables of a document of its
// own and tells the host; a document on a template keeps its tables.
TEST_F(Typing, DeletingTheWholeTextResetsTheTablesUnlessTemplated) {
  for (const WORD type : {DOC_NORMAL, DOC_USETEMPLATE}) {
    testing::RecordingOutside outside;
    testing::RecordingView view(outside);
    TEditing editing(view);
    view.Document.Context.DocType = type;
    for (const char16_t typed : std::u16string(u"abc")) editing.TypeKey(typed, 0);
    TCharFormat big = view.Document.Fonts.GetItem(0)->Format;
    big.Size = 30;
    view.Document.Fonts.FindOrAdd(big);
    const int fonts = view.Document.Fonts.Count;
    outside.Calls.clear();
    view.SelectRange(0, 3);
    editing.TypeKey(8, 0);
    EXPECT_EQ(view.Text(), u"");
    EXPECT_EQ(view.Document.Fonts.Count, type == DOC_NORMAL ? 1 : fonts);
    EXPECT_EQ(outside.Count("FormatChanged"), type == DOC_NORMAL ? 1 : 0);
  }
}

// Emptying the document and loading one start afresh: the caret at the
// start, nothing selected or highlighted, unmodified.
TEST_F(Typing, ClearingAndLoadingStartAfresh) {
  const struct {
    const char* name;
    void (*run)(TEditing&);
  } cases[] = {
      {"clear", [](TEditing& e) { e.View.Clear(); }},
      {"undo, which loads the step before", [](TEditing& e) { e.UndoLast(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RecordingOutside outside;
    testing::RecordingView view(outside);
    TEditing editing(view);
    for (const char16_t typed : std::u16string(u"some text")) editing.TypeKey(typed, 0);
    TEditorContext& context = view.Document.Context;
    context.HighlightFirst = 2;
    context.HighlightLast = 5;
    view.SelectRange(1, 4);
    c.run(editing);
    EXPECT_EQ(view.Text(), u"");
    EXPECT_EQ(context.HighlightFirst, 0u);
    EXPECT_EQ(context.HighlightLast, 0u);
    EXPECT_FALSE(context.SelectionActive);
    EXPECT_EQ(context.Caret, 0u);
    EXPECT_EQ(view.CaretLine, 0);
    EXPECT_EQ(view.Modified, 0);
  }
}

std::u16string UnicodeText(const std::vector<BYTE>& bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t c = char16_t(bytes[i] | bytes[i + 1] << 8);
    if (c == 0) break;
    text += c;
  }
  return text;
}

using ClipboardCommands = EditingOnView;

// Copy writes the selection to the document's outside, Cut then deletes
// it, Paste inserts at the caret; a clipboard another program holds gives
// nothing to paste and takes no undo step.
TEST_F(ClipboardCommands, CopyCutAndPasteGoThroughTheOutside) {
  Start(u"one two");
  view.SelectRange(4, 7);
  editing.CopyToClipboard();
  EXPECT_EQ(outside.Count("WriteClipboard"), 1);
  EXPECT_EQ(UnicodeText(outside.ClipboardBytes(TClipFormat::UnicodeText)), u"two");
  EXPECT_EQ(view.Text(), u"one two");

  editing.CutToClipboard();
  EXPECT_EQ(view.Text(), u"one ");
  EXPECT_EQ(outside.Count("WriteClipboard"), 2);

  view.SetCaret(0);
  editing.PasteFromClipboard();
  EXPECT_EQ(view.Text(), u"twoone ");
  EXPECT_EQ(view.Document.Context.Caret, 3u);

  const int steps = editing.Undo.Count;
  outside.ClipboardHeld = true;
  editing.PasteFromClipboard();
  EXPECT_EQ(view.Text(), u"twoone ");
  EXPECT_EQ(editing.Undo.Count, steps);
}

TEST_F(ClipboardCommands, NothingPastesWhileEditingIsOff) {
  Start(u"ab");
  view.SelectRange(0, 2);
  editing.CopyToClipboard();
  view.EditingAllowed = false;
  outside.Calls.clear();
  editing.PasteFromClipboard();
  EXPECT_EQ(view.Text(), u"ab");
  EXPECT_EQ(outside.Count("ReadClipboard"), 0);
}

}  // namespace
}  // namespace vxedit
