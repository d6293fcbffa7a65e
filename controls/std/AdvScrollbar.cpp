/*
 * Paints a scroll bar and turns mouse, timer and keyboard input into scroll messages. With a
 * target, a mouse action is only a request: DoScroll sends it, and the thumb moves once the target
 * answers with a new position; without one, a click moves the thumb directly. Keys move the thumb
 * first and report afterwards. Parts and ThumbOffset supply the geometry for hit testing, dragging
 * and painting alike, so what is drawn and what can be hit stay together. The fields pressedPart_,
 * hover_ and the mouse capture carry a press from MouseDown through the moves and ticks to MouseUp
 * or LeaveBar.
 */
#include "controls/std/AdvScrollbar.h"

#include <algorithm>

#include "controls/style/StylePainter.h"
#include "graphics/device/ColorGradients.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/input/VirtualKeys.h"

// Looked up at every layout, so a new value reaches an sppDefault bar at its next paint; nothing
// here triggers that paint.
TScrollButtonPos DefaultButtonPos = sppNormal;

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// Windows raises timer periods below 10 ms to 10 ms, so the real ticks are slower than this
// number.
constexpr UINT kRepeatInterval = 5;
// Ticks of the repeat timer that only wait before the first repeat.
constexpr WORD kRepeatDelayTicks = 5;

// kNone has to stay 0: pressedPart_ and partUnderMouse_ start out as plain 0 in the class.
enum Part { kNone, kFirstButton, kSecondButton, kThumb, kPageBefore, kPageAfter };

}  // namespace

// Spans along the bar: [from, to) of each button and of the track.
struct TAdvScrollbar::Layout {
  int firstFrom, firstTo, secondFrom, secondTo, trackFrom, trackTo;
};

TAdvScrollbar::TAdvScrollbar(TComponent* owner) : TCustomControl256(owner) {
  SetBounds(Left(), Top(), 12, 120);
  SetTabStop(false);
}

TAdvScrollbar::~TAdvScrollbar() { StopRepeat(); }

void TAdvScrollbar::CreateParams(TCreateParams& params) {
  TCustomControl256::CreateParams(params);
  // Assigned, not combined: the styles the base class chose are dropped.
  params.Style = WS_CHILD;
}

int TAdvScrollbar::Length() const { return style_ == ssVertical ? ClientHeight() : ClientWidth(); }

TAdvScrollbar::Layout TAdvScrollbar::Parts() const {
  const int len = Length();
  const int s = buttonSize_;
  // For a length of 120 and buttons of 12, the track is 12 to 108 with the buttons at both ends,
  // 24 to 120 with both at the beginning and 0 to 96 with both at the end.
  switch (buttonPos_ == sppDefault ? DefaultButtonPos : buttonPos_) {
    case sppAtBeginning:
      return {0, s, s, 2 * s, 2 * s, len};
    case sppAtEnd:
      return {len - 2 * s, len - s, len - s, len, 0, len - 2 * s};
    default:
      return {0, s, len - s, len, s, len - s};
  }
}

// How far the thumb can travel, not the track's size: 120 - 24 - 12 + 2 = 86. The thumb is drawn 3
// pixels shorter than thumbBoxSize_, so at the far end it covers 98 to 107, just short of the
// button at 108. On a short bar the result can be zero or negative.
int TAdvScrollbar::TrackLength() const { return Length() - 2 * buttonSize_ - thumbBoxSize_ + 2; }

int TAdvScrollbar::ThumbOffset() const {
  // Also keeps the division below from dividing by zero.
  if (maxRange_ <= 0) return 0;
  // Position 1 sits at the very start of the track. With a travel of 86 and a range of 100,
  // position 25 gives 21.5, cut to 21, and lies at 33 behind a first button of 12.
  const int t = position_ <= 1 ? 0 : int(Trunc(Extended(TrackLength()) / maxRange_ * position_));
  switch (buttonPos_ == sppDefault ? DefaultButtonPos : buttonPos_) {
    case sppAtBeginning:
      return t + 2 * buttonSize_;
    case sppAtEnd:
      return t;
    default:
      return t + buttonSize_;
  }
}

namespace {

// A span along the bar as a rectangle of a bar whose cross size is `across`.
RECT SpanRect(bool vertical, int from, int to, int across) {
  return vertical ? RECT{0, from, across, to} : RECT{from, 0, to, across};
}

}  // namespace

// Only the coordinate along the bar counts. The buttons are tested first, which lets the page
// tests run to the ends of the bar. One pixel on either side of the thumb belongs to no part: a
// thumb from 33 to 42 leaves 32 and 42 as kNone.
int TAdvScrollbar::HitTest(int x, int y) const {
  const Layout p = Parts();
  const int at = Along(x, y);
  const int offset = ThumbOffset();
  const int thumbEnd = offset + thumbBoxSize_ - 3;
  if (at >= p.firstFrom && at < p.firstTo) return kFirstButton;
  if (at >= p.secondFrom && at < p.secondTo) return kSecondButton;
  if (at >= offset && at < thumbEnd) return kThumb;
  if (at >= 0 && at < offset - 1) return kPageBefore;
  if (at >= thumbEnd + 1 && at < Length()) return kPageAfter;
  return kNone;
}

void TAdvScrollbar::SetMaxRange(int maxRange) {
  if (maxRange_ == maxRange) return;
  maxRange_ = maxRange;
  SetEnabled(maxRange > 0);
  if (resizeThumbBox_) {
    ResizeThumb();
  } else {
    Invalidate();
  }
}

void TAdvScrollbar::SetPosition(int position) {
  if (position_ == position) return;
  if (position_ <= 0) position_ = 1;
  // Caps at the range only from above: 150 on a range of 100 ends at 100. A 0 is stored as 0 and
  // drawn like position 1.
  MoveThumbBy(std::min(position, maxRange_) - position_);
}

// Checks no range; the callers work out a delta that stops at the ends.
void TAdvScrollbar::MoveThumbBy(int delta) {
  position_ += delta;
  Invalidate();
}

void TAdvScrollbar::SetRelativeControl(TWinControl* control) {
  relativeControl_ = control;
  // Asks to be told when the control is destroyed; Notification then clears the pointer and the
  // window handle, which would otherwise dangle.
  if (control != nullptr) control->FreeNotification(this);
  // A control without a window is not made to create one here; DoScroll fetches the handle when it
  // is needed.
  targetWnd_ = control != nullptr && control->HandleAllocated() ? control->Handle() : 0;
}

void TAdvScrollbar::Notification(TComponent* component, TOperation operation) {
  TCustomControl256::Notification(component, operation);
  if (operation == opRemove && component == relativeControl_) {
    relativeControl_ = nullptr;
    targetWnd_ = 0;
  }
}

void TAdvScrollbar::SetStyle(TScrollbarStyle style) {
  if (style_ == style) return;
  style_ = style;
  scrollMessage_ = style == ssHorizontal ? WM_HSCROLL : WM_VSCROLL;
  // The buttons are square, so their length along the bar is the bar's cross size, which changes
  // sides with the style.
  buttonSize_ = style == ssHorizontal ? ClientHeight() : ClientWidth();
  UpdateArrowColors();
  if (resizeThumbBox_) ResizeThumb();
  Invalidate();
}

void TAdvScrollbar::SetResizeThumbBox(bool resize) {
  if (resizeThumbBox_ == resize) return;
  resizeThumbBox_ = resize;
  if (resize) {
    ResizeThumb();
  } else if (thumbBoxSize_ != buttonSize_) {
    thumbBoxSize_ = buttonSize_;
    Invalidate();
  }
}

void TAdvScrollbar::SetThumbBoxSize(int size) {
  // An automatic thumb size would be overwritten at the next ResizeThumb, so a manual one is
  // refused.
  if (resizeThumbBox_ || thumbBoxSize_ == size) return;
  thumbBoxSize_ = size;
  Invalidate();
}

void TAdvScrollbar::SetFlat(bool flat) {
  if (flat_ == flat) return;
  flat_ = flat;
  Invalidate();
}

void TAdvScrollbar::SetButtonPos(TScrollButtonPos pos) {
  if (buttonPos_ == pos) return;
  buttonPos_ = pos;
  Invalidate();
}

void TAdvScrollbar::ResizeThumb() {
  const int room = Length() - (2 * buttonSize_ + 1);
  // Gives each position about one pixel of travel while the thumb can stay above 12. With a length
  // of 120 and buttons of 12, room is 95: a range of 40 makes a thumb of 55 and a travel of 43,
  // while a range of 100 falls back to 12.
  thumbBoxSize_ = maxRange_ < room - 12 ? room - maxRange_ : 12;
  Invalidate();
}

void TAdvScrollbar::Resize() {
  // Must come before ResizeThumb, which subtracts the buttons from the length.
  buttonSize_ = style_ == ssVertical ? ClientWidth() : ClientHeight();
  if (resizeThumbBox_) ResizeThumb();
  TCustomControl256::Resize();
}

void TAdvScrollbar::UpdateArrowColors() {
  firstArrow_ = style_ == ssVertical ? kArrowUp : kArrowLeft;
  secondArrow_ = style_ == ssVertical ? kArrowDown : kArrowRight;
  arrowColor_ = IsDark(BackColor()) ? clWhite : clBlack;
}

void TAdvScrollbar::DoScroll(int code, int pos) {
  // The control's window may have been recreated with another handle since the last message.
  if (relativeControl_ != nullptr) targetWnd_ = relativeControl_->Handle();
  // In list mode the position travels in 16 bits, zero-based: position 5 is sent as 4 in the high
  // word. Otherwise LParam carries it whole.
  const WPARAM wParam = listMode_ ? WPARAM(DWORD(MAKELONG(code, pos - 1))) : WPARAM(WORD(code));
  const LPARAM lParam = listMode_ ? 0 : LPARAM(pos);
  // SendMessageW waits for the target, so a position it sends back has already arrived when this
  // returns, and the next repeat tick counts on from there. The position sent may lie beyond
  // either end; only OnChanged is held to 0 to maxRange_.
  if (targetWnd_ != 0) SendMessageW(targetWnd_, scrollMessage_, wParam, lParam);
  if (pos >= 0 && pos <= maxRange_ && OnChanged) OnChanged(this, pos);
}

void TAdvScrollbar::StartRepeat() {
  repeatCount_ = 0;
  repeating_ = SetTimer(Handle(), kRepeatTimer, kRepeatInterval, nullptr) != 0;
}

void TAdvScrollbar::StopRepeat() {
  if (!repeating_) return;
  if (HandleAllocated()) KillTimer(Handle(), kRepeatTimer);
  repeating_ = false;
}

void TAdvScrollbar::RepeatTick() {
  if (repeatCount_ < kRepeatDelayTicks) {
    ++repeatCount_;
    return;
  }
  // Read anew on each tick, because the target may have moved the thumb since. Page repeats pause
  // once the thumb has reached the pointer, though the timer keeps running.
  const int offset = ThumbOffset();
  const int cursor = Along(lastMouse_.x, lastMouse_.y);
  switch (pressedPart_) {
    case kFirstButton:
      DoScroll(SB_LINEUP, position_ - 1);
      break;
    case kSecondButton:
      DoScroll(SB_LINEDOWN, position_ + 1);
      break;
    case kPageBefore:
      if (cursor < offset) DoScroll(SB_PAGEUP, position_ - pageIncrement_);
      break;
    case kPageAfter:
      if (cursor > offset + thumbBoxSize_ - 3) DoScroll(SB_PAGEDOWN, position_ + pageIncrement_);
      break;
    default:
      break;
  }
}

void TAdvScrollbar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl256::MouseDown(button, shift, x, y);
  if (!Enabled()) return;
  if (isCanFocus_ && CanFocus()) SetFocus();
  lastMouse_ = {x, y};
  // Where on the thumb it was grabbed. DragPosition subtracts this, so the thumb does not jump to
  // the pointer when a drag begins.
  grabOffset_ = Along(x, y) - ThumbOffset();
  const bool target = HasTarget();
  const int part = HitTest(x, y);
  switch (part) {
    case kFirstButton:
      if (target) {
        DoScroll(SB_LINEUP, position_ - 1);
      } else if (position_ > 1) {
        MoveThumbBy(-1);
      }
      break;
    case kSecondButton:
      if (target) {
        DoScroll(SB_LINEDOWN, position_ + 1);
      } else if (position_ < maxRange_) {
        MoveThumbBy(1);
      }
      break;
    case kPageBefore:
      if (target) {
        DoScroll(SB_PAGEUP, position_ - pageIncrement_);
      } else {
        // Stops at position 1: from 5 with a page of 8 the move is 1 - 5 = -4.
        MoveThumbBy(pageIncrement_ < position_ ? -pageIncrement_ : 1 - position_);
      }
      break;
    case kPageAfter:
      if (target) {
        DoScroll(SB_PAGEDOWN, position_ + pageIncrement_);
      } else {
        // Stops at the range: from 95 of 100 with a page of 8 the move is 5.
        MoveThumbBy(position_ + pageIncrement_ < maxRange_ ? pageIncrement_ : maxRange_ - position_);
      }
      break;
    default:
      break;
  }
  pressedPart_ = part;
  // The thumb needs no timer, as its drag is driven by MouseMove.
  if (part == kThumb || part == kNone) return;
  hover_ = true;
  Invalidate();
  StartRepeat();
}

void TAdvScrollbar::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl256::MouseMove(shift, x, y);
  if (!Enabled()) return;
  lastMouse_ = {x, y};
  const int part = HitTest(x, y);
  if (part != partUnderMouse_) {
    partUnderMouse_ = part;
    Invalidate();
  }
  // Under the capture, moves arrive from outside the bar as well, and another window may cover it,
  // so the window really under the pointer is asked for.
  const bool overBar = WindowFromPoint(ClientToScreen({x, y})) == Handle();
  // A thumb drag goes on while the pointer is off the bar; anything else ends there.
  if (!overBar && pressedPart_ != kThumb) {
    LeaveBar();
    return;
  }
  if (!hover_) {
    hover_ = true;
    Invalidate();
    // Without the capture the bar would not hear of the pointer leaving and would stay
    // highlighted.
    SetCapture(Handle());
    return;
  }
  // Sliding off a pressed button ends its repeat, and returning does not restart it. Page presses
  // are left out, since RepeatTick compares them with the pointer itself.
  if ((pressedPart_ == kFirstButton || pressedPart_ == kSecondButton) && part != pressedPart_) {
    Invalidate();
    StopRepeat();
    pressedPart_ = kNone;
  }
  if (pressedPart_ == kThumb) DragTo(Along(x, y));
}

int TAdvScrollbar::DragPosition(int along) const {
  // With a track from 12, a travel of 86, a range of 100 and a grab offset of 4, a pointer at 60
  // gives 44 * 100 / 86, cut to 51. Callers must have made sure that the travel is above 0.
  const int raw = int(Trunc(Extended(along - grabOffset_ - Parts().trackFrom) * maxRange_ / TrackLength()));
  return std::max(std::min(raw, maxRange_), 1);
}

void TAdvScrollbar::DragTo(int along) {
  // A bar too short for the thumb to move drags nothing.
  if (!HasTarget() || TrackLength() <= 0) return;
  const Layout p = Parts();
  if (along > p.trackFrom && along < p.trackTo) {
    const int pos = DragPosition(along);
    // Moves too small to reach another position send nothing.
    if (pos != position_) DoScroll(SB_THUMBTRACK, pos);
  } else if (along < p.trackFrom) {
    DoScroll(SB_TOP, 1);
  } else if (along > p.trackTo) {
    DoScroll(SB_BOTTOM, maxRange_);
  }
}

void TAdvScrollbar::LeaveBar() {
  hover_ = false;
  Invalidate();
  if (GetCapture() == Handle()) ReleaseCapture();
  // Has to follow the release above, which would otherwise take the capture away from the target
  // again.
  if (targetWnd_ != 0 && ownerCapture_) SetCapture(targetWnd_);
  if (pressedPart_ != kNone) StopRepeat();
  pressedPart_ = kNone;
  partUnderMouse_ = kNone;
}

void TAdvScrollbar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl256::MouseUp(button, shift, x, y);
  if (!Enabled()) return;
  // The end of a drag tells the target its final position.
  if (pressedPart_ == kThumb && HasTarget() && TrackLength() > 0)
    DoScroll(SB_THUMBTRACK, DragPosition(Along(x, y)));
  // Reset only after the final drag message, which depends on the pressed part.
  pressedPart_ = kNone;
  hover_ = false;
  StopRepeat();
  Invalidate();
  // Without the hover the bar has no claim on the mouse; the move that
  // follows the release hovers it again when the pointer is still on it.
  if (GetCapture() == Handle()) ReleaseCapture();
  if (targetWnd_ != 0 && ownerCapture_) SetCapture(targetWnd_);
}

void TAdvScrollbar::KeyDown(WORD& key, TShiftState shift) {
  int code = -1;
  switch (key) {
    case VK_PRIOR:
      // Every key moves the thumb here first, held within 1 to maxRange_, and the target is then
      // told the position reached. At an end the thumb stays put, but the message is still sent.
      MoveThumbBy(pageIncrement_ >= position_ ? 1 - position_ : -pageIncrement_);
      code = SB_PAGEUP;
      break;
    case VK_NEXT:
      MoveThumbBy(position_ + pageIncrement_ >= maxRange_ ? maxRange_ - position_ : pageIncrement_);
      code = SB_PAGEDOWN;
      break;
    case VK_END:
      MoveThumbBy(maxRange_ - position_);
      code = SB_BOTTOM;
      break;
    case VK_HOME:
      MoveThumbBy(1 - position_);
      code = SB_TOP;
      break;
    case VK_LEFT:
    case VK_UP:
      if (position_ > 1) MoveThumbBy(-1);
      code = SB_LINEUP;
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (position_ < maxRange_) MoveThumbBy(1);
      code = SB_LINEDOWN;
      break;
    default:
      TCustomControl256::KeyDown(key, shift);
      return;
  }
  if (relativeControl_ != nullptr) targetWnd_ = relativeControl_->Handle();
  // Without a target a key only moves the thumb; OnChanged is not called either.
  if (targetWnd_ != 0) DoScroll(code, position_);
}

void TAdvScrollbar::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case ASB_SETMAXRANGE:
      SetMaxRange(int(message.LParam));
      return;
    case ASB_SETPOSITION:
      SetPosition(int(message.LParam));
      return;
    case ASB_SETTARGET:
      // Names a bare window as the target. If relativeControl_ is set, its handle replaces this
      // one at the next scroll.
      targetWnd_ = HWND(message.WParam);
      return;
    case WM_GETDLGCODE:
      // Without this answer a dialog would use the arrow keys to move the focus.
      message.Result = isCanFocus_ ? DLGC_WANTARROWS : 0;
      return;
    case WM_ERASEBKGND:
      message.Result = 1;
      return;
    case WM_TIMER:
      if (message.WParam == kRepeatTimer) RepeatTick();
      return;
    case CM_COLORCHANGED:
      UpdateArrowColors();
      // Falls out to the base class, which has to see the colour change as well.
      break;
    default:
      break;
  }
  TCustomControl256::Dispatch(message);
}

void TAdvScrollbar::Paint() {
  HDC dc = Canvas()->Handle();
  const TRealizedPalette selectedPalette(dc, PaletteHandle());
  const bool vertical = style_ == ssVertical;
  const int across = vertical ? ClientWidth() : ClientHeight();
  const Layout p = Parts();
  const RECT track = SpanRect(vertical, p.trackFrom, p.trackTo, across);
  if (OnDrawBack) {
    OnDrawBack(this, track);
  } else {
    const COLORREF back = ColorToRGB(BackColor());
    const COLORREF high = ColorToRGB(HighColor());
    if (vertical) {
      HorizontalGradient(dc, back, high, back, track.left, track.top, track.right, track.bottom, 70);
    } else {
      VerticalGradient(dc, back, high, back, track.left, track.top, track.right, track.bottom, 70);
    }
  }
  PaintButton(dc, SpanRect(vertical, p.firstFrom, p.firstTo, across), kFirstButton);
  PaintButton(dc, SpanRect(vertical, p.secondFrom, p.secondTo, across), kSecondButton);
  // A disabled bar or an empty range shows the track and buttons without a thumb.
  if (Enabled() && maxRange_ >= 1) {
    const int offset = ThumbOffset();
    // The same end as in HitTest; changing one alone would let the visible thumb and the part that
    // can be grabbed drift apart.
    const int end = offset + thumbBoxSize_ - 3;
    PaintThumb(dc,
               vertical ? RECT{1, offset, ClientWidth() - 1, end} : RECT{offset, 1, end, ClientHeight() - 1});
  }
}

void TAdvScrollbar::PaintButton(HDC dc, const RECT& rect, int part) {
  const int direction = part == kFirstButton ? firstArrow_ : secondArrow_;
  const bool pressed = pressedPart_ == part;
  const bool raised = !flat_ || hover_ || ownerCapture_;
  if (OnDrawButton) {
    const TScrollButtonStyle side = part == kFirstButton ? sbsUp : sbsDown;
    OnDrawButton(this, rect,
                 pressed  ? TScrollButtonStyles{side, sbsLower}
                 : raised ? TScrollButtonStyles{side, sbsRaised}
                          : TScrollButtonStyles{sbsNormal, side});
    return;
  }
  const int x = rect.left + (rect.right - rect.left - 7) / 2 + (pressed ? 1 : 0);
  const int y = rect.top + (rect.bottom - rect.top - 7) / 2 + (pressed ? 1 : 0);
  // A pressed button is lit by hover_, any other only when the pointer is on that very button.
  const bool hot = pressed ? hover_ : partUnderMouse_ == part;
  if (!raised && !pressed) {
    FillRectColor(dc, rect, BackColor());
  } else if (hot) {
    ShadeFace(dc, rect, style_ == ssVertical, GradientColor2(), GradientColor1(),
              ChangeColorLight(ColorToRGB(GradientColor2()), -40));
  } else {
    ShadeFace(dc, rect, style_ == ssVertical, BackColor(), HighColor(), ShadColor());
  }
  if (Enabled()) {
    DrawArrow7(dc, x, y, arrowColor_, direction);
  } else {
    // The light copy, one pixel down and right, goes first; the dark arrow over it gives the
    // engraved look of a disabled button.
    DrawArrow7(dc, x + 1, y + 1, HighColor(), direction);
    DrawArrow7(dc, x, y, ShadColor(), direction);
  }
  if (!raised && !pressed) return;
  const TColor frame = hot ? TColor(ChangeColorLight(ColorToRGB(GradientColor2()), -50)) : ShadColor();
  DrawFrame3D(dc, rect, frame, frame);
}

void TAdvScrollbar::PaintThumb(HDC dc, const RECT& thumb) {
  RECT rect = thumb;
  // Shortens the rectangle at its top edge in either style, before OnDrawThumb gets it, so a
  // handler sees the same shape.
  if (flat_) ++rect.top;
  const bool highlighted = hover_ || ownerCapture_;
  if (OnDrawThumb) {
    OnDrawThumb(this, rect, highlighted ? tbsHighlight : tbsNormal);
    return;
  }
  const bool vertical = style_ == ssVertical;
  // The track runs through BackColor: a flat thumb in it would vanish.
  if (flat_) {
    FillRectColor(dc, rect, highlighted ? GradientColor2() : ShadColor());
    return;
  }
  if (partUnderMouse_ == kThumb || pressedPart_ == kThumb) {
    const TColor dark = TColor(ChangeColorLight(ColorToRGB(GradientColor2()), -40));
    ShadeFace(dc, rect, vertical, GradientColor2(), GradientColor1(), dark);
    DrawGripRidges(dc, rect, vertical, GradientColor1(), dark);
    const TColor frame = TColor(ChangeColorLight(ColorToRGB(GradientColor2()), -60));
    DrawFrame3D(dc, rect, frame, frame);
  } else {
    ShadeFace(dc, rect, vertical, BackColor(), HighColor(), ShadColor());
    DrawGripRidges(dc, rect, vertical, HighColor(), ShadColor());
    DrawFrame3D(dc, rect, ShadColor(), ShadColor());
  }
}
