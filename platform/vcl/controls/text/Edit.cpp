/*
 * Wraps the system edit window. Read-only state, length limit, password character and border are
 * held in fields, from which CreateParams and CreateWnd set up each new window. Text, selection
 * and the modified flag are asked of the window by message. Changes made in the window come back
 * through Dispatch as EN_CHANGE and end in OnChange.
 */
#include "platform/vcl/controls/text/Edit.h"

#include <algorithm>

#include "platform/base/TextCodec.h"
#include "platform/windows/WinUser.h"

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  SetControlStyle(ControlStyle() + TControlStyle{csSetCaption, csDoubleClicks} -
                  TControlStyle{csClickEvents});
}

void TCustomEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, kEditClassName);
  params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
  if (readOnly_) params.Style |= ES_READONLY;
  if (passwordChar_ != 0) params.Style |= ES_PASSWORD;
  if (borderStyle_ == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateWnd() {
  TWinControl::CreateWnd();
  SendFont(*this);
  Perform(EM_LIMITTEXT, WPARAM(maxLength_));
  // The cast stops a signed char from being sign-extended: a character held as -73 is sent as 183.
  if (passwordChar_ != 0) Perform(EM_SETPASSWORDCHAR, WPARAM(static_cast<unsigned char>(passwordChar_)));
}

void TCustomEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  // Read-only can be switched on a live window, unlike the password character and border, whose
  // setters remake it.
  if (HandleAllocated()) Perform(EM_SETREADONLY, readOnly ? 1 : 0);
}

void TCustomEdit::SetMaxLength(int maxLength) {
  maxLength_ = std::max(maxLength, 0);
  if (HandleAllocated()) Perform(EM_LIMITTEXT, WPARAM(maxLength_));
}

void TCustomEdit::SetPasswordChar(char passwordChar) {
  if (passwordChar_ == passwordChar) return;
  passwordChar_ = passwordChar;
  RecreateWnd();
}

void TCustomEdit::SetBorderStyle(TBorderStyle style) {
  if (borderStyle_ == style) return;
  borderStyle_ = style;
  RecreateWnd();
}

// The flag is held by the window, so with none the answer is false.
bool TCustomEdit::Modified() { return HandleAllocated() && Perform(EM_GETMODIFY) != 0; }

void TCustomEdit::SetModified(bool modified) {
  if (HandleAllocated()) Perform(EM_SETMODIFY, modified ? 1 : 0);
}

int TCustomEdit::SelStart() {
  DWORD start = 0;
  Perform(EM_GETSEL, WPARAM(&start), 0);
  return int(start);
}

// Equal start and end drop any selection and just place the caret.
void TCustomEdit::SetSelStart(int start) { Perform(EM_SETSEL, WPARAM(start), LPARAM(start)); }

int TCustomEdit::SelLength() {
  DWORD start = 0;
  DWORD end = 0;
  Perform(EM_GETSEL, WPARAM(&start), LPARAM(&end));
  return int(end - start);
}

// Keeps the start and moves the end: start 3 with length 4 selects 3 to 7.
void TCustomEdit::SetSelLength(int length) {
  int start = SelStart();
  Perform(EM_SETSEL, WPARAM(start), LPARAM(start + length));
}

std::string TCustomEdit::SelText() {
  std::string text = Text();
  // substr throws if the start lies past the end of the string, but it trims a length that is too
  // long.
  int start = std::min(SelStart(), int(text.size()));
  return text.substr(std::size_t(start), std::size_t(SelLength()));
}

void TCustomEdit::SetSelText(const std::string& text) {
  std::u16string wide = TextCodec().Widen(text);
  // The zero WPARAM keeps this replacement out of the window's undo.
  Perform(EM_REPLACESEL, 0, LPARAM(wide.c_str()));
}

// An end of -1 stands for the end of the text.
void TCustomEdit::SelectAll() { Perform(EM_SETSEL, 0, -1); }

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::Dispatch(TMessage& message) {
  // Colour requests answered here go no further.
  if (AnswerCtlColor(*this, message)) return;
  switch (message.Msg) {
    case CN_COMMAND:
      // Other notification codes are dropped without reaching the base class.
      if (NotifyCode(message) == EN_CHANGE) Change();
      return;
    default:
      TWinControl::Dispatch(message);
      // Follows the base class, so the font change has been handled there before the window is
      // told.
      ResendChangedFont(*this, message);
  }
}
