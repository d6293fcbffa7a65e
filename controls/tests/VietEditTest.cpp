// Composition of the Vietnamese typing edit with the keyboard library in
// the program's folder (bytes in the Vietnamese font code, or
// Windows-1252 in the international mode), and the letters the window
// shows for them.
#include <string>
#include <vector>

#include "controls/std/VietEdit.h"
#include "foundation/vietnamese/VietText.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/foundation/AccentTyping.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

struct TypingCase {
  const char* name;
  TVietKeyType keyType;
  // These are virtual key codes and not characters: 'A' pressed without Shift types a small a.
  std::vector<int> keys;
  // The bytes Text() should return, in the code of keyType.
  const char* text;
  // The same text as the window should report it, in UTF-16.
  const char16_t* shown;
};

// A mark replaces the one before it: A then 1 stores 0xBE, shown as á, and a following 3 turns
// that into 0xC0, ả. In international mode the bytes are Windows-1252, so E then 2 stores 0xE8.
// After the caret has moved left of the a, the 1 is plain text in front of it, which gives "1a".
const TypingCase kCases[] = {
    {"letter and tone", evVietnamese, {'A', '1'}, "\xbe", u"á"},
    {"second digit changes the letter again", evVietnamese, {'A', '1', '3'}, "\xc0", u"ả"},
    {"backspace removes the composed letter", evVietnamese, {'A', '1', '3', VK_BACK}, "", u""},
    {"digit that cannot compose is dropped", evVietnamese, {'B', '1'}, "b", u"b"},
    {"digit after a space is dropped", evVietnamese, {VK_SPACE, '1'}, " ", u" "},
    {"a dropped digit ends the letter", evVietnamese, {'B', '1', '1'}, "b", u"b"},
    {"zero is always typed", evVietnamese, {'A', '0'}, "a0", u"a0"},
    {"a caret move ends the composition", evVietnamese, {'A', VK_LEFT, '1'}, "1a", u"1a"},
    {"international grave", evInternational, {'E', '2'}, "\xe8", u"è"},
    {"international cedilla", evInternational, {'C', '7'}, "\xe7", u"ç"},
    {"international d takes no stroke", evInternational, {'D', '9'}, "d", u"d"},
    {"international b takes no mark", evInternational, {'B', '1'}, "b", u"b"},
    {"normal mode types digits", evNormal, {'A', '1', '2'}, "a12", u"a12"},
};

class VietEditTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    edit = Place<TVietEdit>(form.get(), 4, 4, 120, 20);
    ShowForm();
    // Key presses go to the window with the focus, so the edit must have it before a test types.
    edit->SetFocus();
    Pump();
  }
  std::u16string WindowText() {
    // GetWindowTextW also writes a closing null, so the buffer is one longer than the text. The
    // resize to the returned count takes the null off again, and an empty window gives an empty
    // string.
    std::u16string text(std::size_t(GetWindowTextLengthW(edit->Handle())) + 1, u'\0');
    text.resize(std::size_t(GetWindowTextW(edit->Handle(), text.data(), int(text.size()))));
    return text;
  }
  TVietEdit* edit = nullptr;
};

TEST_F(VietEditTest, DigitsComposeWithThePreviousLetter) {
  for (const TypingCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // All cases share one edit, so the text, the mode and the composition left by the last case
    // are reset first.
    edit->SetText("");
    edit->SetKeyType(c.keyType);
    Press(VK_HOME);  // no composition across cases
    for (int key : c.keys) Press(key);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(WindowText(), c.shown);
  }
}

// The Vietnamese letters of the font code, typed as characters; a digit key
// that marks nothing after a letter is left out.
constexpr TAccentTyping kVietnameseTypings[] = {
    {u"a1", u"á"},
    {u"Vie65t d9i", u"Việt đi"},
    {u"D9 o7 u7 a8 A6 e6", u"Đ ơ ư ă Â ê"},
    {u"a1 a2 a3 a4 a5 a6 a7 a8 a9", u"á à ả ã ạ â a ă a"},
    {u"U1 U2 U3 U4 U5 U6 U7 U8 U9", u"Ú Ù Ủ Ũ Ụ U Ư U U"},
    {u"a81 a86 o63 o66 u72 u77", u"ắ ă ổ ô ừ ư"},
    {u"b1 c7 n4 d8", u"b c n d"},
    {u" 1", u" "},
    {u"a0", u"a0"},
    {u"1", u"1"},
};

TEST_F(VietEditTest, ComposesTheVietnameseLettersAndDropsWhatMarksNothing) {
  // No mode is set here, as a new edit starts in evVietnamese.
  for (const TAccentTyping& c : kVietnameseTypings) {
    edit->SetText("");
    // Moving the caret ends any composition the previous case left open.
    Press(VK_HOME);
    c.Press();
    Pump();
    EXPECT_EQ(WindowText(), c.text) << c.Keys();
  }
}

// The window holds letters, the control the bytes of its mode's code; a
// change of mode keeps the bytes.
TEST_F(VietEditTest, WindowShowsTheLettersOfTheBytes) {
  // Byte 0 is left out, as it would end a C string. The other 255 must come back unchanged from a
  // trip through UTF-16.
  std::string every;
  for (int b = 1; b < 256; ++b) every += char(b);
  EXPECT_EQ(NarrowVietText(WidenVietText(every)), every);
  // Byte b stands at index b - 1 in the full string, so the cut at 0x20 - 1 starts with the space.
  // From here on byte b is at index b - 0x20, which the checks on WindowText below rely on.
  const std::string printable = every.substr(0x20 - 1);
  EXPECT_EQ(WidenVietText("b\xc2n #\xbd"), u"bạn Đđ");
  // A letter the code has no byte for becomes a question mark.
  EXPECT_EQ(NarrowVietText(u"\u4E00"), "?");

  edit->SetText(printable);
  EXPECT_EQ(WindowText(), WidenVietText(printable));
  EXPECT_EQ(edit->Text(), printable);
  edit->RecreateWnd();
  EXPECT_EQ(edit->Text(), printable);
  edit->SetSelStart(5);
  edit->SetKeyType(evInternational);
  EXPECT_EQ(edit->Text(), printable);
  EXPECT_EQ(edit->SelStart(), 5) << "the caret stays";
  EXPECT_EQ(WindowText()[0xE8 - 0x20], u'è');
  EXPECT_EQ(WindowText()[0x80 - 0x20], u'\u20AC');
}

TEST_F(VietEditTest, ProgramDigitThatCannotComposeIsTyped) {
  Press('B');
  // The character is sent without a key press. The 1 that cannot go with b is therefore typed,
  // where a pressed key would have been dropped.
  edit->Perform(WM_CHAR, '1', 0);
  EXPECT_EQ(edit->Text(), "b1");
  EXPECT_EQ(edit->PrevChar(), '1');
}

TEST_F(VietEditTest, StartsVietnameseWithTypingOnAndNothingTyped) {
  TVietEdit fresh(nullptr);
  EXPECT_EQ(fresh.KeyType(), evVietnamese);
  EXPECT_TRUE(fresh.VietTyping());
  // Zero means there is no letter yet for a digit to change.
  EXPECT_EQ(fresh.PrevChar(), 0);
}

}  // namespace
