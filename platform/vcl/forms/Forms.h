// Forms: top-level windowed controls built in code, shown modeless or
// modal, closed through close actions; and TDataModule, a form's
// non-visual sibling.
#pragma once

#include <functional>

#include "platform/vcl/controls/base/WinControl.h"

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The message box answers (IDOK...) and mrAll after them.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

using TCloseEvent = std::function<void(TPersistent* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TPersistent* sender, bool& canClose)>;

class TForm : public TCustomControl {
 public:
  // Hidden until shown; Screen lists it from now on.
  explicit TForm(TComponent* owner);
  // Raises OnDestroy when BeforeDestruction has not.
  ~TForm() override;
  // Whoever constructs a form calls this once the form is built
  // (Application.CreateForm does): it raises OnCreate.
  void AfterConstruction();
  // Raises OnDestroy while the form is still whole.
  void BeforeDestruction();

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState state);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool preview) { keyPreview_ = preview; }
  // Sizes the form so that its client area has this size.
  void SetClientWidth(int width);
  void SetClientHeight(int height);

  // The control that has (or takes, when the form activates) the focus.
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);
  bool Active() const { return active_; }

  void Show();
  // Shows the form with every other form disabled and handles messages
  // until ModalResult is set (or the application terminates, or no
  // message can ever arrive: mrCancel); hides it and answers ModalResult.
  // EInvalidOperation "Cannot make a visible window modal" when shown.
  int ShowModal();
  bool Modal() const { return modal_; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }
  // A modal form takes mrCancel. Otherwise, when CloseQuery allows it,
  // OnClose chooses the action (caHide by default): the main form ends
  // the application, caHide hides, caMinimize minimises, caFree releases.
  void Close();
  // OnCloseQuery's answer.
  virtual bool CloseQuery();
  // Frees the form once the messages waiting have been handled.
  void Release();

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnPaint;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  bool ShowsWithoutParent() const override { return true; }
  bool PreviewsKeys() const override { return keyPreview_; }
  void Notification(TComponent* component, TOperation operation) override;
  void Paint() override;
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);
  virtual void Activate();
  virtual void Deactivate();

 private:
  void ShowingChanged();
  void PlaceOnScreen();
  void Activated(bool active);
  void FocusChanged(TWinControl* focused);
  // The focus went somewhere else: CM_EXIT up from the old control, CM_ENTER
  // down to the new one, below the controls they share.
  void MoveFocusMarks(TWinControl* from, TWinControl* to);
  void CloseModal();
  DWORD WindowStyle() const;

  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TPosition position_ = poDesigned;
  TWindowState windowState_ = wsNormal;
  TFormStyle formStyle_ = fsNormal;
  bool keyPreview_ = false;
  bool active_ = false;
  bool modal_ = false;
  bool created_ = false;
  bool destroyed_ = false;
  TModalResult modalResult_ = mrNone;
  TWinControl* activeControl_ = nullptr;
  TWinControl* focusedControl_ = nullptr;
};

// The form (or the top windowed control) that holds control; nil for none.
TForm* GetParentForm(TControl* control);

class TDataModule : public TComponent {
 public:
  explicit TDataModule(TComponent* owner) : TComponent(owner) {}
  ~TDataModule() override;
  // As with forms: OnCreate once built, OnDestroy while still whole.
  void AfterConstruction();
  void BeforeDestruction();

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;

 private:
  bool destroyed_ = false;
};
