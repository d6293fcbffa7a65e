// The exercise holder on a form: the kind registry, each kind loaded from
// its block, the holder's score on the scale of 10, and the ownership of
// every block it is handed.
#include "ExerciseHolder.h"

#include <gtest/gtest.h>

#include "DexFillingBlob.h"
#include "DibObjectExports.h"
#include "ExerContent.h"
#include "ExerciseEdit.h"
#include "ExerciseKinds.h"
#include "ExerciseTexts.h"
#include "GlobalMemory.h"
#include "KitTestSupport.h"
#include "MultiChecker.h"

namespace {

HGLOBAL PictureExerciseBlock(const std::vector<TDexFieldRecord>& items) {
  std::unique_ptr<TDibBaseObj> picture(CreateDibObject(24));
  dibSetAttributes(picture.get(), 200, 120);
  const std::vector<BYTE> bytes = WriteDexFilling(picture.get(), 14, items);
  return BytesBlock(bytes.data(), bytes.size());
}

bool Freed(HGLOBAL block) { return GlobalSize(block) == 0; }

class ExerciseHolderTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    holder = Place<TExerciseHolder>(form.get(), 0, 0, 300, 200);
    ShowForm();
  }
  TExerciseHolder* holder = nullptr;
};

TEST_F(ExerciseHolderTest, KindsZeroToTenAreRegisteredAndOthersLoadEmpty) {
  for (int kind = 0; kind <= 10; ++kind) EXPECT_NE(FindExerciseKind(BYTE(kind)), nullptr) << kind;
  for (BYTE kind : {BYTE(EXH_KIND_EQLISTDOC), BYTE(12)}) {
    const HGLOBAL block = TextBlock(u"text");
    EXPECT_EQ(holder->LoadContent(kind, block, 0), TContentLoad::KindNotRegistered) << int(kind);
    EXPECT_TRUE(Freed(block));
    EXPECT_EQ(holder->Content(), nullptr);
    EXPECT_EQ(holder->Kind(), kind);
    EXPECT_EQ(holder->Score(), 0.0);
  }
}

TEST_F(ExerciseHolderTest, TextKindsLoadTheirBlockAndAreDrivenThroughTheHolder) {
  const struct {
    BYTE kind;
    const char16_t* text;
    DWORD option;
  } cases[] = {
      {EXH_KIND_FILLING, exercisetexts::kFillIn, 0},      {EXH_KIND_QA, exercisetexts::kQuestions, 0},
      {EXH_KIND_SENTCHECK, exercisetexts::kSentCheck, 0}, {EXH_KIND_ARRANGER, exercisetexts::kArranger, 0},
      {EXH_KIND_MATCHER, exercisetexts::kMatcher, 0},     {EXH_KIND_MULTICHECK, exercisetexts::kMultiCheck, 1},
  };
  HGLOBAL fillingText = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    const HGLOBAL block = TextBlock(c.text);
    if (c.kind == EXH_KIND_FILLING) fillingText = block;
    ASSERT_EQ(holder->LoadContent(c.kind, block, c.option), TContentLoad::Loaded);
    TExerControl* exercise = holder->Exercise();
    ASSERT_NE(exercise, nullptr);
    EXPECT_EQ(exercise->Parent(), holder);
    EXPECT_EQ(exercise->Scrollbar(), holder->ContentScrollbar());
    // The text fill-in keeps its block as its text; the others are done with it.
    EXPECT_EQ(Freed(block), c.kind != EXH_KIND_FILLING);
    Pump();

    holder->ShowAnswer();
    EXPECT_EQ(exercise->State(), esAnswerShown);
    holder->Restart();
    EXPECT_TRUE(exercise->Doing());
    EXPECT_EQ(holder->LastScore(), 0.0);
    const double score = holder->Score();
    EXPECT_GE(score, 0.0);
    EXPECT_LE(score, 10.0);
    EXPECT_EQ(exercise->State(), esChecked);
  }
  // Replacing the text fill-in freed the text it kept.
  EXPECT_TRUE(Freed(fillingText));
  auto* checker = dynamic_cast<TMultiChecker*>(holder->Exercise());
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->Style(), mcMulti);
}

TEST_F(ExerciseHolderTest, PictureExerciseScoresOnTheScaleOfTen) {
  const HGLOBAL block = PictureExerciseBlock({
      {FIELD_KIND_EDIT, {10, 10, 59, 29}, 0, u"went"},
      {FIELD_KIND_EDIT, {10, 40, 59, 59}, 0, u"home"},
  });
  ASSERT_EQ(holder->LoadContent(EXH_KIND_DEXFILLING, block, 2), TContentLoad::Loaded);
  EXPECT_TRUE(Freed(block));
  auto* filling = dynamic_cast<TDexFilling*>(holder->Exercise());
  ASSERT_NE(filling, nullptr);
  ASSERT_EQ(filling->Items().size(), 2u);
  EXPECT_TRUE(filling->Font()->Style().Contains(fsBold));
  Pump();
  dynamic_cast<TExerciseEdit*>(filling->Items()[0]->Control)->SetTextW(u"went");
  EXPECT_DOUBLE_EQ(holder->Score(), 5.0);
  EXPECT_DOUBLE_EQ(holder->LastScore(), 5.0);
  holder->ShowAnswer();
  EXPECT_EQ(filling->State(), esAnswerShown);
  holder->Restart();
  EXPECT_EQ(holder->LastScore(), 0.0);
  EXPECT_TRUE(filling->Doing());
}

// An exercise all right, standing for a kind that joins later.
class TAllRight : public TExerControl {
 public:
  using TExerControl::TExerControl;
  double Score() override { return 1.0; }
};

TEST_F(ExerciseHolderTest, LaterKindScoresOnTheScaleOfTenToo) {
  constexpr BYTE kLaterKind = 250;
  RegisterExerciseKind(kLaterKind, [](TExerciseHolder& owner, HGLOBAL block, DWORD) {
    auto* exercise = new TAllRight(&owner);
    owner.Adopt(exercise);
    GlobalFree(block);
    return TExerciseContent{exercise, exercise};
  });
  ASSERT_EQ(holder->LoadContent(kLaterKind, TextBlock(u"x"), 0), TContentLoad::Loaded);
  EXPECT_DOUBLE_EQ(holder->Score(), 10.0);
}

TEST_F(ExerciseHolderTest, PictureExerciseThenPictureOwnsEveryBlockOnce) {
  // A block of someone else's, alive across the loads: a second free of a
  // handed block could only hit a handle that is no longer the holder's.
  const HGLOBAL bystander = TextBlock(u"not the holder's");
  const HGLOBAL exerciseBlock = PictureExerciseBlock({{FIELD_KIND_EDIT, {10, 10, 59, 29}, 0, u"went"}});
  ASSERT_EQ(holder->LoadContent(EXH_KIND_DEXFILLING, exerciseBlock, 0), TContentLoad::Loaded);
  EXPECT_TRUE(Freed(exerciseBlock));
  Pump();
  const HGLOBAL pageBlock = TextBlock(u"no picture page signature");
  ASSERT_EQ(holder->LoadContent(EXH_KIND_PICTUREPAGE, pageBlock, 0), TContentLoad::Loaded);
  EXPECT_TRUE(Freed(pageBlock));
  EXPECT_NE(dynamic_cast<TDibHotrack*>(holder->Content()), nullptr);
  EXPECT_EQ(holder->Exercise(), nullptr);
  EXPECT_EQ(holder->Score(), 0.0);
  EXPECT_FALSE(Freed(bystander));
  GlobalFree(bystander);
}

TEST_F(ExerciseHolderTest, NilBlocksBuildEmptyContentOfEveryKind) {
  for (int kind = 0; kind <= 10; ++kind) {
    ASSERT_EQ(holder->LoadContent(BYTE(kind), 0, 0), TContentLoad::Loaded) << kind;
    EXPECT_NE(holder->Content(), nullptr) << kind;
    Pump();
    EXPECT_EQ(holder->Score(), 0.0) << kind;
  }
}

}  // namespace
