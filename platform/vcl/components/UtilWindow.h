// Hidden windows for components that need messages without being controls
// (timers, the application): each hands every message to its method, which
// answers what it does not handle with DefWindowProcW.
#pragma once

#include <exception>
#include <functional>

#include "platform/vcl/components/Messages.h"
#include "platform/vcl/components/Persistent.h"

using TWndMethod = std::function<void(TMessage& message)>;

HWND AllocateHWnd(TWndMethod method);
void DeallocateHWnd(HWND wnd);

// Event handlers run from a window procedure must not throw through the
// window layer: their exceptions go here (the application shows them; until
// it sets a handler they are written to stderr).
using TExceptionHandler = std::function<void(TPersistent* sender, std::exception_ptr error)>;
void SetExceptionHandler(TExceptionHandler handler);
// Call inside a catch block.
void HandleException(TPersistent* sender);
