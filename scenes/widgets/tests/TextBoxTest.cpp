/*
 * Checks the text box: typing and line breaking, the editing keys, the caret, the focus frame,
 * script properties and the comparison of a typed answer with the expected one. The fixture makes
 * a box two text lines high, and Type sends characters one at a time through KeyPress, as a user
 * would. Text, Lines and CaretIndex have to stay in step after each edit. A line break takes two
 * characters in Text, "\n\r", which the editing keys treat as one.
 */
#include <gtest/gtest.h>

#include "platform/windows/input/VirtualKeys.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneScripts.h"
#include "scenes/widgets/TextBoxObj.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

struct TextBoxTest : ::testing::Test {
  TTestScene Test{200, 100};
  TDibTextObj* Box = nullptr;

  void SetUp() override {
    Box = Test.Add(std::make_unique<TDibTextObj>());
    Box->SetPos(10, 10);
    Box->Width = 150;
    Box->FontName = "VX Test Fixed";
    Box->Size = 10;
    Box->Bold = 0;
    // LineHeight depends on the font, so the font members have to be set before this line. The
    // border is counted at the top and at the bottom.
    Box->Height = 2 * Box->LineHeight() + 2 * Box->BorderSize;
    Box->Refresh();
  }
  void Type(const std::string& keys) {
    for (char key : keys) Box->KeyPress(key);
  }
};

TEST_F(TextBoxTest, ABoxTwoLinesHighCutsTheThirdLine) {
  ASSERT_GT(Box->LineHeight(), 0);
  const int perLine = Box->TextWidth("w") > 0 ? (150 - 2 - 4) / Box->TextWidth("w") : 0;
  ASSERT_GT(perLine, 4);
  // One character less than a full line, so a word and its blank fill a line exactly. The third
  // word would need a third line and each of its letters is refused, while the blank before it
  // stays.
  const std::string word(std::size_t(perLine - 1), 'w');
  Type(word + " " + word + " " + word);
  EXPECT_EQ(Box->Lines.size(), 2u);
  EXPECT_EQ(Box->Text, word + " " + word + " ");
  EXPECT_LE(Box->CaretIndex, int(Box->Text.size()));
}

TEST_F(TextBoxTest, BackspaceAfterABreakRemovesBothCharacters) {
  Box->EnableEnterKey = 1;
  Type("ab\rc");
  EXPECT_EQ(Box->Text, std::string("ab\n\rc"));
  EXPECT_EQ(Box->Lines.size(), 2u);
  Type("\b");
  EXPECT_EQ(Box->CaretIndex, 4);
  Type("\b");
  EXPECT_EQ(Box->Text, "ab");
  EXPECT_EQ(Box->CaretIndex, 2);
  EXPECT_EQ(Box->Lines.size(), 1u);
}

TEST_F(TextBoxTest, EnterWithoutEnableEnterKeyDoesNothing) {
  Type("ab\r");
  EXPECT_EQ(Box->Text, "ab");
}

TEST_F(TextBoxTest, TheTextNeverPassesItsLimit) {
  // A very large box keeps the height limit out of the way, so that the 255-character limit is the
  // one that refuses text.
  Box->Width = 2000;
  Box->Height = 2000;
  Box->EnableEnterKey = 1;
  Type(std::string(254, 'x'));
  Type("\r");  // two more would pass 255: refused
  EXPECT_EQ(Box->Text.size(), 254u);
  Box->SetText(std::string(253, 'x'));
  Type("\r");
  EXPECT_EQ(Box->Text.size(), 255u);
  Box->SetText(std::string(255, 'x'));
  Type("y");
  EXPECT_EQ(Box->Text, std::string(255, 'x'));
  Box->SetText(std::string(300, 'z'));
  EXPECT_EQ(Box->Text.size(), 255u);
}

TEST_F(TextBoxTest, OneCharUpperCaseKeepsOneUpperCharacter) {
  Box->OneChar = 1;
  Box->UpperCase = 1;
  Type("a");
  EXPECT_EQ(Box->Text, "A");
  Type("bc");
  EXPECT_EQ(Box->Text, "C");
  // Text set by a script is cut to one character but keeps its case; typed keys are the ones
  // turned into capitals.
  Box->SetProp(PROP_TEXT, 0, "xyz");
  EXPECT_EQ(Box->Text, "x");
}

TEST_F(TextBoxTest, AKeyPressScriptCanReplaceOrSwallowTheKey) {
  Box->SetEventScript(SEV_USER, std::make_unique<TScript>(TScript{"key", nullptr}));
  int replacement = 0;
  // The lambda captures replacement by reference, so the assignment further down changes what the
  // next key press gets. Event number 1 holds the key: 0 swallows it, another value is typed in
  // its place.
  Test.Engine.OnRun = [&](TScriptedScene& scene, TAnimateObj*, const std::string&) {
    scene.SetEventNumber(1, replacement);
  };
  Type("a");
  EXPECT_EQ(Box->Text, "");
  replacement = 'q';
  Type("a");
  EXPECT_EQ(Box->Text, "q");
}

TEST_F(TextBoxTest, TheCaretSitsInsideTheBorderAfterTheText) {
  Box->BorderSize = 3;
  Box->Focus();
  Type("ab");
  const int width = Box->TextWidth("ab");
  EXPECT_EQ(Box->CaretX, width);
  // The caret is relative to the box, so the box's own position of 10 does not appear: border 3,
  // then the text width, then an inset of 2.
  EXPECT_EQ(Test.Scene.Caret().X, 3 + width + 2);
  EXPECT_EQ(Test.Scene.Caret().Y, 3 + 0 + 2);
  Box->KeyDown(VK_HOME);
  EXPECT_EQ(Test.Scene.Caret().X, 3 + 0 + 2);
}

TEST_F(TextBoxTest, AFocusedOneCharBoxMarchesADottedFrameLeavingOutEveryFifthDot) {
  Box->OneChar = 1;
  Box->Filled = 0;
  Box->BorderSize = 0;
  Box->Width = 9;
  Box->Height = 6;
  Box->Focus();
  Box->MarchPhase = 2;
  const COLORREF background = Test.Pixel(10, 10);
  Box->Draw();
  // Clockwise from the top left corner, each corner once.
  const int left = 10, top = 10, right = left + 9 - 1, bottom = top + 6 - 1;
  // The half-open loops give 8 + 5 + 8 + 5 = 26 dots. With phase 2 the gaps fall on dots 2, 7, 12,
  // 17 and 22, so dot 0 at the corner is drawn and can serve as the reference colour.
  std::vector<POINT> edge;
  for (int x = left; x < right; ++x) edge.push_back({x, top});
  for (int y = top; y < bottom; ++y) edge.push_back({right, y});
  for (int x = right; x > left; --x) edge.push_back({x, bottom});
  for (int y = bottom; y > top; --y) edge.push_back({left, y});
  const COLORREF dotted = Test.Pixel(left, top);
  ASSERT_NE(dotted, background);
  for (std::size_t i = 0; i < edge.size(); ++i)
    EXPECT_EQ(Test.Pixel(edge[i].x, edge[i].y), i % 5 == 2 ? background : dotted) << "dot " << i;
  EXPECT_EQ(Test.Pixel(left + 1, top + 1), background) << "the inside stays";
}

TEST_F(TextBoxTest, ValueAndCharReadTheText) {
  Box->SetProp(PROP_VALUE, -42, "");
  EXPECT_EQ(Box->Text, "-42");
  EXPECT_EQ(Box->GetProp(PROP_VALUE).Number, -42);
  EXPECT_EQ(Box->GetProp(PROP_CHAR).Number, '-');
  // The whole text has to be a number; the leading 4 alone does not count.
  Box->SetText("4x");
  EXPECT_EQ(Box->GetProp(PROP_VALUE).Number, 0);
}

TEST_F(TextBoxTest, AClickWithoutAFontPutsTheCaretAtTheEnd) {
  Type("abc");
  // Moves the caret to 0 first, so that ending at 3 can only come from the click.
  Box->KeyDown(VK_HOME);
  Box->UseDibFont = 1;
  Box->FontName = "NoSuchFont";
  Box->FontChanged();
  ASSERT_EQ(Box->LineHeight(), 0);
  Box->MouseDown(20, 15);
  EXPECT_EQ(Box->CaretIndex, 3);
}

TEST_F(TextBoxTest, EditingKeysStepOverLineBreaks) {
  Box->EnableEnterKey = 1;
  Type("ab\rcd");
  Box->KeyDown(VK_HOME);
  EXPECT_EQ(Box->CaretIndex, 4);
  Box->KeyDown(VK_LEFT);
  EXPECT_EQ(Box->CaretIndex, 2);
  Box->KeyDown(VK_DELETE);
  EXPECT_EQ(Box->Text, "abcd");
}

struct TEqualCase {
  const char* Typed;
  const char* Answer;
  BYTE English, CaseSensitive, IgnoreSigns;
  bool Matches;
};

TEST_F(TextBoxTest, EqualComparesWithTheAnswerRules) {
  // Backslashes in Info separate accepted answers, so "don't\do not" takes either form. An empty
  // text matches nothing, not even an empty answer.
  const TEqualCase cases[] = {
      {"", "", 0, 0, 1, false},
      {"", "x", 0, 0, 1, false},
      {"hello", "HELLO", 0, 0, 1, true},
      {"hello", "HELLO", 0, 1, 1, false},
      {"hello.", "hello", 0, 0, 1, true},
      {"hello.", "hello", 0, 0, 0, false},
      {"don't", "don't\\do not", 1, 0, 1, true},
      {"do not.", "don't\\do not", 1, 0, 1, true},
      // the English comparison folds case whatever CaseSensitive says
      {"Do not", "don't\\do not", 1, 1, 1, true},
      {"does not", "don't\\do not", 1, 0, 1, false},
      {"It is Tom 's", "it is tom's", 1, 1, 1, true},
  };
  for (const TEqualCase& c : cases) {
    SCOPED_TRACE(std::string(c.Typed) + " / " + c.Answer);
    Box->English = c.English;
    Box->CaseSensitive = c.CaseSensitive;
    Box->IgnoreSigns = c.IgnoreSigns;
    Box->Info = c.Answer;
    Box->Text = c.Typed;
    EXPECT_EQ(Box->Equal(), c.Matches);
    EXPECT_EQ(Box->GetProp(PROP_EQUAL).Number, c.Matches ? 1 : 0);
  }
}

TEST(EnglishCleanerTest, TidiesBlanksAndSigns) {
  EXPECT_EQ(CleanEnglishAnswer("  Hi,Tom.  "), "Hi Tom");
  EXPECT_EQ(CleanEnglishAnswer("a:b"), "a b");
  // The blank before the apostrophe goes, and byte 0x92, the curly apostrophe of Windows-1252,
  // becomes a plain one.
  EXPECT_EQ(CleanEnglishAnswer("Tom 's\x92"), "Tom's'");
  EXPECT_EQ(CleanEnglishAnswer("why?"), "why?");
}

}  // namespace
}  // namespace vxscene::testing
