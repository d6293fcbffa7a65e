// The scheme's tree and list views: the scheme border, external bars placed
// over the views' own and kept in step, the corner between two bars, a
// thumb drag that scrolls the list to the dragged row, the header painted
// in the scheme, and colours handed on to the bars.
#include <gtest/gtest.h>

#include "controls/views/AdvListView.h"
#include "controls/views/AdvTreeView.h"
#include "platform/vcl/controls/lists/ListColumn.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {
// The program's test files are compiled as one: these names stay apart.
namespace adv_views {

// Three colours that differ from one another and from black, so that a pixel tells which ring or
// face it belongs to.
constexpr TColor kBack = TColor(0x0030A0C0);
constexpr TColor kHigh = TColor(0x00F0F0F0);
constexpr TColor kShad = TColor(0x00402010);

// Builds tree and list views in known colours, joins external scroll bars to them, and compares
// pixels, places and positions with the view's own state. The bars count from 1 while rows and
// scroll offsets count from 0, so a bar's position is one more than the row or pixel it stands
// for.
class AdvViewsTest : public KitTest {
 protected:
  // Turns a colour into the red-first form it is compared in: a TColor has red in its low byte, so
  // kBack, 0x0030A0C0, becomes 0xC0A030.
  static std::uint32_t Rgb(TColor c) {
    const COLORREF v = ColorToRGB(c);
    return (std::uint32_t(GetRValue(v)) << 16) | (std::uint32_t(GetGValue(v)) << 8) | GetBValue(v);
  }
  template <class View>
  View* MakeView(int width, int height) {
    auto view = Place<View>(form.get(), 10, 10, width, height);
    view->SetColors(0, kBack, kHigh, kShad);
    return view;
  }
  // One overload for trees and one for lists, each taking the view by its TAdvView base; both lead
  // to the same template.
  void AttachBars(TAdvView<TCustomTreeView>* view) { Attach(view); }
  void AttachBars(TAdvView<TCustomListView>* view) { Attach(view); }
  template <class View>
  void Attach(View* view) {
    // The places and lengths given here are only a start, since the view moves the bars over its
    // own. The horizontal style is set before the view gets the bar.
    vBar = Place<TAdvScrollbar>(form.get(), 0, 0, 17, 50);
    hBar = Place<TAdvScrollbar>(form.get(), 0, 0, 50, 17);
    hBar->SetStyle(ssHorizontal);
    view->SetVScroll(vBar);
    view->SetHScroll(hBar);
  }
  // A report list 200 wide with two columns of columnWidth each: 150 makes 300 and needs a
  // horizontal bar, 80 makes 160.
  TAdvListView* ReportList(int rows, int columnWidth) {
    auto list = MakeView<TAdvListView>(200, 150);
    list->SetViewStyle(vsReport);
    for (const char* caption : {"Name", "Size"}) {
      TListColumn* column = list->Columns()->Add();
      column->SetCaption(caption);
      column->SetWidth(columnWidth);
    }
    for (int i = 0; i < rows; ++i) list->Items()->Add()->SetCaption("item " + std::to_string(i));
    return list;
  }

  TAdvScrollbar* vBar = nullptr;
  TAdvScrollbar* hBar = nullptr;
};

TEST_F(AdvViewsTest, WithoutExternalBarsAViewIsThePlatformsInTheSchemeBorder) {
  auto tree = MakeView<TAdvTreeView>(150, 100);
  for (int i = 0; i < 20; ++i) tree->Items()->Add(nullptr, "node");
  ShowForm();
  EXPECT_TRUE(GetWindowLongW(tree->Handle(), GWL_STYLE) & WS_VSCROLL) << "the tree's own bar stays";
  // Outer ring ShadColor over HighColor, inner ring black over BackColor.
  EXPECT_EQ(ShownAt(tree->Left(), tree->Top() + 20), Rgb(kShad));
  EXPECT_EQ(ShownAt(tree->Left() + 1, tree->Top() + 20), Rgb(clBlack));
  EXPECT_EQ(ShownAt(tree->Left() + 20, tree->Top() + tree->Height() - 1), Rgb(kHigh));
  EXPECT_EQ(ShownAt(tree->Left() + 20, tree->Top() + tree->Height() - 2), Rgb(kBack));
}

TEST_F(AdvViewsTest, ExternalBarsStandOverTheTreesOwnAndFollowIt) {
  auto tree = MakeView<TAdvTreeView>(150, 100);
  AttachBars(tree);
  ShowForm();
  EXPECT_FALSE(vBar->Visible()) << "nothing to scroll yet";
  // The nodes are added after the form is shown, so the bar has to appear in answer to the change
  // and not just when the window is made.
  for (int i = 0; i < 40; ++i) tree->Items()->Add(nullptr, "node");
  const int page = int(tree->Perform(TVM_GETVISIBLECOUNT));
  EXPECT_TRUE(vBar->Visible());
  EXPECT_FALSE(hBar->Visible());
  const int cx = GetSystemMetrics(SM_CXVSCROLL);
  // The bar lies inside the 2-pixel border, against the right edge; its height loses those 2
  // pixels at the top and at the bottom.
  EXPECT_EQ(vBar->Left(), tree->Left() + tree->Width() - 2 - cx);
  EXPECT_EQ(vBar->Top(), tree->Top() + 2);
  EXPECT_EQ(vBar->Height(), tree->Height() - 4);
  // The range counts the nodes that can stand at the top. If 6 of 40 are visible, the last top
  // node has index 34, which makes 35 places.
  EXPECT_EQ(vBar->MaxRange(), 40 - page + 1);
  tree->SetFocus();
  Press(VK_END);
  EXPECT_EQ(vBar->Position(), 40 - page + 1);
  vBar->SetPosition(1);
  Press(VK_HOME);
  EXPECT_EQ(vBar->Position(), 1);
  tree->Items()->Add(nullptr, "a caption far too wide for the tree view to show whole");
  EXPECT_TRUE(hBar->Visible());
  // The horizontal bar takes its height from the vertical one, so that the two do not overlap.
  EXPECT_EQ(vBar->Height(), tree->Height() - 4 - GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(AdvViewsTest, TwoShownBarsLeaveAShadowedCorner) {
  auto list = ReportList(30, 150);
  AttachBars(list);
  ShowForm();
  ASSERT_TRUE(vBar->Visible() && hBar->Visible());
  const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  const int right = list->Left() + list->Width() - 2, bottom = list->Top() + list->Height() - 2;
  // The middle of the square where the two bars would meet, measured from the inner edge of the
  // border.
  EXPECT_EQ(ShownAt(right - cx / 2, bottom - cy / 2), Rgb(kShad));
  // A wParam of 1 asks for the whole frame to be painted.
  EXPECT_EQ(list->Perform(WM_NCPAINT, 1), 1) << "the list's own bars are not drawn under the external ones";
}

TEST_F(AdvViewsTest, DraggingTheThumbBringsThatRowToTheTop) {
  auto list = ReportList(60, 80);
  AttachBars(list);
  ShowForm();
  ASSERT_TRUE(vBar->Visible());
  // A bar's button is as long as the bar is wide, so this point is 4 pixels into the thumb, which
  // starts right after the button.
  const POINT grab = vBar->ClientToScreen({vBar->Width() / 2, vBar->Width() + 4});
  vxheadless::MoveMouse(grab);
  vxheadless::PressButton(grab);
  Pump();
  vxheadless::MoveMouse({grab.x, grab.y + 40});
  Pump();
  vxheadless::ReleaseButton({grab.x, grab.y + 40});
  Pump();
  const int p = vBar->Position() - 1;
  // Without this check a drag that did nothing would pass, as both sides of the next comparison
  // would be 0.
  EXPECT_GT(p, 0);
  EXPECT_EQ(list->Perform(LVM_GETTOPINDEX), p);
  // A thumb message from the bar names the row in its high word.
  list->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7));
  // Row 7 at the top is position 8 on the bar.
  EXPECT_EQ(list->Perform(LVM_GETTOPINDEX), 7);
  EXPECT_EQ(vBar->Position(), 8);
}

TEST_F(AdvViewsTest, ADraggedHorizontalThumbScrollsByTheDistanceFromTheLastPlace) {
  // Two columns of 200 in a view 200 wide leave room to scroll as far as 60.
  auto list = ReportList(3, 200);
  AttachBars(list);
  ShowForm();
  list->Perform(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 60));
  EXPECT_EQ(GetScrollPos(list->Handle(), SB_HORZ), 60);
  // The list has to go back by 20 - 60 = -40. Taking 20 itself as the distance would end at 80.
  list->Perform(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 20));
  EXPECT_EQ(GetScrollPos(list->Handle(), SB_HORZ), 20);
  EXPECT_EQ(hBar->Position(), 21);
}

TEST_F(AdvViewsTest, TheHeaderIsPaintedInTheSchemeWithAnEmptySectionAfterTheColumns) {
  auto list = ReportList(2, 50);
  ShowForm();
  const HWND header = HWND(list->Perform(LVM_GETHEADER));
  POINT origin{0, 0};
  // Goes through screen coordinates to get the header's top-left corner in the form's, where the
  // shown pixels are read.
  ClientToScreen(header, &origin);
  ScreenToClient(form->Handle(), &origin);
  // The empty section starts at 100: its raised outer ring, then its face.
  EXPECT_EQ(ShownAt(origin.x + 100, origin.y + 5), Rgb(kHigh));
  // Two columns of 50 end at 100, so 103 is past the rings of the empty section and 99 is the last
  // pixel of the second column.
  EXPECT_EQ(ShownAt(origin.x + 103, origin.y + 5), Rgb(kBack));
  EXPECT_EQ(ShownAt(origin.x + 99, origin.y + 5), Rgb(clBlack)) << "the last column's right edge";
}

TEST_F(AdvViewsTest, ColoursReachTheBarsAndARemovedBarIsForgotten) {
  auto tree = MakeView<TAdvTreeView>(150, 100);
  AttachBars(tree);
  // The colours are set again after the bars are attached, so the view has to pass them on to
  // both.
  tree->SetColors(0, TColor(0x00112233), kHigh, kShad);
  EXPECT_EQ(vBar->BackColor(), TColor(0x00112233));
  EXPECT_EQ(hBar->ShadColor(), kShad);
  // The deleted bar must drop out of the tree, or the tree would later move or colour a dead
  // control. vBar itself dangles from here on, so only the tree is asked.
  delete vBar;
  EXPECT_EQ(tree->VScroll(), nullptr);
  EXPECT_EQ(tree->HScroll(), hBar);
}

}  // namespace adv_views
}  // namespace
