// The question-and-answer exercise: its triples, choosing, the score and
// the questions without a readable right answer.
#include "ExerContent.h"
#include "KitTestSupport.h"
#include "QAExercise.h"

namespace {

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
    const RECT rect = qa->Items()[std::size_t(question)].Answers[std::size_t(answer)].Rect;
    ClickAt(qa, {60, rect.top + dy - qa->Origin()});
  }
  TQAExercise* qa = nullptr;
};

TEST_F(QAExerciseTest, SecondAnswerIsRight) {
  Load(u"Where is she?\\2\\At home\r\nAt school\\");
  ClickAnswer(0, 1);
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
  EXPECT_EQ(first.bottom, second.top);
  ClickAnswer(0, 1, 1);
  EXPECT_EQ(qa->Items()[0].Chosen, 1);
}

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
  EXPECT_DOUBLE_EQ(qa->Score(), 0.0);
}

}  // namespace
