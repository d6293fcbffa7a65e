/*
 * Gives components message-only style callbacks by mapping each hidden window to a std::function.
 * AllocateHWnd registers the shared class, creates a window and stores its method; UtilWindowProc
 * looks the method up for every message. Windows without an entry fall back to DefWindowProcW,
 * which covers messages sent during creation and destruction. HandleException is the common end
 * for exceptions caught in such callbacks.
 */
#include "platform/vcl/components/UtilWindow.h"

#include <cstdio>
#include <map>

#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/window/WindowClasses.h"
#include "platform/windows/window/WindowTree.h"

namespace {

constexpr const char16_t* kClassName = u"TPUtilWindow";

// A function-local static is built on first use, so a component constructed during static
// initialization finds the map ready.
std::map<HWND, TWndMethod>& Methods() {
  static std::map<HWND, TWndMethod> methods;
  return methods;
}

TExceptionHandler& ExceptionHandler() {
  static TExceptionHandler handler;
  return handler;
}

LRESULT UtilWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto found = Methods().find(hwnd);
  if (found == Methods().end()) return DefWindowProcW(hwnd, msg, wParam, lParam);
  TMessage message{msg, wParam, lParam, 0};
  TWndMethod method = found->second;  // the method may deallocate its window
  method(message);
  return message.Result;
}

void RegisterUtilClass() {
  static const bool registered = [] {
    WNDCLASSW wc;
    wc.lpfnWndProc = UtilWindowProc;
    wc.lpszClassName = kClassName;
    wc.style = CS_GLOBALCLASS;
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

HWND AllocateHWnd(TWndMethod method) {
  RegisterUtilClass();
  HWND wnd = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, u"", WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  if (wnd != 0) Methods()[wnd] = std::move(method);
  return wnd;
}

void DeallocateHWnd(HWND wnd) {
  // The entry goes first, so messages sent by DestroyWindow no longer reach the owner, which may
  // be in its destructor.
  Methods().erase(wnd);
  if (wnd != 0) DestroyWindow(wnd);
}

void SetExceptionHandler(TExceptionHandler handler) { ExceptionHandler() = std::move(handler); }

void HandleException(TPersistent* sender) {
  // The exception is captured here because current_exception is null outside a catch block.
  std::exception_ptr error = std::current_exception();
  if (ExceptionHandler()) {
    ExceptionHandler()(sender, error);
    return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "unknown exception\n");
  }
}
