/*
 * Ties controls to system windows and steers the messages between them. UpdateControlState and
 * UpdateShowing decide when a control needs a window, CreateHandle and CreateWnd make it, and
 * ControlWndProc finds the control for an incoming message in one shared map. MainWndProc then
 * catches exceptions, WndProc diverts mouse messages to graphic children, Dispatch sorts the rest
 * by kind, and DefaultHandler hands what is left to the window class's own procedure. Graphic and
 * windowed children live in separate lists whose order is also their stacking order, and
 * alignLevel_ holds back alignment requests that arrive while a pass is running.
 */
#include "platform/vcl/controls/base/WinControl.h"

#include <algorithm>
#include <map>

#include "platform/stdctrls/common/OwnerDraw.h"
#include "platform/vcl/components/UtilWindow.h"
#include "platform/vcl/core/List.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/input/KeyTarget.h"
#include "platform/windows/messages/NotifyHeader.h"

namespace {

// Windows sends a double click in place of the second button-down message, so it has to count as a
// press too.
bool IsPress(UINT msg) {
  return IsDoubleClick(msg) || msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN;
}

std::map<HWND, TWinControl*>& ControlsByWindow() {
  static std::map<HWND, TWinControl*> controls;
  return controls;
}

// The control whose window is being made: its first messages arrive before
// CreateWindowExW has returned the handle.
TWinControl* creationControl = nullptr;

constexpr TAlign kAlignOrder[] = {alTop, alBottom, alLeft, alRight, alClient};

// Whether c1 goes before c2 among the controls of one alignment.
bool InsertBefore(const TControl* c1, const TControl* c2, TAlign align) {
  // Top and left put a control with an equal edge after those already listed, while the >= of
  // bottom and right puts it before them. Of two bottom controls that both end at 100, the one
  // inserted later therefore gets the place nearest the edge.
  switch (align) {
    case alTop:
      return c1->Top() < c2->Top();
    case alBottom:
      return c1->Top() + c1->Height() >= c2->Top() + c2->Height();
    case alLeft:
      return c1->Left() < c2->Left();
    case alRight:
      return c1->Left() + c1->Width() >= c2->Left() + c2->Width();
    default:
      return false;
  }
}

// Cuts the control's strip off rect, so the next control sees just what remains. In a rect of 200
// by 100, a top control 20 high takes 0,0 to 200,20; a left control 50 wide after it starts at y
// 20 and is 80 high.
void Place(TControl* control, TAlign align, RECT& rect) {
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  switch (align) {
    case alTop:
      control->SetBounds(rect.left, rect.top, width, control->Height());
      // The height is read again after SetBounds, because a windowed control's constraints may
      // have changed it.
      rect.top += control->Height();
      break;
    case alBottom:
      control->SetBounds(rect.left, rect.bottom - control->Height(), width, control->Height());
      rect.bottom -= control->Height();
      break;
    case alLeft:
      control->SetBounds(rect.left, rect.top, control->Width(), height);
      rect.left += control->Width();
      break;
    case alRight:
      control->SetBounds(rect.right - control->Width(), rect.top, control->Width(), height);
      rect.right -= control->Width();
      break;
    default:
      control->SetBounds(rect.left, rect.top, width, height);
  }
}

// A typed character as the window takes it: a key's character, below 0x80,
// is a byte of the control's code; beyond it the keyboard's layout made the
// letter itself (an 'ê' must stay 'ê' whatever byte the code gives it).
WPARAM WidenedChar(const TTextCodec& codec, WPARAM c) {
  return c < 0x80 ? WPARAM(codec.Widen(std::string(1, char(c))).front()) : c;
}

// The right and bottom edges are outside, so neighbours that touch do not both claim a point: a
// left of 10 and a width of 20 hold x from 10 to 29.
bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

LRESULT ControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& controls = ControlsByWindow();
  auto found = controls.find(hwnd);
  TWinControl* control = found != controls.end() ? found->second : nullptr;
  // The first message of a new window claims the control being made. The pointer is cleared before
  // the message is handled, so another unknown window met meanwhile is not taken for this control,
  // and handle_ is set so that the handlers of the creation messages can already use it.
  if (control == nullptr && creationControl != nullptr) {
    control = creationControl;
    creationControl = nullptr;
    control->handle_ = hwnd;
    controls[hwnd] = control;
  }
  if (control == nullptr) return DefWindowProcW(hwnd, msg, wParam, lParam);
  TMessage message{msg, wParam, lParam, 0};
  control->MainWndProc(message);
  // WM_NCDESTROY is the last message a window gets, so the entry goes after the control has
  // handled it. Clearing handle_ and showing_ also covers windows that Windows destroys along with
  // their parent, and lets UpdateShowing make a new one later.
  if (msg == WM_NCDESTROY) {
    controls.erase(hwnd);
    if (control->handle_ == hwnd) {
      control->handle_ = 0;
      control->showing_ = false;
    }
  }
  return message.Result;
}

TWinControl* FindControl(HWND hwnd) {
  auto found = ControlsByWindow().find(hwnd);
  return found != ControlsByWindow().end() ? found->second : nullptr;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner), brush_(new TBrush) {
  brush_->SetColor(Color());
}

TWinControl::~TWinControl() {
  Destroying();
  // Leave the parent while still a windowed control to it.
  SetParent(nullptr);
  // A virtual call from a destructor stops at this class, so an override of DestroyWindowHandle in
  // a derived class does not run here. The text is not saved either, as DestroyWnd is bypassed.
  if (handle_ != 0) DestroyWindowHandle();
  // Each child is taken out of the lists and loses its parent_ before it is deleted, so its own
  // destructor finds no parent to leave and does not change these lists a second time.
  while (ControlCount() > 0) {
    TControl* control = Controls(ControlCount() - 1);
    auto windowed = dynamic_cast<TWinControl*>(control);
    auto& list = windowed != nullptr ? winControls_ : controls_;
    list.erase(std::find(list.begin(), list.end(), control));
    if (windowed != nullptr) tabList_.erase(std::find(tabList_.begin(), tabList_.end(), windowed));
    control->parent_ = nullptr;
    delete control;
  }
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return handle_;
}

// Works from the outermost parent inwards, since a child window can be made only inside an
// existing parent window.
void TWinControl::HandleNeeded() {
  if (handle_ != 0) return;
  if (Parent() != nullptr) Parent()->HandleNeeded();
  CreateHandle();
}

// A parent control takes precedence over a foreign parent window, so the call does nothing while
// there is one. An existing window is destroyed first because CreateParams reads parentWindow_
// only when a window is made.
void TWinControl::SetParentWindow(HWND parentWindow) {
  if (Parent() != nullptr || parentWindow_ == parentWindow) return;
  if (handle_ != 0) DestroyHandle();
  parentWindow_ = parentWindow;
  UpdateControlState();
}

void TWinControl::RecreateWnd() {
  // Without a window there is nothing to renew: changed settings are picked up by CreateParams
  // when the window is first made.
  if (handle_ == 0) return;
  DestroyHandle();
  UpdateControlState();
}

TControl* TWinControl::Controls(int index) const {
  int graphic = int(controls_.size());
  if (index < 0 || index >= ControlCount()) RaiseListIndexError(index);
  // With 2 graphic and 3 windowed children, index 1 is controls_[1] and index 3 is
  // winControls_[1].
  return index < graphic ? controls_[index] : winControls_[index - graphic];
}

void TWinControl::InsertControl(TControl* control) {
  Perform(CM_CONTROLLISTCHANGE, WPARAM(control), 1);
  auto windowed = dynamic_cast<TWinControl*>(control);
  (windowed != nullptr ? winControls_ : controls_).push_back(control);
  if (windowed != nullptr) tabList_.push_back(windowed);
  control->parent_ = this;
  // The parent's colour and font are announced before UpdateControlState, so the control has dealt
  // with them by the time its window may be made.
  control->Perform(CM_PARENTCOLORCHANGED);
  control->Perform(CM_PARENTFONTCHANGED);
  if (windowed != nullptr) {
    windowed->UpdateControlState();
  } else if (handle_ != 0) {
    control->Invalidate();
  }
  control->UpdateAnchorRules();
  AlignControl(control);
  Perform(CM_CONTROLCHANGE, WPARAM(control), 1);
}

void TWinControl::RemoveControl(TControl* control) {
  // Mirrors InsertControl: this notice comes while the child is still listed, and
  // CM_CONTROLLISTCHANGE follows once it is gone.
  Perform(CM_CONTROLCHANGE, WPARAM(control), 0);
  if (auto windowed = dynamic_cast<TWinControl*>(control)) {
    // The window goes while parent_ is still set. DestroyHandle keeps the text, so the control can
    // be inserted elsewhere and show it again.
    windowed->DestroyHandle();
    winControls_.erase(std::remove(winControls_.begin(), winControls_.end(), control), winControls_.end());
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), windowed), tabList_.end());
  } else {
    control->InvalidateControl(control->Visible(), true);
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  }
  control->parent_ = nullptr;
  // A stale pointer here would outlive the child and could later be matched against another
  // control in IsControlMouseMsg.
  if (pressedChild_ == control) pressedChild_ = nullptr;
  Perform(CM_CONTROLLISTCHANGE, WPARAM(control), 0);
  Realign();
}

void TWinControl::Broadcast(TMessage& message) {
  for (int i = 0; i < ControlCount(); ++i) {
    Controls(i)->WindowProc(message);
    if (message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT msg) {
  TMessage message{msg, 0, 0, 0};
  Broadcast(message);
}

// Counting down meets the windowed children before the graphic ones, as windows cover what is
// painted on their parent. A disabled child that is not allowed is looked through, so a control
// beneath it can be found.
TControl* TWinControl::ControlAtPos(POINT point, bool allowDisabled) const {
  // The last one painted lies on top.
  for (int i = ControlCount() - 1; i >= 0; --i) {
    TControl* control = Controls(i);
    if (control->Visible() && (allowDisabled || control->Enabled()) && Contains(control->BoundsRect(), point))
      return control;
  }
  return nullptr;
}

// Calls pair with DisableAlign and may nest; the one that brings the level back to 0 runs the
// alignment put off in between.
void TWinControl::EnableAlign() {
  --alignLevel_;
  if (alignLevel_ == 0 && ControlState().Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::AlignControl(TControl* control) {
  if (ComponentState().Contains(csDestroying)) return;
  if (alignLevel_ != 0) {
    SetControlState(ControlState().Include(csAlignmentNeeded));
    return;
  }
  DisableAlign();
  RECT rect = ClientRect();
  AlignControls(control, rect);
  // Placing children can ask for alignment again, which at a raised level just sets this flag. It
  // is cleared before EnableAlign, or the pass would start itself anew.
  SetControlState(ControlState().Exclude(csAlignmentNeeded));
  EnableAlign();
}

void TWinControl::AlignControls(TControl* control, RECT& rect) {
  for (TAlign align : kAlignOrder) {
    std::vector<TControl*> aligned;
    // The control that caused the pass starts the list, so at the top and left it wins a tie:
    // others go before it only with a smaller position.
    if (control != nullptr && control->Align() == align && control->Visible()) aligned.push_back(control);
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      if (c == control || c->Align() != align || !c->Visible()) continue;
      auto at = aligned.begin();
      while (at != aligned.end() && !InsertBefore(c, *at, align)) ++at;
      aligned.insert(at, c);
    }
    for (TControl* c : aligned) Place(c, align, rect);
  }
  // Controls without alignment follow their anchors.
  RECT client = ClientRect();
  // Anchors are measured against the whole client area, not against the rect that the aligned
  // children have used up.
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c->Align() != alNone || !c->Visible()) continue;
    RECT r = c->AnchoredBounds({client.right, client.bottom});
    c->SetAnchorMove(true);
    c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    c->SetAnchorMove(false);
  }
}

void TWinControl::SetTabStop(bool tabStop) {
  if (tabStop_ == tabStop) return;
  tabStop_ = tabStop;
  // A window carries the tab stop in its style, so a live one is changed in place; otherwise
  // CreateParams sets it from tabStop_.
  if (handle_ != 0) {
    LONG style = GetWindowLongW(handle_, GWL_STYLE);
    SetWindowLongW(handle_, GWL_STYLE, tabStop ? (style | LONG(WS_TABSTOP)) : (style & ~LONG(WS_TABSTOP)));
  }
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  // The limits come first, so that the comparison below sees the size that would really result:
  // with a minimum width of 100 and a width of 100 now, asking for 50 changes nothing.
  Constraints()->Apply(width, height);
  if (left == Left() && top == Top() && width == Width() && height == Height()) return;
  bool resized = width != Width() || height != Height();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  UpdateAnchorRules();
  // The fields already hold the new bounds when SetWindowPos sends WM_WINDOWPOSCHANGED.
  // UpdateBounds then finds no difference, unless the window took another size, and Realign and
  // Resize do not run twice.
  if (handle_ != 0) SetWindowPos(handle_, 0, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  RequestAlign();
  if (resized) {
    Realign();
    if (!ComponentState().Contains(csLoading)) Resize();
  }
}

bool TWinControl::UpdateBounds() {
  RECT rect;
  GetWindowRect(handle_, &rect);
  HWND parent = GetParent(handle_);
  // GetWindowRect answers in screen coordinates, but a child's position counts from its parent's
  // client area: a window at 150,120 in a parent whose client area starts at 100,100 lies at
  // 50,20. The style is checked because GetParent also returns the owner of a popup window, which
  // is no base for its position.
  if ((GetWindowLongW(handle_, GWL_STYLE) & LONG(WS_CHILD)) != 0 && parent != 0) {
    POINT topLeft{rect.left, rect.top};
    ::ScreenToClient(parent, &topLeft);
    rect = {topLeft.x, topLeft.y, topLeft.x + rect.right - rect.left, topLeft.y + rect.bottom - rect.top};
  }
  if (rect.left == left_ && rect.top == top_ && rect.right - rect.left == width_ &&
      rect.bottom - rect.top == height_)
    return false;
  left_ = rect.left;
  top_ = rect.top;
  width_ = rect.right - rect.left;
  height_ = rect.bottom - rect.top;
  return true;
}

RECT TWinControl::ClientRect() const {
  RECT rect{0, 0, Width(), Height()};
  if (handle_ != 0) GetClientRect(handle_, &rect);
  return rect;
}

POINT TWinControl::ClientOrigin() const {
  if (handle_ == 0) return TControl::ClientOrigin();
  POINT origin{0, 0};
  ::ClientToScreen(handle_, &origin);
  return origin;
}

void TWinControl::Invalidate() {
  // An opaque control covers its whole area when it paints, so erasing the background first would
  // merely flicker.
  if (handle_ != 0) InvalidateRect(handle_, nullptr, ControlStyle().Contains(csOpaque) ? FALSE : TRUE);
}

void TWinControl::Update() {
  if (handle_ != 0) UpdateWindow(handle_);
}

void TWinControl::SetZOrder(bool topMost) {
  if (Parent() != nullptr) {
    // The end of the list is the top. tabList_ is left alone, so restacking a control does not
    // change the tab order.
    auto& siblings = Parent()->winControls_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    siblings.insert(topMost ? siblings.end() : siblings.begin(), this);
  }
  if (handle_ != 0)
    SetWindowPos(handle_, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::CreateParams(TCreateParams& params) {
  // Resets everything, including WindowClass, which a newly declared TCreateParams leaves unset.
  // An override therefore calls this version first and makes its own changes afterwards.
  params = TCreateParams{};
  params.Caption = TextCodec().Widen(TControl::GetText());
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (ControlStyle().Contains(csAcceptsControls)) {
    params.Style |= WS_CLIPCHILDREN;
    params.ExStyle |= WS_EX_CONTROLPARENT;
  }
  if (!Enabled()) params.Style |= WS_DISABLED;
  if (tabStop_) params.Style |= WS_TABSTOP;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  // Handle makes the parent's window if it is missing.
  params.WndParent = Parent() != nullptr ? Parent()->Handle() : parentWindow_;
  params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  // CreateWnd keeps this procedure as defWndProc_ and registers ControlWndProc in its place;
  // CreateSubClass exchanges it for that of an existing class.
  params.WindowClass.lpfnWndProc = DefWindowProcW;
  params.WindowClass.hCursor = LoadCursorW(0, IDC_ARROW);
  std::string name = ClassName();
  params.WinClassName.assign(name.begin(), name.end());
}

void TWinControl::CreateSubClass(TCreateParams& params, LPCWSTR controlClassName) {
  constexpr UINT kStylesOff = CS_OWNDC | CS_CLASSDC | CS_PARENTDC | CS_GLOBALCLASS;
  WNDCLASSW existing;
  // Looks under the control's own instance and then among the classes found without one. If
  // neither has the name, params stay as they are.
  if (GetClassInfoW(params.WindowClass.hInstance, controlClassName, &existing) == 0 &&
      GetClassInfoW(0, controlClassName, &existing) == 0)
    return;
  HINSTANCE instance = params.WindowClass.hInstance;
  params.WindowClass = existing;
  params.WindowClass.hInstance = instance;
  // The copy is registered as a class of its own, so the flags that share or keep device contexts,
  // or make the class global, are dropped.
  params.WindowClass.style = (existing.style & ~kStylesOff) | CS_VREDRAW | CS_HREDRAW;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (params.WndParent == 0 && (params.Style & WS_CHILD) != 0)
    throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  // Must be saved before the class is registered with ControlWndProc. It is kept per control, so
  // it is also set when the class is already known.
  defWndProc_ = params.WindowClass.lpfnWndProc;
  WNDCLASSW registered;
  bool known = GetClassInfoW(0, params.WinClassName.c_str(), &registered) != 0;
  // A class is registered once per name and then reused, so changes to WindowClass have no effect
  // on a later window of a class already registered with ControlWndProc.
  if (!known || registered.lpfnWndProc != ControlWndProc) {
    if (known) UnregisterClassW(params.WinClassName.c_str(), 0);
    WNDCLASSW wc = params.WindowClass;
    wc.lpfnWndProc = ControlWndProc;
    wc.lpszClassName = params.WinClassName.c_str();
    if (RegisterClassW(&wc) == 0) throw EOutOfResources("Cannot register the window class of " + ClassName());
  }
  creationControl = this;
  CreateWindowHandle(params);
  // Cleared here too, in case creation failed before a message claimed the control; the next
  // unknown window would otherwise be taken for it.
  creationControl = nullptr;
  if (handle_ == 0) throw EOutOfResources("Error creating window of " + ClassName());
  UpdateBounds();
  // Only now is the client area inside the frame known: controls aligned
  // before to the whole size take their places in it.
  Realign();
}

void TWinControl::CreateWindowHandle(const TCreateParams& params) {
  HWND hwnd =
      CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(), params.Style,
                      params.X, params.Y, params.Width, params.Height, params.WndParent, 0, 0, params.Param);
  // Normally ControlWndProc has stored the handle during CreateWindowExW; this covers a window
  // whose messages have not passed through it.
  if (hwnd != 0 && handle_ == 0) {
    handle_ = hwnd;
    ControlsByWindow()[hwnd] = this;
  }
}

void TWinControl::CreateHandle() {
  if (handle_ != 0) return;
  CreateWnd();
  if (Parent() == nullptr) return;
  // Later controls lie above earlier ones: the window goes just below the
  // first later sibling that has one.
  auto& siblings = Parent()->winControls_;
  auto at = std::find(siblings.begin(), siblings.end(), this);
  // HWND_TOP stands when no later sibling has a window. For siblings A, B and C where only C has
  // one, A is put directly behind C, and B finds its place between them when it is made.
  HWND insertAfter = HWND_TOP;
  for (auto next = at + 1; next != siblings.end(); ++next) {
    HWND sibling = static_cast<TWinControl*>(*next)->handle_;
    if (sibling != 0) {
      insertAfter = sibling;
      break;
    }
  }
  SetWindowPos(handle_, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::DestroyHandle() {
  if (handle_ == 0) return;
  // The children go one by one because destroying the parent's window would take theirs along
  // without DestroyWnd, and the text held in them would be lost.
  for (TControl* child : winControls_) static_cast<TWinControl*>(child)->DestroyHandle();
  DestroyWnd();
}

void TWinControl::DestroyWnd() {
  // The text outlives the window.
  TControl::StoreText(GetText());
  DestroyWindowHandle();
}

std::string TWinControl::GetText() const {
  if (handle_ == 0) return TControl::GetText();
  // One unit more leaves room for the terminating zero. The reported length may exceed the real
  // one, so the string is cut to what was copied: "abc" needs 4 units and ends with 3.
  std::u16string wide(std::size_t(GetWindowTextLengthW(handle_)) + 1, u'\0');
  wide.resize(std::size_t(GetWindowTextW(handle_, wide.data(), int(wide.size()))));
  return TextCodec().Narrow(wide);
}

void TWinControl::SetTextCodec(const TTextCodec* codec) {
  const TTextCodec& old = TextCodec();
  // The bytes have to be read while the old codec still applies, as GetText narrows the window's
  // text with the current one.
  const std::string text = GetText();
  textCodec_ = codec;
  if (handle_ == 0 || &TextCodec() == &old) return;
  const std::u16string shown = TextCodec().Widen(text);
  // Text that looks the same under both codecs is not set again, which spares the window a
  // needless text change.
  if (shown != old.Widen(text)) SetWindowTextW(handle_, shown.c_str());
}

void TWinControl::StoreText(const std::string& text) {
  TControl::StoreText(text);
  if (handle_ != 0) SetWindowTextW(handle_, TextCodec().Widen(text).c_str());
}

void TWinControl::DestroyWindowHandle() {
  SetControlState(ControlState().Include(csDestroyingHandle));
  // ControlWndProc sets handle_ to 0 while DestroyWindow runs, so the value is kept for the erase
  // that follows.
  HWND hwnd = handle_;
  DestroyWindow(hwnd);
  ControlsByWindow().erase(hwnd);
  handle_ = 0;
  showing_ = false;
  SetControlState(ControlState().Exclude(csDestroyingHandle));
}

void TWinControl::UpdateShowing() {
  // Reached from the parent's own showing or past UpdateControlState's
  // check of the parents: the children of a root show before it does.
  bool show = Visible() && (Parent() != nullptr || ShowsWithoutParent());
  if (show) {
    if (handle_ == 0) CreateHandle();
    // Runs over a copy, because making or showing a child runs handlers that may change
    // winControls_.
    for (TControl* child : std::vector<TControl*>(winControls_))
      static_cast<TWinControl*>(child)->UpdateShowing();
  }
  if (handle_ == 0 || showing_ == show) return;
  // Set before the notice, as the handler of CM_SHOWINGCHANGED reads it to choose between showing
  // and hiding.
  showing_ = show;
  Perform(CM_SHOWINGCHANGED);
}

void TWinControl::UpdateControlState() {
  // Under a parent that does not show, nothing is done now; when that parent shows, its
  // UpdateShowing reaches this control.
  for (TWinControl* control = Parent(); control != nullptr; control = control->Parent()) {
    if (!control->showing_) return;
  }
  TWinControl* root = this;
  while (root->Parent() != nullptr) root = root->Parent();
  if (root->ShowsWithoutParent()) UpdateShowing();
}

void TWinControl::MainWndProc(TMessage& message) {
  // An exception must not travel through the system code that called the window procedure, so it
  // ends here and is reported.
  try {
    WindowProc(message);
  } catch (...) {
    HandleException(this);
  }
  FreeDeviceContexts();
}

bool TWinControl::IsControlMouseMsg(TMessage& message) {
  TControl* control = nullptr;
  POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
  // While this window holds the mouse, the position does not matter: messages go to the graphic
  // child that captured it, or to the window itself when there is none.
  if (GetCapture() == handle_) {
    TControl* captured = CapturedGraphicControl();
    if (captured != nullptr && captured->Parent() == this) control = captured;
  } else {
    control = ControlAtPos(point, false);
    // A windowed child gets its mouse messages from Windows directly, so nothing is passed on to
    // it here.
    if (dynamic_cast<TWinControl*>(control) != nullptr) control = nullptr;
  }
  // The window counts double clicks; one is a double click of a graphic
  // child only when the press before it was the child's too.
  if (control != nullptr && IsDoubleClick(message.Msg) && control != pressedChild_)
    message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
  // A double click turned back into a press is recorded as well, so the next one on the same child
  // stays a double click.
  if (IsPress(message.Msg)) pressedChild_ = control;
  if (control == nullptr) return false;
  // While the mouse is captured the position can be negative. A point at 5 with the child's left
  // at 10 gives -5, stored as 0xFFFB and read back as -5 by GET_X_LPARAM.
  LPARAM local = MAKELPARAM(WORD(point.x - control->Left()), WORD(point.y - control->Top()));
  message.Result = control->Perform(message.Msg, message.WParam, local);
  return true;
}

void TWinControl::WndProc(TMessage& message) {
  // The wheel message is left out because it carries screen coordinates, not client ones.
  if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST && message.Msg != WM_MOUSEWHEEL &&
      IsControlMouseMsg(message))
    return;
  TControl::WndProc(message);
}

bool TWinControl::DoControlMsg(HWND control, TMessage& message) {
  TWinControl* target = FindControl(control);
  if (target == nullptr || control == 0) return false;
  message.Result = target->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
  return true;
}

void TWinControl::Dispatch(TMessage& message) {
  // The order of the groups does not matter, as no message belongs to two of them; the first that
  // knows it ends the search.
  if (DispatchWindowMessage(message) || DispatchKeyboardMessage(message) || DispatchChildMessage(message) ||
      DispatchChangeMessage(message)) {
    return;
  }
  TControl::Dispatch(message);
}

// Painting, placement, the cursor and the installed fonts.
bool TWinControl::DispatchWindowMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      // With no children to draw, the window class can do its own painting in full.
      if (!ControlState().Contains(csCustomPaint) && ControlCount() == 0) {
        DefaultHandler(message);
      } else {
        PaintHandler(message);
      }
      return true;
    case WM_ERASEBKGND: {
      RECT client = ClientRect();
      FillRect(HDC(message.WParam), &client, brush_->Handle());
      // A result other than 0 tells Windows that the background is done.
      message.Result = 1;
      return true;
    }
    case WM_WINDOWPOSCHANGED: {
      int oldWidth = Width();
      int oldHeight = Height();
      DefaultHandler(message);
      // Catches sizes that did not come from SetBounds, such as the user dragging the frame. A
      // mere move updates the fields without aligning the children again.
      if (UpdateBounds() && (Width() != oldWidth || Height() != oldHeight)) {
        Realign();
        Resize();
      }
      return true;
    }
    case WM_FONTCHANGE:
      // Told to the top-level windows; their controls that list or show
      // fonts hear it too.
      DefaultHandler(message);
      Broadcast(message);
      return true;
    case WM_SETCURSOR:
      if (!SetControlCursor(message)) DefaultHandler(message);
      return true;
    default:
      return false;
  }
}

// Keys, dialog keys and characters, and the keyboard focus.
bool TWinControl::DispatchKeyboardMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (!DoKey(message, message.Msg == WM_KEYUP || message.Msg == WM_SYSKEYUP)) DefaultHandler(message);
      return true;
    case WM_CHAR:
      if (!DoKeyPress(message)) {
        // The window gets the widened character, but the message is restored afterwards so that
        // the caller finds what was typed.
        const WPARAM typed = message.WParam;
        message.WParam = WidenedChar(TextCodec(), typed);
        DefaultHandler(message);
        message.WParam = typed;
      }
      return true;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
      CNKeyDown(message);
      return true;
    case CM_DIALOGKEY:
      CMDialogKey(message);
      return true;
    case CN_SYSCHAR:
      // Alt with a character: the "&" key of a label, button or menu of the
      // form; Alt+Space stays the window menu's.
      message.Result =
          message.WParam != ' ' && Root()->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0;
      return true;
    case CM_DIALOGCHAR:
      Broadcast(message);
      return true;
    case CM_ENTER:
      DoEnter();
      return true;
    case CM_EXIT:
      DoExit();
      return true;
    case WM_SETFOCUS:
      DefaultHandler(message);
      // The root passes the news down: each windowed control broadcasts it to its own children,
      // until one answers with a result other than 0.
      Root()->Perform(CM_FOCUSCHANGED, 0, LPARAM(this));
      return true;
    case CM_FOCUSCHANGED:
      Broadcast(message);
      return true;
    default:
      return false;
  }
}

// What a child window tells its parent: it goes back to the child's control.
bool TWinControl::DispatchChildMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
      // LParam is 0 for a menu command or the window's own scroll bar. No control matches then,
      // and the window class handles the message.
      if (!DoControlMsg(HWND(message.LParam), message)) DefaultHandler(message);
      return true;
    case WM_NOTIFY:
      if (!DoControlMsg(reinterpret_cast<const NMHDR*>(message.LParam)->hwndFrom, message))
        DefaultHandler(message);
      return true;
    case WM_DRAWITEM:
      if (!DoControlMsg(reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam)->hwndItem, message))
        DefaultHandler(message);
      return true;
    case WM_MEASUREITEM:
      // Controls that measure their items carry their window as their id.
      if (!DoControlMsg(HWND(reinterpret_cast<const MEASUREITEMSTRUCT*>(message.LParam)->CtlID), message))
        DefaultHandler(message);
      return true;
    default:
      return false;
  }
}

// A change of the control's colour, font, enabled state or visibility.
bool TWinControl::DispatchChangeMessage(TMessage& message) {
  switch (message.Msg) {
    case CM_COLORCHANGED:
      TControl::Dispatch(message);
      brush_->SetColor(Color());
      NotifyControls(CM_PARENTCOLORCHANGED);
      return true;
    case CM_FONTCHANGED:
      TControl::Dispatch(message);
      NotifyControls(CM_PARENTFONTCHANGED);
      return true;
    case CM_ENABLEDCHANGED:
      if (handle_ != 0) EnableWindow(handle_, Enabled() ? TRUE : FALSE);
      TControl::Dispatch(message);
      return true;
    case CM_VISIBLECHANGED:
      UpdateControlState();
      return true;
    case CM_SHOWINGCHANGED:
      // Shows or hides without activating, so a control that appears does not take the focus.
      // UpdateShowing sends this only when there is a window.
      SetWindowPos(handle_, 0, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                       (showing_ ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
      return true;
    default:
      return false;
  }
}

void TWinControl::DefaultHandler(TMessage& message) {
  if (handle_ == 0) return;
  // Colour requests go back to the window named in LParam, shifted by CN_BASE, and the brush it
  // answers with becomes the result for Windows.
  if (message.Msg >= WM_CTLCOLORMSGBOX && message.Msg <= WM_CTLCOLORSTATIC) {
    message.Result =
        SendMessageW(HWND(message.LParam), CN_BASE + message.Msg, message.WParam, message.LParam);
    return;
  }
  message.Result = CallWindowProcW(defWndProc_, handle_, message.Msg, message.WParam, message.LParam);
}

bool TWinControl::SetControlCursor(TMessage& message) {
  // Over the frame or a child window the default handling applies, which keeps the sizing arrows.
  // Hit codes can be negative, hence SHORT.
  if (HWND(message.WParam) != handle_ || SHORT(LOWORD(message.LParam)) != HTCLIENT) return false;
  TCursor cursor = Screen->Cursor();
  if (cursor == crDefault) {
    POINT point;
    GetCursorPos(&point);
    TControl* control = ControlAtPos(ScreenToClient(point), false);
    if (control != nullptr && dynamic_cast<TWinControl*>(control) == nullptr) cursor = control->Cursor();
    if (cursor == crDefault) cursor = Cursor();
  }
  if (cursor == crDefault) return false;
  ::SetCursor(Screen->Cursors(cursor));
  message.Result = 1;
  return true;
}

TWinControl* TWinControl::Root() {
  TWinControl* root = this;
  while (root->Parent() != nullptr) root = root->Parent();
  return root;
}

TWinControl* FindVCLWindow(POINT screen) {
  // Climbs from the window under the point, because a control's window may contain inner windows
  // that have no control of their own.
  for (HWND hwnd = WindowFromPoint(screen); hwnd != 0; hwnd = GetParent(hwnd)) {
    if (TWinControl* control = FindControl(hwnd)) return control;
  }
  return nullptr;
}

TControl* FindDragTarget(POINT screen, bool allowDisabled) {
  TWinControl* window = FindVCLWindow(screen);
  if (window == nullptr) return nullptr;
  TControl* child = window->ControlAtPos(window->ScreenToClient(screen), allowDisabled);
  // Only a graphic child replaces the window; for a windowed child the answer stays the window
  // that Windows found.
  if (child != nullptr && dynamic_cast<TWinControl*>(child) == nullptr) return child;
  return window;
}

bool IsKeyMsg(const MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  HWND target = vxwin::CaptureTakingKeys();
  if (target == 0) {
    // The nearest control up the parent chain gets the key. If there is none, the message's own
    // window is asked.
    target = msg.hwnd;
    while (target != 0 && FindControl(target) == nullptr) target = GetParent(target);
    if (target == 0) target = msg.hwnd;
  }
  // Sent rather than called directly, so for a control it takes the usual way through
  // ControlWndProc, where MainWndProc catches exceptions. WM_KEYDOWN arrives as CN_KEYDOWN.
  return SendMessageW(target, CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}
