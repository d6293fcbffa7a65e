// Composition of the Vietnamese typing edit with the keyboard library in
// the program's folder (bytes in the Vietnamese font code, or
// Windows-1252 in the international mode).
#include <vector>

#include "KitTestSupport.h"
#include "VietEdit.h"
#include "VirtualKeys.h"

namespace {

struct TypingCase {
  const char* name;
  TVietKeyType keyType;
  std::vector<int> keys;
  const char* text;
};

const TypingCase kCases[] = {
    {"letter and tone", evVietnamese, {'A', '1'}, "\xbe"},
    {"second digit changes the letter again", evVietnamese, {'A', '1', '3'}, "\xc0"},
    {"backspace removes the composed letter", evVietnamese, {'A', '1', '3', VK_BACK}, ""},
    {"digit that cannot compose is dropped", evVietnamese, {'B', '1'}, "b"},
    {"digit after a space is dropped", evVietnamese, {VK_SPACE, '1'}, " "},
    {"zero is always typed", evVietnamese, {'A', '0'}, "a0"},
    {"a caret move ends the composition", evVietnamese, {'A', VK_LEFT, '1'}, "1a"},
    {"international grave", evInternational, {'E', '2'}, "\xe8"},
    {"international cedilla", evInternational, {'C', '7'}, "\xe7"},
    {"normal mode types digits", evNormal, {'A', '1', '2'}, "a12"},
};

class VietEditTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    edit = Place<TVietEdit>(form.get(), 4, 4, 120, 20);
    ShowForm();
    edit->SetFocus();
    Pump();
  }
  TVietEdit* edit = nullptr;
};

TEST_F(VietEditTest, DigitsComposeWithThePreviousLetter) {
  for (const TypingCase& c : kCases) {
    SCOPED_TRACE(c.name);
    edit->SetText("");
    edit->SetKeyType(c.keyType);
    Press(VK_HOME);  // no composition across cases
    for (int key : c.keys) Press(key);
    EXPECT_EQ(edit->Text(), c.text);
  }
}

TEST_F(VietEditTest, ProgramDigitThatCannotComposeIsTyped) {
  Press('B');
  edit->Perform(WM_CHAR, '1', 0);
  EXPECT_EQ(edit->Text(), "b1");
  EXPECT_EQ(edit->PrevChar(), '1');
}

TEST_F(VietEditTest, StartsVietnameseWithTypingOnAndNothingTyped) {
  TVietEdit fresh(nullptr);
  EXPECT_EQ(fresh.KeyType(), evVietnamese);
  EXPECT_TRUE(fresh.VietTyping());
  EXPECT_EQ(fresh.PrevChar(), 0);
}

}  // namespace
