// The narrow seam between the window layer and what shows it: the headless
// back end (tests) and the SDL back end (the desktop). Everything else of
// windows, messages and input is written once above it. The base class is
// a complete back end without a display: it shows nothing, waits on the
// system clock (jumping ahead in virtual time) and answers message boxes
// with their default button.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Surface.h"
#include "UserTypes.h"

namespace vxwin {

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

  // Moves pending device input into the input queue (Input.h).
  virtual void PollEvents() {}
  // Waits for device input, Wake() or `deadline` (clock microseconds).
  // False when nothing can ever arrive: virtual time with no deadline.
  virtual bool WaitForEvents(std::optional<std::uint64_t> deadline);
  // Ends a wait; any thread may call it.
  virtual void Wake();

  // A modal message box; the IDOK... of the button chosen.
  virtual int ShowMessageBox(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type);
};

BackEnd& CurrentBackEnd();
// Null goes back to the base back end. The back end must outlive its use.
void SetBackEnd(BackEnd* backEnd);

}  // namespace vxwin
