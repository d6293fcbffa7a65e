// A document image shown as a host shows one: handed to an editor window of
// the formatted and of the display class, laid out at the window's width and
// painted with its objects, then scrolled to its end and painted again.
// Every input must come back within the run's time bound: a document that
// hangs layout is a finding.
#include <cstddef>
#include <cstdint>

#include "editor/window/EditorClasses.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/HeadlessFuzz.h"
#include "platform/base/GlobalMemory.h"
#include "platform/headless/Headless.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/windows/WinUser.h"

namespace {
// The folder's entries are compiled as one file: these names stay apart.
namespace editor_window {

constexpr int kWindowWidth = 240;
constexpr int kWindowHeight = 160;

bool Ready() {
  vxfuzz::StartHeadless();
  static const bool ready = vxedit::InitEditorLib() != 0;
  return ready;
}

void Show(const char16_t* windowClass, HGLOBAL block) {
  const HWND window = CreateWindowExW(0, windowClass, u"", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0,
                                      kWindowWidth, kWindowHeight, 0, 0, 0, nullptr);
  SendMessageW(window, vxedit::FEM_LOADFROMMEMORY, 0, LPARAM(block));
  UpdateWindow(window);
  SendMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
  UpdateWindow(window);
  vxheadless::WindowPixels(window);
  DestroyWindow(window);
  vxheadless::PumpMessages();
}

VX_FUZZ_TARGET(EditorWindow)(const uint8_t* data, size_t size) {
  if (!Ready()) return 0;
  const HGLOBAL block = vxfuzz::BlockOf(data, size);
  if (block == 0) return 0;
  for (const char16_t* windowClass : {vxedit::kFormattedEditorClass, vxedit::kDrawEditorClass})
    Show(windowClass, block);
  GlobalFree(block);
  return 0;
}

}  // namespace editor_window
}  // namespace
