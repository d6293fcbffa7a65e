// A scene file played as the program plays one: loaded into a player window
// and run with its scripts, its frames drawn while the pointer moves over
// it, clicks and keys come in, and the view scrolls. Every input must come
// back within the run's time bound: a scene that hangs is a finding.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"
#include "fuzz/HeadlessFuzz.h"
#include "platform/headless/Headless.h"
#include "platform/windows/WinUser.h"
#include "scenes/player/PlayerWindow.h"
#include "scenes/protocol/PlayerProtocol.h"

using namespace vxscene;

namespace {

constexpr int kFrames = 6;
constexpr DWORD kFrameMilliseconds = 25;
constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 240;

bool Ready() {
  vxfuzz::StartHeadless();
  static const bool ready = RegisterPlayerWindowClass();
  return ready;
}

// The frames walk the pointer across the window, clicking and typing.
void Play(HWND window) {
  SendMessageW(window, DAM_RUN, 1, 0);
  SetFocus(window);
  for (int frame = 0; frame < kFrames; ++frame) {
    const POINT point{(17 + 53 * frame) % kWindowWidth, (11 + 41 * frame) % kWindowHeight};
    vxheadless::MoveMouse(point);
    vxheadless::AdvanceTime(kFrameMilliseconds);
    vxheadless::Click(point);
    vxheadless::PressKey(frame % 2 == 0 ? 'A' : VK_RETURN);
    vxheadless::AdvanceTime(kFrameMilliseconds);
  }
  SendMessageW(window, DAM_SETSCROLLX, WPARAM(-40), 0);
  vxheadless::AdvanceTime(kFrameMilliseconds);
}

}  // namespace

VX_FUZZ_TARGET(ScenePlay)(const uint8_t* data, size_t size) {
  if (!Ready()) return 0;
  const std::string path = vxfuzz::WriteTempFile("scene.dad", data, size);
  const HWND window = CreateWindowExW(0, kPlayerClassName, u"", WS_POPUP | WS_VISIBLE, 0, 0, kWindowWidth,
                                      kWindowHeight, 0, 0, 0, nullptr);
  if (SendMessageW(window, DAM_LOADSCENE, 0, LPARAM(path.c_str())) == 1) Play(window);
  DestroyWindow(window);
  vxheadless::PumpMessages();
  return 0;
}
