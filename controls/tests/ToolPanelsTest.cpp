// Tool buttons in groups, dividers and the panel's gradient and edges.
#include "controls/tools/AdvPanel.h"
#include "controls/tools/AdvToolBox.h"
#include "platform/vcl/forms/Forms.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Button i starts at x = 4 + 24 * i, so the three 20 pixel buttons stand at 4, 28 and 52 with gaps
// of 4. The panel sits at the form's origin, so a place on the panel is the same place on the form
// when ShownAt reads it.
class ToolPanelsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    form->SetWidth(200);
    panel = Place<TAdvPanel>(form.get(), 0, 0, 200, 40);
    for (int i = 0; i < 3; ++i) buttons[i] = Place<TAdvToolBox>(panel, 4 + 24 * i, 4, 20, 20);
    ShowForm();
  }
  TAdvPanel* panel = nullptr;
  TAdvToolBox* buttons[3] = {};
};

TEST_F(ToolPanelsTest, AGroupWithoutAllowAllUpKeepsOneButtonDown) {
  int clicks = 0;
  for (TAdvToolBox* b : buttons) {
    b->SetGroupIndex(1);
    b->OnClick = [&](TPersistent*) { ++clicks; };
  }
  ClickAt(buttons[0], {10, 10});
  EXPECT_TRUE(buttons[0]->Down());
  // Clicking the button that is already down leaves it down, but the click still counts, so the
  // total is 3 with the click on the second button.
  ClickAt(buttons[0], {10, 10});
  EXPECT_TRUE(buttons[0]->Down());
  ClickAt(buttons[1], {10, 10});
  EXPECT_TRUE(buttons[1]->Down());
  EXPECT_FALSE(buttons[0]->Down());
  EXPECT_EQ(clicks, 3);
  // The setting belongs to the group: it is set on the second button and read back from the first.
  // After it, a click on the down button lets it up.
  buttons[1]->SetAllowAllUp(true);
  EXPECT_TRUE(buttons[0]->AllowAllUp());
  ClickAt(buttons[1], {10, 10});
  EXPECT_FALSE(buttons[1]->Down());
}

TEST_F(ToolPanelsTest, UngroupedButtonsAndDividersNeverStayDown) {
  // This button was given no group, so there is nothing to hold it down and SetDown has no effect.
  buttons[0]->SetDown(true);
  EXPECT_FALSE(buttons[0]->Down());
  // A divider stays up even with a group index, and the click on it does not reach OnClick.
  buttons[1]->SetStyle(tsDivider);
  buttons[1]->SetGroupIndex(2);
  int clicks = 0;
  buttons[1]->OnClick = [&](TPersistent*) { ++clicks; };
  buttons[1]->SetDown(true);
  ClickAt(buttons[1], {10, 10});
  EXPECT_FALSE(buttons[1]->Down());
  EXPECT_EQ(clicks, 0);
}

TEST_F(ToolPanelsTest, PanelGradientEdgesAndSchemeForItsButtons) {
  // The gradient is limited to 0 to 8, so 12 becomes 8.
  panel->SetGradient(12);
  EXPECT_EQ(panel->Gradient(), 8);
  // The arguments are the palette, the back colour, the high colour and the shadow colour. The
  // panel passes them on while it handles the change, so the button has them before any messages
  // are pumped.
  panel->SetColors(0, clRed, clLime, clBlue);
  EXPECT_EQ(buttons[2]->BackColor(), clRed);
  EXPECT_EQ(buttons[2]->ShadColor(), clBlue);
  EXPECT_EQ(panel->Color(), clRed);
  // Only the top bevel shows: the other edges are pushed outside.
  panel->SetGradient(0);
  panel->SetEdges({peTop});
  form->Update();
  Pump();
  // ShownAt gives red in the high byte, the reverse of TColor, so the clRed fill reads 0xFF0000.
  // The panel is 200 by 40, so row 39 and column 199 are its last.
  EXPECT_EQ(ShownAt(100, 0), 0x00FF00u);   // HighColor (lime) along the top
  EXPECT_EQ(ShownAt(100, 39), 0xFF0000u);  // the fill, where a bottom bevel would be blue
  EXPECT_EQ(ShownAt(199, 20), 0xFF0000u);
  EXPECT_EQ(ShownAt(0, 20), 0xFF0000u);
}

TEST_F(ToolPanelsTest, ImagesDrawCentredAndAnIndexBeyondShowsTheCaption) {
  TImageList images(nullptr);
  images.SetSize(8, 8);
  buttons[0]->SetImages(&images);
  // The list is still empty, so even index 0 lies beyond its end.
  buttons[0]->SetImageIndex(0);
  buttons[0]->SetCaption("X");
  Pump();
  // Before the list holds the picture the caption shows; the change link
  // repaints once it arrives.
  EXPECT_NE(ShownAt(4 + 10, 4 + 10), 0xFF0000u);
  TBitmap picture;
  picture.SetSize(8, 8);
  picture.Canvas()->Brush()->SetColor(clRed);
  picture.Canvas()->FillRect({0, 0, 8, 8});
  images.Add(&picture, nullptr);
  Pump();
  // An 8 pixel picture in a 20 pixel button starts at (20 - 8) / 2 = 6 and ends at 13, so 14 is
  // the first pixel outside it.
  EXPECT_EQ(ShownAt(4 + 6, 4 + 6), 0xFF0000u);
  EXPECT_EQ(ShownAt(4 + 13, 4 + 13), 0xFF0000u);
  EXPECT_NE(ShownAt(4 + 14, 4 + 14), 0xFF0000u);
  buttons[0]->SetImageIndex(3);
  Pump();
  EXPECT_NE(ShownAt(4 + 6, 4 + 6), 0xFF0000u);
  // The list is a local and goes before the fixture's form and buttons do, so the button has to
  // let go of it here.
  buttons[0]->SetImages(nullptr);
}

}  // namespace

namespace {

class FloatingPanel final : public TAdvPanel {
 public:
  using TAdvPanel::TAdvPanel;
  // Runs the panel's CreateParams on a fresh structure, so the test can read what the panel asks
  // for.
  TCreateParams Params() {
    TCreateParams params;
    CreateParams(params);
    return params;
  }
};

TEST_F(ToolPanelsTest, AToolWindowPanelFloatsTopmostOnTheDesktop) {
  TForm host(nullptr);
  // Without a border the client area starts at the form's own corner, which makes the expected
  // screen position a plain sum.
  host.SetBorderStyle(bsNone);
  // The panel moves to the desktop in Loaded, so it has to be set up between BeginLoading and
  // EndLoading.
  host.BeginLoading();
  host.SetBounds(40, 50, 200, 100);
  auto floating = new FloatingPanel(&host);
  floating->SetParent(&host);
  floating->SetBounds(20, 30, 60, 24);
  floating->SetToolWin(true);
  const TCreateParams params = floating->Params();
  EXPECT_EQ(params.WinClassName, u"ZKPopupPanel");
  EXPECT_EQ(params.Style, DWORD(WS_CHILD | WS_CLIPSIBLINGS));
  EXPECT_EQ(params.WndParent, GetDesktopWindow());
  EXPECT_EQ(params.ExStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), DWORD(WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
  // The shadow is asked for from Windows 5.1 on, so this line expects at least that.
  EXPECT_EQ(params.WindowClass.style & (CS_SAVEBITS | CS_DROPSHADOW), UINT(CS_SAVEBITS | CS_DROPSHADOW));
  host.EndLoading();
  EXPECT_EQ(floating->Parent(), nullptr);
  EXPECT_EQ(floating->ParentWindow(), GetDesktopWindow());
  // The place on the screen is kept: 40 + 20 = 60 across and 50 + 30 = 80 down.
  EXPECT_EQ(floating->Left(), 60);
  EXPECT_EQ(floating->Top(), 80);
  EXPECT_EQ(floating->Width(), 60);
  EXPECT_NE(GetWindowLongW(floating->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

}  // namespace
