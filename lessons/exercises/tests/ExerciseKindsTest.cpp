// The six text exercise kinds side by side on one form, each loaded from
// its sample block and driven only through the exercise base, as the
// holder drives them: Check, Show answer and Restart.
#include <functional>

#include "lessons/exercises/text/Arranger.h"
#include "lessons/exercises/text/ExerContent.h"
#include "lessons/exercises/text/Matcher.h"
#include "lessons/exercises/text/MultiChecker.h"
#include "lessons/exercises/text/QAExercise.h"
#include "lessons/exercises/text/SentCheck.h"
#include "lessons/exercises/text/TextFillIn.h"
#include "testsupport/lessons/ExerciseTexts.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace {

// A square picture filled with color inside a black frame.
std::unique_ptr<TBitmap> MarkPicture(TColor color) {
  auto picture = std::make_unique<TBitmap>();
  // Rectangle leaves out its right and bottom coordinates, as in GDI, so 14 by 14 puts the black
  // frame on pixels 0 and 13 and the picture is covered to its edges.
  picture->SetSize(14, 14);
  picture->Canvas()->Brush()->SetColor(color);
  picture->Canvas()->Pen()->SetColor(clBlack);
  picture->Canvas()->Rectangle(0, 0, 14, 14);
  return picture;
}

// Lays the six kinds out in a grid of two columns and three rows, each 300 by 140, so that one
// screenshot of the form holds them all.
class ExerciseKindsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    form->SetBounds(0, 0, 600, 420);
    none = MarkPicture(clWhite);
    ticked = MarkPicture(TColor(RGB(0, 160, 0)));
    crossed = MarkPicture(TColor(RGB(200, 0, 0)));

    auto* fill = Place<TFillingControl>(form.get(), 0, 0, 300, 140);
    fill->LoadFromMemory(TextBlock(exercisetexts::kFillIn));
    auto* sentences = Place<TSentCheck>(form.get(), 300, 0, 300, 140);
    // The order of the pictures differs by kind: this one and the multi-checker take four, with
    // the tick third, while the question exercise takes three, with the tick second.
    sentences->SetImages(none.get(), crossed.get(), ticked.get(), crossed.get());
    sentences->LoadFromMemory(TextBlock(exercisetexts::kSentCheck));
    auto* questions = Place<TQAExercise>(form.get(), 0, 140, 300, 140);
    questions->SetImages(none.get(), ticked.get(), crossed.get());
    questions->LoadFromMemory(TextBlock(exercisetexts::kQuestions));
    auto* arranger = Place<TArranger>(form.get(), 300, 140, 300, 140);
    arranger->LoadFromMemory(TextBlock(exercisetexts::kArranger));
    auto* matcher = Place<TMatcher>(form.get(), 0, 280, 300, 140);
    matcher->LoadFromMemory(TextBlock(exercisetexts::kMatcher));
    auto* checker = Place<TMultiChecker>(form.get(), 300, 280, 300, 140);
    checker->SetImages(none.get(), crossed.get(), ticked.get(), crossed.get());
    checker->LoadFromMemory(TextBlock(exercisetexts::kMultiCheck));
    kinds = {fill, sentences, questions, arranger, matcher, checker};
    ShowForm();
  }
  // The controls get only raw pointers to these pictures, so the fixture owns them beyond the end
  // of SetUp.
  std::unique_ptr<TBitmap> none, ticked, crossed;
  std::vector<TExerControl*> kinds;
};

TEST_F(ExerciseKindsTest, ShownAnswersAreShownCheckedAndRestarted) {
  for (TExerControl* kind : kinds) {
    EXPECT_TRUE(kind->Doing());
    // Showing the answer ends the doing state without a check, and from then on CanCheck must
    // refuse one.
    kind->ShowAnswer();
    EXPECT_EQ(kind->State(), esAnswerShown);
    EXPECT_FALSE(kind->CanCheck());
  }
  Pump();
  const ReferenceComparison result = CompareWithReference(
      *vxheadless::WindowPixels(form->Handle()), "exercise-kinds-answers", testing::TempDir(), kTextEdges);
  // When written is set, failure carries the reason for skipping instead of a mismatch. The skip
  // waits until the end, so that the restart half of the test still runs.
  if (!result.written) {
    EXPECT_EQ(result.failure, "");
  }
  for (TExerControl* kind : kinds) {
    kind->Restart();
    EXPECT_TRUE(kind->Doing());
    // Only the change of state matters here. The value is dropped because the restarted exercises
    // hold no answers worth comparing.
    kind->Score();
    EXPECT_EQ(kind->State(), esChecked);
  }
  if (result.written) GTEST_SKIP() << result.failure;
}

}  // namespace
