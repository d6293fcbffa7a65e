// The application: its message loop, main form, hint window and events, as
// the one global Application.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/vcl/forms/Forms.h"
#include "platform/vcl/forms/HintWindow.h"

using TMessageEvent = std::function<void(MSG& msg, bool& handled)>;
using TExceptionEvent = std::function<void(TPersistent* sender, const std::exception& error)>;

class TApplication final : public TComponent {
 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  // Routes the exceptions of event handlers to HandleException.
  void Initialize();
  // Makes a form or data module owned by the application; reference is
  // set before OnCreate runs. The first form made becomes the main form.
  template <class T>
  void CreateForm(T*& reference) {
    reference = new T(this);
    if constexpr (std::is_base_of_v<TForm, T>) {
      if (mainForm_ == nullptr) mainForm_ = reference;
    }
    reference->AfterConstruction();
  }
  // Shows the main form and handles messages until Terminated (which it
  // clears first).
  void Run();
  // Handles every message waiting.
  void ProcessMessages();
  // Handles one message, or idles and waits for one.
  void HandleMessage();
  // Ends Run once the messages before it are handled.
  void Terminate();
  // Also true right after HandleMessage found that no message can ever
  // arrive any more (a headless run in virtual time with nothing left to
  // happen), so that no loop waits for ever.
  bool Terminated() const { return terminated_ || starved_; }

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);
  TForm* MainForm() const { return mainForm_; }
  bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool show) { showMainForm_ = show; }
  // The application's hidden window, made on first use.
  HWND Handle();
  bool Active() const { return active_; }

  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show);
  // Milliseconds the mouse rests before a hint shows, and the hint stays.
  int HintPause() const { return hintPause_; }
  void SetHintPause(int pause) { hintPause_ = pause; }
  int HintHidePause() const { return hintHidePause_; }
  void SetHintHidePause(int pause) { hintHidePause_ = pause; }
  THintWindow* HintWindow() const { return hint_; }
  void CancelHint();

  // OnException, or a message box with the error's text.
  void HandleException(TPersistent* sender, std::exception_ptr error);
  void ShowException(const std::exception& error);

  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TMessageEvent OnMessage;
  TExceptionEvent OnException;
  TNotifyEvent OnIdle;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TForm;
  bool ProcessMessage(MSG& msg);
  void Idle();
  void WndProc(TMessage& message);
  void SetActive(bool active);
  void HintMouseMove();
  void ShowHintFor(TControl* control);
  void Released(HWND form);

  std::string title_;
  HWND handle_ = 0;
  TForm* mainForm_ = nullptr;
  bool showMainForm_ = true;
  bool terminated_ = false;
  bool starved_ = false;
  bool active_ = false;
  bool showHint_ = true;
  int hintPause_ = 500;
  int hintHidePause_ = 2500;
  THintWindow* hint_ = nullptr;
  TControl* hintControl_ = nullptr;
};

extern TApplication* Application;
