/*
 * The behaviour shared by controls with and without a window of their own. Many property setters
 * store the value and send a CM_ message through Perform, which passes WindowProc, WndProc and
 * Dispatch as mouse messages do; DispatchMouse then turns the latter into events. SetBounds
 * applies the constraints, repaints the old and new place, renews the anchor rules and has the
 * parent realign. A graphic control draws in its parent's window and holds the mouse through it,
 * so variables common to all controls record who has the capture and who is under the mouse.
 */
#include "platform/vcl/controls/base/Control.h"

#include <algorithm>

#include "platform/vcl/controls/base/WinControl.h"
#include "platform/windows/WinUser.h"

namespace {

// The graphic control holding the mouse through its parent's window.
TControl* captureControl = nullptr;

// As of the input taken so far.
bool LeftButtonHeld() { return GetKeyState(VK_LBUTTON) < 0; }

// The control the mouse was last seen over.
TControl* mouseControl = nullptr;

// Read as signed: with the mouse captured, a point left of the control is negative, so a low word
// of 0xFFFB means -5.
int MouseX(const TMessage& message) { return GET_X_LPARAM(message.LParam); }
int MouseY(const TMessage& message) { return GET_Y_LPARAM(message.LParam); }

}  // namespace

TShiftState KeysToShiftState(WPARAM keys) {
  TShiftState shift;
  if (keys & MK_SHIFT) shift.Include(ssShift);
  if (keys & MK_CONTROL) shift.Include(ssCtrl);
  if (keys & MK_LBUTTON) shift.Include(ssLeft);
  if (keys & MK_RBUTTON) shift.Include(ssRight);
  if (keys & MK_MBUTTON) shift.Include(ssMiddle);
  // Mouse messages carry no flag for Alt, so it comes from the keyboard state.
  if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
  return shift;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
  // Bit 29 of a key message's data is set while Alt is down.
  constexpr LPARAM kAltMask = 0x20000000;
  TShiftState shift;
  if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
  if (keyData & kAltMask) shift.Include(ssAlt);
  return shift;
}

// A minimum raised past the maximum takes the maximum along: 50 over a maximum of 40 makes both
// 50. The maximum setters pull the minimum down in the same way, and a maximum of 0 means no
// limit.
void TSizeConstraints::SetMinHeight(int value) {
  if (minHeight_ == value) return;
  minHeight_ = value;
  if (maxHeight_ > 0 && maxHeight_ < minHeight_) maxHeight_ = minHeight_;
  Changed();
}

void TSizeConstraints::SetMaxWidth(int value) {
  if (maxWidth_ == value) return;
  maxWidth_ = value;
  if (value > 0 && value < minWidth_) minWidth_ = value;
  Changed();
}

void TSizeConstraints::SetMaxHeight(int value) {
  if (maxHeight_ == value) return;
  maxHeight_ = value;
  if (value > 0 && value < minHeight_) minHeight_ = value;
  Changed();
}

void TSizeConstraints::Apply(int& width, int& height) const {
  if (minWidth_ > 0 && width < minWidth_) {
    width = minWidth_;
  } else if (maxWidth_ > 0 && width > maxWidth_) {
    width = maxWidth_;
  }
  if (minHeight_ > 0 && height < minHeight_) {
    height = minHeight_;
  } else if (maxHeight_ > 0 && height > maxHeight_) {
    height = maxHeight_;
  }
}

void TSizeConstraints::Assign(const TPersistent* source) {
  auto other = dynamic_cast<const TSizeConstraints*>(source);
  if (other == nullptr) return TPersistent::Assign(source);
  minWidth_ = other->minWidth_;
  minHeight_ = other->minHeight_;
  maxWidth_ = other->maxWidth_;
  maxHeight_ = other->maxHeight_;
  Changed();
}

TControl::TControl(TComponent* owner)
    : TComponent(owner), constraints_(new TSizeConstraints), font_(new TFont) {
  WindowProc = [this](TMessage& message) { WndProc(message); };
  font_->OnChange = [this](TPersistent*) { FontChanged(); };
  constraints_->OnChange = [this](TPersistent*) { SetBounds(left_, top_, width_, height_); };
}

TControl::~TControl() {
  Destroying();
  // The parent holds the mouse for a graphic control; it must not go on
  // holding it, and taking the clicks, for a control that is gone.
  if (captureControl == this) {
    captureControl = nullptr;
    ReleaseCapture();
  }
  // UpdateMouseControl would otherwise send its next leave message to a freed control.
  if (mouseControl == this) mouseControl = nullptr;
  SetParent(nullptr);
}

void TControl::SetParent(TWinControl* newParent) {
  if (parent_ == newParent) return;
  if (newParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (parent_ != nullptr) parent_->RemoveControl(this);
  if (newParent != nullptr) newParent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // The limits come before the comparison, so a size they turn back into the present one counts as
  // no change.
  constraints_->Apply(width, height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  bool resized = width != width_ || height != height_;
  // The old place must be marked while the fields still hold it; Invalidate below marks the new
  // one.
  InvalidateControl(visible_, true);
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  UpdateAnchorRules();
  Invalidate();
  RequestAlign();
  if (resized && !ComponentState().Contains(csLoading)) Resize();
}

RECT TControl::ClientRect() const { return {0, 0, width_, height_}; }

int TControl::ClientWidth() const {
  RECT r = ClientRect();
  return r.right - r.left;
}

int TControl::ClientHeight() const {
  RECT r = ClientRect();
  return r.bottom - r.top;
}

POINT TControl::ClientOrigin() const {
  if (parent_ == nullptr) return {left_, top_};
  POINT origin = parent_->ClientOrigin();
  return {origin.x + left_, origin.y + top_};
}

POINT TControl::ClientToScreen(POINT point) const {
  POINT origin = ClientOrigin();
  return {point.x + origin.x, point.y + origin.y};
}

POINT TControl::ScreenToClient(POINT point) const {
  POINT origin = ClientOrigin();
  return {point.x - origin.x, point.y - origin.y};
}

void TControl::SetAlign(TAlign align) {
  if (align_ == align) return;
  TAlign old = align_;
  align_ = align;
  // Indexed by the TAlign value, so the rows must follow the order of that enum.
  static const TAnchors kAnchorAlign[] = {{akLeft, akTop},
                                          {akLeft, akTop, akRight},
                                          {akLeft, akRight, akBottom},
                                          {akLeft, akTop, akBottom},
                                          {akRight, akTop, akBottom},
                                          {akLeft, akTop, akRight, akBottom},
                                          {akLeft, akTop}};
  anchors_ = kAnchorAlign[align];
  auto vertical = [](TAlign a) { return a == alTop || a == alBottom; };
  auto horizontal = [](TAlign a) { return a == alLeft || a == alRight; };
  // From a top or bottom bar to a side bar (or back) width and height swap.
  bool turned = (vertical(old) && horizontal(align)) || (horizontal(old) && vertical(align));
  // A bar of 200 by 25 turned to the side becomes 25 by 200. The anchors are replaced before this,
  // since SetBounds measures the anchor rules from them.
  if (turned && !ComponentState().Contains(csLoading)) SetBounds(left_, top_, height_, width_);
  RequestAlign();
}

void TControl::SetAnchors(TAnchors anchors) {
  if (anchors_ == anchors) return;
  anchors_ = anchors;
  UpdateAnchorRules();
}

// Records what AnchoredBounds needs later. On each axis that is the size when both edges are
// anchored, the left or top when only the far edge is, and the centre otherwise, together with the
// parent's client size. While anchorMove_ is set the record stays as it was, so bounds set then do
// not become the new starting point.
void TControl::UpdateAnchorRules() {
  if (anchorMove_ || ComponentState().Contains(csLoading)) return;
  if (anchors_ == TAnchors{akLeft, akTop}) {
    // Zero marks a control without a rule; AnchoredBounds then returns the present bounds.
    originalParentSize_ = {0, 0};
    return;
  }
  if (anchors_.Contains(akRight)) {
    anchorRules_.x = anchors_.Contains(akLeft) ? width_ : left_;
  } else {
    anchorRules_.x = left_ + width_ / 2;
  }
  if (anchors_.Contains(akBottom)) {
    anchorRules_.y = anchors_.Contains(akTop) ? height_ : top_;
  } else {
    anchorRules_.y = top_ + height_ / 2;
  }
  if (parent_ != nullptr) {
    RECT client = parent_->ClientRect();
    originalParentSize_ = {client.right, client.bottom};
  }
}

RECT TControl::AnchoredBounds(POINT parentSize) const {
  RECT r = BoundsRect();
  if (originalParentSize_.x == 0 || originalParentSize_.y == 0) return r;
  int width = width_;
  int height = height_;
  int left = left_;
  int top = top_;
  if (anchors_.Contains(akRight)) {
    // The distance to the far edge is kept. When the parent grows from 400 to 500, a width of 380
    // becomes 480 with both edges anchored, and a left of 300 becomes 400 with the right edge
    // alone.
    int kept = parentSize.x - (originalParentSize_.x - anchorRules_.x);
    (anchors_.Contains(akLeft) ? width : left) = kept;
  } else if (!anchors_.Contains(akLeft)) {
    // The centre keeps its share of the parent: 100 of 400 becomes 200 of 800, so a control 50
    // wide starts at 175. The product is taken in 64 bits to keep it from overflowing.
    left = int((long long)anchorRules_.x * parentSize.x / originalParentSize_.x) - width / 2;
  }
  if (anchors_.Contains(akBottom)) {
    int kept = parentSize.y - (originalParentSize_.y - anchorRules_.y);
    (anchors_.Contains(akTop) ? height : top) = kept;
  } else if (!anchors_.Contains(akTop)) {
    top = int((long long)anchorRules_.y * parentSize.y / originalParentSize_.y) - height / 2;
  }
  return {left, top, left + width, top + height};
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
  RequestAlign();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  parentColor_ = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool parentColor) {
  if (parentColor_ == parentColor) return;
  parentColor_ = parentColor;
  if (parent_ != nullptr) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool parentFont) {
  if (parentFont_ == parentFont) return;
  parentFont_ = parentFont;
  if (parent_ != nullptr) Perform(CM_PARENTFONTCHANGED);
}

// A font copied from the parent lands here too and clears the flag, which is why
// CM_PARENTFONTCHANGED sets it again after its copy.
void TControl::FontChanged() {
  parentFont_ = false;
  Perform(CM_FONTCHANGED);
}

void TControl::SetText(const std::string& text) {
  if (GetText() == text) return;
  StoreText(text);
  Perform(CM_TEXTCHANGED);
}

void TControl::SetCursor(int cursor) {
  if (cursor_ == cursor) return;
  cursor_ = cursor;
  Perform(CM_CURSORCHANGED);
}

// Runs the message at once, without the message queue, so it reaches controls that have no window
// too.
LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage message{msg, wParam, lParam, 0};
  WindowProc(message);
  return message.Result;
}

// The double-click codes of the three buttons each lie two above their press code, so one
// subtraction serves them all.
void TControl::WndProc(TMessage& message) {
  // Without csDoubleClicks a second click is one more press.
  if (!controlStyle_.Contains(csDoubleClicks) && IsDoubleClick(message.Msg))
    message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
  Dispatch(message);
}

void TControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE: {
      // A press whose release was taken while the window handled it (a
      // modal dialog ran in it) must not capture the mouse afterwards: the
      // capture would keep every later click of the program.
      const bool press = message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK;
      // Read on both sides of DefaultHandler: held before and up after means the release has
      // already gone by.
      const bool held = press && LeftButtonHeld();
      DefaultHandler(message);
      DispatchMouse(message, held && !LeftButtonHeld());
      return;
    }
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
      Invalidate();
      return;
    case CM_VISIBLECHANGED:
      // Passed as visible even when the control was just hidden, because the parent must repaint
      // the place. Only an opaque control that is now shown needs no erasing.
      InvalidateControl(true, !(visible_ && controlStyle_.Contains(csOpaque)));
      return;
    case CM_PARENTCOLORCHANGED:
      if (parentColor_ && parent_ != nullptr) {
        SetColor(parent_->Color());
        // SetColor clears the flag as if the colour were the control's own, so it is set back.
        parentColor_ = true;
      }
      return;
    case CM_PARENTFONTCHANGED:
      if (parentFont_ && parent_ != nullptr) {
        font_->Assign(parent_->Font());
        parentFont_ = true;
      }
      return;
    case CM_HITTEST:
      message.Result = HTCLIENT;
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      // The parent hears of it too, with the control in LParam.
      if (parent_ != nullptr) parent_->Perform(message.Msg, 0, LPARAM(this));
      return;
    default:
      DefaultHandler(message);
  }
}

// A press marks csClicked, and the release turns the mark into Click when it falls inside the
// client area. A double click calls DblClick and leaves the mark off, so its release gives no
// further Click. csNoStdEvents silences the mouse events but not the clicks.
void TControl::DispatchMouse(TMessage& message, bool released) {
  bool stdEvents = !controlStyle_.Contains(csNoStdEvents);
  TShiftState shift = KeysToShiftState(message.WParam);
  int x = MouseX(message);
  int y = MouseY(message);
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      bool doubleClick = message.Msg == WM_LBUTTONDBLCLK;
      if (controlStyle_.Contains(csCaptureMouse) && !released) SetMouseCapture(true);
      if (controlStyle_.Contains(csClickEvents)) {
        if (doubleClick) {
          DblClick();
        } else {
          controlState_.Include(csClicked);
        }
      }
      if (doubleClick) shift.Include(ssDouble);
      if (stdEvents) MouseDown(mbLeft, shift, x, y);
      return;
    }
    case WM_LBUTTONUP: {
      // Capture and mark are both gone before Click runs, so a handler that opens a dialog does
      // not start with either.
      if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(false);
      if (controlState_.Contains(csClicked)) {
        controlState_.Exclude(csClicked);
        RECT client = ClientRect();
        if (x >= client.left && x < client.right && y >= client.top && y < client.bottom) Click();
      }
      if (stdEvents) MouseUp(mbLeft, shift, x, y);
      return;
    }
    case WM_RBUTTONDOWN:
      if (stdEvents) MouseDown(mbRight, shift, x, y);
      return;
    case WM_RBUTTONUP:
      if (stdEvents) MouseUp(mbRight, shift, x, y);
      return;
    case WM_MOUSEMOVE:
      if (stdEvents) MouseMove(shift, x, y);
      return;
  }
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::RequestAlign() {
  if (parent_ != nullptr) parent_->AlignControl(this);
}

// The rectangle is in the parent's client coordinates. Visibility is passed in so that a caller
// can also mark a place the control has just given up.
void TControl::InvalidateControl(bool isVisible, bool erase) {
  if (!isVisible || parent_ == nullptr || !parent_->HandleAllocated()) return;
  RECT bounds = BoundsRect();
  InvalidateRect(parent_->Handle(), &bounds, erase ? TRUE : FALSE);
}

void TControl::Invalidate() { InvalidateControl(visible_, !controlStyle_.Contains(csOpaque)); }

void TControl::Update() {
  if (parent_ != nullptr) parent_->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

int TControl::EnterPaintAt(HDC dc, int x, int y) const {
  const int saved = SaveDC(dc);
  POINT origin;
  GetWindowOrgEx(dc, &origin);
  // The origin moves relative to the one in force, so calls can nest: from 0, 0 a paint at 10, 20
  // sets -10, -20, and the control's own 0, 0 lands on that point. The clip comes after it because
  // it is given in the moved coordinates.
  SetWindowOrgEx(dc, origin.x - x, origin.y - y, nullptr);
  IntersectClipRect(dc, 0, 0, width_, height_);
  return saved;
}

void TControl::PaintTo(HDC dc, int x, int y) {
  const int saved = EnterPaintAt(dc, x, y);
  Perform(WM_PAINT, WPARAM(dc), 0);
  RestoreDC(dc, saved);
}

void TControl::SetZOrder(bool topMost) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->controls_;
  auto at = std::find(siblings.begin(), siblings.end(), this);
  if (at == siblings.end()) return;
  siblings.erase(at);
  siblings.insert(topMost ? siblings.end() : siblings.begin(), this);
  Invalidate();
}

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool capture) {
  if (MouseCapture() == capture) return;
  ReleaseCapture();
  captureControl = nullptr;
  if (!capture) return;
  // Only a window can hold the mouse, so a graphic control borrows its parent's and captureControl
  // notes for whom.
  if (auto windowed = dynamic_cast<TWinControl*>(this)) {
    SetCapture(windowed->Handle());
  } else if (parent_ != nullptr) {
    captureControl = this;
    SetCapture(parent_->Handle());
  }
}

TControl* CapturedGraphicControl() { return captureControl; }

bool IsDoubleClick(UINT msg) {
  return msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

TControl* GetCaptureControl() {
  TControl* holder = FindControl(GetCapture());
  // captureControl counts only while its parent's window has the capture, since the system can
  // move the capture elsewhere without this variable changing.
  if (holder != nullptr && captureControl != nullptr && captureControl->Parent() == holder)
    return captureControl;
  return holder;
}

void UpdateMouseControl() {
  POINT cursor;
  GetCursorPos(&cursor);
  TControl* target = FindDragTarget(cursor, true);
  if (target == mouseControl) return;
  TControl* captured = GetCaptureControl();
  // Without a capture any control hears of the mouse; during one only the holder does. Dragging
  // from a capturing button onto another control tells the button it was left and tells the other
  // nothing.
  auto told = [captured](TControl* control) {
    return (control != nullptr && captured == nullptr) || (captured != nullptr && control == captured);
  };
  if (told(mouseControl)) mouseControl->Perform(CM_MOUSELEAVE);
  mouseControl = target;
  if (told(mouseControl)) mouseControl->Perform(CM_MOUSEENTER);
}
