// What the object dialogs share: fitting a picture into a preview or a
// thumbnail box, the text room beside an object, and the layout page.
#include <gtest/gtest.h>

#include <array>

#include "editor/dialogs/objectlayout/ObjectLayoutPage.h"
#include "editor/dialogs/objectlayout/PictureFitting.h"
#include "platform/headless/Headless.h"
#include "testsupport/editor/DialogRun.h"

namespace vxedit {
namespace {

constexpr char16_t kMarginsTooLarge[] = u"The margins are too large.\r\nPlease specify the smaller margins!";

std::array<LONG, 4> Sides(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST(PictureFitting, APreviewShrinksOnlyWhatDoesNotFitAndCentresIt) {
  const struct {
    int w, h, areaW, areaH;
    RECT fitted;
  } kCases[] = {
      {1024, 768, 149, 149, {0, 18, 149, 130}},  // width first: 111.75 rounds to 112
      {100, 400, 149, 149, {56, 0, 93, 149}},    // portrait: 37.25 rounds to 37
      {320, 200, 149, 149, {0, 28, 149, 121}},   // 93.125
      {300, 150, 149, 149, {0, 37, 149, 111}},   // 74.5 rounds to even 74
      {300, 2, 149, 149, {0, 74, 149, 75}},      // 0.99 rounds to 1
      {149, 149, 149, 149, {0, 0, 149, 149}},    // fits exactly
      {40, 20, 149, 149, {54, 64, 94, 84}},      // small: unchanged, centred
      {64, 32, 149, 149, {42, 58, 106, 90}},    {100, 50, 149, 149, {24, 49, 124, 99}},
      {300, 100, 149, 40, {14, 0, 134, 40}},  // wide, but too high once as wide as the area
      {60, 200, 20, 149, {0, 41, 20, 108}},   // high, but too wide once as high as the area
      {0, 10, 149, 149, {0, 0, 0, 0}},        // no picture
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Sides(FitIntoArea(c.w, c.h, c.areaW, c.areaH)), Sides(c.fitted)) << c.w << "x" << c.h;
}

TEST(PictureFitting, APreviewBoxKeepsAMarginOfEightPixels) {
  EXPECT_EQ(Sides(PreviewPlace(1024, 768, 165, 165)), Sides(RECT{8, 26, 157, 138}));
  EXPECT_EQ(Sides(PreviewPlace(40, 20, 165, 165)), Sides(RECT{62, 72, 102, 92}));
}

TEST(PictureFitting, AThumbnailScalesUpOrDownIntoItsBox) {
  const struct {
    int w, h;
    int width, height;
  } kCases[] = {
      {1024, 768, 59, 44},  // wider than high, but the full width would be too high
      {640, 200, 64, 20},   // wide: full width
      {16, 8, 64, 32},      // small pictures grow too
      {100, 400, 11, 44},   // tall: full height
      {50, 50, 44, 44},     // square counts as not wider
      {5, 400, 1, 44},      // 0.55 rounds to 1
  };
  for (const auto& c : kCases) {
    const int left = (64 - c.width) / 2, top = (44 - c.height) / 2;
    EXPECT_EQ(Sides(ScaleIntoBox(c.w, c.h, 64, 44)),
              (std::array<LONG, 4>{left, top, left + c.width, top + c.height}))
        << c.w << "x" << c.h;
  }
  EXPECT_EQ(Sides(ScaleIntoBox(0, 10, 64, 44)), Sides(RECT{}));
}

// More than half an inch of the area's width must be left beside the object
// and its side distances, counted in pixels: rounding to whole inches would
// let an object up to half an inch too wide pass.
TEST(TextRoom, AnObjectMustLeaveMoreThanHalfAnInch) {
  const TTextArea kLetter{624, 864, 96, 96}, kNarrow{566, 800, 96, 96}, k600{600, 800, 96, 96},
      k650{650, 400, 96, 96}, kFine{780, 400, 120, 120};
  const struct {
    TTextArea area;
    double left, right;
    int object;
    bool room;
  } kCases[] = {
      {kLetter, 0, 0, 0, true},       {kLetter, 0, 0, 575, true},    {kLetter, 0, 0, 576, false},
      {kLetter, 0, 0, 620, false},  // 6.46 inches round to 6 and would leave half an inch
      {kLetter, 2, 2, 570, true},     {kLetter, 2, 2, 571, false},   {kLetter, 2, 2, 600, false},
      {kLetter, 72, 72, 383, true},   {kLetter, 72, 72, 384, false}, {kLetter, 200, 200, 0, true},
      {kLetter, 215.5, 216, 0, true}, {kLetter, 216, 216, 0, false}, {kLetter, 250, 250, 0, false},
      {kLetter, 468, 0, 0, false},    {kNarrow, 0, 0, 517, true},    {kNarrow, 0, 0, 518, false},
      {k600, 2, 2, 546, true},        {k600, 2, 2, 547, false},      {k600, 0, 0, 551, true},
      {k600, 0, 0, 552, false},       {k600, 206, 206, 0, true},     {k600, 207, 207, 0, false},
      {k650, 0, 0, 601, true},        {k650, 0, 0, 602, false},      {k650, 36, 36, 505, true},
      {k650, 36, 36, 506, false},     {kFine, 0, 0, 719, true},      {kFine, 0, 0, 720, false},
      {kFine, 9, 0, 704, true},       {kFine, 9, 0, 705, false},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(ObjectLeavesTextRoom(c.area, c.left, c.right, c.object), c.room)
        << c.area.Width << " at " << c.area.DpiX << ": " << c.object << " with " << c.left << "+" << c.right;
}

TEST(TextRoom, TheAreaInPointsLimitsTheDistances) {
  const TTextArea area{480, 300, 96, 120};
  EXPECT_DOUBLE_EQ(area.WidthInPoints(), 360);
  EXPECT_DOUBLE_EQ(area.HeightInPoints(), 180);
  EXPECT_DOUBLE_EQ(TTextArea{}.WidthInPoints(), 0);
}

// The message box needs the dialogs' application.
using TextRoomWarning = DialogTest;

TEST_F(TextRoomWarning, OnlyAnObjectWithoutRoomIsWarnedAbout) {
  const TTextArea area{300, 400, 96, 96};
  EXPECT_TRUE(ConfirmTextRoom(0, area, 2, 2, 100, u"Caption"));
  EXPECT_TRUE(vxheadless::ShownMessageBoxes().empty());
  EXPECT_FALSE(ConfirmTextRoom(0, area, 100, 120, 0, u"Caption"));
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
  const auto& shown = vxheadless::ShownMessageBoxes()[0];
  EXPECT_EQ(shown.text, kMarginsTooLarge);
  EXPECT_EQ(shown.type & MB_ICONMASK, UINT(MB_ICONWARNING));
  EXPECT_EQ(shown.caption, u"Caption");
}

TEST(TextRoom, OnlyAnEditorWindowHasATextArea) { EXPECT_FALSE(EditorTextArea(0).has_value()); }

using ObjectLayoutPageTest = DialogTest;

// One column: the page's logic does not depend on where the controls go.
const TLayoutPagePlaces kPlaces{.Floating = {0, 0},
                                .FloatingWidth = 80,
                                .SideLabel = {0, 20},
                                .SideLabelWidth = 80,
                                .LeftRadio = {0, 40},
                                .RightRadio = {0, 60},
                                .RadioWidth = 80,
                                .Wrap = {0, 80},
                                .MarginsLabel = {0, 100},
                                .MarginsLabelWidth = 80,
                                .MarginsCaption = u"Lề:",
                                .Edges = {POINT{0, 120}, POINT{0, 150}, POINT{0, 180}, POINT{0, 210}},
                                .EdgeLabelWidth = 40,
                                .EditOffset = 40,
                                .EditWidth = 80};

TEST_F(ObjectLayoutPageTest, FloatingEnablesThePlacementAndTheHeaderGoesBothWays) {
  TForm form(nullptr);
  form.HandleNeeded();
  TObjectLayoutPage page(&form, &form, TTextArea{624, 900, 96, 96}, kPlaces);
  EXPECT_FALSE(page.chkFloating->Checked());
  EXPECT_TRUE(page.chkFloating->Enabled());
  EXPECT_TRUE(page.rbLeft->Checked());
  EXPECT_TRUE(page.chkWrap->Checked());
  EXPECT_FALSE(page.rbLeft->Enabled());
  EXPECT_FALSE(page.edDistances[deBottom]->Enabled());
  EXPECT_DOUBLE_EQ(page.Distance(deLeft), 2.0);
  EXPECT_FLOAT_EQ(page.edDistances[deRight]->Max(), 468.0f);  // 6.5 inches
  EXPECT_FLOAT_EQ(page.edDistances[deTop]->Max(), 675.0f);
  page.chkFloating->SetChecked(true);
  for (TControl* control :
       {static_cast<TControl*>(page.lbSide), static_cast<TControl*>(page.rbRight),
        static_cast<TControl*>(page.chkWrap), static_cast<TControl*>(page.lbMargins),
        static_cast<TControl*>(page.lbDistances[deTop]), static_cast<TControl*>(page.edDistances[deTop])})
    EXPECT_TRUE(control->Enabled());

  TObjectInfo header;
  header.Floating = 1;
  header.Side = 1;
  header.InFlow = 0;
  header.KindParam = 7;
  header.LeftDistance = 4;
  header.TopDistance = 5.5;
  header.RightDistance = 6;
  header.BottomDistance = 7;
  page.Load(header);
  EXPECT_TRUE(page.rbRight->Checked());
  EXPECT_FALSE(page.chkWrap->Checked());
  TObjectInfo stored = ZeroedObjectInfo();
  page.Store(stored);
  EXPECT_EQ(stored.Floating, 1);
  EXPECT_EQ(stored.Side, 1);
  EXPECT_EQ(stored.InFlow, 0);
  EXPECT_EQ(stored.KindParam, 0u) << "the page leaves the kind's own fields alone";
  EXPECT_DOUBLE_EQ(stored.LeftDistance, 4);
  EXPECT_DOUBLE_EQ(stored.TopDistance, 5.5);
  EXPECT_DOUBLE_EQ(stored.RightDistance, 6);
  EXPECT_DOUBLE_EQ(stored.BottomDistance, 7);
  page.chkFloating->SetChecked(false);
  EXPECT_FALSE(page.edDistances[deLeft]->Enabled());
}

TEST_F(ObjectLayoutPageTest, TheTextRoomIsCheckedAgainstThePagesArea) {
  TForm form(nullptr);
  form.HandleNeeded();
  TObjectLayoutPage page(&form, &form, TTextArea{300, 400, 96, 96}, kPlaces);
  EXPECT_TRUE(page.ConfirmTextRoom(form.Handle(), 200));
  page.edDistances[deRight]->SetValue(100);
  EXPECT_FALSE(page.ConfirmTextRoom(form.Handle(), 200));
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text, kMarginsTooLarge);
}

}  // namespace
}  // namespace vxedit
