// A top-level host window (the recording class) for the standard controls,
// with helpers to click, type and count the notifications the host receives.
#pragma once

#include <string>

#include "platform/stdctrls/common/StandardControls.h"
#include "testsupport/platform/WindowTestSupport.h"

// Controls are children of one host, and the tests judge them by what that host logs and shows.
// SetUp must have run before Control, Notifications or PixelAt, since these use host_.
class ControlTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A borderless popup at the screen origin makes screen and host coordinates equal, which
    // PixelAt relies on.
    host_ = Make(WS_POPUP | WS_VISIBLE, {0, 0, 320, 240});
    SetActiveWindow(host_);
  }

  // The rectangle gives edges, not a size: {10, 10, 110, 40} becomes 100 by 30. For a child window
  // the menu argument carries the control id.
  HWND Control(LPCWSTR className, DWORD style, RECT r, LPCWSTR text = u"", int id = 7) {
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, host_, static_cast<HMENU>(id), 0, nullptr);
  }

  // WM_COMMAND notifications with `code` the host received from `control`.
  int Notifications(HWND control, WORD code) const {
    // Counts over the whole log, so a second call also includes what the first one saw.
    int n = 0;
    for (const LoggedMessage& m : Log())
      if (m.hwnd == host_ && m.message == WM_COMMAND && HIWORD(static_cast<DWORD>(m.wParam)) == code &&
          static_cast<HWND>(m.lParam) == control)
        ++n;
    return n;
  }

  static POINT OnScreen(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    return client;
  }
  static void ClickAt(HWND hwnd, POINT client) {
    vxheadless::Click(OnScreen(hwnd, client));
    vxheadless::PumpMessages();
  }
  static void Press(int vk) {
    vxheadless::PressKey(vk);
    vxheadless::PumpMessages();
  }
  static void WithKey(int modifier, int vk) {
    vxheadless::KeyDown(modifier);
    vxheadless::PressKey(vk);
    vxheadless::KeyUp(modifier);
    vxheadless::PumpMessages();
  }
  // Letters, digits and spaces, typed as keys.
  static void Type(const std::string& text) {
    for (char c : text) {
      const bool upper = c >= 'A' && c <= 'Z';
      // Virtual key codes of letters equal their upper-case ASCII codes, so 'a' becomes 'A' (65).
      // Digits and space map to themselves, and capitals differ by the Shift held around them.
      const int vk = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
      if (upper) vxheadless::KeyDown(VK_SHIFT);
      vxheadless::PressKey(vk);
      if (upper) vxheadless::KeyUp(VK_SHIFT);
    }
    vxheadless::PumpMessages();
  }
  static std::u16string Text(HWND hwnd) {
    // Longer text is cut to 255 characters and the terminator.
    WCHAR buffer[256] = {};
    GetWindowTextW(hwnd, buffer, 256);
    return buffer;
  }
  static std::uint32_t SurfaceColor(COLORREF c) {
    // A COLORREF keeps red in the lowest byte, the surface in the third: RGB(255, 0, 0) is
    // 0x0000FF and becomes 0xFF0000.
    return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
  }
  std::uint32_t PixelAt(HWND control, POINT client) const {
    // Paints what is still pending first, or the pixel could be from before the last change.
    UpdateWindow(host_);
    const Surface* s = vxheadless::WindowPixels(host_);
    const POINT p = OnScreen(control, client);
    return s->Row(p.y)[p.x];
  }

  HWND host_ = 0;
};
