// A single-line edit over the "EDIT" window class: text, selection,
// clipboard and undo through the window. TEdit is the plain edit.
#pragma once

#include "platform/vcl/controls/base/StdCtrlCommon.h"

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  // 0: no limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char passwordChar);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  bool Modified();
  void SetModified(bool modified);
  // The selection has no field here; each call asks the window, so it follows what the user does.
  int SelStart();
  void SetSelStart(int start);
  int SelLength();
  void SetSelLength(int length);
  std::string SelText();
  void SetSelText(const std::string& text);
  void SelectAll();
  // Replaces the whole text, while ClearSelection removes just the selected part.
  void Clear() { SetText(""); }
  void ClearSelection() { Perform(WM_CLEAR); }
  void CopyToClipboard() { Perform(WM_COPY); }
  void CutToClipboard() { Perform(WM_CUT); }
  void PasteFromClipboard() { Perform(WM_PASTE); }
  bool CanUndo() { return Perform(EM_CANUNDO) != 0; }
  void Undo() { Perform(EM_UNDO); }

  TNotifyEvent OnChange;
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  // Runs for each EN_CHANGE. An override must call this one if OnChange is still to fire.
  virtual void Change();

 private:
  // Kept besides the window's own state so that a remade window starts with the same setting.
  bool readOnly_ = false;
  int maxLength_ = 0;
  // 0 shows the text as typed; any other value adds ES_PASSWORD when the window is made.
  char passwordChar_ = 0;
  TBorderStyle borderStyle_ = bsSingle;
};

class TEdit final : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
};
