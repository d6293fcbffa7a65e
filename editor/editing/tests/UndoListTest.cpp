/*
 * Checks how many undo steps are kept, which view position an undo restores and how it sets the
 * modified flag.
 */
#include "editor/editing/UndoList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/editing/tests/EditingOnView.h"

namespace vxedit {
namespace {

using Undo = EditingOnView;

TEST_F(Undo, ElevenFormatChangesLeaveTenSteps) {
  Start(u"abc");
  Pause();
  Command(EDC_SELECTALL);
  // Typing and eleven toggles make twelve steps, of which ten are kept. Undoing those leaves the
  // first toggle, so the text stays bold.
  for (int i = 0; i < 11; ++i) Command(EDC_BOLD);
  EXPECT_EQ(editing.Undo.Count, kUndoLimit);
  for (int i = 0; i < kUndoLimit; ++i) Press('Z', kCtrlKey);
  EXPECT_EQ(editing.Undo.Count, 0);
  EXPECT_EQ(view.Text(), u"abc") << "the typing step was the oldest and is gone";
  EXPECT_EQ(FontAt(0).Style & 1, 1) << "ten undos leave the first change in place";
}

TEST_F(Undo, RestoresTheFirstVisibleLineAndTheCaret) {
  std::u16string text;
  for (int i = 0; i < 20; ++i) text += u"line\r";
  StartDocument(text + u"end");
  view.SetCaretTop(24);
  view.SetCaret(26);
  ASSERT_EQ(view.State().Lines.TopLine, 4);
  Command(EDC_BOLD);
  Type(u"x");
  view.SetCaretTop(0);
  view.SetCaret(0);
  editing.UndoLast();
  EXPECT_EQ(view.State().Lines.TopLine, 4);
  EXPECT_EQ(view.State().Caret(), 26u);
}

// Undo back to the state last saved leaves the document unmodified, and
// to any other state modified.
TEST_F(Undo, UndoKnowsTheSavedState) {
  Type(u"a");
  const std::string name = ::testing::TempDir() + "undo_saved.ydf";
  ASSERT_EQ(Send(FEM_SAVEFILE, 0, name.c_str()), 1);
  // The pause gives "b" its own step, so the first undo stops exactly at the saved "a".
  Pause();
  Type(u"b");
  Press('Z', kCtrlKey);
  EXPECT_EQ(view.Text(), u"a");
  EXPECT_EQ(view.State().Modified(), 0);
  Press('Z', kCtrlKey);
  EXPECT_EQ(view.Text(), u"");
  EXPECT_NE(view.State().Modified(), 0) << "before the save";
  std::remove(name.c_str());
}

}  // namespace
}  // namespace vxedit
