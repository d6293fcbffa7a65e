// The exercise base: its states, the back buffer painted by the owner, and
// the drawing helpers.
#include "lessons/exercises/base/ExerControl.h"
#include "lessons/exercises/base/ExerDrawing.h"
#include "platform/text/Text.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// An exercise whose Score, ShowAnswer and Restart only move the state.
class StateExercise final : public TExerControl {
 public:
  using TExerControl::TExerControl;
  // Counts the calls to Relayout, so a test can tell whether a layout took place.
  int layouts = 0;
  void Relayout() override { ++layouts; }
  double Score() override {
    SetState(esChecked);
    return 1;
  }
  void ShowAnswer() override { SetState(esAnswerShown); }
  void Restart() override { SetState(esDoing); }
  // Colours given to the brush have red in the low byte, so 0x0000FF is red. ShownAt and At read
  // with red in the high byte, and the same pixel comes back as 0xFF0000.
  void DrawContent(TCanvas* canvas) override {
    canvas->Brush()->SetColor(0x0000FF);
    canvas->FillRect({0, 0, 10, 10});
  }
};

class ExerControlTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    exercise = Place<StateExercise>(form.get(), 0, 0, 100, 80);
    ShowForm();
  }
  StateExercise* exercise = nullptr;
};

TEST_F(ExerControlTest, CanCheckOnlyWhileDoing) {
  EXPECT_TRUE(exercise->Doing());
  EXPECT_TRUE(exercise->CanCheck());
  EXPECT_EQ(exercise->HintLimit(), 2);
  exercise->Score();
  EXPECT_FALSE(exercise->CanCheck());
  exercise->Restart();
  EXPECT_TRUE(exercise->CanCheck());
  exercise->ShowAnswer();
  EXPECT_FALSE(exercise->Doing());
  EXPECT_FALSE(exercise->CanCheck());
}

TEST_F(ExerControlTest, EnableUpdateLaysOutWhenSwitchedOn) {
  const int before = exercise->layouts;
  exercise->SetEnableUpdate(false);
  // Switching off twice and on once gives a single layout: the setting does not count its calls.
  exercise->SetEnableUpdate(false);
  EXPECT_EQ(exercise->layouts, before);
  exercise->SetEnableUpdate(true);
  EXPECT_EQ(exercise->layouts, before + 1);
}

TEST_F(ExerControlTest, BackBufferCarriesTheOwnersBackgroundAndComesBackFresh) {
  int backgrounds = 0;
  int after = 0;
  exercise->OnDrawBackground = [&](TPersistent*, TCanvas* canvas) {
    ++backgrounds;
    canvas->Brush()->SetColor(0x00FF00);
    canvas->FillRect({0, 0, 100, 80});
  };
  exercise->OnAfterDrawBackground = [&](TPersistent*, TCanvas*) { ++after; };
  // The buffer does not exist before owner drawing is switched on and a paint has run.
  EXPECT_EQ(exercise->BackBuffer(), nullptr);
  exercise->SetOwnerDrawBackground(true);
  Pump();
  ASSERT_NE(exercise->BackBuffer(), nullptr);
  EXPECT_EQ(exercise->BackBuffer()->PixelFormat(), pf24bit);
  EXPECT_EQ(exercise->BackBuffer()->Width(), 100);
  EXPECT_GT(backgrounds, 0);
  // The after event follows each background event, so the two counts stay equal.
  EXPECT_EQ(after, backgrounds);
  EXPECT_EQ(ShownAt(50, 50), 0x00FF00u);
  // Inside the 10 by 10 square the content covers the green background; the point at 50, 50 lies
  // outside it.
  EXPECT_EQ(ShownAt(5, 5), 0xFF0000u);
  exercise->SetOwnerDrawBackground(false);
  EXPECT_EQ(exercise->BackBuffer(), nullptr);
  Pump();
  EXPECT_EQ(ShownAt(50, 50), 0xD4D0C8u) << "the control's colour, the form's clBtnFace";
  exercise->SetOwnerDrawBackground(true);
  // The buffer must follow the control's new size, or it would still be 100 wide at the next
  // paint.
  exercise->SetBounds(0, 0, 120, 90);
  Pump();
  ASSERT_NE(exercise->BackBuffer(), nullptr);
  EXPECT_EQ(exercise->BackBuffer()->Width(), 120);
  // Hiding the control gives up the buffer as well.
  exercise->SetVisible(false);
  EXPECT_EQ(exercise->BackBuffer(), nullptr);
}

TEST(ExerDrawing, CrossMarkSetsItsBitsRowByRow) {
  DibCanvas canvas(10, 10);
  DrawCrossMark(canvas.dc(), 1, 1, 0x0000FF);
  // One byte a row with the highest bit leftmost: 0xC3 is 11000011 and sets columns 0, 1, 6 and 7.
  // The first four rows set 4 + 6 + 6 + 4 = 20 pixels and the lower four mirror them, which makes
  // the 40 counted below.
  const BYTE rows[] = {0xC3, 0xE7, 0x7E, 0x3C, 0x3C, 0x7E, 0xE7, 0xC3};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(canvas.At(x + 1, y + 1), (rows[y] & (0x80 >> x)) ? 0xFF0000u : 0xFFFFFFu) << x << "," << y;
  EXPECT_EQ(canvas.CountOf(0xFF0000), 40);
}

TEST(ExerDrawing, WidestWordAndEmbossedText) {
  DibCanvas canvas(120, 40);
  const HFONT font = CreateFontW(-10, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"VX Test Fixed");
  const HGDIOBJ old = SelectObject(canvas.dc(), font);
  SIZE three{};
  GetTextExtentPoint32W(canvas.dc(), u"abc", 3, &three);
  // The width of the widest single word, abc, and not of the whole text.
  EXPECT_EQ(MaxWordWidthW(canvas.dc(), u"ab abc a"), three.cx);
  EXPECT_EQ(MaxWordWidthW(canvas.dc(), u""), 0);
  // Puts the earlier font back, so the check at the end shows that DrawEmbossedTextW restores the
  // font it found. It also leaves the created font unselected, as DeleteObject needs.
  SelectObject(canvas.dc(), old);
  DrawEmbossedTextW(canvas.dc(), {0, 0, 120, 40}, u"ab", 2, font, 0x0000FF, 0x00FF00);
  EXPECT_GT(canvas.CountOf(0xFF0000), 0);
  EXPECT_GT(canvas.CountOf(0x00FF00), 0);
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), old);
  DeleteObject(font);
}

}  // namespace
