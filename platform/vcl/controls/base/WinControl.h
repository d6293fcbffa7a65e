// Windowed controls: a window made on demand from CreateParams, whose
// messages reach WindowProc; child controls, alignment, painting of the
// graphic children; and TCustomControl, a windowed control with a canvas.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/TextCodec.h"
#include "platform/vcl/controls/base/Control.h"
#include "platform/vcl/controls/base/ControlCanvas.h"
#include "platform/windows/window/WindowClasses.h"

struct TCreateParams {
  std::u16string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  HWND WndParent = 0;
  void* Param = nullptr;
  WNDCLASSW WindowClass;
  std::u16string WinClassName;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  // Destroys its window, then frees the controls it still parents.
  ~TWinControl() override;

  // The window, made (with the parents' windows) when there is none.
  HWND Handle();
  bool HandleAllocated() const { return handle_ != 0; }
  void HandleNeeded();
  // A window that is not ours as the parent of this control's window.
  HWND ParentWindow() const { return parentWindow_; }
  void SetParentWindow(HWND parentWindow);
  // Visible, and so are the parents up to a parent window.
  bool Showing() const { return showing_; }
  // Destroys the window; it is made again when the control shows.
  void RecreateWnd();
  // The code of the 8-bit text, which the window holds widened (typed
  // characters too): the ANSI code page unless another is set. Setting a
  // code keeps the text's bytes and changes how the window shows them.
  const TTextCodec& TextCodec() const { return textCodec_ != nullptr ? *textCodec_ : AnsiTextCodec(); }
  void SetTextCodec(const TTextCodec* codec);

  // Graphic controls first, then windowed ones, each in insertion order.
  int ControlCount() const { return int(controls_.size() + winControls_.size()); }
  TControl* Controls(int index) const;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  // Sends message to each child until one answers non-zero.
  void Broadcast(TMessage& message);
  // The visible child whose bounds hold point (client coordinates).
  TControl* ControlAtPos(POINT point, bool allowDisabled) const;

  void DisableAlign() { ++alignLevel_; }
  void EnableAlign();
  void Realign() { AlignControl(nullptr); }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);
  // The place in the parent's tab order, -1 without a parent; a new value
  // is kept inside the list.
  int TabOrder() const;
  void SetTabOrder(int tabOrder);
  // Every windowed descendant in tab order, each followed by its own.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The control after (or before) current in tab order that can take the
  // focus, wrapping round; nil when none.
  TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop, bool checkParent) const;
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
  // Visible and enabled up to the root, whose window shows.
  bool CanFocus() const;
  bool Focused() const;
  // EInvalidOperation "Cannot focus a disabled or invisible window" when
  // CanFocus is false.
  virtual void SetFocus();

  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  // CM_ENTER / CM_EXIT: the form's focus moved into or out of this control.
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyUp;
  TBrush* Brush() const { return brush_.get(); }

  void SetBounds(int left, int top, int width, int height) override;
  RECT ClientRect() const override;
  POINT ClientOrigin() const override;
  void Invalidate() override;
  void Update() override;
  // The background, the window's painting and its graphic children, then
  // each visible windowed child at its place.
  void PaintTo(HDC dc, int x, int y) override;
  void WndProc(TMessage& message) override;
  void Dispatch(TMessage& message) override;
  // The window class's own procedure.
  void DefaultHandler(TMessage& message) override;

 protected:
  friend class TControl;

  virtual void CreateParams(TCreateParams& params);
  // Whether the control shows without a parent control: with a parent
  // window, or as a form does, on its own.
  virtual bool ShowsWithoutParent() const { return parentWindow_ != 0; }
  // A root that previews keys gets its children's key events first.
  virtual bool PreviewsKeys() const { return false; }
  virtual void DoEnter();
  virtual void DoExit();
  // Takes the class registered elsewhere as the window's class: its
  // procedure answers what this control leaves to DefaultHandler.
  void CreateSubClass(TCreateParams& params, LPCWSTR controlClassName);
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& params);
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  void CreateHandle();
  // Destroys the windows of the children, then this one.
  void DestroyHandle();
  // The window's content: DefaultHandler with WM_PAINT and the device context.
  virtual void PaintWindow(HDC dc);
  void PaintControls(HDC dc, TControl* first);
  // Places the aligned children inside rect: top, bottom, left, right, then
  // client; controls of one alignment in the order of their position.
  virtual void AlignControls(TControl* control, RECT& rect);
  void AlignControl(TControl* control);
  void NotifyControls(UINT msg);
  void UpdateShowing();
  void UpdateControlState();
  void SetZOrder(bool topMost) override;
  std::string GetText() const override;
  void StoreText(const std::string& text) override;
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyPress(char& key);
  virtual void KeyUp(WORD& key, TShiftState shift);

 private:
  friend LRESULT ControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void MainWndProc(TMessage& message);
  void PaintHandler(TMessage& message);
  // Takes the window's placement; true when it differed.
  bool UpdateBounds();
  bool DoControlMsg(HWND control, TMessage& message);
  // Dispatch by what a message is about; false for a message of another kind.
  bool DispatchWindowMessage(TMessage& message);
  bool DispatchKeyboardMessage(TMessage& message);
  bool DispatchChildMessage(TMessage& message);
  bool DispatchChangeMessage(TMessage& message);
  // True when the key was taken (the window's default handling is skipped).
  bool DoKey(TMessage& message, bool up);
  bool DoKeyPress(TMessage& message);
  void CNKeyDown(TMessage& message);
  // The root of the parent chain takes Tab and the arrows between controls.
  void CMDialogKey(TMessage& message);
  TWinControl* Root();
  // Screen.Cursor, else the cursor of the graphic child or this control
  // under the mouse; false for crDefault (the window class's cursor).
  bool SetControlCursor(TMessage& message);
  // A mouse message over (or captured by) a graphic child goes to it.
  bool IsControlMouseMsg(TMessage& message);

  HWND handle_ = 0;
  HWND parentWindow_ = 0;
  WNDPROC defWndProc_ = nullptr;
  const TTextCodec* textCodec_ = nullptr;
  bool showing_ = false;
  bool tabStop_ = false;
  int alignLevel_ = 0;
  std::vector<TControl*> controls_;
  std::vector<TControl*> winControls_;
  std::vector<TWinControl*> tabList_;
  // The graphic child that took the window's last button press (nil: the
  // window itself).
  TControl* pressedChild_ = nullptr;
  std::unique_ptr<TBrush> brush_;
};

// The control whose window this is, nil for a window that is not a control's.
TWinControl* FindControl(HWND hwnd);

// What the application does with a key message before dispatching it:
// CN_KEYDOWN, CN_CHAR... to the control (or the control holding the mouse);
// true when the control took it and the message must not be dispatched.
bool IsKeyMsg(const MSG& msg);

// The windowed control whose window (or a non-control child of it) lies
// under a screen point; nil when none.
TWinControl* FindVCLWindow(POINT screen);
// That control, or its visible graphic child at the point.
TControl* FindDragTarget(POINT screen, bool allowDisabled);
// What the application does when its queue runs empty: when the control
// under the cursor changed, CM_MOUSELEAVE goes to the old one and
// CM_MOUSEENTER to the new one (while a control holds the mouse, only to it).
void UpdateMouseControl();

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return canvas_.get(); }
  void Dispatch(TMessage& message) override;

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;

 private:
  std::unique_ptr<TControlCanvas> canvas_;
};
