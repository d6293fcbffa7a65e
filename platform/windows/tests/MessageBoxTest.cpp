/*
 * Checks what MessageBoxW and MessageBoxA return and record when boxes are answered by the program
 * and not by a user. A test may queue an answer first; without one the default button decides the
 * result. Each call leaves a record of its texts, owner and the owner's enabled state, which the
 * test then reads back by index in call order.
 */
#include "testsupport/platform/WindowTestSupport.h"

namespace {

class MessageBoxTest : public WindowTest {};

TEST_F(MessageBoxTest, HeadlessBoxesAnswerWhatTheTestSetAndRecordWhatTheyShowed) {
  const HWND owner = Make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  // The answer has to be queued before the call, as MessageBoxW returns without waiting for
  // anyone.
  vxheadless::QueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(MessageBoxW(owner, u"Variable not found: x", u"Velmorax", MB_YESNO | MB_ICONQUESTION), IDNO);
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
  const auto& box = vxheadless::ShownMessageBoxes()[0];
  EXPECT_EQ(box.text, u"Variable not found: x");
  EXPECT_EQ(box.caption, u"Velmorax");
  EXPECT_EQ(box.owner, owner);
}

// A box keeps its owner's whole window from the user while it shows, the
// owner named by the window itself or by one of its controls, and gives
// it back after.
TEST_F(MessageBoxTest, TheOwnersWindowTakesNoInputWhileTheBoxShows) {
  const HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
  const HWND control = Make(WS_CHILD | WS_VISIBLE, {10, 10, 100, 30}, top);
  for (const HWND owner : {top, control}) {
    // Records add up over calls, so without clearing, the second pass would find two and read the
    // first one again.
    vxheadless::ClearShownMessageBoxes();
    MessageBoxW(owner, u"Lưu lại không?", u"phiếu học tập", MB_YESNO);
    ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
    EXPECT_FALSE(vxheadless::ShownMessageBoxes()[0].ownerWindowEnabled)
        << (owner == top ? "window" : "control");
    EXPECT_TRUE(IsWindowEnabled(top));
    EXPECT_TRUE(IsWindowEnabled(control));
  }
}

TEST_F(MessageBoxTest, TextsReachTheBoxAsGivenAndEightBitTextsAsThePlatformConvertsThem) {
  const std::u16string text = u"Tài liệu đã thay đổi. Lưu lại không?";
  MessageBoxW(0, text.c_str(), u"phiếu học tập", MB_YESNOCANCEL);
  // The bytes are read as Windows-1252: 0xE9 is é, 0x80 is € and 0xE0 is à. The space after \xe9
  // also ends that hex escape.
  MessageBoxA(0, "Caf\xe9 \x80", "Tr\xe0", MB_OK);
  // A null caption is not an empty one: the box is then titled "Error".
  MessageBoxA(0, "", nullptr, MB_OK);
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 3u);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text, text);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].caption, u"phiếu học tập");
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[1].text, u"Café €");
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[1].caption, u"Trà");
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[2].caption, u"Error");
}

struct DefaultCase {
  UINT type;
  int answer;
};

TEST_F(MessageBoxTest, WithoutAnAnswerTheDefaultButtonIsChosen) {
  // MB_YESNO names no default and so answers with its first button. MB_RETRYCANCEL has two
  // buttons, and a default of the third is expected to give the last, IDCANCEL.
  for (const DefaultCase& c :
       {DefaultCase{MB_OK, IDOK}, DefaultCase{MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        DefaultCase{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL}, DefaultCase{MB_YESNO, IDYES},
        DefaultCase{MB_RETRYCANCEL | MB_DEFBUTTON3, IDCANCEL},
        DefaultCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY}})
    EXPECT_EQ(MessageBoxW(0, u"?", nullptr, c.type), c.answer) << c.type;
}

}  // namespace
