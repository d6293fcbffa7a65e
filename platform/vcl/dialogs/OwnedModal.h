// A common dialog's modal run over the window that asked for it.
#pragma once

#include "platform/vcl/forms/Forms.h"

// Its owner window (any window, a control among them) is disabled
// meanwhile, and the keyboard goes back where it was before, which
// disabling the owner took from it.
TModalResult ShowModalOver(TForm& form, HWND owner);
