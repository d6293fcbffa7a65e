// A fixture on the headless back end in virtual time with one visible
// top-level window at (0, 0), 200 x 150, that is not a control: the parent
// window of the controls under test.
#pragma once

#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/windows/WinUser.h"

class HostWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
    WNDCLASSW wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = kHostClass;
    RegisterClassW(&wc);
    host_ = CreateWindowExW(0, kHostClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, 0, 0, 0, nullptr);
  }
  void TearDown() override {
    DestroyWindow(host_);
    vxheadless::PumpMessages();
    UnregisterClassW(kHostClass, 0);
    vxclock::UseVirtualTime(false);
  }

  static constexpr LPCWSTR kHostClass = u"VclTestHost";
  HWND host_ = 0;
};
