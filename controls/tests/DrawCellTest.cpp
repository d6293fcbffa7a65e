// The cell grid on a headless form: layout, keys, clicks, its scroll bar
// and what it paints.
#include "controls/grid/DrawCell.h"

#include <functional>
#include <string>

#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

class DrawCellTest : public KitTest {
 protected:
  // Cells 60 x 50 on a client of 200 x 110: three columns beside the bar,
  // two rows.
  TDrawCell* MakeGrid(int items, int width = 200, int height = 110) {
    // The cell sizes are set before any cell is added, so the layout starts from the numbers the
    // tests calculate with. The cells come after ShowForm, on a grid that already has its window.
    grid = Place<TDrawCell>(form.get(), 0, 0, width, height);
    grid->SetBorderStyle(bsNone);
    grid->SetColor(clYellow);
    grid->SetCellWidth(60);
    grid->SetCellHeight(50);
    grid->OnClick = [this](TPersistent*) { ++clicks; };
    ShowForm();
    // The pair around the loop treats the cells as one change, so the grid need not lay itself out
    // for each of them.
    grid->BeginUpdate();
    for (int i = 0; i < items; ++i) grid->AddCell("cell " + std::to_string(i));
    grid->EndUpdate();
    // Press sends keys to whichever control has the focus, so the grid takes it before a test
    // begins.
    grid->SetFocus();
    Pump();
    return grid;
  }
  void Scroll(int code, int position) {
    // The position travels in lParam by itself, not in the high word of wParam as Windows packs it
    // for its own scroll bars.
    grid->Perform(WM_VSCROLL, WPARAM(code), LPARAM(position));
    Pump();
  }

  TDrawCell* grid = nullptr;
  int clicks = 0;
};

TEST_F(DrawCellTest, TwelveCellsLayOutInThreeColumnsWithTheBarShown) {
  MakeGrid(12);
  EXPECT_EQ(grid->ColCount(), 3);
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_TRUE(grid->VertScrollBar()->Visible());
  EXPECT_FALSE(grid->HorzScrollBar()->Visible());
  EXPECT_FALSE(grid->CornerPanel()->Visible());
  // Four rows with two whole ones showing can start at rows 0 to 2. The bar counts these from 1,
  // so its range ends at 3.
  EXPECT_EQ(grid->VertScrollBar()->MaxRange(), 3);
  EXPECT_EQ(grid->VertScrollBar()->Left(), 200 - 16);
  EXPECT_EQ(grid->ItemIndex(), -1);
}

TEST_F(DrawCellTest, DownWalksTheRowsAndScrollsOneRowAtATime) {
  MakeGrid(12);
  grid->SelectAndShow(4);
  const struct {
    int index;
    int topIndex;
  } steps[] = {{7, 3}, {10, 6}, {10, 6}};
  // Each press adds the three columns: 4, 7, 10. A 13 would be past the last cell, so the third
  // press stays at 10. TopIndex is the first cell of the top row, and dividing it by 3 and adding
  // 1 gives the bar's position.
  for (const auto& step : steps) {
    Press(VK_DOWN);
    EXPECT_EQ(grid->ItemIndex(), step.index);
    EXPECT_EQ(grid->TopIndex(), step.topIndex);
    EXPECT_EQ(grid->VertScrollBar()->Position(), step.topIndex / 3 + 1);
  }
  // The count adds up from SelectAndShow and the two presses that moved the selection. The third
  // press changed nothing and so adds no click.
  EXPECT_EQ(clicks, 3);
}

TEST_F(DrawCellTest, EachKeyMovesTheSelectionAsTheGridAllows) {
  // Left and Right stop at the ends of a row, so 3 and 5 stay put. A page is the two whole rows
  // showing, or 6 cells: 4 becomes 10, 8 would become 14 and is held at 11, and 4 going back is
  // held at 0.
  const struct {
    int from;
    WORD key;
    int to;
  } cases[] = {
      {4, VK_LEFT, 3},  {3, VK_LEFT, 3},    {4, VK_UP, 1},     {1, VK_UP, 1},   {4, VK_RIGHT, 5},
      {5, VK_RIGHT, 5}, {11, VK_RIGHT, 11}, {4, VK_HOME, 0},   {4, VK_END, 11}, {4, VK_NEXT, 10},
      {8, VK_NEXT, 11}, {4, VK_PRIOR, 0},   {10, VK_PRIOR, 4}, {4, 'A', 4},
  };
  MakeGrid(12);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
    // Every case starts from its own cell, so the results do not depend on the order of the table.
    grid->SelectAndShow(c.from);
    Press(c.key);
    EXPECT_EQ(grid->ItemIndex(), c.to);
  }
}

TEST_F(DrawCellTest, AnEmptyGridPaintsItsBackgroundAndSelectsNothing) {
  MakeGrid(0);
  EXPECT_FALSE(grid->VertScrollBar()->Visible());
  for (int key : {VK_END, VK_NEXT, VK_HOME, VK_DOWN}) {
    Press(key);
    EXPECT_EQ(grid->ItemIndex(), -1) << key;
  }
  // The last point is the bottom-right pixel of the client, where the bar would be if it were
  // showing. Yellow there means that the background covers the whole width.
  for (POINT p : {POINT{0, 0}, POINT{30, 25}, POINT{199, 109}}) EXPECT_EQ(ShownAt(p.x, p.y), 0xFFFF00u);
  EXPECT_EQ(clicks, 0);
}

TEST_F(DrawCellTest, ClicksOutsideTheCellsChangeNothing) {
  MakeGrid(11);
  // Column 65 / 60 = 1 and row 55 / 50 = 1 give cell 1 * 3 + 1 = 4.
  ClickAt(grid, {65, 55});
  EXPECT_EQ(grid->ItemIndex(), 4);
  EXPECT_EQ(clicks, 1);
  // Right of the third column, then the empty place after cell 10 (row 3,
  // column 2) once that row shows.
  ClickAt(grid, {181, 10});
  grid->SelectAndShow(10);
  // Row 3 is now the second row showing, so the point falls at 9 + 2 = 11, one past the last of
  // the 11 cells.
  ClickAt(grid, {150, 60});
  EXPECT_EQ(grid->ItemIndex(), 10);
  // The second click is the one fired by SelectAndShow. The two outside the cells added none.
  EXPECT_EQ(clicks, 2);
}

TEST_F(DrawCellTest, AllRowsVisibleHideTheBarAndTheCorner) {
  // A height of 250 holds five rows of 50 and the grid has four, so no bar takes space from the
  // width.
  MakeGrid(12, 200, 250);
  EXPECT_FALSE(grid->VertScrollBar()->Visible());
  EXPECT_FALSE(grid->CornerPanel()->Visible());
  EXPECT_EQ(grid->VisibleWidth(), 200);
  // Only two of the four rows fit after the resize, so the bar comes back and takes 16 of the 200
  // pixels.
  grid->SetBounds(0, 0, 200, 110);
  Pump();
  EXPECT_TRUE(grid->VertScrollBar()->Visible());
  EXPECT_EQ(grid->VisibleWidth(), 184);
}

TEST_F(DrawCellTest, EitherThumbCodeWithPositionOneShowsTheFirstRow) {
  MakeGrid(12);
  for (int code : {SB_THUMBPOSITION, SB_THUMBTRACK}) {
    // Each pass scrolls down again first, since the thumb code under test has to have somewhere to
    // come back from.
    Scroll(SB_PAGEDOWN, 0);
    EXPECT_EQ(grid->TopIndex(), 6);
    // The end of a scroll carries a position too, but it must not be acted on: taking the 1 would
    // jump to the first row.
    Scroll(SB_ENDSCROLL, 1);
    EXPECT_EQ(grid->TopIndex(), 6);
    Scroll(code, 1);
    EXPECT_EQ(grid->TopIndex(), 0) << code;
    EXPECT_EQ(grid->VertScrollBar()->Position(), 1);
  }
  Scroll(SB_LINEDOWN, 0);
  EXPECT_EQ(grid->TopIndex(), 3);
  Scroll(SB_LINEUP, 0);
  // The second step up starts at the first row already and has to stop there instead of going
  // below 0.
  Scroll(SB_LINEUP, 0);
  EXPECT_EQ(grid->TopIndex(), 0);
  Scroll(SB_BOTTOM, 0);
  EXPECT_EQ(grid->TopIndex(), 6);
  EXPECT_EQ(grid->VertScrollBar()->Position(), 3);
  Scroll(SB_TOP, 0);
  EXPECT_EQ(grid->TopIndex(), 0);
}

TEST_F(DrawCellTest, ChangingTheCellSizeOrTheScrollModeReturnsToTheTop) {
  // At a width of 61 the 184 free pixels still hold three columns, so the return to the top cannot
  // depend on the column count having changed.
  const std::function<void(TDrawCell&)> changes[] = {
      [](TDrawCell& g) { g.SetCellWidth(61); },
      [](TDrawCell& g) { g.SetCellHeight(40); },
      [](TDrawCell& g) { g.SetSmoothScrolling(true); },
  };
  MakeGrid(12);
  for (const auto& change : changes) {
    // Undoes what the previous change left behind. Scrolling by whole rows has to be on again too,
    // since the page step is expected to land on cell 6.
    grid->SetSmoothScrolling(false);
    grid->SetCellWidth(60);
    grid->SetCellHeight(50);
    Scroll(SB_PAGEDOWN, 0);
    ASSERT_EQ(grid->TopIndex(), 6);
    change(*grid);
    EXPECT_EQ(grid->TopIndex(), 0);
    EXPECT_EQ(grid->VertPos(), 0);
    EXPECT_EQ(grid->VertScrollBar()->Position(), 1);
  }
}

TEST_F(DrawCellTest, SmoothScrollingMovesByPixelsToShowTheSelection) {
  MakeGrid(12);
  grid->SetSmoothScrolling(true);
  // Positions 0 to 90: the last shows the content's last pixel row.
  EXPECT_EQ(grid->VertScrollBar()->MaxRange(), 4 * 50 - 110 + 1);
  EXPECT_EQ(grid->VertScrollBar()->LineIncrement(), 50);
  // Cell 7 is in row 2, pixels 100 to 149. Moving by 40 would be enough to show it in 110 pixels,
  // but the expected 50 keeps a row exactly at the top edge.
  grid->SelectAndShow(7);
  EXPECT_EQ(grid->VertPos(), 50);
  Scroll(SB_LINEUP, 0);
  EXPECT_EQ(grid->VertPos(), 0);
  EXPECT_EQ(grid->CellAt(10, 60), 3);
  Scroll(SB_PAGEDOWN, 0);
  // The content is 200 pixels high, so a page from 0 is held at 200 - 110 = 90. A point at y 60 is
  // then content row 150, the first pixel of the last row, and y 109 is pixel 199, its last.
  EXPECT_EQ(grid->VertPos(), 90);
  EXPECT_EQ(grid->CellAt(10, 60), 9);
  EXPECT_EQ(grid->CellAt(10, 109), 9);
}

TEST_F(DrawCellTest, AClientNarrowerThanACellStillHasOneColumn) {
  // Beside the bar 24 pixels remain, and 24 / 60 would give no columns at all, so the count is
  // held at one.
  MakeGrid(5, 40, 110);
  EXPECT_EQ(grid->ColCount(), 1);
  EXPECT_EQ(grid->RowCount(), 5);
  Press(VK_DOWN);
  // The first Down only selects cell 0, as nothing was selected before. The second one moves on to
  // 1.
  Press(VK_DOWN);
  EXPECT_EQ(grid->ItemIndex(), 1);
}

TEST_F(DrawCellTest, OwnerDrawingGetsEachShownCellShrunkAndTheSelection) {
  struct Drawn {
    int index;
    RECT rect;
    bool selected;
  };
  std::vector<Drawn> drawn;
  MakeGrid(12);
  grid->OnDrawItem = [&](TPersistent*, int index, const RECT& rect, bool selected) {
    drawn.push_back({index, rect, selected});
  };
  grid->SelectAndShow(1);
  // Whatever was painted up to now is dropped, so that the list holds just the one full repaint
  // asked for below.
  drawn.clear();
  grid->Invalidate();
  Pump();
  ASSERT_EQ(drawn.size(), 9u);  // two whole rows and the part of the third
  EXPECT_EQ(drawn[1].index, 1);
  EXPECT_TRUE(drawn[1].selected);
  EXPECT_FALSE(drawn[0].selected);
  // Cell 4 starts at (60, 50), and its rectangle is drawn in by 2 pixels on each side: left 62,
  // top 52, right 117.
  EXPECT_EQ(drawn[4].rect.left, 62);
  EXPECT_EQ(drawn[4].rect.top, 52);
  EXPECT_EQ(drawn[4].rect.right, 60 + 59 - 2);
}

// Fewer items hide the bar and so lay the grid out again from the first
// row, where the bar could no longer reach.
TEST_F(DrawCellTest, ItemsThatAllFitShowTheFirstRow) {
  MakeGrid(12);
  Scroll(SB_PAGEDOWN, 0);
  ASSERT_EQ(grid->TopIndex(), 6);
  TStringList fewer;
  // Four cells make two rows, 100 pixels of the 110 available, so everything fits without a bar.
  for (const char* name : {"a", "b", "c", "d"}) fewer.Add(name);
  grid->SetItems(&fewer);
  EXPECT_FALSE(grid->VertScrollBar()->Visible());
  EXPECT_EQ(grid->TopIndex(), 0);
  EXPECT_EQ(grid->CellAt(10, 10), 0);
}

// The grid's left button selects; it never starts a pan.
TEST_F(DrawCellTest, ADragSelectsAndNeverPans) {
  MakeGrid(12);
  // Panning is switched on so that the drag has a chance to start one. With it off the test would
  // prove nothing.
  grid->SetEnablePanning(true);
  const POINT from = grid->ClientToScreen(POINT{65, 55});
  // The drag goes up by 50 pixels, a full row, which a pan would turn into a visible scroll.
  const POINT to = grid->ClientToScreen(POINT{65, 5});
  vxheadless::PressButton(from);
  Pump();
  EXPECT_NE(grid->Cursor(), crHandPoint);
  vxheadless::MoveMouse(to);
  vxheadless::ReleaseButton(to);
  Pump();
  // The button went down on cell 4 and came up over cell 1, so it is the press that selects.
  EXPECT_EQ(grid->ItemIndex(), 4);
  EXPECT_EQ(grid->TopIndex(), 0);
  EXPECT_EQ(grid->VertScrollBar()->Position(), 1);
}

// With a single border the grid draws the sunken rings with Ctl3D, else a
// flat frame of the shadow colour over its own colour.
TEST_F(DrawCellTest, ASingleBorderIsFlatWithoutCtl3D) {
  // A TColor has blue in its high byte, so 0x804040 appears on the surface as 0x404080.
  const TColor shad = TColor(0x804040);
  const struct {
    bool ctl3D;
    std::uint32_t outer, inner;
  } cases[] = {{true, 0x404080, 0x000000}, {false, 0x404080, 0xFFFF00}};
  MakeGrid(12);
  grid->SetColors(0, clSilver, clWhite, shad);
  grid->SetBorderStyle(bsSingle);
  for (const auto& c : cases) {
    grid->SetCtl3D(c.ctl3D);
    // Asks for a repaint in any case, so the pixels read below belong to the current Ctl3D
    // setting.
    grid->Invalidate();
    Pump();
    EXPECT_EQ(ShownAt(0, 0), c.outer) << c.ctl3D;
    EXPECT_EQ(ShownAt(1, 60), c.inner) << c.ctl3D;
  }
}

}  // namespace
