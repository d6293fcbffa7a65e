// What the wrappers of the standard window classes share: text alignment,
// border style, owner drawing, and the handling of the window's font,
// colour messages and notifications.
#pragma once

#include <functional>

#include "platform/stdctrls/common/StandardControls.h"
#include "platform/vcl/controls/base/WinControl.h"
#include "platform/vcl/forms/Forms.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// Of the form border styles, bsNone and bsSingle.
using TBorderStyle = TFormBorderStyle;
enum TOwnerDrawStateItem { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

using TDrawItemEvent =
    std::function<void(TPersistent* control, int index, const RECT& rect, TOwnerDrawState state)>;
using TMeasureItemEvent = std::function<void(TPersistent* control, int index, int& height)>;

// The control's font to its window, now and after each font change.
void SendFont(TWinControl& control);
// After a font change (CM_FONTCHANGED) the control's new font to its
// window, once it has one; nothing for another message.
void ResendChangedFont(TWinControl& control, const TMessage& message);
// The colour messages the parent passes back: text in the font's colour on
// the control's colour; false for another message.
bool AnswerCtlColor(TWinControl& control, TMessage& message);
// The notification code of a WM_COMMAND the parent passes back.
WORD NotifyCode(const TMessage& message);
