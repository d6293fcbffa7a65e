// The picture matcher: its blob, the button sizes, dragging onto targets,
// clicks and marking.
#include "lessons/exercises/picture/PicMatcher.h"

#include <gtest/gtest.h>

#include <cstring>

#include "graphics/exports/DibObjectExports.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/text/Text.h"
#include "testsupport/lessons/BlockCuts.h"
#include "testsupport/lessons/SolidPicture.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace {

// Targets "cat" (first), "dog", "cat" and one without text.
const std::vector<TDexFieldRecord> kTargets = {
    {FIELD_KIND_TARGET, {10, 10, 99, 39}, 0, u"cat"},
    {FIELD_KIND_TARGET, {10, 45, 99, 89}, 0, u"dog"},
    {FIELD_KIND_TARGET, {120, 10, 209, 39}, 0, u"cat"},
    {FIELD_KIND_TARGET, {120, 60, 209, 89}, 0, u""},
};

std::vector<TPicMatchButtonRecord> Buttons() {
  // The two "cat" buttons are interchangeable by text, which the tests use to tell apart which one
  // sits where. The last button has a 40 by 20 picture, no text and a frame count of 0.
  return {{u"cat", 0, {10, 120}, nullptr},
          {u"dog", 0, {100, 120}, nullptr},
          {u"cat", 0, {190, 120}, nullptr},
          {u"", 0, {10, 150}, std::shared_ptr<TDibBaseObj>(Picture(40, 20, RGB(200, 0, 0)).release())}};
}

std::vector<BYTE> MatcherBlob() {
  return WritePicMatcher(Picture(280, 180, RGB(240, 240, 210)).get(), kTargets, Buttons());
}

HGLOBAL BlockOf(const std::vector<BYTE>& bytes) {
  // The caller owns the returned block and must free it. A moveable block has no fixed address, so
  // it has to be locked for the copy.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

class PicMatcherTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    matcher = Place<TPicMatcher>(form.get(), 0, 0, 280, 180);
    matcher->SetBackColor(RGB(230, 230, 250));
    matcher->SetHighColor(RGB(255, 255, 255));
    matcher->SetShadColor(RGB(120, 140, 200));
    ShowForm();
    const HGLOBAL block = BlockOf(MatcherBlob());
    ASSERT_EQ(matcher->LoadFromMemory(block), TBlobResult::Ok);
    // Loading leaves the block with the caller, and everything after this line works from what the
    // control has read out of it.
    GlobalFree(block);
    Pump();
  }
  // The index is the button's place in the blob, which stays the same wherever the button is
  // dragged.
  TPicMatchButton& Button(size_t i) { return *matcher->Buttons()[i]; }
  const TEditFillingItem* Target(size_t i) { return matcher->Items()[i].get(); }
  void Drag(POINT from, POINT to) {
    vxheadless::MoveMouse(matcher->ClientToScreen(from));
    // The press point fixes where the button is held: one taken 5 pixels in from its corner is
    // dropped with its corner 5 pixels up and left of the release point.
    vxheadless::PressButton(matcher->ClientToScreen(from));
    Pump();
    vxheadless::MoveMouse(matcher->ClientToScreen(to));
    Pump();
    vxheadless::ReleaseButton(matcher->ClientToScreen(to));
    Pump();
    // A second passes between drags, more than the default double-click time of 500 ms, because
    // some tests press the same spot or button twice in a row.
    vxheadless::AdvanceTime(1000);
  }
  TPicMatcher* matcher = nullptr;
};

}  // namespace

TEST(PicMatchBlob, RoundTripKeepsButtonsAndReadsFrameCountZeroAsTwo) {
  const std::vector<BYTE> bytes = MatcherBlob();
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(le::Get16(bytes.data() + 14), 4u);
  // The 16-bit number at offset 16 is the button count, which the next test raises to make the
  // blob claim too much.
  EXPECT_EQ(le::Get16(bytes.data() + 16), 4u);
  TPicMatcherContent content;
  ASSERT_EQ(ReadPicMatcher(bytes.data(), bytes.size(), content), TBlobResult::Ok);
  ASSERT_EQ(content.Buttons.size(), 4u);
  EXPECT_EQ(content.Buttons[1].Text, u"dog");
  EXPECT_EQ(content.Buttons[1].Position.x, 100);
  // A count of 0 stays 0 on a button without a picture. Only the picture button below has it read
  // as two frames.
  EXPECT_EQ(content.Buttons[1].FrameCount, 0);
  ASSERT_NE(content.Buttons[3].Picture, nullptr);
  EXPECT_EQ(content.Buttons[3].FrameCount, 2);
  EXPECT_EQ(content.Items[3].Kind, FIELD_KIND_TARGET);
}

TEST(PicMatchBlob, RefusedAndCutBlobsLeaveTheContentAlone) {
  const std::vector<BYTE> good = MatcherBlob();
  std::vector<BYTE> moreButtons = good;
  // The count claims five buttons while the blob has records for four, so reading the fifth runs
  // off the end.
  le::Put16(moreButtons.data() + 16, 5);
  std::vector<BYTE> signature = good;
  signature[2] = 'D';
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    TBlobResult result;
  } cases[] = {
      {"short header", {good.begin(), good.begin() + 21}, TBlobResult::Truncated},
      {"wrong signature", signature, TBlobResult::WrongSignature},
      {"button count beyond the blob", moreButtons, TBlobResult::Truncated},
  };
  for (const Case& c : cases) {
    TPicMatcherContent content;
    EXPECT_EQ(ReadPicMatcher(c.bytes.data(), c.bytes.size(), content), c.result) << c.name;
    // Content is filled only on success, so a refusal must leave even the picture unset.
    EXPECT_EQ(content.Picture, nullptr) << c.name;
  }
  ExpectCutsRefusedAndFlipsSafe(good, [](const BYTE* bytes, SIZE_T size) {
    TPicMatcherContent content;
    return ReadPicMatcher(bytes, size, content) == TBlobResult::Ok;
  });
}

TEST(PicMatchBlob, RecordsTheSixteenBitStepCannotPassAreRefused) {
  const auto picture = Picture(10, 10, 0);
  // The text takes 32,760 times 2 bytes plus 2 for its terminator, 65,522 in all. With the 16
  // bytes before it the record has 65,538, more than a 16-bit size can hold, and the writer
  // returns an empty blob.
  std::vector<TPicMatchButtonRecord> buttons = {{std::u16string(32760, u'w'), 0, {}, nullptr}};
  EXPECT_TRUE(WritePicMatcher(picture.get(), {}, buttons).empty());
  buttons[0].Text.resize(100);
  const std::vector<BYTE> bytes = WritePicMatcher(picture.get(), {}, buttons);
  ASSERT_FALSE(bytes.empty());
  // A stored record claiming a picture that takes it to 65,536 bytes.
  std::vector<BYTE> tooLong = bytes;
  // The only button's record ends the blob: 16 fixed bytes, then 100 characters and a terminator
  // at 2 bytes each, 202.
  const size_t record = bytes.size() - (16 + 202);
  // The picture's length is the 32-bit number 2 bytes into the record. Here it becomes 65,318,
  // which brings the record to 65,536, one more than 16 bits can hold.
  le::Put32(tooLong.data() + record + 2, 65536 - 16 - 202);
  // The blob is stretched to the claimed length, so the refusal must come from the size of the
  // record and not from missing bytes.
  tooLong.resize(record + 65536);
  TPicMatcherContent content;
  EXPECT_EQ(ReadPicMatcher(tooLong.data(), tooLong.size(), content), TBlobResult::Truncated);
}

// A blob with one text button "cat", its record last: the checks of a
// button record.
TEST(PicMatchBlob, ARefusedButtonNamesItsCheck) {
  const auto picture = Picture(10, 10, 0);
  const std::vector<BYTE> good = WritePicMatcher(picture.get(), {}, {{u"cat", 0, {}, nullptr}});
  ASSERT_FALSE(good.empty());
  // "cat" with its terminator takes 4 times 2, or 8 bytes, after the 16 fixed ones.
  const size_t record = good.size() - (16 + 8);
  std::vector<BYTE> tooLong = good;
  // The claimed bytes are not added this time. Since the size check is the one expected, it has to
  // come before the check for bytes running out.
  le::Put32(tooLong.data() + record + 2, 65536 - 16 - 8);
  std::vector<BYTE> notAPicture = good;
  // Picture data follows the text, so the four bytes appended below are the ones this length
  // covers. They are all present, which leaves only the reading of the picture to fail.
  le::Put32(notAPicture.data() + record + 2, 4);
  notAPicture.insert(notAPicture.end(), {0xEE, 0xEE, 0xEE, 0xEE});
  using enum TBlobGuard;
  // From the using line on, Picture means the guard and hides the helper function of that name,
  // which is why the background picture is made above it.
  ExpectRefusalsNamed<TBlobGuard>(
      {
          {"sound", good, None},
          {"a record of 65,536 bytes", tooLong, ButtonSize},
          {"a button picture that does not read", notAPicture, Picture},
          {"text cut", {good.begin(), good.end() - 1}, Cut},
      },
      [](const BYTE* bytes, SIZE_T size) {
        TPicMatcherContent content;
        ReadPicMatcher(bytes, size, content);
      });
}

TEST(PicMatchBlob, TextButtonsMeasureTheirTextOr80By25WithoutOwner) {
  // Without an owner there is no font to measure the text with, so the fixed size applies.
  TPicMatchButton alone(nullptr, {u"word", 0, {}, nullptr});
  EXPECT_EQ(alone.Width, 80);
  EXPECT_EQ(alone.Height, 25);
}

TEST_F(PicMatcherTest, ButtonsTakeTheirSizes) {
  const HDC dc = CreateCompatibleDC(0);
  // The text is measured with the control's own font. The old font goes back before the context is
  // deleted, so that the control's font is not left selected in it.
  const HGDIOBJ old = SelectObject(dc, matcher->Font()->Handle());
  SIZE text{};
  GetTextExtentPoint32W(dc, u"dog", 3, &text);
  SelectObject(dc, old);
  DeleteDC(dc);
  // A text button is its measured text plus 16 across and 4 down.
  EXPECT_EQ(Button(1).Width, text.cx + 16);
  EXPECT_EQ(Button(1).Height, text.cy + 4);
  EXPECT_EQ(Button(3).Width, 20);  // two frames of 40
  EXPECT_EQ(Button(3).Height, 20);
}

TEST_F(PicMatcherTest, DropOnAnOccupiedTargetSendsTheOtherHome) {
  int attached = 0;
  matcher->OnAttached = [&](TPersistent*) { ++attached; };
  Drag({15, 125}, {15, 15});
  // A dropped button snaps to the corner of its target, here {10, 10}, instead of staying where it
  // was released.
  EXPECT_EQ(Button(0).Target, Target(0));
  EXPECT_EQ(Button(0).Position.x, 10);
  Drag({195, 125}, {15, 15});
  EXPECT_EQ(Button(2).Target, Target(0));
  EXPECT_EQ(Button(0).Target, nullptr);
  // The height proves the return home: the button's home and the target share x 10, but home is at
  // y 120.
  EXPECT_EQ(Button(0).Position.y, 120);
  // One event for each drop; sending the first button home raises none.
  EXPECT_EQ(attached, 2);
}

TEST_F(PicMatcherTest, OverlappingTwoTargetsTakesTheFirstInTheList) {
  // Dropped across "dog" (second) and "cat" (first): "cat" wins.
  Drag({105, 125}, {20, 38});
  // Held 5 pixels in from its corner, the button lands with that corner at {15, 33}. It reaches
  // from "cat", which ends at 39, across the gap to "dog", which starts at 45.
  EXPECT_EQ(Button(1).Target, Target(0));
}

TEST_F(PicMatcherTest, ClickRaisesItsTextAndReleaseAwayClearsPressed) {
  std::vector<std::u16string> clicks;
  matcher->OnClick = [&](TPersistent*, const std::u16string& text) { clicks.push_back(text); };
  Drag({15, 125}, {15, 15});
  // A press and release in place is a click and leaves the button on its target. The earlier drag
  // raised a click too, which makes two.
  Drag({15, 15}, {15, 15});
  EXPECT_EQ(Button(0).Target, Target(0));
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[1], u"cat");
  matcher->Restart();
  // A press on the button and a release far from it.
  Drag({105, 125}, {270, 5});
  for (const auto& button : matcher->Buttons()) EXPECT_FALSE(button->Pressed);
}

TEST_F(PicMatcherTest, ScoreCountsTargetsWithTextAndMarksTheWrongOnes) {
  Drag({15, 125}, {125, 65});   // "cat" on the empty target: wrong
  Drag({105, 125}, {15, 65});   // "dog" right
  Drag({195, 125}, {125, 15});  // "cat" right
  // Only the three targets with text count. The first "cat" target is still empty, while "dog" and
  // the other "cat" are filled rightly, so the score is 2 of 3.
  EXPECT_DOUBLE_EQ(matcher->Score(), 2.0 / 3.0);
  EXPECT_EQ(matcher->State(), esChecked);
  // A button on a target without text is marked wrong, though that target is not part of the
  // score. A button that was never placed is not marked.
  EXPECT_TRUE(Button(0).Wrong);
  EXPECT_FALSE(Button(1).Wrong);
  EXPECT_FALSE(Button(3).Wrong);
  Pump();
  const ReferenceComparison result = CompareWithReference(*vxheadless::WindowPixels(form->Handle()),
                                                          "pic-matcher", testing::TempDir(), kTextEdges);
  EXPECT_TRUE(result.failure.empty()) << result.failure;
}

TEST_F(PicMatcherTest, ShowAnswerPlacesEqualButtonsOnTheirOwnTargets) {
  matcher->ShowAnswer();
  EXPECT_EQ(Button(0).Target, Target(0));
  // Either "cat" button would fit either "cat" target by text, so this pins the pairing to the
  // order of the lists.
  EXPECT_EQ(Button(2).Target, Target(2));
  EXPECT_EQ(Button(1).Target, Target(1));
  // The button without text stays off the target without text: two empty strings do not make an
  // answer.
  EXPECT_EQ(Button(3).Target, nullptr);
  EXPECT_EQ(matcher->State(), esAnswerShown);
  EXPECT_DOUBLE_EQ(matcher->Score(), 1.0);
}

TEST_F(PicMatcherTest, SavedPositionsAreTheCurrentOnes) {
  Drag({105, 125}, {15, 65});
  // The caller owns the saved block, which is freed below once the second control has loaded it.
  const HGLOBAL saved = matcher->SaveToMemory();
  ASSERT_NE(saved, 0u);
  EXPECT_EQ(GlobalSize(saved), matcher->DataSize());
  auto* other = Place<TPicMatcher>(form.get(), 0, 0, 280, 180);
  ASSERT_EQ(other->LoadFromMemory(saved), TBlobResult::Ok);
  GlobalFree(saved);
  // The loaded record starts at {10, 45}, the corner of the "dog" target, and no longer at {100,
  // 120}, so saving writes where a button is now.
  EXPECT_EQ(other->Buttons()[1]->Record.Position.x, 10);
  EXPECT_EQ(other->Buttons()[1]->Record.Position.y, 45);
}
