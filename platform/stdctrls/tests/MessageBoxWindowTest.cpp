#include <string>
#include <vector>

#include "platform/stdctrls/dialogs/MessageBoxWindow.h"
#include "testsupport/platform/RectCompare.h"
#include "testsupport/platform/WindowTestSupport.h"

namespace {

class MessageBoxWindowTest : public WindowTest {
 protected:
  void TearDown() override {
    vxheadless::SetDisplay(SIZE{800, 600});
    WindowTest::TearDown();
  }

  // What the box showed, read once it stands, and the keys then pressed.
  struct Seen {
    RECT rect{};
    std::u16string caption;
    HWND focus = 0;
    std::u16string focusText;
  };
  static Seen& Shown() {
    static Seen seen;
    return seen;
  }
  // A key pressed while `held` (a modifier, or 0) is down.
  struct Key {
    Key(int vk, int held = 0) : vk(vk), held(held) {}
    int vk;
    int held;
  };
  static std::vector<Key>& Keys() {
    static std::vector<Key> keys;
    return keys;
  }

  static int Run(HWND owner, UINT type, std::vector<Key> keys,
                 const std::u16string& text = u"Tài liệu đã thay đổi. Lưu lại không?") {
    Keys() = std::move(keys);
    Shown() = {};
    SetTimer(0, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(0, id);
      const HWND box = FindWindowW(u"VxMessageBox", nullptr);
      if (!box) return;
      Seen& seen = Shown();
      GetWindowRect(box, &seen.rect);
      WCHAR text[128] = {};
      GetWindowTextW(box, text, 128);
      seen.caption = text;
      seen.focus = GetFocus();
      GetWindowTextW(seen.focus, text, 128);
      seen.focusText = text;
      for (const Key& key : Keys()) {
        if (key.held) vxheadless::KeyDown(key.held);
        vxheadless::PressKey(key.vk);
        if (key.held) vxheadless::KeyUp(key.held);
      }
    });
    return vxctl::RunMessageBox(owner, text, u"phiếu học tập", type);
  }
};

// A word longer than the screen is broken where it meets the box's text
// width: the box comes up as narrow as for any long text, and answers.
TEST_F(MessageBoxWindowTest, AWordLongerThanTheScreenBreaksAtTheTextsWidth) {
  EXPECT_EQ(Run(0, MB_OKCANCEL, {VK_RETURN}, std::u16string(400000, u'm')), IDOK);
  EXPECT_GT(Shown().rect.right, Shown().rect.left) << "the box stood";
  EXPECT_LE(Shown().rect.right - Shown().rect.left, 800);
}

TEST_F(MessageBoxWindowTest, EnterAnswersTheFocusedButtonAndEscapeTheCancelOne) {
  struct Case {
    UINT type;
    std::vector<Key> keys;
    int answer;
    const char16_t* focused;
  };
  for (const Case& c : {Case{MB_YESNOCANCEL | MB_DEFBUTTON2, {VK_RETURN}, IDNO, u"&No"},
                        Case{MB_YESNOCANCEL | MB_ICONQUESTION, {VK_ESCAPE}, IDCANCEL, u"&Yes"},
                        Case{MB_OK, {VK_ESCAPE}, IDOK, u"OK"},
                        Case{MB_YESNO, {VK_ESCAPE, VK_RIGHT, VK_RETURN}, IDNO, u"&Yes"},
                        Case{MB_OKCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL, u"OK"},
                        Case{MB_RETRYCANCEL | MB_ICONHAND, {VK_SPACE}, IDRETRY, u"&Retry"}}) {
    EXPECT_EQ(Run(0, c.type, c.keys), c.answer) << c.type;
    EXPECT_EQ(Shown().caption, u"phiếu học tập");
    EXPECT_EQ(Shown().focusText, c.focused) << c.type;
    EXPECT_EQ(FindWindowW(u"VxMessageBox", nullptr), HWND(0)) << "the box is gone";
  }
}

// Minimised, left for another program and brought back from the task bar,
// the box gives the keyboard back to the button that had it, never keeps it
// itself: Enter answers that button (Escape, after it, would cancel). The
// desktop may give the box back its activation before it restores it, or
// after.
TEST_F(MessageBoxWindowTest, ABoxBroughtBackKeepsItsFocusedButton) {
  struct Case {
    std::vector<Key> before;
    bool activatedMinimised;
    int answer;
  };
  static bool activatedMinimised = false;
  for (const Case& c : {Case{{}, false, IDYES}, Case{{VK_TAB}, false, IDNO}, Case{{}, true, IDYES},
                        Case{{VK_TAB}, true, IDNO}}) {
    Keys() = c.before;
    activatedMinimised = c.activatedMinimised;
    SetTimer(0, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(0, id);
      for (const Key& key : Keys()) vxheadless::PressKey(key.vk);
      SetTimer(0, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(0, id);
        const HWND box = FindWindowW(u"VxMessageBox", nullptr);
        SendMessageW(box, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        SetActiveWindow(0);
        if (activatedMinimised) SetActiveWindow(box);
        SendMessageW(box, WM_SYSCOMMAND, SC_RESTORE, 0);
        vxheadless::PressKey(VK_RETURN);
        vxheadless::PressKey(VK_ESCAPE);
      });
    });
    EXPECT_EQ(vxctl::RunMessageBox(0, u"Lưu lại không?", u"phiếu học tập", MB_YESNOCANCEL), c.answer)
        << c.before.size() << " keys before, activated minimised " << c.activatedMinimised;
    vxheadless::PumpMessages();  // the Escape left over
  }
}

// The buttons' "&" letters answer them, alone, with Shift or with Alt;
// letters no button has change nothing.
TEST_F(MessageBoxWindowTest, AButtonsLetterAnswersIt) {
  struct Case {
    UINT type;
    std::vector<Key> keys;
    int answer;
  };
  for (const Case& c :
       {Case{MB_YESNOCANCEL | MB_ICONQUESTION, {'Y'}, IDYES},
        Case{MB_YESNOCANCEL | MB_ICONQUESTION, {'N'}, IDNO}, Case{MB_YESNOCANCEL, {{'Y', VK_MENU}}, IDYES},
        Case{MB_YESNOCANCEL, {{'N', VK_MENU}}, IDNO},
        Case{MB_YESNO | MB_ICONEXCLAMATION, {{'N', VK_SHIFT}}, IDNO},
        Case{MB_ABORTRETRYIGNORE, {'I'}, IDIGNORE}, Case{MB_RETRYCANCEL, {'C', {'C', VK_MENU}, 'R'}, IDRETRY},
        Case{MB_YESNOCANCEL, {'O', {'X', VK_MENU}, VK_ESCAPE}, IDCANCEL}}) {
    EXPECT_EQ(Run(0, c.type, c.keys), c.answer) << c.type << " after " << c.keys.size() << " keys";
    EXPECT_EQ(FindWindowW(u"VxMessageBox", nullptr), HWND(0)) << "the box is gone";
  }
}

TEST_F(MessageBoxWindowTest, TheBoxStandsCentredOverItsOwnerWithinTheWorkArea) {
  vxheadless::SetDisplay(SIZE{1280, 1024}, RECT{0, 0, 1280, 994});
  const HWND owner = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
  Run(owner, MB_OK, {VK_RETURN});
  const RECT& r = Shown().rect;
  EXPECT_NEAR((r.left + r.right) / 2, 300, 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, 250, 1);
  Run(0, MB_OK, {VK_RETURN});
  EXPECT_NEAR((Shown().rect.left + Shown().rect.right) / 2, 640, 1);
  EXPECT_NEAR((Shown().rect.top + Shown().rect.bottom) / 2, 497, 1);
  SetWindowPos(owner, 0, -300, 900, 200, 100, SWP_NOZORDER);
  Run(owner, MB_OK, {VK_RETURN});
  EXPECT_EQ(Shown().rect.left, 0);
  EXPECT_EQ(Shown().rect.bottom, 994);
}

}  // namespace
