// The narrow seam between the window layer and what shows it: the headless
// back end (tests) and the SDL back end (the desktop). Everything else of
// windows, messages, input, display modes and sound is written once above
// it. The base class is a complete back end without a display: it shows
// nothing, waits on the system clock (jumping ahead in virtual time),
// answers message boxes with their default button, takes any display mode
// and consumes sound silently on the clock.
//
// This header is for back ends alone: the interface, and below it the calls
// a back end makes into the window layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/dc/Surface.h"
#include "platform/windows/painting/DisplaySettings.h"
#include "platform/windows/window/UserTypes.h"

namespace vxwin {

// The process's mixed sound: `render` fills `frames` frames of interleaved
// 16-bit stereo, `rate` frames a second, and may be called from any thread.
struct AudioSource {
  DWORD rate = 0;
  std::function<void(std::int16_t* out, std::size_t frames)> render;
};

// An open sound output; it stops taking sound when destroyed.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
};

class BackEnd {
 public:
  virtual ~BackEnd() = default;

  // Top-level windows: made, moved, resized, shown or hidden, gone.
  virtual void WindowCreated(HWND hwnd) {}
  virtual void WindowChanged(HWND hwnd) {}
  virtual void WindowDestroyed(HWND hwnd) {}
  // What was painted on a top-level window since it was last presented.
  virtual void Present(HWND hwnd, const Surface& surface) {}
  virtual void CursorChanged(HCURSOR cursor, bool visible) {}
  virtual void CursorMoved(POINT screen) {}

  // Moves pending device input into the input queue.
  virtual void PollEvents() {}
  // Waits for device input, Wake() or `deadline` (clock microseconds).
  // False when nothing can ever arrive: virtual time with no deadline.
  virtual bool WaitForEvents(std::optional<std::uint64_t> deadline);
  // Ends a wait; any thread may call it.
  virtual void Wake();

  // A modal message box; the IDOK... of the button chosen.
  virtual int ShowMessageBox(HWND owner, const std::u16string& text, const std::u16string& caption,
                             UINT type);
  // A message box the program draws as a form of its own is about to show:
  // the answer this back end gives it (`defaultAnswer` without a display),
  // or none when the form is to be shown and answered.
  virtual std::optional<int> AnswerOwnMessageBox(HWND owner, const std::u16string& text,
                                                 const std::u16string& caption, UINT type, int defaultAnswer);

  // An open or save dialog is about to show: the path this back end
  // chooses for it (empty for a cancel), or none when the dialog is to be
  // shown and answered.
  virtual std::optional<std::string> AnswerFileDialog(HWND owner, bool save, const std::string& title);
  // The desktop's clipboard, where the back end has one: the program's text
  // goes there whenever the program sets the clipboard (empty when what it
  // set holds no text), and the text that is there now comes back, none
  // without a desktop clipboard or text on it. Lines end in LF on the desktop.
  // The text is asked for only when DesktopClipboardChanged() says the
  // desktop's clipboard may hold other text than when it was last asked.
  virtual void PublishClipboardText(const std::u16string& text) {}
  virtual bool DesktopClipboardChanged() { return true; }
  virtual std::optional<std::u16string> DesktopClipboardText() { return std::nullopt; }

  // The program's screen on the whole display in `mode` (a complete mode of
  // the screen's size, as ChangeDisplaySettingsW checked it), or back in a
  // window for null; `flags` as the program gave them. A DISP_CHANGE_ result.
  virtual LONG ChangeDisplayMode(const DEVMODEW* mode, DWORD flags);

  // The output that takes the process's sound from now on.
  virtual std::unique_ptr<AudioOutput> OpenAudioOutput(const AudioSource& source);
};

BackEnd& CurrentBackEnd();
// Null goes back to the base back end. The back end must outlive its use.
void SetBackEnd(BackEnd* backEnd);

// Device input in screen coordinates. It becomes window messages when the
// message loop reaches it, so capture, focus and activation set by earlier
// messages decide where later input goes, exactly as for real input.
enum class MouseButton { kLeft, kRight, kMiddle };
void QueueMouseMove(POINT screen);
void QueueMouseButton(POINT screen, MouseButton button, bool down);
// `delta` in WHEEL_DELTA units of 120 per notch, positive away from the user.
void QueueMouseWheel(POINT screen, int delta);
void QueueKey(int vk, bool down);
// The pointer went off the program's windows to where none of them lies.
// While a button is held the back end keeps reporting where it is, so then
// this says nothing.
void QueueMouseLeave();
// A character the keyboard's own layout or input method made, beyond the
// keys of the US layout: a VK_PACKET press and release whose messages carry
// it in the high word of lParam, typed as WM_CHAR by TranslateMessage.
void QueueCharacter(WCHAR ch);

// The surface a top-level window (or, for 0, the screen) paints on; null for
// others. The message loop presents the changed ones before it waits.
const Surface* WindowSurface(HWND hwnd);
// The IDC_ number of a standard cursor, 0 for none or a bad handle.
WORD StandardCursorId(HCURSOR cursor);
// The picture of a cursor loaded from a resource: top-down 0xAARRGGBB
// pixels (alpha 0 where it is transparent) and its hot spot.
struct CursorShape {
  int width = 0;
  int height = 0;
  POINT hotSpot{};
  std::vector<std::uint32_t> pixels;
};
// False for a standard cursor or a bad handle.
bool GetCursorShape(HCURSOR cursor, CursorShape& shape);
// The buttons of a box type, left to right.
std::vector<int> MessageBoxButtons(UINT type);
// The button that Enter would choose.
int DefaultMessageBoxAnswer(UINT type);

}  // namespace vxwin
