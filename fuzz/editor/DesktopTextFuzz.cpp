// Text another program put on the desktop's clipboard, as bytes it calls
// UTF-8, pasted into an editor window as a user pastes it (Shift+Insert):
// decoded, its line ends made the program's, and laid out and painted.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "editor/window/EditorClasses.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/HeadlessFuzz.h"
#include "platform/base/TextEncodings.h"
#include "platform/headless/Headless.h"
#include "platform/windows/WinUser.h"

namespace {
// The folder's entries are compiled as one file: these names stay apart.
namespace desktop_text {

constexpr int kWindowWidth = 240;
constexpr int kWindowHeight = 160;

// A desktop whose clipboard another program has just set, decoded as the
// SDL back end decodes it.
class DesktopWithText final : public vxwin::BackEnd {
 public:
  void Copy(std::string_view utf8) {
    utf8_ = utf8;
    changed_ = true;
  }
  bool DesktopClipboardChanged() override { return std::exchange(changed_, false); }
  std::optional<std::u16string> DesktopClipboardText() override {
    if (utf8_.empty()) return std::nullopt;
    return Utf8ToUtf16(utf8_);
  }

 private:
  std::string utf8_;
  bool changed_ = false;
};

DesktopWithText& Desktop() {
  static DesktopWithText desktop;
  return desktop;
}

bool Ready() {
  vxfuzz::StartHeadless();
  static const bool ready = [] {
    vxwin::SetBackEnd(&Desktop());
    return vxedit::InitEditorLib() != 0;
  }();
  return ready;
}

VX_FUZZ_TARGET(DesktopText)(const std::uint8_t* data, std::size_t size) {
  if (!Ready()) return 0;
  Desktop().Copy(std::string_view(reinterpret_cast<const char*>(data), size));
  const HWND window =
      CreateWindowExW(0, vxedit::kFormattedEditorClass, u"", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0,
                      kWindowWidth, kWindowHeight, 0, 0, 0, nullptr);
  SetFocus(window);
  vxheadless::KeyDown(VK_SHIFT);
  vxheadless::PressKey(VK_INSERT);
  vxheadless::KeyUp(VK_SHIFT);
  vxheadless::PumpMessages();
  UpdateWindow(window);
  DestroyWindow(window);
  vxheadless::PumpMessages();
  return 0;
}

}  // namespace desktop_text
}  // namespace
