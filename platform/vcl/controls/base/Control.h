// Controls: components with a parent, bounds, alignment, colour, font and
// mouse events, that take messages through WindowProc -> WndProc ->
// Dispatch and leave what they do not handle to DefaultHandler.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/components/Component.h"
#include "platform/vcl/components/Messages.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/controls/base/SizeConstraints.h"
#include "platform/vcl/graphics/Graphics.h"

class TControl;
class TWinControl;

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

enum TControlStyleItem {
  csAcceptsControls,
  csCaptureMouse,
  csDesignInteractive,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents
};
using TControlStyle = TSet<TControlStyleItem>;

enum TControlStateItem {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,
  csDestroyingHandle,
  csDocking
};
using TControlState = TSet<TControlStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;
using TMouseEvent =
    std::function<void(TPersistent* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TPersistent* sender, TShiftState shift, int x, int y)>;
// The handler may change the key; 0 swallows it.
using TKeyEvent = std::function<void(TPersistent* sender, WORD& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TPersistent* sender, char& key)>;

// The shift state of the MK_ flags of a mouse message.
TShiftState KeysToShiftState(WPARAM keys);
// The shift state of a key message (its key data and the keyboard state).
TShiftState KeyDataToShiftState(LPARAM keyData);
// The graphic control that holds the mouse through its parent's window.
TControl* CapturedGraphicControl();
// The control holding the mouse: the graphic one, else the windowed one.
TControl* GetCaptureControl();
// WM_LBUTTONDBLCLK and its right and middle counterparts.
bool IsDoubleClick(UINT msg);

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  // Leaves its parent (and the mouse capture).
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  // Moves the control into newParent's list; EInvalidOperation for itself.
  virtual void SetParent(TWinControl* newParent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  RECT BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
  // Moves and sizes; the parent realigns its aligned controls, OnResize follows.
  virtual void SetBounds(int left, int top, int width, int height);
  virtual RECT ClientRect() const;
  int ClientWidth() const;
  int ClientHeight() const;
  virtual POINT ClientOrigin() const;
  POINT ClientToScreen(POINT point) const;
  POINT ScreenToClient(POINT point) const;

  TAlign Align() const { return align_; }
  // Also sets the anchors that go with the alignment.
  void SetAlign(TAlign align);
  // Sides whose distance to the parent's edges stays when the parent
  // resizes; neither side of an axis keeps the control's centre in proportion.
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);
  TSizeConstraints* Constraints() const { return constraints_.get(); }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool parentColor);
  TFont* Font() const { return font_.get(); }
  void SetFont(const TFont* font) { font_->Assign(font); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);
  // 8-bit caption or text (a windowed control's lives in its window while
  // it has one); CM_TEXTCHANGED after a change.
  std::string Text() const { return GetText(); }
  void SetText(const std::string& text);
  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& caption) { SetText(caption); }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool showHint) { showHint_ = showHint; }
  int Cursor() const { return cursor_; }
  void SetCursor(int cursor);
  // Right-to-left reading; bdRightToLeft also mirrors the alignment.
  TBiDiMode BiDiMode() const { return biDiMode_; }
  void SetBiDiMode(TBiDiMode mode) { biDiMode_ = mode; }
  bool UseRightToLeftAlignment() const { return biDiMode_ == bdRightToLeft; }
  TComponent* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TComponent* menu) { popupMenu_ = menu; }

  TControlStyle ControlStyle() const { return controlStyle_; }
  void SetControlStyle(TControlStyle style) { controlStyle_ = style; }
  TControlState ControlState() const { return controlState_; }
  void SetControlState(TControlState state) { controlState_ = state; }

  // Sends a message straight to WindowProc; the result of the handler.
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) override;
  // Starts as WndProc; whoever replaces it passes on what it does not take.
  std::function<void(TMessage& message)> WindowProc;
  // Handles the mouse capture, then Dispatch.
  virtual void WndProc(TMessage& message);
  // A switch over the messages this class handles; the rest goes to the base
  // class's Dispatch and finally to DefaultHandler. A handler that wants the
  // inherited behaviour calls the base class's Dispatch.
  void Dispatch(TMessage& message) override;
  void DefaultHandler(TMessage&) override {}

  virtual void Invalidate();
  virtual void Update();
  void Repaint();
  // Paints the control into dc with its top-left at (x, y), clipped to its
  // size: a graphic control by WM_PAINT on dc.
  virtual void PaintTo(HDC dc, int x, int y);
  void BringToFront() { SetZOrder(true); }
  void SendToBack() { SetZOrder(false); }
  // True while the control holds the mouse capture.
  bool MouseCapture() const;
  void SetMouseCapture(bool capture);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

 protected:
  friend class TWinControl;

  virtual std::string GetText() const { return text_; }
  virtual void StoreText(const std::string& text) { text_ = text; }
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Resize();
  // Asks the parent to place aligned controls again.
  void RequestAlign();
  // Notes where the control stands against its parent's size, for anchoring.
  void UpdateAnchorRules();
  // The bounds the anchors give for a parent client of this size.
  RECT AnchoredBounds(POINT parentSize) const;
  bool AnchorMove() const { return anchorMove_; }
  void SetAnchorMove(bool moving) { anchorMove_ = moving; }
  // The parent's window repaints the control's area (when isVisible).
  void InvalidateControl(bool isVisible, bool erase);
  // Saves dc, moves its origin to (x, y) and clips it to the control's size;
  // the saved state to restore.
  int EnterPaintAt(HDC dc, int x, int y) const;
  // Moves the control to the top (last painted) or the bottom of its siblings.
  virtual void SetZOrder(bool topMost);

 private:
  // released: the left button went up while the window handled the message.
  void DispatchMouse(TMessage& message, bool released);
  void FontChanged();

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TAlign align_ = alNone;
  TAnchors anchors_{akLeft, akTop};
  std::unique_ptr<TSizeConstraints> constraints_;
  POINT anchorRules_;
  POINT originalParentSize_;
  bool anchorMove_ = false;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clWindow;
  bool parentColor_ = true;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  std::string text_;
  std::string hint_;
  bool showHint_ = false;
  int cursor_ = 0;
  TComponent* popupMenu_ = nullptr;
  TBiDiMode biDiMode_ = bdLeftToRight;
  TControlStyle controlStyle_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  TControlState controlState_;
};
