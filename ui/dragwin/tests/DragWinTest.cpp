// The drag window: moves along its direction, the owner's veto, and no
// drag without a parent.
#include "platform/vcl/forms/Screen.h"
#include "testsupport/platform/KitTestSupport.h"
#include "ui/dragwin/DragWin.h"

namespace {

class DragWinTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    drag = Place<TDragWin>(form.get(), 50, 40, 100, 32);
    ShowForm();
  }
  // Presses at (10, 10) of the window and moves the mouse by (dx, dy).
  void DragBy(int dx, int dy) {
    const POINT start = drag->ClientToScreen({10, 10});
    vxheadless::MoveMouse(start);
    vxheadless::PressButton(start);
    Pump();
    const POINT end{start.x + dx, start.y + dy};
    vxheadless::MoveMouse(end);
    Pump();
    vxheadless::ReleaseButton(end);
    Pump();
    vxheadless::AdvanceTime(1000);  // no double click with the next press
  }
  TDragWin* drag = nullptr;
};

TEST_F(DragWinTest, DirectionKeepsTheOtherAxis) {
  struct Case {
    TDragDirection direction;
    TCursor cursor;
    int left, top;
  } cases[] = {
      {ddAnywhere, crHandPoint, 70, 55},
      {ddHorizontal, crHSplit, 70, 40},
      {ddVertical, crVSplit, 50, 55},
  };
  for (const Case& c : cases) {
    drag->SetBounds(50, 40, 100, 32);
    drag->SetDirection(c.direction);
    EXPECT_EQ(drag->Cursor(), c.cursor);
    DragBy(20, 15);
    EXPECT_EQ(drag->Left(), c.left) << int(c.direction);
    EXPECT_EQ(drag->Top(), c.top) << int(c.direction);
    EXPECT_FALSE(drag->Dragging());
  }
}

TEST_F(DragWinTest, VetoKeepsThePlaceWhileTheDragGoesOn) {
  int asked = 0;
  drag->OnMove = [&](TPersistent*, int ax, int ay, bool& canMove) {
    ++asked;
    EXPECT_EQ(ax, 70);
    EXPECT_EQ(ay, 55);
    canMove = false;
  };
  const POINT start = drag->ClientToScreen({10, 10});
  vxheadless::PressButton(start);
  Pump();
  vxheadless::MoveMouse({start.x + 20, start.y + 15});
  Pump();
  EXPECT_GT(asked, 0);
  EXPECT_TRUE(drag->Dragging());
  EXPECT_EQ(drag->Left(), 50);
  vxheadless::ReleaseButton({start.x + 20, start.y + 15});
  Pump();
}

TEST_F(DragWinTest, WithoutAParentNoDragStarts) {
  // A window of its own inside the form, without a parent control.
  TDragWin lone(nullptr);
  lone.SetParentWindow(form->Handle());
  lone.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_FALSE(lone.Dragging());
}

}  // namespace
