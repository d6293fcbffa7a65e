// Sending, posting and pumping messages. The process has one user-interface
// thread; other threads may post, and their sends wait until that thread
// pumps. Order of retrieval: posted messages, WM_QUIT, input, WM_PAINT, WM_TIMER.
#pragma once

#include "platform/windows/window/UserTypes.h"

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// Calls the window procedure at once (re-entrant: a handler may send to its
// own window); 0 for a bad window.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// FALSE for a bad window; hwnd 0 posts a message for the thread itself.
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// FALSE for WM_QUIT, -1 when nothing can ever arrive (a headless program
// in virtual time with no timer left), TRUE otherwise.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL WaitMessage();
LRESULT DispatchMessageW(const MSG* msg);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
DWORD GetMessageTime();
DWORD GetMessagePos();

namespace vxwin {

// Whether a message for `target` passes a retrieval filter.
bool PassesFilter(HWND target, UINT message, HWND filter, UINT filterMin, UINT filterMax);
// Drops posted messages of a window that is going.
void PurgeMessagesFor(HWND hwnd);

}  // namespace vxwin
