/*
 * Sorts out the messages a single-line edit treats specially and passes the rest on. Enter raises
 * the key events but stays away from the window, and a right press goes to EditPopupProc once that
 * is set.
 */
#include "controls/std/Edit256.h"

#include "controls/std/EditPopup.h"
#include "platform/windows/input/VirtualKeys.h"

TEdit256::TEdit256(TComponent* owner) : TCustomEdit256(owner) {}

void TEdit256::RightButtonDown(TMessage& message) {
  if (!EditPopupProc) {
    TCustomEdit256::Dispatch(message);
    return;
  }
  if (!Focused()) {
    SetFocus();
    // Done only when the focus was elsewhere: a focused edit keeps its selection for the menu's
    // Cut and Copy.
    SetSelStart(int(Text().size()));
  }
  EditPopupProc(this, GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
}

void TEdit256::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_RBUTTONDOWN:
      RightButtonDown(message);
      return;
    case WM_KEYDOWN: {
      const WORD key = WORD(message.WParam);
      // Comes before the Enter case, so with AutoNext on, OnKeyDown is not raised for Enter.
      if (AutoNextKey(key)) return;
      if (key == VK_RETURN) {
        WORD enter = VK_RETURN;
        if (OnKeyDown) OnKeyDown(this, enter, TShiftState{});
        message.Result = 0;
        return;
      }
      break;
    }
    case WM_KEYUP:
      if (message.WParam == VK_RETURN) {
        WORD enter = VK_RETURN;
        if (OnKeyUp) OnKeyUp(this, enter, TShiftState{});
        message.Result = 0;
        return;
      }
      break;
    case WM_CHAR:
      if (message.WParam == VK_RETURN) return;
      TCustomEdit256::Dispatch(message);
      // Has to follow the inherited handler, so that the length includes the character just typed.
      AutoNextAtMaxLength();
      return;
    default:
      break;
  }
  TCustomEdit256::Dispatch(message);
}
