// Mouse and keyboard input. Back ends (and tests, through the headless back
// end) queue raw events (BackEnd.h); they become window messages when the
// queue reaches them, so capture, focus and activation set by earlier
// messages decide where later input goes, exactly as for real input.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/windows/window/UserTypes.h"

// High bit: down; low bit: toggled (Caps Lock and the like), as of the
// messages retrieved so far.
SHORT GetKeyState(int vk);
// High bit: down now.
SHORT GetAsyncKeyState(int vk);
BOOL GetKeyboardState(BYTE* state);
BOOL SetKeyboardState(const BYTE* state);
// Posts WM_CHAR / WM_SYSCHAR for a key that types a character.
BOOL TranslateMessage(const MSG* msg);
BOOL GetCursorPos(POINT* point);
// Moves the pointer as a real move would (the window under it gets WM_MOUSEMOVE).
BOOL SetCursorPos(int x, int y);
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT milliseconds);

namespace vxwin {

enum class InputFetch {
  kNothing,
  kMessage,
  kSwallowed,  // a hook took a key; what it posted must come first
};
// While a journal playback hook is set, input comes from it alone; device
// input waits in the queue until the playback ends.
InputFetch FetchInput(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove);
// A wheel turn that went unanswered up to `topLevel`, the top-level window of
// the window under the pointer that it went to: the keyboard focus it goes
// on to, once, or 0 (none, or it had it already).
HWND TakeWheelFallback(HWND topLevel);
// Clock time (microseconds) when played input is next due; none without a playback.
std::optional<std::uint64_t> NextInputDeadline();

}  // namespace vxwin
