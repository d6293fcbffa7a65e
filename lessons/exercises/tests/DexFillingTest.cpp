// The picture fill-in exercise on a form: fields at their rectangles, the
// Enter walk, marking, answers, hot regions and scrolling.
#include "lessons/exercises/picture/DexFilling.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <cstring>

#include "graphics/exports/DibObjectExports.h"
#include "lessons/exercises/fields/ExerciseCheck.h"
#include "lessons/exercises/fields/ExerciseCombo.h"
#include "lessons/exercises/fields/ExerciseEdit.h"
#include "lessons/exercises/fields/ExerciseMultiline.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/regions/Region.h"
#include "platform/text/Text.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace {

// Builds a picture 280 pixels wide, writes it with the items as a blob and copies that into a
// movable global block. The caller owns the block and has to free it. The memory of a movable
// block is reached through GlobalLock, and the lock is given back before the handle is returned.
HGLOBAL Blob(int pictureHeight, WORD fontSize, const std::vector<TDexFieldRecord>& items) {
  std::unique_ptr<TDibBaseObj> picture(CreateDibObject(24));
  dibSetAttributes(picture.get(), 280, pictureHeight);
  dibBar(picture.get(), 0, 0, 279, pictureHeight - 1, RGB(250, 240, 200));
  dibBar(picture.get(), 0, 40, 279, 44, RGB(30, 120, 30));
  const std::vector<BYTE> bytes = WriteDexFilling(picture.get(), fontSize, items);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// The tests address these items by index. Item 1 is a hot region and gets no control, so the
// fields are items 0 and 2 to 6. A backslash separates the alternatives of a text, and the
// backquote marks the combo's right one.
const std::vector<TDexFieldRecord> kEveryKind = {
    {FIELD_KIND_EDIT, {10, 10, 59, 29}, 0, u"went\\has gone"},
    {FIELD_KIND_HOTREGION, {200, 10, 259, 29}, 0, u"picture"},
    {FIELD_KIND_COMBO, {70, 10, 169, 29}, 0, u"red\\`blue\\green"},
    {FIELD_KIND_MULTILINE, {10, 50, 169, 89}, FIELD_FLAG_CENTER, u"a long answer"},
    {FIELD_KIND_CHECK, {10, 100, 23, 113}, 0, u"1"},
    {FIELD_KIND_CHECK, {40, 100, 53, 113}, 0, u"T2"},
    {FIELD_KIND_CHECK, {70, 100, 83, 113}, 0, u"F2"},
};

class DexFillingTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The exercise shows 160 pixels of height, so a picture of 400 leaves 240 to scroll.
    exercise = Place<TDexFilling>(form.get(), 0, 0, 280, 160);
    bar = Place<TAdvScrollbar>(form.get(), 282, 0, 16, 160);
    ShowForm();
  }
  // LoadFromMemory leaves the block to its caller, so it is freed here once the items have been
  // read.
  void Load(const std::vector<TDexFieldRecord>& items, int height = 160, WORD fontSize = 14) {
    const HGLOBAL block = Blob(height, fontSize, items);
    ASSERT_EQ(exercise->LoadFromMemory(block), TBlobResult::Ok);
    GlobalFree(block);
    Pump();
  }
  template <class T>
  T* Field(size_t index) const {
    // Gives null both for an item without a control and for a control of another type.
    return dynamic_cast<T*>(exercise->Items()[index]->Control);
  }
  TDexFilling* exercise = nullptr;
  TAdvScrollbar* bar = nullptr;
};

}  // namespace

TEST_F(DexFillingTest, FieldsTakeTheirInclusiveRectanglesAndTheHeaderFont) {
  Load(kEveryKind);
  ASSERT_EQ(exercise->Items().size(), kEveryKind.size());
  auto* edit = Field<TExerciseEdit>(0);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Left(), 10);
  // Both edges of the stored rectangle belong to the field: 59 - 10 + 1 = 50 pixels.
  EXPECT_EQ(edit->Width(), 50);
  // The rectangle's 20 pixels, or more where the letters without the
  // leading above them need more.
  edit->Canvas()->SetFont(edit->Font());
  // The canvas needs the edit's own font before measuring; otherwise the expected height would
  // come from whatever font it held.
  TEXTMETRICW metrics{};
  GetTextMetricsW(edit->Canvas()->Handle(), &metrics);
  EXPECT_EQ(edit->Height(), std::max(20, edit->Canvas()->TextHeight("Ay") - int(metrics.tmInternalLeading)));
  EXPECT_EQ(edit->Font()->Size(), 14);
  auto* combo = Field<TExerciseCombo>(2);
  combo->Canvas()->SetFont(combo->Font());
  EXPECT_GE(combo->Height(), combo->Canvas()->TextHeight("Ay") + 4) << "the text and the frame's inset";
  EXPECT_EQ(exercise->Items()[1]->Control, nullptr);
  ASSERT_NE(Field<TExerciseCombo>(2), nullptr);
  // AnswerIndex counts from 1: blue, the marked entry, is the second of three. ItemIndex counts
  // from 0 and gives 1 for the same entry.
  EXPECT_EQ(Field<TExerciseCombo>(2)->AnswerIndex(), 2);
  EXPECT_EQ(Field<TExerciseMultiline>(3)->Alignment(), taCenter);
}

// T2 and F2 make numbered boxes of group 2, the T box to be ticked and the F box to be left empty.
// The plain text 1 makes an unnumbered box in group 0 that should be ticked.
TEST_F(DexFillingTest, TrueFalseTextsMakeNumberedBoxesOfTheirGroup) {
  Load(kEveryKind);
  struct Case {
    size_t item;
    bool numbered;
    int group;
    BYTE expected;
  } cases[] = {{4, false, 0, 1}, {5, true, 2, 1}, {6, true, 2, 0}};
  for (const Case& c : cases) {
    auto* check = Field<TExerciseCheck>(c.item);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->Numbered(), c.numbered) << c.item;
    EXPECT_EQ(check->GroupNumber(), c.group) << c.item;
    EXPECT_EQ(check->CorrectValue(), c.expected) << c.item;
  }
}

TEST_F(DexFillingTest, EnterWalksTheFieldsAndWraps) {
  Load(kEveryKind);
  Field<TExerciseEdit>(0)->SetFocus();
  Pump();
  // From item 0 the walk goes to 2, as the hot region between them has no control to focus.
  const size_t expected[] = {2, 3};
  for (size_t item : expected) {
    Press(VK_RETURN);
    EXPECT_TRUE(exercise->Items()[item]->Control->Focused()) << item;
  }
  // Item 6 is the last field, so the next Enter goes round to the first.
  Field<TExerciseCheck>(6)->SetFocus();
  Pump();
  Press(VK_RETURN);
  EXPECT_TRUE(Field<TExerciseEdit>(0)->Focused());
  EXPECT_EQ(exercise->FocusedField(), Field<TExerciseEdit>(0));
}

TEST_F(DexFillingTest, ScoreCountsTrueBoxesOnlyAndAnswersFillTheFields) {
  Load(kEveryKind);
  // The edit accepts any of its alternatives, here the second one; ShowAnswer further down writes
  // the first, went.
  Field<TExerciseEdit>(0)->SetTextW(u"has gone");
  Field<TExerciseCheck>(4)->SetValue(cvTicked);
  Field<TExerciseCheck>(5)->SetValue(cvTicked);
  // Right: the edit, the plain box and the T box; wrong: combo and memo.
  // The F box is not counted.
  EXPECT_DOUBLE_EQ(exercise->Score(), 3.0 / 5.0);
  EXPECT_EQ(exercise->State(), esChecked);

  exercise->ShowAnswer();
  EXPECT_EQ(exercise->State(), esAnswerShown);
  // Showing the answer leaves the hint count at 2.
  EXPECT_EQ(exercise->HintsUsed(), 2);
  EXPECT_EQ(Field<TExerciseEdit>(0)->TextW(), u"went");
  EXPECT_EQ(Field<TExerciseCombo>(2)->ItemIndex(), 1);

  // Restart empties the fields that ShowAnswer filled, not just the state.
  exercise->Restart();
  EXPECT_EQ(exercise->State(), esDoing);
  EXPECT_EQ(Field<TExerciseEdit>(0)->TextW(), u"");
  EXPECT_EQ(Field<TExerciseCheck>(4)->Value(), cvEmpty);
}

TEST_F(DexFillingTest, OnlyHotRegionsScoreZeroAndAreChecked) {
  Load({{FIELD_KIND_HOTREGION, {0, 0, 10, 10}, 0, u"a"}, {FIELD_KIND_TARGET, {0, 20, 10, 30}, 0, u"b"}});
  // Neither item is a field that counts, so there is nothing to divide by; the score is 0 and the
  // exercise still moves on to checked.
  EXPECT_EQ(exercise->Score(), 0.0);
  EXPECT_EQ(exercise->State(), esChecked);
}

TEST_F(DexFillingTest, WrongSignatureEmptiesTheExercise) {
  Load(kEveryKind);
  // The block is longer than the 23-byte header, so the load fails on the signature and not as
  // truncated.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 100);
  std::memcpy(GlobalLock(block), "WPNDX", 6);
  GlobalUnlock(block);
  EXPECT_EQ(exercise->LoadFromMemory(block), TBlobResult::WrongSignature);
  GlobalFree(block);
  // A failed load clears what the exercise showed before, unlike ReadDexFilling, which leaves its
  // content object alone. With no picture left, SaveToMemory gives no block.
  EXPECT_EQ(exercise->Picture(), nullptr);
  EXPECT_TRUE(exercise->Items().empty());
  EXPECT_EQ(exercise->SaveToMemory(), 0u);
  EXPECT_EQ(exercise->DataSize(), 0u);
}

TEST_F(DexFillingTest, SavedBlockLoadsTheSameItems) {
  Load(kEveryKind);
  // The saved block belongs to the caller. Its size has to agree with DataSize, which the exercise
  // reports separately.
  const HGLOBAL saved = exercise->SaveToMemory();
  ASSERT_NE(saved, 0u);
  EXPECT_EQ(GlobalSize(saved), exercise->DataSize());
  EXPECT_EQ(static_cast<BYTE*>(GlobalLock(saved))[16], 0);
  GlobalUnlock(saved);
  auto* other = Place<TDexFilling>(form.get(), 0, 0, 280, 160);
  ASSERT_EQ(other->LoadFromMemory(saved), TBlobResult::Ok);
  // Freed before the comparison, so the loaded items cannot depend on the block's memory.
  GlobalFree(saved);
  ASSERT_EQ(other->Items().size(), kEveryKind.size());
  for (size_t i = 0; i < kEveryKind.size(); ++i) {
    EXPECT_EQ(other->Items()[i]->Record.Text, kEveryKind[i].Text);
    EXPECT_EQ(other->Items()[i]->Record.Flags, kEveryKind[i].Flags);
    EXPECT_TRUE(EqualRect(&other->Items()[i]->Record.Rect, &kEveryKind[i].Rect));
  }
}

TEST_F(DexFillingTest, HotRegionsAndScrollingMoveTheFields) {
  exercise->SetScrollbar(bar);
  Load(kEveryKind, 400);
  std::vector<std::string> clicked;
  exercise->OnHottrack = [&](TPersistent*, const RECT&, const std::string& id) { clicked.push_back(id); };
  MoveTo(exercise, {230, 20});
  EXPECT_EQ(exercise->Cursor(), crHandPoint);
  // The region's last pixel in both directions still counts as inside.
  ClickAt(exercise, {259, 29});
  EXPECT_EQ(clicked, std::vector<std::string>{"picture"});
  MoveTo(exercise, {230, 150});
  EXPECT_EQ(exercise->Cursor(), 0);
  EXPECT_EQ(bar->MaxRange(), 240);
  // One wheel step down moves the picture by 12. The bar's position counts from 1 and so reads 13,
  // and the edit placed at 10 now stands at 10 - 12 = -2.
  exercise->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
  EXPECT_EQ(exercise->ScrollY(), 12);
  EXPECT_EQ(bar->Position(), 13);
  EXPECT_EQ(Field<TExerciseEdit>(0)->Top(), -2);
  // A target beyond the end stops at 400 - 160 = 240.
  exercise->ScrollTo(1000);
  EXPECT_EQ(exercise->ScrollY(), 240);
}

TEST_F(DexFillingTest, PictureWithFieldsScreenshot) {
  Load(kEveryKind);
  Field<TExerciseEdit>(0)->SetTextW(u"go");
  Field<TExerciseCheck>(5)->SetValue(cvTicked);
  // Scoring first puts the marked fields into the compared picture.
  exercise->Score();
  Pump();
  const ReferenceComparison result = CompareWithReference(*vxheadless::WindowPixels(form->Handle()),
                                                          "dex-filling", testing::TempDir(), kTextEdges);
  EXPECT_TRUE(result.failure.empty()) << result.failure;
}
