// The question-and-answer exercise: its triples, choosing, the score and
// the questions without a readable right answer.
#include "lessons/exercises/text/ExerContent.h"
#include "lessons/exercises/text/QAExercise.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Checks the question parser on raw text, then drives a placed exercise through clicks, hints,
// painting and scroll messages. A text is a run of question, number and answers, each field closed
// by a backslash, with the answers split at line breaks. The fixture places the control at 200 by
// 200 and shows the form before a test loads its text. From there clicks set Chosen, and Score
// both rates the choices and locks them.
TEST(QuestionTriplesTest, FieldsEndedByBackslashes) {
  struct Case {
    const char16_t* text;
    std::size_t questions;
    std::u16string question;
    int correct;
    std::vector<std::u16string> answers;
  } cases[] = {
      {u"Where is she?\\2\\At home\r\nAt school\\", 1, u"Where is she?", 2, {u"At home", u"At school"}},
      {u"\r\nQ\r\n\\x\\\r\nA\r\n\r\nB\r\n\\", 1, u"Q", 0, {u"A", u"B"}},
      {u"\\1\\A\\", 1, u" ", 1, {u"A"}},
      {u"Q\\1\\A", 0, u"", 0, {}},
      {u"Q\\1\\A\\trailing", 1, u"Q", 1, {u"A"}},
  };
  for (const Case& c : cases) {
    const auto items = ParseQuestions(c.text);
    ASSERT_EQ(items.size(), c.questions);
    // An answer field without its closing backslash drops the whole question, so the fourth case
    // has no first item to look at.
    if (items.empty()) continue;
    EXPECT_EQ(items[0].Text, c.question);
    EXPECT_EQ(items[0].CorrectNumber, c.correct);
    ASSERT_EQ(items[0].Answers.size(), c.answers.size());
    for (std::size_t i = 0; i < c.answers.size(); ++i) EXPECT_EQ(items[0].Answers[i].Text, c.answers[i]);
  }
}

class QAExerciseTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    qa = Place<TQAExercise>(form.get(), 0, 0, 200, 200);
    ShowForm();
  }
  void Load(const char16_t* text) { ASSERT_TRUE(qa->LoadFromMemory(TextBlock(text))); }
  void ClickAnswer(int question, int answer, int dy = 0) {
    // Answer rectangles are in content coordinates, and taking Origin off turns them into window
    // ones: a top of 130 with Origin 30 is clicked at y 100.
    const RECT rect = qa->Items()[std::size_t(question)].Answers[std::size_t(answer)].Rect;
    ClickAt(qa, {60, rect.top + dy - qa->Origin()});
  }
  TQAExercise* qa = nullptr;
};

TEST_F(QAExerciseTest, SecondAnswerIsRight) {
  Load(u"Where is she?\\2\\At home\r\nAt school\\");
  ClickAnswer(0, 1);
  // The number in the text counts from 1 and Chosen from 0, so number 2 is matched by index 1.
  EXPECT_EQ(qa->Items()[0].Chosen, 1);
  EXPECT_TRUE(qa->CanCheck());
  EXPECT_DOUBLE_EQ(qa->Score(), 1.0);
  ClickAnswer(0, 0);  // refused once checked
  EXPECT_EQ(qa->Items()[0].Chosen, 1);
}

TEST_F(QAExerciseTest, ClickInTheGapAboveAnAnswerChoosesIt) {
  Load(u"Q\\1\\A\r\nB\\");
  const RECT first = qa->Items()[0].Answers[0].Rect;
  const RECT second = qa->Items()[0].Answers[1].Rect;
  // The rectangles adjoin, so the space between two answers belongs to the lower one. The click
  // one pixel below this shared edge must land there.
  EXPECT_EQ(first.bottom, second.top);
  ClickAnswer(0, 1, 1);
  EXPECT_EQ(qa->Items()[0].Chosen, 1);
}

// An unreadable number parses as 0, and no choice is Chosen -1. A plain comparison of Chosen + 1
// with the number would find 0 equal to 0 and reward an empty question.
TEST_F(QAExerciseTest, UnreadableNumberIsNeverRight) {
  Load(u"Q\\none\\A\r\nB\\");
  EXPECT_DOUBLE_EQ(qa->Score(), 0.0);  // nothing chosen is not right either
  qa->Restart();
  qa->ShowAnswer();
  EXPECT_EQ(qa->Items()[0].Chosen, -1);
}

TEST_F(QAExerciseTest, HintsNeverMakeTheScoreNegative) {
  Load(u"Q\\1\\A\r\nB\\R\\2\\A\r\nB\\");
  ClickAnswer(0, 1);
  qa->RevealHint();
  ClickAnswer(1, 0);
  qa->RevealHint();
  qa->Restart();
  // After Restart no choice is right, so any hint still charged would pull the result below 0
  // without a floor.
  EXPECT_DOUBLE_EQ(qa->Score(), 0.0);
}

}  // namespace

namespace {

TEST_F(QAExerciseTest, NumbersOnlyWithMoreThanOneQuestion) {
  const auto numberPixels = [&] {
    int count = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 21; ++x) count += ShownAt(x, y) == 0x003C96u ? 1 : 0;
    return count;
  };
  Load(u"Q\\1\\A\\");
  Pump();
  EXPECT_EQ(numberPixels(), 0);
  Load(u"Q\\1\\A\\R\\1\\B\\");
  Pump();
  EXPECT_GT(numberPixels(), 0);
}

TEST_F(QAExerciseTest, ThumbCodesFourAndFiveScrollAlike) {
  std::u16string text;
  for (int i = 0; i < 8; ++i) text += u"Question\\1\\Yes\r\nNo\\";
  Load(text.c_str());
  TAdvScrollbar* bar = Place<TAdvScrollbar>(form.get(), 200, 0, 16, 100);
  qa->SetScrollbar(bar);
  ASSERT_GT(qa->TotalHeight(), 200);
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(bar->Height(), qa->Height());
  EXPECT_EQ(bar->MaxRange(), qa->TotalHeight() - 200);
  // The thumb position travels in lParam and counts from 1, so 31 means Origin 30. SB_TOP before
  // each code keeps the second pass from succeeding on the first one's position.
  for (WORD code : {SB_THUMBPOSITION, SB_THUMBTRACK}) {
    SendMessageW(qa->Handle(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(qa->Origin(), 0);
    SendMessageW(qa->Handle(), WM_VSCROLL, code, 31);
    EXPECT_EQ(qa->Origin(), 30) << code;
  }
  SendMessageW(qa->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(qa->Origin(), qa->TotalHeight() - 200);
}

}  // namespace
