// The program's borderless picture forms (the help screen, the word
// chooser, the score dialog): a pop-up drawn from one picture of the
// program's resources, dragged by its caption bar, with a close button on
// it; and the picture buttons every screen of the program is made of.
#pragma once

#include "controls/dex/DexImageStrip.h"
#include "platform/vcl/forms/Forms.h"
#include "ui/buttons/DexButton.h"
#include "ui/caption/CaptionWnd.h"

namespace lessons {

// The button's picture of four state cells (normal, pressed, disabled,
// hot), a resource of the program; the button takes the size of a cell.
void SetButtonPicture(TDexButton& button, const char* picture);
// A button on `parent` with its top-left corner at `at`, showing
// `picture`'s state cells; its hint (none for null) in the hint window's
// 8-bit form, Vietnamese letters included.
TDexButton* PictureButton(TComponent* owner, TWinControl* parent, const char* picture, POINT at,
                          const char16_t* hint = nullptr);
// Draws the part of `picture`, which covers `surface` from its top left,
// that lies under `control` onto the control's canvas, so that the control
// looks transparent.
void DrawPictureUnder(const TDEXBitmap& picture, const TWinControl& surface, const TControl& control,
                      TCanvas& canvas);

class TPictureForm : public TForm {
 public:
  // A client area of width x height placed by `position`, Arial bold, keys
  // seen by the form first, hints shown; the caption bar (placed by the
  // form) shows the picture, and its close button "Close" stands at
  // `closeAt` on it.
  TPictureForm(TComponent* owner, const char* picture, int width, int height, TPosition position,
               POINT closeAt);

  TDEXImage* Img;
  TCaptionWnd* MainCaption;
  TDexButton* btnClose;

 protected:
  void CreateParams(TCreateParams& params) override;
  // The form's picture under `control`, so that the control looks transparent.
  void DrawPicture(TCanvas& canvas, const TControl& control);
};

}  // namespace lessons
