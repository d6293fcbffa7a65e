// What the object dialogs share: fitting a picture into the preview, the
// text room beside an object and the layout page's controls.
#include <gtest/gtest.h>

#include "editor/dialogs/media/ObjectLayout.h"
#include "editor/dialogs/paragraph/tests/DialogRun.h"

namespace vxedit {
namespace {

using ObjectLayoutTest = DialogTest;

TEST(FitIntoArea, KeepsProportionsAndCentres) {
  const struct {
    int w, h, areaW, areaH;
    RECT fitted;
  } kCases[] = {
      {1024, 768, 149, 149, {0, 18, 149, 130}},  // 111.75 rounds to 112
      {100, 400, 149, 149, {56, 0, 93, 149}},    // 37.25 rounds to 37
      {100, 50, 149, 149, {24, 49, 124, 99}},    // fits: unchanged
      {300, 100, 149, 40, {14, 0, 134, 40}},     // wide, but too high once as wide as the area
      {60, 200, 20, 149, {0, 41, 20, 108}},      // high, but too wide once as high as the area
  };
  for (const auto& c : kCases) {
    const RECT r = FitIntoArea(c.w, c.h, c.areaW, c.areaH);
    EXPECT_EQ(r.left, c.fitted.left) << c.w << "x" << c.h;
    EXPECT_EQ(r.top, c.fitted.top) << c.w << "x" << c.h;
    EXPECT_EQ(r.right, c.fitted.right) << c.w << "x" << c.h;
    EXPECT_EQ(r.bottom, c.fitted.bottom) << c.w << "x" << c.h;
  }
}

// The room is measured in pixels: more than half an inch must be left, and
// an object a little too wide no longer passes by rounding to whole inches.
TEST(ObjectLeavesTextRoom, NeedsMoreThanHalfAnInchLeft) {
  const TTextArea area{624, 900, 96};
  const struct {
    double left, right;
    int width;
    bool room;
  } kCases[] = {
      {0, 0, 575, true}, {0, 0, 576, false}, {72, 72, 383, true}, {72, 72, 384, false},
      {0, 0, 620, false},  // 6.46 inches round to 6 and would leave 0.5 inch
      {0, 0, 0, true},     {468, 0, 0, false},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(ObjectLeavesTextRoom(area, c.left, c.right, c.width), c.room) << c.left << " " << c.right << " " << c.width;
}

TEST_F(ObjectLayoutTest, FloatingEnablesThePlacementAndTheHeaderGoesBothWays) {
  TForm form(nullptr);
  form.HandleNeeded();
  TObjectLayoutPage page(&form, &form, u"C\u00e1c l\u1ec1", TTextArea{624, 900, 96});
  EXPECT_FALSE(page.chFloating->Checked());
  EXPECT_TRUE(page.chFloating->Enabled());
  EXPECT_FALSE(page.rbLeft->Enabled());
  EXPECT_FALSE(page.edDistances[dBottom]->Enabled());
  EXPECT_DOUBLE_EQ(double(page.edDistances[dLeft]->GetValue()), 2.0);
  EXPECT_FLOAT_EQ(page.edDistances[dRight]->Max(), 468.0f);  // 6.5 inches
  EXPECT_FLOAT_EQ(page.edDistances[dTop]->Max(), 675.0f);
  page.chFloating->SetChecked(true);
  for (TControl* control : {static_cast<TControl*>(page.lbSide), static_cast<TControl*>(page.rbRight),
                            static_cast<TControl*>(page.chWrap), static_cast<TControl*>(page.lbMargins),
                            static_cast<TControl*>(page.lbDistances[dTop]), static_cast<TControl*>(page.edDistances[dTop])})
    EXPECT_TRUE(control->Enabled());

  TObjectInfo header;
  header.Floating = 1;
  header.Side = 1;
  header.InFlow = 0;
  header.LeftDistance = 4;
  header.TopDistance = 5.5;
  header.RightDistance = 6;
  header.BottomDistance = 7;
  page.Load(header);
  EXPECT_TRUE(page.rbRight->Checked());
  EXPECT_FALSE(page.chWrap->Checked());
  TObjectInfo stored;
  page.Store(stored);
  EXPECT_EQ(stored.Floating, 1);
  EXPECT_EQ(stored.Side, 1);
  EXPECT_EQ(stored.InFlow, 0);
  EXPECT_DOUBLE_EQ(stored.LeftDistance, 4);
  EXPECT_DOUBLE_EQ(stored.TopDistance, 5.5);
  EXPECT_DOUBLE_EQ(stored.RightDistance, 6);
  EXPECT_DOUBLE_EQ(stored.BottomDistance, 7);
  page.chFloating->SetChecked(false);
  EXPECT_FALSE(page.edDistances[dLeft]->Enabled());
}

}  // namespace
}  // namespace vxedit
