#include "editor/editing/FormatCommands.h"

#include <gtest/gtest.h>

#include "editor/editing/tests/EditingOnView.h"

namespace vxedit {
namespace {

using FormatCommands = EditingOnView;

// A style over a selection gives its letters a new font, re-lays the range
// out and takes an undo step; without a selection it becomes the typing
// format of the next letter.
TEST_F(FormatCommands, StylesGoToTheSelectionElseToTyping) {
  Start(u"plain bold");
  view.SelectRange(6, 10);
  ToggleStyle(editing, int(TStyleNumber::Bold));
  const TEditorBuffer& buffer = view.Document.Buffer;
  EXPECT_EQ(buffer.Attr[0], 0);
  ASSERT_NE(buffer.Attr[6], 0);
  EXPECT_TRUE(HasStyle(view.Document.Fonts.GetItem(buffer.Attr[6])->Format, int(TStyleNumber::Bold)));
  EXPECT_EQ(view.Count("RelayoutRange"), 1);
  EXPECT_EQ(editing.Undo.Count, 2);

  view.SelectRange(10, 10);
  view.SetCaret(10);
  ToggleStyle(editing, int(TStyleNumber::Italic));
  EXPECT_EQ(view.CurrentFontIndex, -1);
  Type(u"x");
  EXPECT_TRUE(HasStyle(view.Document.Fonts.GetItem(buffer.Attr[10])->Format, int(TStyleNumber::Italic)));
}

TEST_F(FormatCommands, AlignmentCoversTheSelectedParagraphs) {
  Start(u"one\rtwo\rthree");
  view.SelectRange(1, 6);
  SetAlignment(editing, kAlignCenter);
  const TEditorParagraphs& paragraphs = view.Document.Paragraphs;
  EXPECT_EQ(paragraphs.AlignmentAt(0) & kAlignmentBits, kAlignCenter);
  EXPECT_EQ(paragraphs.AlignmentAt(5) & kAlignmentBits, kAlignCenter);
  EXPECT_EQ(paragraphs.AlignmentAt(10) & kAlignmentBits, kAlignLeft);
  EXPECT_EQ(view.Count("Repaint"), 1);
}

}  // namespace
}  // namespace vxedit
