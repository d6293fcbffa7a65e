// A recording window class and a fixture on the headless back end in
// virtual time; every window and class a test makes is gone after it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/windows/WinUser.h"

struct LoggedMessage {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool operator==(const LoggedMessage& o) const { return hwnd == o.hwnd && message == o.message; }
};

// The recording class's procedure logs the messages in `Recorded()` and
// lets `Handler()` answer before DefWindowProcW does.
using MessageHandler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
MessageHandler& Handler();
std::vector<LoggedMessage>& Log();
// The messages worth pinning (placement, activation, focus, life cycle, input).
std::vector<LoggedMessage> Recorded();
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Registers a recording class (with extra class styles) and makes a window of it.
  HWND Make(DWORD style, RECT rect, HWND parent = 0, DWORD exStyle = 0, UINT classStyle = 0);
  static constexpr LPCWSTR kClass = u"VxTestWindow";
  static constexpr LPCWSTR kDoubleClickClass = u"VxTestDblClk";
};
