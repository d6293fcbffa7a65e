// The spin edit: steps within the limits, the held button's repeat, the
// halves it is pressed in, and the characters that fit its text area.
#include <gtest/gtest.h>

#include "controls/spin/AdvSpinEdit.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

class SpinEditTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    spin = Place<TAdvSpinEdit>(form.get(), 10, 10, 80, 21);
    spin->SetNumberStyle(esReal);
    spin->OnSpin = [this](TPersistent*) { ++spins; };
    ShowForm();
  }
  // Screen point of a point of the spin button.
  POINT OnButton(int x, int y) const { return spin->Button()->ClientToScreen({x, y}); }

  TAdvSpinEdit* spin = nullptr;
  int spins = 0;
};

TEST_F(SpinEditTest, StepsStayWithinTheLimitsAndReportOnlyChanges) {
  const struct {
    float Min, Max, Start;
    int Key;
    float Expected;
    bool Reported;
  } kCases[] = {
      {1, 10, 1.5f, VK_DOWN, 1, true}, {1, 10, 9.5f, VK_UP, 10, true}, {1, 10, 10, VK_UP, 10, false},
      {1, 10, 1, VK_DOWN, 1, false},   {0, 0, 0, VK_DOWN, -1, true},   {0, 0, -1, VK_DOWN, -2, true},
      {0, 0, 0, VK_UP, 1, true},
  };
  spin->SetFocus();
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.Min << ".." << c.Max << " from " << c.Start);
    spin->SetMin(c.Min);
    spin->SetMax(c.Max);
    spin->SetValue(c.Start);
    spins = 0;
    Press(c.Key);
    EXPECT_FLOAT_EQ(float(spin->GetValue()), c.Expected);
    EXPECT_EQ(spins, c.Reported ? 1 : 0);
  }
}

TEST_F(SpinEditTest, HoldingRepeatsEveryHundredMillisecondsUntilReleaseOrLeaving) {
  spin->SetValue(0);
  const struct {
    bool Leave;  // else release
  } kCases[] = {{false}, {true}};
  for (const auto& c : kCases) {
    spins = 0;
    const POINT press = OnButton(5, 2);
    vxheadless::MoveMouse(press);
    vxheadless::PressButton(press);
    Pump();
    EXPECT_EQ(spins, 1);
    for (int tick = 0; tick < 3; ++tick) {
      vxheadless::AdvanceTime(100);
      Pump();
    }
    EXPECT_EQ(spins, 4);
    if (c.Leave) {
      vxheadless::MoveMouse(OnButton(40, 40));
      Pump();
    } else {
      vxheadless::ReleaseButton(press);
      Pump();
    }
    EXPECT_FALSE(spin->Button()->Repeating());
    for (int tick = 0; tick < 3; ++tick) {
      vxheadless::AdvanceTime(100);
      Pump();
    }
    EXPECT_EQ(spins, 4);
    vxheadless::ReleaseButton(OnButton(40, 40));
    Pump();
    vxheadless::AdvanceTime(1000);
  }
}

// The upper half is pressed as it is painted: across the whole width, the
// rightmost columns too.
TEST_F(SpinEditTest, PressesStepTheHalfTheyArePaintedIn) {
  const int width = spin->Button()->ClientWidth();
  const int height = spin->Button()->ClientHeight();
  const struct {
    int X, Y;
    float Expected;
  } kCases[] = {{0, 0, 1},
                {width - 1, 1, 1},
                {width - 2, height / 2 - 1, 1},
                {width - 1, height - 1, -1},
                {1, height / 2 + 1, -1}};
  for (const auto& c : kCases) {
    spin->SetValue(0);
    const POINT point = OnButton(c.X, c.Y);
    vxheadless::MoveMouse(point);
    vxheadless::Click(point);
    Pump();
    vxheadless::AdvanceTime(1000);
    EXPECT_FLOAT_EQ(float(spin->GetValue()), c.Expected) << c.X << "," << c.Y;
  }
}

TEST_F(SpinEditTest, TheTextAreaEndsBeforeTheButton) {
  const RECT area = spin->FormatRect();
  EXPECT_EQ(area.left, 2);
  EXPECT_EQ(area.right, spin->ClientWidth() - spin->Button()->Width() - 2);
  EXPECT_EQ(spin->Button()->Left() + spin->Button()->Width(), spin->Width() - 4);
  spin->SetHeight(3);
  EXPECT_GT(spin->Height(), 3) << "raised to the font's height";
}

// A character goes in only when the text it makes fits the text area; one
// that replaces a selection is measured with the selection gone.
TEST_F(SpinEditTest, CharactersGoInOnlyWhenTheResultFits) {
  spin->SetFocus();
  Pump();
  spin->SetText("");
  Type(std::string(40, '8'));
  const std::string full = spin->Text();
  ASSERT_LT(full.size(), 40u);
  Type("8");
  EXPECT_EQ(spin->Text(), full);
  Press(VK_BACK);
  EXPECT_EQ(spin->Text().size(), full.size() - 1);
  Type("88");
  EXPECT_EQ(spin->Text(), full);
  spin->SelectAll();
  Type("5");
  EXPECT_EQ(spin->Text(), "5");
}

// The value is drawn: the edit paints through its parent-style handler
// (it has a child) into the device context it is handed.
TEST_F(SpinEditTest, TheValueIsInkedLeftOfTheButton) {
  spin->SetNumberStyle(esInteger);
  spin->SetValue(12);
  Pump();
  const POINT origin = form->ScreenToClient(spin->ClientToScreen({0, 0}));
  const RECT area = spin->FormatRect();
  int ink = 0;
  for (int y = 0; y < spin->ClientHeight(); ++y)
    for (int x = area.left; x < area.right; ++x)
      if (ShownAt(origin.x + x, origin.y + y) == 0x000000) ++ink;
  EXPECT_GT(ink, 10);
}

}  // namespace
