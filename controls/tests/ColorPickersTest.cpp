// The colour table and colour control: sizes by screen depth, the cell and
// recent-box geometry, the recent list, and the drop-down that picks,
// closes on an outside click or a focus loss, and is freed once.
#include <gtest/gtest.h>

#include "controls/colors/ColorControl.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/ScreenDepth.h"
#include "platform/windows/WinUser.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

class ColorPickersTest : public KitTest {
 protected:
  void TearDown() override {
    // The depth is set through a global call and outlives the form, so a test that leaves it at 4
    // or 24 would change the table sizes in later tests. It goes back to 32 whichever test ran.
    vxheadless::SetScreenBitsPerPixel(32);
    KitTest::TearDown();
  }
  // Places a control, shows the form and opens the drop-down with a click near the right end of
  // its 64 pixels. The opening click must not fire OnClick: the callers expect a count of 1 after
  // a pick and 0 without one.
  TColorControl* DroppedControl() {
    auto control = Place<TColorControl>(form.get(), 10, 10, 64, 20);
    control->OnClick = [this](TPersistent*) { ++clicks; };
    ShowForm();
    ClickAt(control, {60, 10});
    return control;
  }
  int clicks = 0;
};

TEST_F(ColorPickersTest, TheTableSizeFollowsTheScreenDepthAndSnapsBack) {
  // Sixteen cells of 10 pixels between margins of 5 and 6 make 171. One row, for 16 colours, gives
  // 5 + 10 + 6 = 21 in height, sixteen rows give 171, and the strip for more colours adds 20 to
  // either.
  const struct {
    int bits;
    bool mores;
    int width, height, cells;
  } kCases[] = {{4, false, 171, 21, 16},   {4, true, 171, 41, 16},    {24, false, 171, 171, 256},
                {24, true, 171, 191, 256}, {8, false, 171, 171, 256}, {32, true, 171, 191, 256}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, mores " << c.mores);
    // The depth has to be set before the table is placed, so that the table starts out under it.
    vxheadless::SetScreenBitsPerPixel(c.bits);
    auto table = Place<TColorTable>(form.get(), 5, 5, 10, 10);
    table->SetMoresVisible(c.mores);
    EXPECT_EQ(table->Width(), c.width);
    EXPECT_EQ(table->Height(), c.height);
    EXPECT_EQ(table->CellCount(), c.cells);
    ShowForm();
    // Neither side of this size fits any case, so both have to be corrected, and on a table that
    // is already showing.
    table->SetBounds(5, 5, 50, 300);
    EXPECT_EQ(table->Width(), c.width) << "snaps back";
    EXPECT_EQ(table->Height(), c.height);
    // Removed within the pass so that the next table does not share the form and the same spot
    // with this one.
    delete table;
  }
}

TEST_F(ColorPickersTest, CellsAndRecentBoxesAreWhereTheFormulaPutsThem) {
  vxheadless::SetScreenBitsPerPixel(24);
  auto table = Place<TColorTable>(form.get(), 5, 5, 10, 10);
  table->SetMoresVisible(true);
  // Column is (x - 5) / 10, row is (y - 5) / 10 and the cell is row * 16 + column. For (164, 164)
  // that is 15 * 16 + 15 = 255. Points at 4 or 165 lie just outside the cells and give -1.
  const struct {
    POINT p;
    int cell;
  } kCells[] = {{{5, 5}, 0},       {{14, 14}, 0}, {{15, 5}, 1},     {{5, 15}, 16},
                {{164, 164}, 255}, {{4, 5}, -1},  {{165, 100}, -1}, {{100, 165}, -1}};
  for (const auto& c : kCells) EXPECT_EQ(table->CellAt(c.p), c.cell) << c.p.x << "," << c.p.y;
  const int h = table->ClientHeight();
  const int w = table->ClientWidth();
  // Boxes are 12 pixels square and 16 apart, starting at 6, so index 2 runs from 38 to 50. The
  // vertical place is measured from the bottom of the client and so moves with the table's height.
  const RECT third = table->RecentBox(2);
  EXPECT_EQ(third.left, 6 + 32);
  EXPECT_EQ(third.top, h - 19);
  EXPECT_EQ(third.right, 18 + 32);
  EXPECT_EQ(third.bottom, h - 7);
  const RECT more = table->MoreButton();
  EXPECT_EQ(more.left, w - 20);
  EXPECT_EQ(more.bottom, h - 5);
  EXPECT_EQ(table->Cell(0), kTrueColorTable[0]);
  EXPECT_EQ(table->Cell(255), COLORREF(0xFFFFFF));
}

TEST_F(ColorPickersTest, TheRecentListKeepsEightDistinctColoursOldestFirst) {
  TRecentColors recent;
  // Eight colours fill the list. Add returns false for one it already holds, while a ninth new
  // colour succeeds by pushing out index 0 and moving the others down by one.
  for (COLORREF c = 1; c <= 8; ++c) EXPECT_TRUE(recent.Add(c));
  EXPECT_FALSE(recent.Add(5)) << "already there";
  EXPECT_EQ(recent.Count(), 8);
  EXPECT_EQ(recent.Color(0), 1u);
  EXPECT_TRUE(recent.Add(9));
  EXPECT_EQ(recent.Count(), 8);
  EXPECT_EQ(recent.Color(0), 2u) << "the oldest went";
  EXPECT_EQ(recent.Color(7), 9u);
}

TEST_F(ColorPickersTest, APaletteChangeLeavesASixteenColourTableAlone) {
  auto table = Place<TColorTable>(form.get(), 5, 5, 10, 10);
  table->SetColorStyle(cts_16Color);
  // LOGPALETTE declares room for a single entry, so this struct repeats its layout with 256 of
  // them. CreatePalette reads as many entries as the count says, starting from the version field's
  // address.
  struct {
    WORD version = 0x300, count = 256;
    PALETTEENTRY entries[256]{};
  } log;
  for (auto& e : log.entries) e = {1, 2, 3, 0};
  const HPALETTE palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&log));
  table->SetPaletteHandle(palette);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(table->Cell(i), kStandardColors[std::size_t(i)]);
  // The palette was handed over while the table had 16 colours. It takes effect on the change of
  // style, without a second SetPaletteHandle.
  table->SetColorStyle(cts_256Color);
  EXPECT_EQ(table->Cell(200), COLORREF(RGB(1, 2, 3))) << "a 256-colour table takes the palette";
  // The table lives on until the form goes, so it has to let go of the palette before the handle
  // is deleted.
  table->SetPaletteHandle(0);
  DeleteObject(palette);
}

TEST_F(ColorPickersTest, PickingInTheDropDownSetsTheColourAndClosesIt) {
  // Four bits give a table with a single row of 16 cells, so cell 9 can be reached at a fixed
  // height of 8.
  vxheadless::SetScreenBitsPerPixel(4);
  TColorControl* control = DroppedControl();
  ASSERT_NE(control->Popup(), nullptr);
  EXPECT_TRUE(control->MoresVisible());
  TColorTable* popup = control->Popup();
  EXPECT_EQ(popup->Top(), control->ClientToScreen({0, 20}).y);
  // The x of 98 falls within cell 9, which covers 95 to 104.
  const POINT cell = popup->ClientToScreen({5 + 9 * 10 + 3, 8});  // cell 9, blue
  vxheadless::MoveMouse(cell);
  vxheadless::Click(cell);
  // The drop-down may be freed only after its own mouse handler has returned, so the messages are
  // pumped twice before Popup is read.
  Pump();
  Pump();
  EXPECT_EQ(control->Popup(), nullptr);
  EXPECT_EQ(control->SelColor(), kStandardColors[9]);
  EXPECT_EQ(clicks, 1);
  ASSERT_GE(control->Recent().Count(), 1);
  EXPECT_EQ(control->Recent().Color(control->Recent().Count() - 1), kStandardColors[9]);
}

// The drop-down is freed after its own handler returned, once, by its
// control, whichever way it closes; nothing is picked.
TEST_F(ColorPickersTest, TheDropDownClosesWithoutAPickOnAnOutsideClickAFocusLossOrMoreColours) {
  enum Way { kOutsideClick, kFocusLoss, kMoreColours };
  for (Way way : {kOutsideClick, kFocusLoss, kMoreColours}) {
    SCOPED_TRACE(int(way));
    clicks = 0;
    TColorControl* control = DroppedControl();
    // A colour set beforehand shows whether any way of closing changes the selection by accident.
    control->SetSelColor(0x123456);
    // This pointer is good only until the Pump calls after the close, which is why the check
    // further down asks the control again.
    TColorTable* popup = control->Popup();
    ASSERT_NE(popup, nullptr);
    if (way == kOutsideClick) {
      const POINT outside = popup->ClientToScreen({-30, -30});
      vxheadless::Click(outside);
    } else if (way == kFocusLoss) {
      SendMessageW(popup->Handle(), WM_KILLFOCUS, 0, 0);
    } else {
      const RECT more = popup->MoreButton();
      const POINT on = popup->ClientToScreen({more.left + 3, more.top + 3});
      // The pointer is moved and the messages handled before the click, so that the table has seen
      // the mouse over its button first.
      vxheadless::MoveMouse(on);
      Pump();
      vxheadless::Click(on);
    }
    Pump();
    Pump();
    EXPECT_EQ(control->Popup(), nullptr);
    EXPECT_EQ(control->SelColor(), COLORREF(0x123456));
    EXPECT_EQ(clicks, 0);
    // Each pass needs a fresh control at the same place. A control that still held on to its freed
    // drop-down would free it a second time here.
    delete control;
  }
}

}  // namespace

namespace {

TEST_F(ColorPickersTest, AHoveredTableTakesNoMouseAndUnlightsWhenLeft) {
  vxheadless::SetScreenBitsPerPixel(24);
  auto table = Place<TColorTable>(form.get(), 5, 5, 10, 10);
  ShowForm();
  // Cell 17 spans 16 to 24; its hot frame lies one pixel outside.
  const std::uint32_t before = ShownAt(5 + 15, 5 + 20);
  // (20, 20) gives column 1 and row 1, so cell 17. The sampled point at table column 15 is just
  // left of that cell and therefore on its hot frame.
  MoveTo(table, {20, 20});
  UpdateMouseControl();  // what the application does when it idles
  EXPECT_EQ(GetCapture(), 0u) << "hovering takes no capture";
  EXPECT_EQ(ShownAt(5 + 15, 5 + 20), 0u) << "the cell is lit";
  MoveTo(form.get(), {250, 190});
  // With no capture, the table gets no mouse messages from outside its bounds. This idle-time call
  // is what lets it learn that the pointer has gone.
  UpdateMouseControl();
  Pump();
  EXPECT_EQ(ShownAt(5 + 15, 5 + 20), before);
}

}  // namespace
