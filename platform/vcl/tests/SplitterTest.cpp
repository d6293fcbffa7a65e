// The splitter resizes the control it touches, never below MinSize, and
// tells OnMoved when let go; PaintTo draws a control with its children
// into any device context as its window shows it.
#include "platform/vcl/controls/bars/Splitter.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/controls/panels/Panel.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

class SplitterTest : public KitTest {
 protected:
  // The points are in the control's client area and are converted at each step from where the
  // control then stands. Pumping between the steps lets the press be handled before the move, and
  // the move before the release.
  void Drag(TControl* control, POINT from, POINT to) {
    vxheadless::MoveMouse(control->ClientToScreen(from));
    vxheadless::PressButton(control->ClientToScreen(from));
    Pump();
    vxheadless::MoveMouse(control->ClientToScreen(to));
    Pump();
    vxheadless::ReleaseButton(control->ClientToScreen(to));
    Pump();
  }
};

TEST_F(SplitterTest, DraggingResizesTheTouchingControlDownToMinSize) {
  // The panel starts 80 wide and high. Left and top panels grow with the movement: 80 + 30 = 110
  // and 80 + 15 = 95. Right and bottom ones grow against it: 80 - 20 = 60 and 80 + 25 = 105. A
  // pull of -200 stops at the minimum of 40.
  const struct {
    TAlign align;
    int dx, dy;
    int expected;
  } kCases[] = {{alLeft, 30, 0, 110},
                {alLeft, -200, 0, 40},
                {alRight, 20, 0, 60},
                {alTop, 0, 15, 95},
                {alBottom, 0, -25, 105}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(int(c.align));
    auto panel = Place<TPanel>(form.get(), 0, 0, 80, 80);
    panel->SetAlign(c.align);
    // Placed beyond the panel, so the alignment puts it after the panel.
    const bool leading = c.align == alLeft || c.align == alTop;
    auto splitter = Place<TSplitter>(form.get(), leading ? 200 : 0, leading ? 150 : 0, 3, 3);
    splitter->SetAlign(c.align);
    splitter->SetMinSize(40);
    int moved = 0;
    splitter->OnMoved = [&moved](TPersistent*) { ++moved; };
    ShowForm();
    // Without the right neighbour the drag would measure nothing, so the test stops here.
    ASSERT_EQ(splitter->ResizedControl(), panel);
    Drag(splitter, {1, 1}, {1 + c.dx, 1 + c.dy});
    const bool vertical = c.align == alTop || c.align == alBottom;
    EXPECT_EQ(vertical ? panel->Height() : panel->Width(), c.expected);
    EXPECT_EQ(moved, 1);
    // The form is shared by all the cases, so both controls go before the next pair is placed.
    delete splitter;
    delete panel;
  }
}

TEST_F(SplitterTest, ARefusedSizeKeepsTheLastAcceptedOne) {
  auto panel = Place<TPanel>(form.get(), 0, 0, 80, 80);
  panel->SetAlign(alLeft);
  auto splitter = Place<TSplitter>(form.get(), 200, 0, 3, 3);
  splitter->SetAlign(alLeft);
  // The first drag asks for 80 + 10 = 90 and is accepted. The second asks for 90 + 20 = 110, is
  // refused, and leaves the panel at 90.
  splitter->OnCanResize = [](TPersistent*, int& size, bool& accept) { accept = size < 100; };
  ShowForm();
  Drag(splitter, {1, 1}, {11, 1});
  EXPECT_EQ(panel->Width(), 90);
  Drag(splitter, {1, 1}, {21, 1});
  EXPECT_EQ(panel->Width(), 90);
}

TEST_F(SplitterTest, PaintToDrawsTheControlAndItsChildrenWhereAsked) {
  auto panel = Place<TPanel>(form.get(), 20, 20, 60, 40);
  panel->SetColor(clRed);
  panel->SetBevelOuter(bvNone);
  auto inner = Place<TPanel>(panel, 10, 10, 20, 10);
  inner->SetColor(clBlue);
  inner->SetBevelOuter(bvNone);
  ShowForm();
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(GetDC(0), 100, 100);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 100, 100};
  // A white ground shows which pixels PaintTo left alone.
  FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
  // The panel's corner lands on (5, 5) and its 60 pixels end before x = 65. The child, 10 further
  // in, starts at (15, 15).
  panel->PaintTo(dc, 5, 5);
  EXPECT_EQ(GetPixel(dc, 6, 6), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 16, 16), RGB(0, 0, 255)) << "the child at its place";
  EXPECT_EQ(GetPixel(dc, 66, 6), RGB(255, 255, 255)) << "clipped to the control's size";
  EXPECT_EQ(GetPixel(dc, 4, 4), RGB(255, 255, 255));
  // A bitmap can't be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
