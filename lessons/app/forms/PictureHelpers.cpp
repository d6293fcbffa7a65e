/*
 * Creates buttons with picture resources and paints a form's picture behind its controls.
 */
#include "lessons/app/forms/PictureHelpers.h"

#include "controls/dex/DexPicture.h"

namespace lessons {

void SetButtonPicture(TDexButton& button, const char* picture) {
  TDEXBitmap glyph;
  glyph.LoadFromResourceName(0, picture);
  button.SetNumGlyph(4);
  button.SetGlyph(&glyph);
}

TDexButton* PictureButton(TComponent* owner, TWinControl* parent, const char* picture, const RECT& place) {
  auto button = new TDexButton(owner);
  button->SetParent(parent);
  button->SetBounds(place.left, place.top, place.right - place.left, place.bottom - place.top);
  SetButtonPicture(*button, picture);
  return button;
}

void DrawPictureUnder(const TDEXBitmap& picture, const TWinControl& surface, const TControl& control,
                      TCanvas& canvas) {
  // Going through screen coordinates also works for nested controls. A control at (40, 60) on the
  // surface gets the picture drawn at (-40, -60), so picture point (40, 60) lands on its top left
  // corner.
  const POINT at = surface.ScreenToClient(control.ClientToScreen({0, 0}));
  DrawDexBitmap(picture, canvas, -at.x, -at.y);
}

}  // namespace lessons
