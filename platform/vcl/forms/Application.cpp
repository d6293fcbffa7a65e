/*
 * Pumps the thread's messages and hangs the application's services on that pump. Run repeats
 * HandleMessage, which handles one message or, when none waits, goes idle: it tracks the mouse for
 * hints, raises OnIdle and sleeps until the next message. A hidden window, made on first use,
 * receives the hint timers and the posted requests to free a form. The hint state is shared by the
 * idle step, the timers and Notification, which clears pointers to components being removed.
 */
#include "platform/vcl/forms/Application.h"

#include <algorithm>

#include "platform/base/TextEncodings.h"
#include "platform/vcl/components/UtilWindow.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/WinUser.h"

namespace {

constexpr UINT_PTR kHintShowTimer = 1;
constexpr UINT_PTR kHintHideTimer = 2;

bool EndsHint(UINT msg) {
  return msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN || msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN ||
         msg == WM_MBUTTONDOWN || msg == WM_MOUSEWHEEL;
}

}  // namespace

TApplication* Application = new TApplication(nullptr);

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() {
  Destroying();
  DestroyComponents();
  if (handle_ != 0) DeallocateHWnd(handle_);
}

void TApplication::Initialize() {
  SetExceptionHandler(
      [this](TPersistent* sender, std::exception_ptr error) { HandleException(sender, error); });
}

HWND TApplication::Handle() {
  if (handle_ == 0) {
    handle_ = AllocateHWnd([this](TMessage& message) { WndProc(message); });
    // A title set before the window existed was only stored, so it is applied here.
    SetWindowTextW(handle_, WidenBytes(title_).c_str());
  }
  return handle_;
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  if (handle_ != 0) SetWindowTextW(handle_, WidenBytes(title).c_str());
}

void TApplication::Run() {
  terminated_ = false;
  if (mainForm_ != nullptr && showMainForm_) mainForm_->Show();
  while (!Terminated()) {
    try {
      HandleMessage();
    } catch (...) {
      // An exception that reaches the loop is reported and the loop goes on; only Terminated ends
      // it.
      HandleException(this, std::current_exception());
    }
  }
}

void TApplication::Terminate() { PostQuitMessage(0); }

bool TApplication::ProcessMessage(MSG& msg) {
  if (!PeekMessageW(&msg, 0, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    // Counts as a handled message, so HandleMessage does not go on to Idle and wait for input
    // after the quit.
    return true;
  }
  bool handled = false;
  if (OnMessage) OnMessage(msg, handled);
  if (EndsHint(msg.message)) CancelHint();
  // OnMessage has the first say, then IsKeyMsg; a message either of them takes is not dispatched
  // to its window.
  if (!handled && !IsKeyMsg(msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void TApplication::HandleMessage() {
  starved_ = false;
  MSG msg;
  if (!ProcessMessage(msg)) Idle();
}

void TApplication::Idle() {
  UpdateMouseControl();
  HintMouseMove();
  if (OnIdle) OnIdle(this);
  // A failed wait means nothing can arrive. The flag lasts until the next HandleMessage, so a loop
  // has to test Terminated right after each call.
  if (!WaitMessage()) starved_ = true;
}

void TApplication::SetActive(bool active) {
  // WM_ACTIVATEAPP comes in through the hidden window and through forms alike; this test lets one
  // change raise one event.
  if (active_ == active) return;
  active_ = active;
  if (!active) CancelHint();
  TNotifyEvent& event = active ? OnActivate : OnDeactivate;
  if (event) event(this);
}

void TApplication::SetShowHint(bool show) {
  showHint_ = show;
  if (show) return;
  CancelHint();
  delete hint_;
  hint_ = nullptr;
}

void TApplication::CancelHint() {
  if (handle_ != 0) {
    KillTimer(handle_, kHintShowTimer);
    KillTimer(handle_, kHintHideTimer);
  }
  // Only the window goes; the hint object stays for the next hint.
  if (hint_ != nullptr) hint_->ReleaseHandle();
}

// The control under the mouse changed: its hint shows after HintPause.
void TApplication::HintMouseMove() {
  if (!showHint_) return;
  POINT cursor;
  GetCursorPos(&cursor);
  TControl* control = FindDragTarget(cursor, false);
  // Resting on the same control must not restart the timer, or each idle pass would put the hint
  // off again.
  if (control == hintControl_) return;
  CancelHint();
  // The free notification lets Notification clear hintControl_ if the control is deleted before
  // the show timer fires.
  if (hintControl_ != nullptr) hintControl_->RemoveFreeNotification(this);
  hintControl_ = control;
  if (control != nullptr) control->FreeNotification(this);
  if (control != nullptr && control->ShowHint() && !control->Hint().empty())
    SetTimer(Handle(), kHintShowTimer, UINT(hintPause_), nullptr);
}

void TApplication::ShowHintFor(TControl* control) {
  if (control == nullptr || control->Hint().empty()) return;
  if (hint_ == nullptr) hint_ = HintWindowClass(this);
  POINT cursor;
  GetCursorPos(&cursor);
  const RECT size = hint_->CalcHintRect(Screen->Width(), control->Hint(), nullptr);
  // Below the pointer, or above it where the screen ends below.
  const int top = cursor.y + 20 + size.bottom <= Screen->Height() ? cursor.y + 20 : cursor.y - size.bottom;
  // Keeps the hint inside the right edge: on a screen 1920 wide, a hint 200 wide with the pointer
  // at 1900 starts at 1720. One wider than the screen starts at 0.
  const int left = std::max(0, std::min<int>(cursor.x, Screen->Width() - size.right));
  const RECT rect{left, top, left + size.right, top + size.bottom};
  hint_->ActivateHint(rect, control->Hint());
  SetTimer(Handle(), kHintHideTimer, UINT(hintHidePause_), nullptr);
}

void TApplication::Released(HWND window) {
  // The window names the form: a form freed meanwhile left nothing to find.
  auto form = dynamic_cast<TForm*>(FindControl(window));
  if (form == nullptr || form->Handle() != window) return;
  // Raised before delete so that OnDestroy still finds the derived form's fields; the call in the
  // destructor then does nothing.
  form->BeforeDestruction();
  delete form;
}

void TApplication::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_RELEASE:
      Released(HWND(message.WParam));
      return;
    case WM_ACTIVATEAPP:
      SetActive(message.WParam != 0);
      return;
    case WM_TIMER:
      // Windows timers repeat until killed, so this makes both of them fire once.
      KillTimer(handle_, message.WParam);
      if (message.WParam == kHintShowTimer) ShowHintFor(hintControl_);
      if (message.WParam == kHintHideTimer) CancelHint();
      return;
    default:
      message.Result = DefWindowProcW(handle_, message.Msg, message.WParam, message.LParam);
  }
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == mainForm_) mainForm_ = nullptr;
  if (component == hint_) hint_ = nullptr;
  if (component == hintControl_) hintControl_ = nullptr;
}

void TApplication::HandleException(TPersistent* sender, std::exception_ptr error) {
  try {
    // Rethrowing is the way to learn the type of a stored exception. Whatever is not a
    // std::exception has no text to show and skips OnException.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    if (OnException) return OnException(sender, e);
    ShowException(e);
  } catch (...) {
    ShowException(Exception("Unknown exception"));
  }
}

void TApplication::ShowException(const std::exception& error) {
  std::string text = error.what();
  if (!text.empty() && text.back() != '.') text += '.';
  // The active form owns the box only if its window exists already, so that reporting an error
  // does not create a form's window.
  HWND owner = Screen->ActiveForm() != nullptr && Screen->ActiveForm()->HandleAllocated()
                   ? Screen->ActiveForm()->Handle()
                   : Handle();
  MessageBoxW(owner, WidenBytes(text).c_str(), WidenBytes(title_).c_str(), MB_OK | MB_ICONSTOP);
}
