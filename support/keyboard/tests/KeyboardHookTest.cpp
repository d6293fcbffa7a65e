/*
 * Tests of the hook that turns a plain digit key into one marked character, and of the playback
 * that types Ctrl+C into the focused window. Keys are injected through vxheadless, pumping takes
 * and dispatches them, and the checks read the message log. A test therefore sets the hook or
 * starts the playback, pumps, and only then looks at the log. The hook's on/off state outlives a
 * test, so the fixture switches it off again.
 */
#include "support/keyboard/KeyboardHook.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/GlobalMemory.h"
#include "testsupport/platform/WindowTestSupport.h"

namespace {

struct Char {
  WPARAM code;
  LPARAM flags;
  bool operator==(const Char&) const = default;
};

std::vector<Char> Chars() {
  std::vector<Char> chars;
  for (const LoggedMessage& m : Log()) {
    // Alt with a character key gives WM_SYSCHAR, so both kinds are gathered. Only the low byte of
    // lParam is kept: for an ordinary key it is the low part of the repeat count, 1 for a single
    // press.
    if (m.message == WM_CHAR || m.message == WM_SYSCHAR) chars.push_back({m.wParam, m.lParam & 0xFF});
  }
  return chars;
}

int CountOf(UINT message) {
  int count = 0;
  for (const LoggedMessage& m : Log()) count += m.message == message;
  return count;
}

class KeyboardHook : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window_ = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    SetFocus(window_);
    vxheadless::PumpMessages();
    // Creating and focusing the window logs messages too; dropping them lets the counts start at
    // the test's own keys.
    Log().clear();
  }
  void TearDown() override {
    // Without this the next test would start with the hook on, and OffLetsDigitsThrough expects
    // its first 5 to arrive unmarked.
    SetVietnameseKey(0);
    WindowTest::TearDown();
  }
  void Press(int vk) {
    vxheadless::PressKey(vk);
    vxheadless::PumpMessages();
  }
  // Keys with a modifier held.
  void PressWith(int modifier, int vk) {
    // The modifier goes down first and up last, so the key between them is taken while it is held.
    vxheadless::KeyDown(modifier);
    vxheadless::PressKey(vk);
    vxheadless::KeyUp(modifier);
    vxheadless::PumpMessages();
  }
  HWND window_ = 0;
};

TEST_F(KeyboardHook, ADigitBecomesOneMarkedCharacter) {
  SetVietnameseKey(1);
  Press('5');
  EXPECT_EQ(Chars(), (std::vector<Char>{{'5', VIET_KEY_LPARAM}}));
  EXPECT_EQ(CountOf(WM_KEYDOWN), 0);
  EXPECT_EQ(CountOf(WM_KEYUP), 0);
}

TEST_F(KeyboardHook, HoldingADigitSendsNoMore) {
  SetVietnameseKey(1);
  // Key-downs without a key-up between them, as auto-repeat produces; only the first may type.
  for (int i = 0; i < 3; ++i) vxheadless::KeyDown('7');
  vxheadless::KeyUp('7');
  vxheadless::PumpMessages();
  EXPECT_EQ(Chars(), (std::vector<Char>{{'7', VIET_KEY_LPARAM}}));
}

// A busy program looks at its queue before it takes what is there: the
// idle loop's wait, a peek for keys only, a peek repeated. The digit is
// typed once, when it is taken.
TEST_F(KeyboardHook, ADigitLookedAtBeforeItIsTakenIsTypedOnce) {
  const struct {
    const char* name;
    void (*look)();
  } looks[] = {
      {"waiting", [] { WaitMessage(); }},
      {"a peek for keys",
       [] {
         MSG msg;
         PeekMessageW(&msg, 0, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE);
       }},
      {"two peeks",
       [] {
         MSG msg;
         PeekMessageW(&msg, 0, 0, 0, PM_NOREMOVE);
         PeekMessageW(&msg, 0, 0, 0, PM_NOREMOVE);
       }},
  };
  SetVietnameseKey(1);
  for (const auto& look : looks) {
    SCOPED_TRACE(look.name);
    Log().clear();
    vxheadless::KeyDown('9');
    look.look();
    vxheadless::KeyUp('9');
    look.look();
    vxheadless::PumpMessages();
    EXPECT_EQ(Chars(), (std::vector<Char>{{'9', VIET_KEY_LPARAM}}));
  }
}

TEST_F(KeyboardHook, OtherKeysAndModifiedDigitsPass) {
  SetVietnameseKey(1);
  // 0 is passed on although it is a digit: its key-down is one of the seven counted below.
  Press('0');
  Press(VK_NUMPAD0 + 5);
  Press('A');
  PressWith(VK_SHIFT, '5');
  PressWith(VK_CONTROL, '5');
  PressWith(VK_MENU, '5');
  for (const Char& c : Chars()) EXPECT_NE(c.flags, VIET_KEY_LPARAM) << c.code;
  EXPECT_EQ(CountOf(WM_KEYDOWN), 7);     // 0, keypad 5, A, and Shift, Ctrl with their 5
  EXPECT_EQ(CountOf(WM_SYSKEYDOWN), 2);  // Alt and its 5
}

TEST_F(KeyboardHook, OffLetsDigitsThrough) {
  Press('5');
  SetVietnameseKey(1);
  SetVietnameseKey(0);
  Press('5');
  EXPECT_EQ(Chars(), (std::vector<Char>{{'5', 0x01}, {'5', 0x01}}));
}

TEST_F(KeyboardHook, SwitchingOnTwiceInstallsOneHook) {
  SetVietnameseKey(1);
  // A second hook would survive the single switch-off below, and the 5 would then still come out
  // marked.
  SetVietnameseKey(0x101);  // the low byte counts
  SetVietnameseKey(0);
  Press('5');
  EXPECT_EQ(Chars(), (std::vector<Char>{{'5', 0x01}}));
}

// A hook installed before the library's, which sees what the library passes on.
std::vector<WPARAM> gSeenByOlderHook;
HHOOK gOlderHook = 0;
LRESULT OlderHook(int code, WPARAM wParam, LPARAM lParam) {
  // Bit 31 of lParam is set on a release, so only presses are recorded.
  if (code == HC_ACTION && !(lParam & (LPARAM(1) << 31))) gSeenByOlderHook.push_back(wParam);
  return CallNextHookEx(gOlderHook, code, wParam, lParam);
}

TEST_F(KeyboardHook, HandsEveryKeyItDoesNotTakeToTheNextHook) {
  gSeenByOlderHook.clear();
  gOlderHook = SetWindowsHookExW(WH_KEYBOARD, OlderHook, 0, 0);
  SetVietnameseKey(1);
  Press('5');
  Press('A');
  PressWith(VK_SHIFT, '6');
  UnhookWindowsHookEx(gOlderHook);
  // The plain 5 is missing because the library took it; the 6 is there because Shift was held.
  EXPECT_EQ(gSeenByOlderHook, (std::vector<WPARAM>{'A', VK_SHIFT, '6'}));
}

TEST_F(KeyboardHook, NegativeCodesGoToTheNextHook) {
  SetVietnameseKey(1);
  // A hook procedure must pass a code below zero on without acting on it. The other arguments
  // describe a press of 5, which would be typed if the code were ignored.
  EXPECT_EQ(KeyboardProc(-1, '5', 0), 0);
  vxheadless::PumpMessages();
  EXPECT_TRUE(Chars().empty());
}

class KeyPlayback : public KeyboardHook {};

TEST_F(KeyPlayback, EmptiesTheClipboardAndReleasesShiftAndAlt) {
  ASSERT_TRUE(OpenClipboard(window_));
  // The clipboard owns the block once it is set, so the test does not free it.
  SetClipboardData(CF_UNICODETEXT, GlobalAlloc(GHND, 4));
  CloseClipboard();
  vxheadless::KeyDown(VK_SHIFT);
  vxheadless::KeyDown(VK_MENU);
  vxheadless::PumpMessages();
  // No pump follows, so the clipboard and the key states must be right when the call returns.
  PlaybackCopy(window_);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
  EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);
}

struct Key {
  UINT message;
  WPARAM key;
  bool operator==(const Key&) const = default;
};

// The range runs from 0x100 to 0x105 and so takes in WM_CHAR along with the key messages, but not
// WM_SYSCHAR at 0x106.
std::vector<Key> KeysAndChars() {
  std::vector<Key> keys;
  for (const LoggedMessage& m : Log())
    if (m.message >= WM_KEYDOWN && m.message <= WM_SYSKEYUP) keys.push_back({m.message, m.wParam});
  return keys;
}

TEST_F(KeyPlayback, TypesCtrlCIntoTheFocusAndPostsDoneOnce) {
  PlaybackCopy(window_);
  vxheadless::PumpMessages();
  // Ctrl goes down four times before C. The character is 0x03, the control code of C (0x43 &
  // 0x1F).
  const std::vector<Key> ctrlC = {
      {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_CONTROL},
      {WM_KEYDOWN, 'C'},        {WM_CHAR, 0x03},          {WM_KEYUP, 'C'},          {WM_KEYUP, VK_CONTROL}};
  EXPECT_EQ(KeysAndChars(), ctrlC);
  for (const LoggedMessage& m : Log()) {
    if (m.message == WM_KEYDOWN || m.message == WM_KEYUP) {
      EXPECT_EQ(m.hwnd, window_);
    }
  }
  EXPECT_EQ(CountOf(WM_PLAYBACK_DONE), 1);
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);

  Log().clear();
  PlaybackCopy(window_);  // the first one has ended: this one plays
  vxheadless::PumpMessages();
  EXPECT_EQ(KeysAndChars(), ctrlC);
}

TEST_F(KeyPlayback, ASecondPlaybackWhileOneRunsIsRefused) {
  const HWND other = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  SetFocus(window_);
  PlaybackCopy(window_);
  PlaybackCopy(other);
  vxheadless::PumpMessages();
  // Four Ctrl and one C make one playback; a second one would bring the count to ten.
  EXPECT_EQ(CountOf(WM_KEYDOWN), 5);
  ASSERT_EQ(CountOf(WM_PLAYBACK_DONE), 1);
  for (const LoggedMessage& m : Log()) {
    if (m.message == WM_PLAYBACK_DONE) {
      EXPECT_EQ(m.hwnd, window_);
    }
  }
}

TEST_F(KeyPlayback, DeviceKeysWaitUntilThePlaybackEnds) {
  // Not pumped yet, so Z is still waiting when the playback starts.
  vxheadless::PressKey('Z');
  PlaybackCopy(window_);
  vxheadless::PumpMessages();
  const std::vector<Key> keys = KeysAndChars();
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back(), (Key{WM_KEYUP, 'Z'}));
  // Z ends the log with three entries: key-down, character, key-up. The third from the end is its
  // key-down.
  EXPECT_EQ(keys[keys.size() - 3], (Key{WM_KEYDOWN, 'Z'}));
  EXPECT_EQ(keys.front(), (Key{WM_KEYDOWN, VK_CONTROL}));
}

}  // namespace
