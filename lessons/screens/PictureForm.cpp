/*
 * Loads pictures from the program's resources and paints one of them behind a form and its
 * caption. Both repaint through DrawPicture, which shifts the picture by the control's place so
 * that the parts join up. The constructor makes the caption before the close button, which needs
 * it as its parent, and leaves the caption's size and alignment to the derived form.
 */
#include "lessons/screens/PictureForm.h"

#include "controls/dex/DexPicture.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "platform/windows/window/WindowStyles.h"

namespace lessons {

namespace {

// The pictures are resources of the program itself.
constexpr HMODULE kProgram = 0;
// A button's size until its picture gives it one.
constexpr SIZE kButtonSize{64, 25};

}  // namespace

void SetButtonPicture(TDexButton& button, const char* picture) {
  TDEXBitmap glyph;
  glyph.LoadFromResourceName(kProgram, picture);
  button.SetNumGlyph(4);
  button.SetGlyph(&glyph);
}

TDexButton* PictureButton(TComponent* owner, TWinControl* parent, const char* picture, POINT at,
                          const char16_t* hint) {
  auto* button = PlaceControl<TDexButton>(owner, parent, at.x, at.y, kButtonSize.cx, kButtonSize.cy);
  if (hint != nullptr) {
    button->SetHint(WideToEntityStr(hint));
    button->SetShowHint(true);
  }
  SetButtonPicture(*button, picture);
  return button;
}

void DrawPictureUnder(const TDEXBitmap& picture, const TWinControl& surface, const TControl& control,
                      TCanvas& canvas) {
  // Going through screen coordinates also works for a control nested inside others. One at 226, 4
  // on the surface gets the picture at -226, -4.
  const POINT at = surface.ScreenToClient(control.ClientToScreen({0, 0}));
  DrawDexBitmap(picture, canvas, -at.x, -at.y);
}

TPictureForm::TPictureForm(TComponent* owner, const char* picture, int width, int height, TPosition position,
                           POINT closeAt)
    : TForm(owner) {
  SetBorderStyle(bsNone);
  SetPosition(position);
  SetClientWidth(width);
  SetClientHeight(height);
  Font()->SetName("Arial");
  Font()->SetStyle(TFontStyles{fsBold});
  SetKeyPreview(true);
  SetShowHint(true);
  Img = new TDEXImage(this);
  Img->DEXBitmap()->LoadFromResourceName(kProgram, picture);
  // The form's offset from itself is 0, 0, so it gets the picture unshifted.
  OnPaint = [this](TPersistent*) { DrawPicture(*Canvas(), *this); };
  MainCaption = new TCaptionWnd(this);
  MainCaption->SetParent(this);
  MainCaption->SetSysButtons(TCaptionButtons{});
  MainCaption->OnPaint = [this](TPersistent*) { DrawPicture(*MainCaption->Canvas(), *MainCaption); };
  btnClose = PictureButton(this, MainCaption, "BTNCLOSE", closeAt, u"Close");
}

void TPictureForm::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  // Replaces the base class's style whole; with the children clipped, painting the picture does
  // not run over them.
  params.Style = WS_POPUP | WS_CLIPCHILDREN;
}

void TPictureForm::DrawPicture(TCanvas& canvas, const TControl& control) {
  DrawPictureUnder(*Img->DEXBitmap(), *this, control, canvas);
}

}  // namespace lessons
