#include "editor/editing/SearchCommands.h"

#include <gtest/gtest.h>

#include "editor/editing/tests/EditingOnView.h"

namespace vxedit {
namespace {

using SearchCommands = EditingOnView;

// A match is selected; the search goes on after it; none found puts the
// caret at the end with nothing selected.
TEST_F(SearchCommands, FindSelectsAndContinues) {
  Start(u"a cat, a cat");
  EXPECT_EQ(FindText(editing, -1, u"cat", 0, true, -1), 2);
  EXPECT_TRUE(view.Document.Context.SelectionActive);
  EXPECT_EQ(FindText(editing, -1, u"cat", 0, true, -1), 9);
  EXPECT_EQ(FindText(editing, -1, u"cat", 0, true, -1), -1);
  EXPECT_FALSE(view.Document.Context.SelectionActive);
  EXPECT_EQ(view.Document.Context.Caret, 12u);
}

TEST_F(SearchCommands, ReplaceAllIsOneUndoStep) {
  Start(u"cat scatter Cat");
  view.TypingBurst = 0;
  const int steps = editing.Undo.Count;
  EXPECT_EQ(ReplaceAll(editing, u"cat", -1, kWholeWord, nullptr, u"dog"), 2);
  EXPECT_EQ(view.Text(), u"dog scatter dog");
  EXPECT_EQ(editing.Undo.Count, steps + 1);
  editing.UndoLast();
  EXPECT_EQ(view.Text(), u"cat scatter Cat");
}

}  // namespace
}  // namespace vxedit
