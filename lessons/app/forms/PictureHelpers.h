// What the program's forms do with their drawn pictures: the state cells of
// a picture button, and a form's picture showing through a control on it.
#pragma once

#include "controls/dex/DexImageStrip.h"
#include "platform/vcl/controls/WinControl.h"
#include "ui/buttons/DexButton.h"

namespace lessons {

// The button's picture of four state cells (normal, pressed, disabled,
// hot), a resource of the program.
void SetButtonPicture(TDexButton& button, const char* picture);
// A button on `parent` at `place` showing `picture`'s state cells.
TDexButton* PictureButton(TComponent* owner, TWinControl* parent, const char* picture, const RECT& place);
// Draws the part of `picture`, which covers `surface` from its top left,
// that lies under `control` onto the control's canvas, so that the control
// looks transparent.
void DrawPictureUnder(const TDEXBitmap& picture, const TWinControl& surface, const TControl& control,
                      TCanvas& canvas);

}  // namespace lessons
