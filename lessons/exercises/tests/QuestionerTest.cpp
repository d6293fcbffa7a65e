// The picture questioner: its blob with the shared strip and the question
// list, clicks handing questions over, and marking.
#include "lessons/exercises/picture/Questioner.h"

#include <gtest/gtest.h>

#include <cstring>

#include "graphics/exports/DibObjectExports.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "testsupport/lessons/BlockCuts.h"
#include "testsupport/lessons/SolidPicture.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Builds questioner blobs in memory, reads them back whole, cut and damaged, and then plays a
// loaded questioner with clicks and replies. The sample joins a page, one strip shared by its
// buttons, and a question list that the buttons refer to by number. The blob tests call
// ReadQuestioner directly, while the fixture loads the same bytes through a global memory block
// into a placed control. Replies are stored in the questions and marks on the buttons, so Score
// has to go from each button to its question.
const std::vector<BYTE> kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 0xFF, 0xD9};

// The first question fills every field but the reply, with a negative second value to show that
// the sign is kept. The second has no answers and no JPEG, so no reply to it can be right.
std::vector<TQuestionItem> Questions() {
  return {{u"Where is the cat?", {u"on the mat", u"mat"}, u"", kJpeg, 7, -8},
          {u"Say nothing", {}, u"", {}, 0, 0}};
}

// Buttons "1" twice, "2", and one that names no question.
std::vector<BYTE> SampleBlob(WORD frames = 3) {
  // The text of a button is the number of its question, counted from 1. The null pictures leave
  // the buttons to the shared strip.
  const std::vector<TPicMatchButtonRecord> buttons = {{u"1", frames, {10, 10}, nullptr},
                                                      {u"1", frames, {60, 10}, nullptr},
                                                      {u"2", frames, {110, 10}, nullptr},
                                                      {u"x", frames, {160, 10}, nullptr}};
  const auto page = Picture(280, 180, RGB(230, 240, 250));
  // With 3 frames the 90 pixel strip gives buttons 30 wide. Placed 50 apart, they then cover x 10
  // to 39, 60 to 89, 110 to 139 and 160 to 189 without overlapping.
  const auto strip = Picture(90, 30, RGB(250, 200, 60));
  return WriteQuestioner(page.get(), strip.get(), {}, buttons, Questions());
}

class QuestionerTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    questioner = Place<TQuestioner>(form.get(), 0, 0, 280, 180);
    ShowForm();
  }
  void Load(const std::vector<BYTE>& bytes) {
    const HGLOBAL block = BlockOfBytes(bytes);
    ASSERT_EQ(questioner->LoadFromMemory(block), TBlobResult::Ok);
    // The caller keeps ownership of the block. It is freed before the test goes on, so the
    // questioner must work from what it took out while loading.
    GlobalFree(block);
    Pump();
  }
  TQuestioner* questioner = nullptr;
};

}  // namespace

TEST(QuestionerBlob, QuestionsJpegAndCarriedValuesSurviveTheRoundTrip) {
  const std::vector<BYTE> bytes = SampleBlob();
  ASSERT_FALSE(bytes.empty());
  TQuestionerContent content;
  ASSERT_EQ(ReadQuestioner(bytes.data(), bytes.size(), content), TBlobResult::Ok);
  ASSERT_NE(content.Strip, nullptr);
  ASSERT_EQ(content.Buttons.size(), 4u);
  ASSERT_EQ(content.Questions.size(), 2u);
  const TQuestionItem& first = content.Questions[0];
  EXPECT_EQ(first.Question, u"Where is the cat?");
  EXPECT_EQ(first.Answers, (std::vector<std::u16string>{u"on the mat", u"mat"}));
  EXPECT_EQ(first.Jpeg, kJpeg);
  EXPECT_EQ(first.Value1, 7);
  EXPECT_EQ(first.Value2, -8);
  EXPECT_TRUE(content.Questions[1].Answers.empty());
  // The list header follows the buttons: "WPNQ", the count.
  const size_t list = bytes.size() - (14 + 16 + 36 + 2 + 22 + 2 + 8 + kJpeg.size() + 16 + 24);
  // The offset is counted from the end, because the pictures before the list vary in size. The
  // list header takes 14 bytes and the questions 135, so it starts 149 bytes before the end.
  EXPECT_EQ(std::memcmp(bytes.data() + list, "WPNQ", 4), 0);
  EXPECT_EQ(le::Get16(bytes.data() + list + 4), 2u);
}

TEST(QuestionerBlob, CutAndDamagedBlobsAreRefused) {
  const std::vector<BYTE> good = SampleBlob();
  std::vector<BYTE> negativeJpeg = good;
  // Adds up the stored questions: a 16 byte head, 17 characters and a nul as 36 bytes, two answers
  // of 22 and 8 bytes each behind a 2 byte field, and the 9 JPEG bytes. The second question adds
  // another head and 24 bytes of text. A change to the sample questions must be carried into this
  // sum.
  const size_t firstQuestion = good.size() - (16 + 36 + 2 + 22 + 2 + 8 + kJpeg.size() + 16 + 24);
  // Offset 4 of a question head holds the JPEG size, and the top bit makes it negative when read
  // as signed.
  le::Put32(negativeJpeg.data() + firstQuestion + 4, 0x80000000u);
  std::vector<BYTE> manyAnswers = good;
  // Offset 2 of the head holds the answer count. 500 answers cannot fit in the bytes that follow.
  le::Put16(manyAnswers.data() + firstQuestion + 2, 500);
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    TBlobResult result;
  } cases[] = {
      {"short header", {good.begin(), good.begin() + 21}, TBlobResult::Truncated},
      {"negative JPEG size", negativeJpeg, TBlobResult::Truncated},
      {"answers beyond the blob", manyAnswers, TBlobResult::Truncated},
  };
  for (const Case& c : cases) {
    TQuestionerContent content;
    EXPECT_EQ(ReadQuestioner(c.bytes.data(), c.bytes.size(), content), c.result) << c.name;
    // A refusal must leave no half-read question list behind.
    EXPECT_TRUE(content.Questions.empty()) << c.name;
  }
  ExpectCutsRefusedAndFlipsSafe(good, [](const BYTE* bytes, SIZE_T size) {
    TQuestionerContent content;
    return ReadQuestioner(bytes, size, content) == TBlobResult::Ok;
  });
}

// The three damaged blobs share the result Truncated, so the guard is what tells the failed checks
// apart. A new check in the reader needs a guard and a row of its own here.
TEST(QuestionerBlob, ARefusedQuestionNamesItsCheck) {
  const std::vector<BYTE> good = SampleBlob();
  const size_t firstQuestion = good.size() - (16 + 36 + 2 + 22 + 2 + 8 + kJpeg.size() + 16 + 24);
  std::vector<BYTE> negativeJpeg = good;
  le::Put32(negativeJpeg.data() + firstQuestion + 4, 0x80000000u);
  std::vector<BYTE> manyAnswers = good;
  le::Put16(manyAnswers.data() + firstQuestion + 2, 500);
  using enum TBlobGuard;
  ExpectRefusalsNamed<TBlobGuard>(
      {
          {"sound", good, None},
          {"short header", {good.begin(), good.begin() + 21}, Header},
          {"negative JPEG size", negativeJpeg, JpegSize},
          {"answers beyond the blob", manyAnswers, Cut},
      },
      [](const BYTE* bytes, SIZE_T size) {
        TQuestionerContent content;
        ReadQuestioner(bytes, size, content);
      });
}

TEST_F(QuestionerTest, SharedStripWithFrameCountZeroIsOneFrame) {
  Load(SampleBlob(0));
  // A count of 0 is taken as 1, which avoids a division by zero: 90 / 1 is 90, against 90 / 3 = 30
  // below.
  EXPECT_EQ(questioner->Buttons()[0]->Width, 90);
  Load(SampleBlob(3));
  EXPECT_EQ(questioner->Buttons()[0]->Width, 30);
  EXPECT_EQ(questioner->Buttons()[0]->Height, 30);
}

TEST_F(QuestionerTest, ClickHandsTheQuestionOverAndNonNumbersNameNone) {
  Load(SampleBlob());
  std::vector<std::u16string> asked;
  // The handler gets the question by reference, so the owner can write the reply straight into it.
  questioner->OnClick = [&](TPersistent*, TQuestionItem& question) {
    asked.push_back(question.Question);
    question.Reply = u"On the MAT!";
  };
  ClickAt(questioner, {75, 20});
  // x 175 lies on the button marked "x", which has no question to hand over, so the handler must
  // not run a second time.
  ClickAt(questioner, {175, 20});
  EXPECT_EQ(asked, std::vector<std::u16string>{u"Where is the cat?"});
  for (const auto& button : questioner->Buttons()) EXPECT_FALSE(button->Pressed);
  EXPECT_EQ(questioner->QuestionOf(*questioner->Buttons()[3]), nullptr);
}

TEST_F(QuestionerTest, DuplicateNumbersCountTwiceAndWrongRepliesAreCrossed) {
  Load(SampleBlob());
  // This is the second accepted answer with a full stop added, so matching is looser than plain
  // equality.
  questioner->Questions()[0].Reply = u"mat.";
  // Buttons 1, 1 right, 2 never answerable; "x" not counted.
  EXPECT_DOUBLE_EQ(questioner->Score(), 2.0 / 3.0);
  EXPECT_EQ(questioner->State(), esChecked);
  EXPECT_FALSE(questioner->Buttons()[0]->Wrong);
  EXPECT_TRUE(questioner->Buttons()[2]->Wrong);
  EXPECT_FALSE(questioner->Buttons()[3]->Wrong);

  questioner->ShowAnswer();
  // The first accepted answer is the one shown. A question without answers gets an empty reply.
  EXPECT_EQ(questioner->Questions()[0].Reply, u"on the mat");
  EXPECT_EQ(questioner->Questions()[1].Reply, u"");
  questioner->Restart();
  EXPECT_EQ(questioner->Questions()[0].Reply, u"");
  EXPECT_FALSE(questioner->Buttons()[2]->Wrong);
  EXPECT_EQ(questioner->State(), esDoing);
}

TEST_F(QuestionerTest, WithoutButtonsScoresZeroAndKeepsItsState) {
  const auto page = Picture(50, 50, 0);
  Load(WriteQuestioner(page.get(), nullptr, {}, {}, Questions()));
  // The score divides by the buttons that name a question, not by the questions loaded. With none
  // it must return 0 without dividing and without moving on to esChecked.
  EXPECT_EQ(questioner->Score(), 0.0);
  EXPECT_EQ(questioner->State(), esDoing);
}

TEST_F(QuestionerTest, StripFramesTurnEveryHundredMilliseconds) {
  Load(SampleBlob());
  // A strip of three frames starts at frame 1 and goes to 2 and back to 1, so frame 0 is not part
  // of the turn.
  EXPECT_EQ(questioner->Buttons()[0]->Frame, 1);
  vxheadless::AdvanceTime(100);
  EXPECT_EQ(questioner->Buttons()[0]->Frame, 2);
  vxheadless::AdvanceTime(100);
  EXPECT_EQ(questioner->Buttons()[0]->Frame, 1);
}
