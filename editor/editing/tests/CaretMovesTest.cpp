#include "editor/editing/CaretMoves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editing/tests/EditingOnView.h"

namespace vxedit {
namespace {

using CaretMoves = EditingOnView;

// Three paragraphs, one line each: "one two" at 0, "abcd" at 9, "abcd" at 15.
constexpr char16_t kText[] = u"one two\rabcd\rabcd";

TEST_F(CaretMoves, MovesTable) {
  const struct {
    DWORD from;
    TCaretMove move;
    bool second;
    DWORD to;
  } cases[] = {
      {9, TCaretMove::Left, false, 7},  // over the CR LF at once
      {7, TCaretMove::Right, false, 9},   {0, TCaretMove::Left, false, 0},
      {19, TCaretMove::Right, false, 19}, {0, TCaretMove::Right, true, 4},  // by word
      {6, TCaretMove::Left, true, 4},     {5, TCaretMove::Home, false, 0},
      {2, TCaretMove::End, false, 7},  // before the paragraph's CR LF
      {11, TCaretMove::Home, true, 0},    {2, TCaretMove::End, true, 19},
      {9, TCaretMove::Down, false, 15},  // a line's start to the next one's
      {15, TCaretMove::Up, false, 9},     {7, TCaretMove::Down, false, 13},  // no further than the line's end
      {17, TCaretMove::Down, false, 17},                                     // no line below
      {11, TCaretMove::Down, false, 17},  {17, TCaretMove::Up, false, 11},   // the same column on equal lines
      {13, TCaretMove::Down, false, 19},  // the end of a line to the next one's
  };
  Start(kText);
  ASSERT_EQ(view.State().Lines.Count(), 3);
  for (const auto& c : cases) {
    view.SetCaret(c.from);
    MoveCaret(editing, c.move, false, c.second);
    EXPECT_EQ(view.State().Caret(), c.to) << c.from << " move " << int(c.move) << " " << c.second;
    EXPECT_FALSE(view.State().Selection().Active());
  }
}

// Shift extends the selection from where the caret stood; moving back to
// that end ends the selection.
TEST_F(CaretMoves, ShiftExtendsAndEndsTheSelection) {
  Start(kText);
  view.SetCaret(2);
  MoveCaret(editing, TCaretMove::Right, true, false);
  MoveCaret(editing, TCaretMove::Right, true, false);
  DWORD first = 0, last = 0;
  ASSERT_TRUE(view.State().Selection().Range(first, last));
  EXPECT_EQ(first, 2u);
  EXPECT_EQ(last, 4u);
  MoveCaret(editing, TCaretMove::Left, true, false);
  MoveCaret(editing, TCaretMove::Left, true, false);
  EXPECT_FALSE(view.State().Selection().Active());
  EXPECT_EQ(view.State().Caret(), 2u);
}

// Shift+Down and Shift+Up move the selection's end a line a press, in the
// caret's column, from where the selection began; back at that end the
// selection ends.
TEST_F(CaretMoves, ShiftUpAndDownExtendALineAPress) {
  // Four equal lines, at 0, 6, 12 and 18; the text ends at 22.
  constexpr char16_t kLines[] = u"abcd\rabcd\rabcd\rabcd";
  constexpr TCaretMove kDown = TCaretMove::Down, kUp = TCaretMove::Up;
  const struct {
    DWORD from;
    std::vector<TCaretMove> presses;
    std::vector<DWORD> ends;  // the selection's moving end after each press
  } cases[] = {
      {0, {kDown, kDown, kDown, kDown}, {6, 12, 18, 18}},  // no line below the last
      {2, {kDown, kDown, kDown}, {8, 14, 20}},
      {4, {kDown, kDown, kDown}, {10, 16, 22}},  // from a line's end to the next one's
      {20, {kUp, kUp, kUp, kUp}, {14, 8, 2, 2}},
      {2, {kDown, kDown, kUp, kUp}, {8, 14, 8, 2}},  // back to where it began
  };
  for (const auto& c : cases) {
    view.Clear();
    Start(kLines);
    ASSERT_EQ(view.State().Lines.Count(), 4);
    view.SetCaret(c.from);
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
      MoveCaret(editing, c.presses[i], true, false);
      const TTextSelection& selection = view.State().Selection();
      const std::string press = "from " + std::to_string(c.from) + ", press " + std::to_string(i + 1);
      EXPECT_EQ(selection.Caret(), c.ends[i]) << press;
      if (c.ends[i] == c.from) {
        EXPECT_FALSE(selection.Active()) << press;
        continue;
      }
      ASSERT_TRUE(selection.Active()) << press;
      EXPECT_EQ(selection.First(), c.from) << press;
      EXPECT_EQ(selection.Second(), c.ends[i]) << press;
    }
  }
}

// A document that cannot be edited scrolls with Up and Down instead of
// moving its caret by x: the scroll takes the caret along with its line, at
// its column.
TEST_F(CaretMoves, UpAndDownScrollWhileEditingIsOff) {
  Start(kText);
  view.SetCaret(11);
  view.State().AllowEditing(false);
  MoveCaret(editing, TCaretMove::Down, false, false);
  EXPECT_EQ(view.Count("VertScroll"), 1);
  EXPECT_EQ(view.State().Caret(), 17u);
  EXPECT_EQ(view.State().CaretLine(), 2);
}

}  // namespace
}  // namespace vxedit
