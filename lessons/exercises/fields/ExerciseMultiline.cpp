/*
 * Adapts a memo to serve as an answer field: it sets the alignment through the window style,
 * paints its own background, and filters Tab and unwanted Enter characters before the shared
 * typed-answer handling sees them.
 */
#include "lessons/exercises/fields/ExerciseMultiline.h"

#include "platform/stdctrls/edit/EditClass.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/input/VirtualKeys.h"

TExerciseMultiline::TExerciseMultiline(TComponent* owner) : TTypedAnswerField<TMemo>(owner) {
  SetTextCodec(&VietTextCodec());
}

void TExerciseMultiline::CreateParams(TCreateParams& params) {
  TTypedAnswerField<TMemo>::CreateParams(params);
  // Both alignment bits are cleared first so that only the one for alignment_ can be set. Without
  // ES_AUTOVSCROLL the edit doesn't scroll down by itself when its lines are full.
  params.Style &= ~DWORD(ES_AUTOVSCROLL | ES_CENTER | ES_RIGHT);
  if (alignment_ == taCenter) params.Style |= ES_CENTER;
  if (alignment_ == taRightJustify) params.Style |= ES_RIGHT;
}

void TExerciseMultiline::SetAlignment(TAlignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  // The alignment is part of the style given at creation, so an existing window has to be made
  // anew; otherwise CreateParams picks it up later.
  if (HandleAllocated()) RecreateWnd();
}

void TExerciseMultiline::EraseBackground(HDC dc) {
  if (OnDrawBackground) {
    TCanvas canvas;
    canvas.SetHandle(dc);
    OnDrawBackground(this, &canvas);
  } else {
    const HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
    const RECT client = ClientRect();
    FillRect(dc, &client, brush);
    DeleteObject(brush);
  }
  SetBkMode(dc, TRANSPARENT);
}

void TExerciseMultiline::Dispatch(TMessage& message) {
  if (ForwardWheel(this, message)) return;
  switch (message.Msg) {
    case WM_GETDLGCODE:
      message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS;
      return;
    case WM_ERASEBKGND:
      EraseBackground(HDC(message.WParam));
      message.Result = 1;
      return;
    case WM_CHAR:
      if (message.WParam == VK_TAB || (message.WParam == VK_RETURN && !WantReturns())) return;
      break;
    case WM_KEYDOWN:
      TTypedAnswerField<TMemo>::Dispatch(message);
      Invalidate();
      return;
    default:
      break;
  }
  TTypedAnswerField<TMemo>::Dispatch(message);
}
