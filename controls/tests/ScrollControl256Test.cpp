// The scroll control base through a small descendant on a headless form:
// ranges and moves in units, what each move repaints, the band at the left
// that never scrolls sideways, panning with the mouse, and the frame.
#include "controls/grid/ScrollControl256.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "controls/style/StylePainter.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/painting/Painting.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/RectCompare.h"

namespace {

TColor Rgb(int r, int g, int b) { return TColor(r | g << 8 | b << 16); }
// Swaps red and blue, giving the 0xRRGGBB form that ShownAt returns: the TColor 0x907C4B becomes
// 0x4B7C90.
std::uint32_t Shown(TColor color) { return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF); }

// Content of tiles one unit square, each in a colour of its column and row,
// scrolling right of a band whose colour follows the row only.
class TTiledView final : public TCustomScrollControl256 {
 public:
  explicit TTiledView(TComponent* owner) : TCustomScrollControl256(owner) {
    OnPaintContent = [this](TPersistent*) { PaintTiles(); };
  }
  using TCustomScrollControl256::FixedLeft;
  using TCustomScrollControl256::OnHorzScroll;
  using TCustomScrollControl256::OnPanned;
  using TCustomScrollControl256::OnVertScroll;
  using TCustomScrollControl256::SetFixedLeft;
  using TCustomScrollControl256::SetHorzUnit;
  using TCustomScrollControl256::SetVertUnit;

  void SetTiles(int cols, int rows) {
    cols_ = cols;
    rows_ = rows;
    SetContentSize(cols, rows);
  }
  // With the 40 by 30 tiles of MakeView the largest red is 235 and the largest green 214, so no
  // component overflows into the next and each tile has its own colour.
  static TColor TileColor(int col, int row) { return Rgb(40 + col * 5, 40 + row * 6, 0x90); }
  static TColor BandColor(int row) { return Rgb(0xF0, row * 6, 0x20); }
  static constexpr TColor kBeyond = TColor(0x101010);
  // What a client point shows at the present positions.
  TColor Expected(int x, int y) const {
    // Positions count units, so they are turned into pixels first: y 25 at position 3 gives (25 +
    // 30) / 10, row 5. The rows are checked before the band, because below the last row the band
    // ends too.
    const int row = (y + VertPos() * VertUnit()) / VertUnit();
    if (row >= rows_) return kBeyond;
    if (x < FixedLeft()) return BandColor(row);
    // The band takes no part in sideways scrolling, so its width comes off first: x 45 at position
    // 2 gives (45 - 30 + 20) / 10, column 3.
    const int col = (x - FixedLeft() + HorzPos() * HorzUnit()) / HorzUnit();
    return col < cols_ ? TileColor(col, row) : kBeyond;
  }

 private:
  // In content pixels: the origin is at the scrolled content's origin.
  void PaintTiles() {
    const HDC dc = Canvas()->Handle();
    const int hu = HorzUnit();
    const int vu = VertUnit();
    const int left = HorzPos() * hu;
    const int top = VertPos() * vu;
    FillRectColor(dc, RECT{left, top, left + ClientWidth(), top + ClientHeight()}, kBeyond);
    for (int row = 0; row < rows_; ++row) {
      for (int col = 0; col < cols_; ++col) {
        const int x = FixedLeft() + col * hu;
        FillRectColor(dc, RECT{x, row * vu, x + hu, (row + 1) * vu}, TileColor(col, row));
      }
      // Drawn after the row's tiles, to hide those that have scrolled under the band. At position
      // 2 the band spans content x 20 to 50 and covers columns 0 and 1; column 2 starts at 50,
      // which is client x 30.
      FillRectColor(dc, RECT{left, row * vu, left + FixedLeft(), (row + 1) * vu}, BandColor(row));
    }
  }

  int cols_ = 0;
  int rows_ = 0;
};

class ScrollControlTest : public KitTest {
 protected:
  // 200 x 150 without a frame, tiles of 10 pixels and a band of 30: both
  // bars show; 15 units scroll across (154 pixels), 13 down (134).
  void MakeView(int cols = 40, int rows = 30) {
    view = Place<TTiledView>(form.get(), 0, 0, 200, 150);
    view->SetBorderStyle(bsNone);
    view->OnVertScroll = [this](TPersistent*, int code, int pos) { vertHeard.emplace_back(code, pos); };
    view->OnHorzScroll = [this](TPersistent*, int code, int pos) { horzHeard.emplace_back(code, pos); };
    view->OnPanned = [this](TPersistent*) { ++panned; };
    view->OnMouseDown = [this](TPersistent*, TMouseButton button, TShiftState, int, int) {
      downs.push_back(button);
    };
    view->OnMouseUp = [this](TPersistent*, TMouseButton button, TShiftState, int, int) {
      ups.push_back(button);
    };
    ShowForm();
    view->SetHorzUnit(10);
    view->SetVertUnit(10);
    view->SetFixedLeft(30);
    view->SetTiles(cols, rows);
    // Paints what the setup invalidated, so that a test measuring an update rectangle starts from
    // an empty one.
    Pump();
  }
  // Every fifth pixel outside the bars shows the content at the positions.
  void ExpectContentShown() {
    int wrong = 0;
    for (int y = 0; y < view->ClientHeight(); y += 5) {
      for (int x = 0; x < view->VisibleWidth(); x += 5) {
        // The horizontal bar starts right of the band, so below the visible height the band still
        // shows content and is checked down to the client's bottom edge.
        if (y >= view->VisibleHeight() && x >= view->FixedLeft()) continue;
        if (ShownAt(x, y) != Shown(view->Expected(x, y)) && ++wrong <= 3)
          ADD_FAILURE() << "at " << x << ", " << y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  POINT Screen(int x, int y) const { return view->ClientToScreen(POINT{x, y}); }
  void Press(int x, int y, vxwin::MouseButton button = vxwin::MouseButton::kLeft) {
    vxheadless::PressButton(Screen(x, y), button);
    Pump();
  }
  void Drag(int x, int y) {
    vxheadless::MoveMouse(Screen(x, y));
    Pump();
  }
  void Release(int x, int y, vxwin::MouseButton button = vxwin::MouseButton::kLeft) {
    vxheadless::ReleaseButton(Screen(x, y), button);
    Pump();
    vxheadless::AdvanceTime(1000);
  }

  TTiledView* view = nullptr;
  std::vector<std::pair<int, int>> vertHeard;
  std::vector<std::pair<int, int>> horzHeard;
  std::vector<TMouseButton> downs;
  std::vector<TMouseButton> ups;
  int panned = 0;
};

TEST_F(ScrollControlTest, TheBarsCountPositionsInUnitsAndLeaveTheBandFree) {
  MakeView();
  // A range counts positions: 30 rows with 13 whole ones in view can start at 0 to 17, which is
  // 18.
  EXPECT_EQ(view->VertScrollBar()->MaxRange(), 30 - 13 + 1);
  EXPECT_EQ(view->HorzScrollBar()->MaxRange(), 40 - 15 + 1);
  const struct {
    TControl* control;
    RECT bounds;
  } places[] = {
      {view->VertScrollBar(), {184, 0, 200, 134}},
      {view->HorzScrollBar(), {30, 134, 184, 150}},
      {view->CornerPanel(), {184, 134, 200, 150}},
  };
  for (const auto& place : places) {
    EXPECT_TRUE(place.control->Visible());
    EXPECT_EQ(place.control->BoundsRect(), place.bounds);
  }
  ExpectContentShown();
}

// The last position shows the last unit whole; content one unit taller
// than the view scrolls by that unit.
TEST_F(ScrollControlTest, TheLastPositionShowsTheLastUnit) {
  // Ten columns take 130 pixels with the band, so there is no horizontal bar and 15 whole rows fit
  // the 150 pixels. Sixteen rows therefore give 2 positions, and 30 give 16.
  const struct {
    int cols, rows;
    bool vertBar;
    int vertRange;
  } cases[] = {{10, 15, false, 0}, {10, 16, true, 2}, {10, 30, true, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    MakeView(c.cols, c.rows);
    EXPECT_FALSE(view->HorzScrollBar()->Visible());
    EXPECT_EQ(view->VertScrollBar()->Visible(), c.vertBar);
    if (c.vertBar) {
      EXPECT_EQ(view->VertScrollBar()->MaxRange(), c.vertRange);
    }
    // 99 is past the end in each case and is clamped. For 30 rows that leaves position 15, so the
    // pixel at y 149 lies in row (149 + 150) / 10 = 29, the last.
    view->SetVertPos(99);
    Pump();
    ExpectContentShown();
    EXPECT_EQ(ShownAt(100, 149), Shown(TTiledView::TileColor(7, c.rows - 1)));
    delete view;
  }
}

// Marks a step that calls SetVertPos or SetHorzPos; it is negative so that it equals none of the
// SB_ codes.
constexpr int kSetPos = -1;

// Each step starts where the last ended; `update` is what the move leaves
// to repaint: the uncovered strips of a move shorter than the scrolled
// extent, else the whole client.
TEST_F(ScrollControlTest, EachMoveGoesByUnitsAndRepaintsWhatItUncovers) {
  // Line down moves 10 pixels, so the strip from 134 - 10 = 124 is repainted; it reaches 150
  // because the band runs on beside the horizontal bar. Short sideways moves leave the band alone,
  // so their rectangles start at 30 or later. A thumb value counts from 1, as the bar does: 4
  // means position 3, and from 17 that is 140 pixels, more than the 134 that scroll, so the whole
  // client is repainted.
  const struct {
    const char* what;
    bool vertical;
    int code;
    int value;
    int pos;
    RECT update;
  } steps[] = {
      {"line down", true, SB_LINEDOWN, 0, 1, {0, 124, 184, 150}},
      {"page down: 130 pixels", true, SB_PAGEDOWN, 0, 14, {0, 4, 184, 150}},
      {"page down to the end", true, SB_PAGEDOWN, 0, 17, {0, 104, 184, 150}},
      {"line down at the end", true, SB_LINEDOWN, 0, 17, {}},
      {"thumb: 140 pixels", true, SB_THUMBPOSITION, 4, 3, {0, 0, 200, 150}},
      {"thumb track", true, SB_THUMBTRACK, 1, 0, {0, 0, 184, 30}},
      {"line up at the top", true, SB_LINEUP, 0, 0, {}},
      {"bottom", true, SB_BOTTOM, 0, 17, {0, 0, 200, 150}},
      {"top", true, SB_TOP, 0, 0, {0, 0, 200, 150}},
      {"end of scroll", true, SB_ENDSCROLL, 9, 0, {}},
      {"set down", true, kSetPos, 2, 2, {0, 114, 184, 150}},
      {"set beyond the end", true, kSetPos, 99, 17, {0, 0, 200, 150}},
      {"right", false, SB_LINEDOWN, 0, 1, {174, 0, 184, 134}},
      {"page right: 150 pixels", false, SB_PAGEDOWN, 0, 16, {34, 0, 184, 134}},
      {"page right to the end", false, SB_PAGEDOWN, 0, 25, {94, 0, 184, 134}},
      {"thumb: 160 pixels", false, SB_THUMBPOSITION, 10, 9, {0, 0, 200, 150}},
      {"page left", false, SB_PAGEUP, 0, 0, {30, 0, 120, 134}},
      {"set right", false, kSetPos, 3, 3, {154, 0, 184, 134}},
      {"set before the start", false, kSetPos, -5, 0, {30, 0, 60, 134}},
  };
  MakeView();
  std::vector<std::pair<int, int>> vertSent, horzSent;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.code == kSetPos) {
      step.vertical ? view->SetVertPos(step.value) : view->SetHorzPos(step.value);
    } else {
      // The position travels in lParam, not in the high word of wParam as with a system scroll
      // bar. Messages are recorded even when nothing moves, and setter calls are not, so the last
      // checks demand one event for each message and none for a setter.
      view->Perform(step.vertical ? WM_VSCROLL : WM_HSCROLL, WPARAM(step.code), LPARAM(step.value));
      (step.vertical ? vertSent : horzSent).emplace_back(step.code, step.value);
    }
    RECT update{};
    // Read before Pump, since painting empties the update region.
    GetUpdateRect(view->Handle(), &update, FALSE);
    EXPECT_EQ(update, step.update);
    const int pos = step.vertical ? view->VertPos() : view->HorzPos();
    EXPECT_EQ(pos, step.pos);
    TAdvScrollbar* bar = step.vertical ? view->VertScrollBar() : view->HorzScrollBar();
    EXPECT_EQ(bar->Position(), step.pos + 1);
    Pump();
    ExpectContentShown();
  }
  EXPECT_EQ(vertHeard, vertSent);
  EXPECT_EQ(horzHeard, horzSent);
}

TEST_F(ScrollControlTest, ALeftDragOutsideTheBandMovesTheContentWithTheMouse) {
  // The press is at (120, 80) and a unit is 10 pixels, so (60, 49) is 60 and 31 pixels away: 6 and
  // 3 units. At (170, 140) the positions stop at 0 and the drag is measured anew from there; going
  // back to (150, 120) then gives 2 at once, where counting from the press would still give 0.
  const struct {
    int x, y;
    int horzPos, vertPos;
  } moves[] = {
      {115, 75, 0, 0},                                                     // within one unit of the press
      {100, 60, 2, 2},  {95, 56, 2, 2}, {60, 49, 6, 3}, {170, 140, 0, 0},  // back past the origin
      {150, 120, 2, 2},
  };
  MakeView();
  view->SetEnablePanning(true);
  Press(120, 80);
  EXPECT_EQ(view->Cursor(), crHandPoint);
  for (const auto& move : moves) {
    SCOPED_TRACE(std::to_string(move.x) + ", " + std::to_string(move.y));
    Drag(move.x, move.y);
    EXPECT_EQ(view->HorzPos(), move.horzPos);
    EXPECT_EQ(view->VertPos(), move.vertPos);
  }
  ExpectContentShown();
  // OnPanned waits for the release, and a pan keeps the mouse down and up events to itself.
  EXPECT_EQ(panned, 0);
  Release(150, 120);
  EXPECT_EQ(panned, 1);
  EXPECT_EQ(view->Cursor(), crDefault);
  EXPECT_FALSE(view->MouseCapture());
  EXPECT_TRUE(downs.empty());
  EXPECT_TRUE(ups.empty());
}

TEST_F(ScrollControlTest, APanEndsWithTheFirstButtonReleased) {
  const struct {
    const char* what;
    int dragToX;
    bool rightClickBeforeRelease;
    int panned;
    std::vector<TMouseButton> ups;
  } cases[] = {
      {"no move", 120, false, 0, {}},
      {"moved", 60, false, 1, {}},
      {"right button released during the pan", 60, true, 1, {mbLeft}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeView();
    view->SetEnablePanning(true);
    panned = 0;
    ups.clear();
    Press(120, 80);
    Drag(c.dragToX, 80);
    if (c.rightClickBeforeRelease) {
      // The right button's release ends the pan although the left is still down. The next drag
      // leaves position 6, from 60 pixels, unchanged, and the left release is then an ordinary
      // one: it reaches OnMouseUp and does not raise OnPanned again.
      Press(c.dragToX, 80, vxwin::MouseButton::kRight);
      Release(c.dragToX, 80, vxwin::MouseButton::kRight);
      EXPECT_EQ(panned, c.panned);
      EXPECT_FALSE(view->MouseCapture());
      Drag(c.dragToX - 50, 80);
      EXPECT_EQ(view->HorzPos(), 6);
    }
    Release(c.dragToX, 80);
    EXPECT_EQ(panned, c.panned);
    EXPECT_EQ(ups, c.ups);
    delete view;
  }
}

TEST_F(ScrollControlTest, AMouseDownThatStartsNoPanIsHandledAsUsual) {
  const struct {
    const char* what;
    bool enablePanning;
    int rows;
    POINT press;
    vxwin::MouseButton button;
    TMouseButton heard;
  } cases[] = {
      {"panning off", false, 30, {120, 80}, vxwin::MouseButton::kLeft, mbLeft},
      {"in the band", true, 30, {25, 100}, vxwin::MouseButton::kLeft, mbLeft},
      {"no bar", true, 10, {120, 80}, vxwin::MouseButton::kLeft, mbLeft},
      {"right button", true, 30, {120, 80}, vxwin::MouseButton::kRight, mbRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeView(c.rows == 30 ? 40 : 10, c.rows);
    view->SetEnablePanning(c.enablePanning);
    downs.clear();
    ups.clear();
    Press(c.press.x, c.press.y, c.button);
    // In the views with bars this would scroll 2 units across and 4 down if a pan had started, so
    // the zero positions below rule one out.
    Drag(c.press.x - 20, c.press.y - 40);
    Release(c.press.x - 20, c.press.y - 40, c.button);
    EXPECT_EQ(view->HorzPos(), 0);
    EXPECT_EQ(view->VertPos(), 0);
    EXPECT_EQ(downs, std::vector<TMouseButton>{c.heard});
    EXPECT_EQ(ups, std::vector<TMouseButton>{c.heard});
    EXPECT_EQ(view->Cursor(), crDefault);
    delete view;
  }
}

TEST_F(ScrollControlTest, ASingleBorderIsASunkenClientEdgeOnlyWithCtl3D) {
  // A sunken edge is 2 pixels wide and shifts the client by as much. A flat single border gets no
  // window style for it, neither WS_BORDER nor an extended one, and is the one case without
  // WS_CLIPCHILDREN.
  const struct {
    TBorderStyle border;
    bool ctl3D;
    bool clipChildren;
    LONG exStyle;
    int clientLeft;
  } cases[] = {
      {bsSingle, true, true, WS_EX_CLIENTEDGE, 2},
      {bsSingle, false, false, 0, 0},
      {bsNone, true, true, 0, 0},
      {bsNone, false, true, 0, 0},
  };
  const TColor back = Rgb(0xC0, 0xC0, 0xC0), high = Rgb(0xFF, 0xFF, 0xFF), shad = Rgb(0x40, 0x40, 0x80);
  MakeView();
  view->SetColors(0, back, high, shad);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.border) + (c.ctl3D ? " 3-D" : " flat"));
    view->SetBorderStyle(c.border);
    view->SetCtl3D(c.ctl3D);
    Pump();
    const LONG style = GetWindowLongW(view->Handle(), GWL_STYLE);
    EXPECT_EQ((style & WS_CLIPCHILDREN) != 0, c.clipChildren);
    EXPECT_EQ(style & WS_BORDER, 0);
    EXPECT_EQ(GetWindowLongW(view->Handle(), GWL_EXSTYLE), c.exStyle);
    EXPECT_EQ(view->ClientToScreen(POINT{0, 0}).x, c.clientLeft);
    // Without an edge the pixel at (0, 0) already belongs to the client. With one, the outer top
    // left line has the shadow colour, the inner one is black, and the outer bottom right line has
    // the highlight.
    if (c.clientLeft == 0) continue;
    EXPECT_EQ(ShownAt(0, 0), Shown(shad));
    EXPECT_EQ(ShownAt(1, 1), 0u);
    EXPECT_EQ(ShownAt(199, 149), Shown(high));
  }
}

}  // namespace
