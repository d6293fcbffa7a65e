/*
 * Keeps a multi-line edit and its list of lines equal by copying whichever side changed over the
 * other. The flag syncing_ is raised around each copy, so the notification that the copy causes
 * does not start a copy back.
 */
#include "platform/vcl/controls/text/Memo.h"

#include "platform/windows/WinUser.h"

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner), lines_(new TStringList) {
  SetBounds(0, 0, 185, 89);
  lines_->OnChange = [this](TPersistent*) { LinesChanged(); };
}

TMemo::~TMemo() { lines_->OnChange = nullptr; }

void TMemo::CreateParams(TCreateParams& params) {
  TCustomEdit::CreateParams(params);
  params.Style |= ES_MULTILINE;
  if (wordWrap_) params.Style &= ~DWORD(ES_AUTOHSCROLL);
  if (wantReturns_) params.Style |= ES_WANTRETURN;
}

void TMemo::SetWordWrap(bool wordWrap) {
  if (wordWrap_ == wordWrap) return;
  wordWrap_ = wordWrap;
  // ES_AUTOHSCROLL is read when the window is created, so a new setting needs a new window.
  RecreateWnd();
}

void TMemo::LinesChanged() {
  if (syncing_) return;
  std::string text;
  // Breaks go only between lines: items a and b give a, CRLF, b, with none at the end.
  for (int i = 0; i < lines_->Count(); ++i) text += (i > 0 ? "\r\n" : "") + lines_->Strings(i);
  syncing_ = true;
  SetText(text);
  syncing_ = false;
}

void TMemo::Change() {
  if (!syncing_) {
    syncing_ = true;
    lines_->SetText(Text());
    syncing_ = false;
  }
  TCustomEdit::Change();
}

void TMemo::Dispatch(TMessage& message) {
  if (message.Msg == WM_GETDLGCODE) {
    TCustomEdit::Dispatch(message);
    // The inherited handler fills in Result first; only then can bits be taken out of it.
    if (!wantReturns_) message.Result &= ~LRESULT(DLGC_WANTALLKEYS);
    if (!wantTabs_) message.Result &= ~LRESULT(DLGC_WANTTAB);
    return;
  }
  if (message.Msg == CM_TEXTCHANGED && !syncing_) {
    syncing_ = true;
    lines_->SetText(Text());
    syncing_ = false;
  }
  TCustomEdit::Dispatch(message);
}
