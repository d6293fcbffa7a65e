/*
 * Stands in for the user and the display. One back-end object holds queues of prepared answers and
 * logs of what was shown; the window layer calls it once Install has registered it, and the free
 * functions fill the queues and read the logs. Input functions only queue events, so windows react
 * when PumpMessages or AdvanceTime runs.
 */
#include "platform/headless/Headless.h"

#include <deque>

#include "platform/base/Clock.h"
#include "platform/gdi/bitmaps/Png.h"

namespace vxheadless {
namespace {

class HeadlessBackEnd final : public vxwin::BackEnd {
 public:
  int ShowMessageBox(HWND owner, const std::u16string& text, const std::u16string& caption,
                     UINT type) override {
    Record(owner, text, caption, type);
    return NextAnswer(vxwin::DefaultMessageBoxAnswer(type));
  }

  // Returns a value in each case, so a box the program would draw itself is answered here as well,
  // from the same queue as system boxes.
  std::optional<int> AnswerOwnMessageBox(HWND owner, const std::u16string& text,
                                         const std::u16string& caption, UINT type,
                                         int defaultAnswer) override {
    Record(owner, text, caption, type);
    return NextAnswer(defaultAnswer);
  }

  std::optional<std::string> AnswerFileDialog(HWND, bool save, const std::string& title) override {
    // With no answer queued the request is declined and nothing is logged. An empty string in the
    // queue is still an answer and is passed on.
    if (fileAnswers.empty()) return std::nullopt;
    fileDialogs.push_back({save, title});
    std::string answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }

  LONG ChangeDisplayMode(const DEVMODEW* mode, DWORD flags) override {
    modeChanges.push_back(
        {mode != nullptr, mode ? mode->dmPelsWidth : 0, mode ? mode->dmPelsHeight : 0, flags});
    return modeResult;
  }

  void Record(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type) {
    // The owner may be a child control, so the enabled state is taken from its root window, at the
    // moment the box is shown.
    const HWND top = owner ? GetAncestor(owner, GA_ROOT) : 0;
    shown.push_back({owner, text, caption, type, top != 0 && IsWindowEnabled(top)});
  }

  int NextAnswer(int byDefault) {
    if (answers.empty()) return byDefault;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }

  // Clearing the logs leaves queued answers in place, so an unused one goes to the next box.
  std::deque<int> answers;
  std::vector<ShownMessageBox> shown;
  std::deque<std::string> fileAnswers;
  std::vector<ShownFileDialog> fileDialogs;
  std::vector<DisplayModeChange> modeChanges;
  LONG modeResult = DISP_CHANGE_SUCCESSFUL;
};

HeadlessBackEnd& TheBackEnd() {
  // Created on first use and kept until exit, so answers may be queued before Install and the
  // registered pointer stays valid.
  static HeadlessBackEnd backEnd;
  return backEnd;
}

}  // namespace

void Install() { vxwin::SetBackEnd(&TheBackEnd()); }

void QueueMessageBoxAnswer(int answer) { TheBackEnd().answers.push_back(answer); }
// This is the live log, not a copy: a later box can move its elements, and clearing empties it.
const std::vector<ShownMessageBox>& ShownMessageBoxes() { return TheBackEnd().shown; }
void ClearShownMessageBoxes() { TheBackEnd().shown.clear(); }

void QueueFileDialogAnswer(const std::string& path) { TheBackEnd().fileAnswers.push_back(path); }
const std::vector<ShownFileDialog>& ShownFileDialogs() { return TheBackEnd().fileDialogs; }
void ClearShownFileDialogs() { TheBackEnd().fileDialogs.clear(); }

const std::vector<DisplayModeChange>& DisplayModeChanges() { return TheBackEnd().modeChanges; }
void ClearDisplayModeChanges() { TheBackEnd().modeChanges.clear(); }
void SetDisplayModeResult(LONG result) { TheBackEnd().modeResult = result; }

void SetDisplay(SIZE size, const RECT& workArea) { vxwin::SetDesktopArea(size, workArea); }
// The work area defaults to the whole display.
void SetDisplay(SIZE size) { SetDisplay(size, RECT{0, 0, size.cx, size.cy}); }

void MoveMouse(POINT screen) { vxwin::QueueMouseMove(screen); }
void PressButton(POINT screen, vxwin::MouseButton button) { vxwin::QueueMouseButton(screen, button, true); }
void ReleaseButton(POINT screen, vxwin::MouseButton button) {
  vxwin::QueueMouseButton(screen, button, false);
}

void Click(POINT screen, vxwin::MouseButton button) {
  PressButton(screen, button);
  ReleaseButton(screen, button);
}

void Wheel(POINT screen, int delta) { vxwin::QueueMouseWheel(screen, delta); }
void KeyDown(int vk) { vxwin::QueueKey(vk, true); }
void KeyUp(int vk) { vxwin::QueueKey(vk, false); }

void PressKey(int vk) {
  KeyDown(vk);
  KeyUp(vk);
}

void TypeCharacters(const std::u16string& text) {
  // Sends one event per UTF-16 unit, so a character outside the basic plane arrives as two.
  for (char16_t c : text) vxwin::QueueCharacter(c);
}

int PumpMessages() {
  int count = 0;
  MSG msg;
  while (PeekMessageW(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Taking WM_QUIT out consumes it, so it is posted again with its exit code for an outer
      // loop. It is not counted.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    ++count;
  }
  return count;
}

int AdvanceTime(DWORD milliseconds) {
  // The clock counts microseconds. Widening first matters: 5,000,000 ms times 1000 exceeds 32
  // bits. The clock moves before pumping so that timers now due are delivered in this call.
  vxclock::Advance(std::uint64_t(milliseconds) * 1000);
  return PumpMessages();
}

const Surface* WindowPixels(HWND topLevel) { return topLevel ? vxwin::WindowSurface(topLevel) : nullptr; }

bool SaveWindowPng(HWND topLevel, const std::string& path) {
  const Surface* pixels = WindowPixels(topLevel);
  return pixels && SavePng(*pixels, path);
}

}  // namespace vxheadless
