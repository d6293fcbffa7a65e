/*
 * Connects a control's font and colours to a standard window: the font goes out as WM_SETFONT, and
 * colour messages are answered on the device context they bring.
 */
#include "platform/vcl/controls/base/StdCtrlCommon.h"

#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/windows/WinUser.h"

void SendFont(TWinControl& control) { control.Perform(WM_SETFONT, WPARAM(control.Font()->Handle()), 1); }

void ResendChangedFont(TWinControl& control, const TMessage& message) {
  // Without a window there is nothing to tell, and asking HandleAllocated avoids making one.
  if (message.Msg == CM_FONTCHANGED && control.HandleAllocated()) SendFont(control);
}

bool AnswerCtlColor(TWinControl& control, TMessage& message) {
  switch (message.Msg) {
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORSTATIC:
    case CN_BASE + WM_CTLCOLORBTN:
    case CN_BASE + WM_CTLCOLORSCROLLBAR: {
      HDC dc = HDC(message.WParam);
      SetTextColor(dc, ColorToRGB(control.Font()->Color()));
      SetBkColor(dc, ColorToRGB(control.Color()));
      // Windows paints the background with the returned brush, which stays the control's own.
      message.Result = LRESULT(control.Brush()->Handle());
      return true;
    }
    default:
      return false;
  }
}

WORD NotifyCode(const TMessage& message) { return HIWORD(message.WParam); }
