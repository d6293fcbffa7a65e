/*
 * Gives forms their window styles, showing, activation, focus tracking, modal runs and closing.
 * Dispatch is the entry for window messages and hands them to ShowingChanged, Activated,
 * FocusChanged or Close. ShowModal runs its own message loop over Application until modalResult_
 * is no longer mrNone, and CloseModal can put mrNone back to keep it going. activeControl_ is the
 * control to focus on activation and focusedControl_ the one last seen with the focus; both rest
 * on free notifications, so a deleted control does not leave a dangling pointer.
 */
#include "platform/vcl/forms/Forms.h"

#include <vector>

#include "platform/vcl/controls/panels/ComCtrls.h"
#include "platform/vcl/controls/text/Edit.h"
#include "platform/vcl/forms/AppWindow.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/window/ModalRuns.h"

namespace {

// Whether ancestor is control or one of its parents.
bool Holds(const TWinControl* ancestor, const TControl* control) {
  for (; control != nullptr; control = control->Parent())
    if (control == ancestor) return true;
  return false;
}

// The control a form focuses as it opens: the first of its tab order, or,
// where that is a page control, the first control of the page it shows,
// which the author types into.
TWinControl* FirstControl(const TForm& form) {
  TWinControl* first = form.FindNextControl(nullptr, true, true, false);
  // A shown page without a control to focus leaves the page control itself as the answer.
  if (dynamic_cast<TPageControl*>(first) != nullptr)
    if (TWinControl* onPage = first->FindNextControl(nullptr, true, true, false)) return onPage;
  return first;
}

// A one-line edit that takes the focus as its form opens, or comes back,
// shows its text selected: what is typed then replaces it.
void SelectOnEntry(TWinControl* control) {
  auto* edit = dynamic_cast<TCustomEdit*>(control);
  // Focused is tested because the request for the focus may not have succeeded.
  if (edit != nullptr && edit->Focused() && (GetWindowLongW(edit->Handle(), GWL_STYLE) & ES_MULTILINE) == 0)
    edit->SelectAll();
}

// The windows a modal form disables, and enables again after: the forms',
// and every other window shown on the desktop (a host's window that is no
// form), so that no click there takes the keyboard from the modal form.
std::vector<HWND> DisableOtherForms(TForm* modal) {
  std::vector<HWND> disabled;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TForm* form = Screen->Forms(i);
    // Windows already disabled are left out of the list, which makes nested modal runs work: when
    // form A disabled the main form and then opens B, B's list holds A but not the main form, so
    // closing B leaves the main form disabled for A.
    if (form == modal || !form->HandleAllocated() || !IsWindowEnabled(form->Handle())) continue;
    EnableWindow(form->Handle(), FALSE);
    disabled.push_back(form->Handle());
  }
  // Walks the top-level windows in z-order. The forms disabled above fail the enabled test here,
  // so no window is listed twice.
  for (HWND top = GetTopWindow(0); top; top = GetWindow(top, GW_HWNDNEXT)) {
    if (top == modal->Handle() || !IsWindowVisible(top) || !IsWindowEnabled(top)) continue;
    EnableWindow(top, FALSE);
    disabled.push_back(top);
  }
  const HWND appWindow = AppWindow();
  // The application window may be hidden or a child window, which the walk above does not reach.
  if (appWindow != 0 && IsWindowEnabled(appWindow)) {
    EnableWindow(appWindow, FALSE);
    disabled.push_back(appWindow);
  }
  return disabled;
}

// A form made without an owner is owned, for its modal run, by the window
// it is opened over, so that the desktop keeps it above that window.
class OwnedByTheOpener final {
 public:
  explicit OwnedByTheOpener(HWND form) : form_(form) {
    const HWND opener = GetActiveWindow();
    // Nothing is adopted when this thread has no active window, when the form is that window, or
    // when it already has an owner, which must stay.
    if (opener == 0 || opener == form || GetWindow(form, GW_OWNER) != 0) return;
    SetWindowLongPtrW(form, GWLP_HWNDPARENT, LONG_PTR(opener));
    adopted_ = true;
  }
  ~OwnedByTheOpener() {
    // The form's window may have been destroyed during the run. Only an owner set here is taken
    // away again.
    if (adopted_ && IsWindow(form_)) SetWindowLongPtrW(form_, GWLP_HWNDPARENT, 0);
  }
  OwnedByTheOpener(const OwnedByTheOpener&) = delete;
  OwnedByTheOpener& operator=(const OwnedByTheOpener&) = delete;

 private:
  HWND form_;
  bool adopted_ = false;
};

}  // namespace

TForm::TForm(TComponent* owner) : TCustomControl(owner) {
  SetVisible(false);
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  SetParentColor(false);
  SetColor(clBtnFace);
  Screen->AddForm(this);
}

TForm::~TForm() {
  // Runs before Destroying so that the handler still finds the components the form owns.
  BeforeDestruction();
  Destroying();
  Screen->RemoveForm(this);
  if (Application->mainForm_ == this) Application->mainForm_ = nullptr;
}

void TForm::AfterConstruction() {
  if (created_) return;
  created_ = true;
  if (OnCreate) OnCreate(this);
}

void TForm::BeforeDestruction() {
  if (destroyed_) return;
  destroyed_ = true;
  if (OnDestroy) OnDestroy(this);
}

DWORD TForm::WindowStyle() const {
  DWORD style = 0;
  switch (borderStyle_) {
    case bsNone:
      style = WS_POPUP;
      break;
    case bsSingle:
    case bsToolWindow:
      style = WS_CAPTION | WS_BORDER;
      break;
    case bsSizeable:
    case bsSizeToolWin:
      style = WS_CAPTION | WS_THICKFRAME;
      break;
    case bsDialog:
      style = WS_POPUP | WS_CAPTION;
      break;
  }
  // With the default icons, bsSizeable gets the system menu and both boxes, while bsDialog gets
  // the system menu alone. bsNone takes no icons at all.
  if (borderStyle_ != bsNone && borderIcons_.Contains(biSystemMenu)) style |= WS_SYSMENU;
  if (borderStyle_ == bsSingle || borderStyle_ == bsSizeable) {
    if (borderIcons_.Contains(biMinimize)) style |= WS_MINIMIZEBOX;
    if (borderIcons_.Contains(biMaximize)) style |= WS_MAXIMIZEBOX;
  }
  return style;
}

void TForm::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  // A form placed inside another control stays an ordinary child window; everything below is for
  // top-level forms.
  if (Parent() != nullptr) return;
  if (params.WndParent == 0) params.WndParent = AppWindow();
  // WS_CHILD has to go before the form's own bits are added, since Windows does not allow it
  // together with WS_POPUP.
  params.Style = (params.Style & ~DWORD(WS_CHILD)) | WindowStyle();
  params.ExStyle &= ~DWORD(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE);
  if (borderStyle_ == bsDialog) params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) params.ExStyle |= WS_EX_TOOLWINDOW;
  if (formStyle_ == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (borderStyle_ == style) return;
  borderStyle_ = style;
  RecreateWnd();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
  if (borderIcons_ == icons) return;
  borderIcons_ = icons;
  RecreateWnd();
}

void TForm::SetFormStyle(TFormStyle style) {
  if (formStyle_ == style) return;
  formStyle_ = style;
  // Topmost can be changed on a living window, so unlike the border setters this one does not
  // recreate it. Without a window yet, CreateParams reads the style later.
  if (HandleAllocated())
    SetWindowPos(Handle(), style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::SetWindowState(TWindowState state) {
  if (windowState_ == state) return;
  windowState_ = state;
  // A form not yet showing just remembers the state; ShowingChanged applies it.
  if (!Showing()) return;
  // Indexed by TWindowState, so the order must match wsNormal, wsMinimized, wsMaximized. The table
  // in ShowingChanged depends on the same order.
  static constexpr int kShow[] = {SW_RESTORE, SW_MINIMIZE, SW_MAXIMIZE};
  ShowWindow(Handle(), kShow[state]);
}

void TForm::SetClientWidth(int width) {
  RECT r{0, 0, width, ClientHeight()};
  if (HandleAllocated()) {
    // The current frame is kept: with a width of 416 and a client width of 400, asking for 500
    // gives 516. Before the window exists, the frame is computed from the style instead.
    SetWidth(Width() - ClientWidth() + width);
    return;
  }
  AdjustWindowRectEx(&r, WindowStyle(), FALSE, 0);
  SetWidth(r.right - r.left);
}

void TForm::SetClientHeight(int height) {
  RECT r{0, 0, ClientWidth(), height};
  if (HandleAllocated()) {
    SetHeight(Height() - ClientHeight() + height);
    return;
  }
  AdjustWindowRectEx(&r, WindowStyle(), FALSE, 0);
  SetHeight(r.bottom - r.top);
}

void TForm::SetActiveControl(TWinControl* control) {
  if (control != nullptr && !Holds(this, control)) throw EInvalidOperation("Invalid active control");
  // The two pointers share one notification, so it is dropped only when focusedControl_ does not
  // still need it. FocusChanged keeps the same rule.
  if (activeControl_ != nullptr && activeControl_ != focusedControl_)
    activeControl_->RemoveFreeNotification(this);
  activeControl_ = control;
  if (control == nullptr) return;
  control->FreeNotification(this);
  // In an inactive form the control is only remembered, and Activated focuses it later.
  if (active_ && control->CanFocus()) control->SetFocus();
}

void TForm::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == activeControl_) activeControl_ = nullptr;
  if (component == focusedControl_) focusedControl_ = nullptr;
}

void TForm::Show() {
  SetVisible(true);
  BringToFront();
}

int TForm::ShowModal() {
  if (Visible() || !Enabled() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  // A window holding the mouse capture would go on getting mouse input after being disabled.
  if (GetCapture() != 0) ReleaseCapture();
  vxwin::ModalRunStarts();
  const vxwin::KeyboardKeeper keyboard;
  // The opener is whatever window is active now, so this has to come before Show activates the
  // form. The keyboard's place is likewise noted before the other windows are disabled, which can
  // take the focus away.
  const OwnedByTheOpener owned(Handle());
  std::vector<HWND> disabled = DisableOtherForms(this);
  modal_ = true;
  // Clears the answer of an earlier run, which would otherwise end this one after its first
  // message.
  modalResult_ = mrNone;
  try {
    Show();
    do {
      Application->HandleMessage();
      // Termination cancels at once, without CloseModal and so without asking CloseQuery. Any
      // other answer has to pass CloseModal, which may reset it to mrNone and so continue the
      // loop.
      if (Application->Terminated()) {
        modalResult_ = mrCancel;
      } else if (modalResult_ != mrNone) {
        CloseModal();
      }
    } while (modalResult_ == mrNone);
  } catch (...) {
    modal_ = false;
    // The other windows must become usable again before the exception travels on to the caller.
    for (HWND window : disabled) EnableWindow(window, TRUE);
    throw;
  }
  modal_ = false;
  // Comes before Hide: when the active window hides, Windows looks for an enabled window to
  // activate, and with the program's windows still disabled it could pick another program's.
  for (HWND window : disabled) EnableWindow(window, TRUE);
  Hide();
  keyboard.GiveBack();
  return modalResult_;
}

void TForm::CloseModal() {
  // Starting from caNone makes a refusal by CloseQuery and an OnClose that answers caNone end
  // alike: the result is cleared and the form stays open.
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  if (action == caNone) modalResult_ = mrNone;
  // Release only posts a message, so the form still exists while ShowModal finishes with it.
  if (action == caFree) Release();
}

void TForm::Close() {
  if (modal_) {
    // Only sets the answer; the loop in ShowModal then calls CloseModal, which asks CloseQuery and
    // OnClose. Asking here too would raise both events twice.
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  switch (action) {
    case caNone:
      return;
    case caHide:
      // For the main form every action except caNone ends the application, so hiding, minimising
      // and freeing do not happen here.
      if (Application->MainForm() == this) return Application->Terminate();
      return Hide();
    case caMinimize:
      if (Application->MainForm() == this) return Application->Terminate();
      return SetWindowState(wsMinimized);
    case caFree:
      if (Application->MainForm() == this) return Application->Terminate();
      return Release();
  }
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

// Posting puts the deletion off until the message loop gets to it, so a form may release itself
// from its own event handler. Handle creates the window if there is none, which gives Released
// something to find the form by.
void TForm::Release() { PostMessageW(Application->Handle(), CM_RELEASE, WPARAM(Handle()), 0); }

void TForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TForm::Activate() {
  if (OnActivate) OnActivate(this);
}

void TForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

void TForm::Paint() {
  if (OnPaint) OnPaint(this);
}

void TForm::PlaceOnScreen() {
  TForm* center = nullptr;
  switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
      // On a screen of 1920 by 1080, a form of 400 by 300 lands at 760, 390.
      SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
      return;
    case poMainFormCenter:
      center = Application->MainForm();
      break;
    case poOwnerFormCenter:
      center = dynamic_cast<TForm*>(Owner());
      break;
    default:
      return;
  }
  // Without another form to centre on, as when the main form itself asks for poMainFormCenter, the
  // screen's centre serves.
  if (center == nullptr || center == this) {
    SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
    return;
  }
  // Over a form at 100, 50 of 800 by 600, one of 400 by 300 lands at 300, 200. The result is not
  // kept within the screen.
  SetBounds(center->Left() + (center->Width() - Width()) / 2,
            center->Top() + (center->Height() - Height()) / 2, Width(), Height());
}

void TForm::ShowingChanged() {
  HWND window = Handle();
  if (!Showing()) {
    // OnHide runs while the window is still on screen, and OnShow below runs before it appears, so
    // what OnShow changes is there from the start.
    DoHide();
    ShowWindow(window, SW_HIDE);
    return;
  }
  PlaceOnScreen();
  DoShow();
  static constexpr int kShow[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
  ShowWindow(window, kShow[windowState_]);
  if (formStyle_ == fsStayOnTop)
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (GetActiveWindow() != window) SetActiveWindow(window);
}

void TForm::Activated(bool active) {
  // Repeated messages for a state already reached raise no second event and do not move the focus
  // again.
  if (active_ == active) return;
  active_ = active;
  if (!active) return Deactivate();
  Screen->SetActiveForm(this);
  TWinControl* target = activeControl_;
  // The remembered control may be hidden or disabled by now; the tab order then supplies another,
  // and failing that the form's window takes the keyboard itself.
  if (target == nullptr || !target->CanFocus()) target = FirstControl(*this);
  if (target != nullptr && target->CanFocus()) {
    target->SetFocus();
    SelectOnEntry(target);
  } else if (Showing()) {
    ::SetFocus(Handle());
  }
  Activate();
}

void TForm::FocusChanged(TWinControl* focused) {
  if (focused == this || focused == nullptr || focused == focusedControl_) return;
  TWinControl* old = focusedControl_;
  // If old is also activeControl_, its notification is still in use here and is dealt with below,
  // once focusedControl_ has moved on.
  if (old != nullptr && old != activeControl_) old->RemoveFreeNotification(this);
  focusedControl_ = focused;
  focused->FreeNotification(this);
  if (activeControl_ != nullptr && activeControl_ != focused) activeControl_->RemoveFreeNotification(this);
  activeControl_ = focused;
  MoveFocusMarks(old, focused);
}

void TForm::MoveFocusMarks(TWinControl* from, TWinControl* to) {
  // Climbs from the old control to the nearest one that also holds the new. Going from an edit on
  // panel A to one on panel B of the same form, that is the form: the first edit and A get
  // CM_EXIT, then B and the second edit get CM_ENTER.
  TWinControl* shared = from;
  while (shared != nullptr && !Holds(shared, to)) shared = shared->Parent();
  for (TWinControl* control = from; control != nullptr && control != shared; control = control->Parent())
    control->Perform(CM_EXIT);
  // Parents are collected from the inside out and then notified in reverse, so a container is
  // entered before what it holds. With no old control there is no shared one, and the climb stops
  // at this form.
  std::vector<TWinControl*> entered;
  for (TWinControl* control = to; control != nullptr && control != shared && control != this;
       control = control->Parent())
    entered.push_back(control);
  for (auto at = entered.rbegin(); at != entered.rend(); ++at) (*at)->Perform(CM_ENTER);
}

void TForm::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_SHOWINGCHANGED:
      ShowingChanged();
      return;
    case WM_ACTIVATE:
      // The default handling of WM_ACTIVATE gives the focus to the window itself, so it has to run
      // before Activated moves it to a control.
      DefaultHandler(message);
      Activated(LOWORD(message.WParam) != WA_INACTIVE);
      return;
    case WM_ACTIVATEAPP:
      DefaultHandler(message);
      Application->SetActive(message.WParam != 0);
      return;
    case WM_CLOSE:
      Close();
      return;
    case WM_SIZE:
      // Records what the window has already done. SetWindowState would call ShowWindow again.
      if (message.WParam == SIZE_MAXIMIZED) windowState_ = wsMaximized;
      if (message.WParam == SIZE_MINIMIZED) windowState_ = wsMinimized;
      if (message.WParam == SIZE_RESTORED) windowState_ = wsNormal;
      TCustomControl::Dispatch(message);
      return;
    case CM_FOCUSCHANGED:
      FocusChanged(reinterpret_cast<TWinControl*>(message.LParam));
      TCustomControl::Dispatch(message);
      return;
    case WM_SETFOCUS:
      // A window given the keyboard itself (restored after it was
      // activated minimised) passes it on to its active control; a form
      // inside another leaves that to the window it is in.
      TCustomControl::Dispatch(message);
      if (Parent() == nullptr && ::GetFocus() == Handle() && activeControl_ != nullptr &&
          activeControl_->CanFocus())
        activeControl_->SetFocus();
      return;
    default:
      TCustomControl::Dispatch(message);
  }
}

TForm* GetParentForm(TControl* control) {
  while (control != nullptr && control->Parent() != nullptr) control = control->Parent();
  // Gives null when the topmost parent is not a form, and for a null control.
  return dynamic_cast<TForm*>(control);
}

TDataModule::~TDataModule() { BeforeDestruction(); }

void TDataModule::AfterConstruction() {
  if (OnCreate) OnCreate(this);
}

void TDataModule::BeforeDestruction() {
  // OnDestroy is raised once, whether the owner calls this before deleting or leaves it to the
  // destructor.
  if (destroyed_) return;
  destroyed_ = true;
  if (OnDestroy) OnDestroy(this);
}
