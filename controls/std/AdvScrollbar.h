// The system's own scroll bar: a custom-painted bar in the colour scheme
// that scrolls another window with WM_VSCROLL or WM_HSCROLL and 1-based
// positions, and learns the window's range and position back through its
// ASB_ messages.
#pragma once

#include <functional>

#include "controls/scheme/Control256.h"
#include "platform/vcl/core/Set.h"

enum TScrollbarStyle { ssVertical, ssHorizontal };
enum TThumbBoxStyle { tbsErase, tbsNormal, tbsHighlight };
enum TScrollButtonStyle { sbsNormal, sbsUp, sbsDown, sbsRaised, sbsLower };
using TScrollButtonStyles = TSet<TScrollButtonStyle>;
// sppDefault stands for DefaultButtonPos.
enum TScrollButtonPos { sppDefault, sppNormal, sppAtBeginning, sppAtEnd };
extern TScrollButtonPos DefaultButtonPos;

using TScrollDrawThumbbox = std::function<void(TPersistent* sender, const RECT& rect, TThumbBoxStyle style)>;
using TScrollDrawButton =
    std::function<void(TPersistent* sender, const RECT& rect, TScrollButtonStyles state)>;
using TScrollDrawBack = std::function<void(TPersistent* sender, const RECT& rect)>;
using TScrollChanged = std::function<void(TPersistent* sender, int position)>;

// LParam: the new MaxRange.
constexpr UINT ASB_SETMAXRANGE = WM_USER + 1;
// LParam: the new 1-based Position.
constexpr UINT ASB_SETPOSITION = WM_USER + 2;
// WParam: the window to scroll.
constexpr UINT ASB_SETTARGET = WM_USER + 3;

class TAdvScrollbar final : public TCustomControl256 {
 public:
  explicit TAdvScrollbar(TComponent* owner);
  ~TAdvScrollbar() override;

  // The last position; the bar is enabled only while it is above 0.
  int MaxRange() const { return maxRange_; }
  void SetMaxRange(int maxRange);
  // Moves the thumb without sending anything.
  int Position() const { return position_; }
  void SetPosition(int position);
  int LineIncrement() const { return lineIncrement_; }
  void SetLineIncrement(int increment) { lineIncrement_ = increment; }
  int PageIncrement() const { return pageIncrement_; }
  void SetPageIncrement(int increment) { pageIncrement_ = increment; }
  // Takes the focus when pressed and asks for the arrow keys.
  bool IsCanFocus() const { return isCanFocus_; }
  void SetIsCanFocus(bool canFocus) { isCanFocus_ = canFocus; }
  TWinControl* RelativeControl() const { return relativeControl_; }
  void SetRelativeControl(TWinControl* control);
  TScrollbarStyle Style() const { return style_; }
  void SetStyle(TScrollbarStyle style);
  bool ResizeThumbBox() const { return resizeThumbBox_; }
  void SetResizeThumbBox(bool resize);
  int ThumbBoxSize() const { return thumbBoxSize_; }
  void SetThumbBoxSize(int size);
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  TScrollButtonPos ButtonPos() const { return buttonPos_; }
  void SetButtonPos(TScrollButtonPos pos);
  // The list boxes' format: MAKELONG(code, position - 1) and LParam 0.
  bool ListMode() const { return listMode_; }
  void SetListMode(bool listMode) { listMode_ = listMode; }
  // The mouse capture goes back to the target when the bar lets it go.
  bool OwnerCapture() const { return ownerCapture_; }
  void SetOwnerCapture(bool ownerCapture) { ownerCapture_ = ownerCapture; }
  HWND TargetWnd() const { return targetWnd_; }

  TScrollDrawThumbbox OnDrawThumb;
  TScrollDrawButton OnDrawButton;
  TScrollDrawBack OnDrawBack;
  // A scroll message was sent (also without a target).
  TScrollChanged OnChanged;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void Resize() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  struct Layout;
  Layout Parts() const;
  int Length() const;
  int Along(int x, int y) const { return style_ == ssVertical ? y : x; }
  int TrackLength() const;
  int ThumbOffset() const;
  int HitTest(int x, int y) const;
  void DoScroll(int code, int pos);
  void MoveThumbBy(int delta);
  void ResizeThumb();
  void UpdateArrowColors();
  void StartRepeat();
  void StopRepeat();
  void RepeatTick();
  bool HasTarget() const { return targetWnd_ != 0 || relativeControl_ != nullptr; }
  // The position a drag to `along` stands for, within 1 to MaxRange.
  int DragPosition(int along) const;
  void DragTo(int along);
  void LeaveBar();
  void PaintButton(HDC dc, const RECT& rect, int part);
  void PaintThumb(HDC dc, const RECT& rect);

  int maxRange_ = 100;
  int position_ = 1;
  int lineIncrement_ = 1;
  int pageIncrement_ = 8;
  bool isCanFocus_ = false;
  TWinControl* relativeControl_ = nullptr;
  TScrollbarStyle style_ = ssVertical;
  bool resizeThumbBox_ = true;
  int thumbBoxSize_ = 12;
  bool flat_ = true;
  TScrollButtonPos buttonPos_ = sppDefault;
  int buttonSize_ = 100;
  bool hover_ = false;
  int pressedPart_ = 0;
  int partUnderMouse_ = 0;
  int grabOffset_ = 0;
  HWND targetWnd_ = 0;
  WORD repeatCount_ = 0;
  bool repeating_ = false;
  POINT lastMouse_{};
  bool listMode_ = false;
  bool ownerCapture_ = false;
  int firstArrow_ = 1;
  int secondArrow_ = 0;
  TColor arrowColor_ = clBlack;
  UINT scrollMessage_ = WM_VSCROLL;
};
