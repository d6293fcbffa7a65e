/*
 * Makes the controls of the lesson screen with the screen as their owner, and holds the two
 * background pictures they are painted with. Panels and buttons start hidden, and the code that
 * asked for them shows them when their turn comes. Panels paint themselves through
 * PaintBackground, which draws the picture with regard to the control's place on the screen, so
 * the builder must live as long as they are painted.
 */
#include "lessons/app/lesson/ScreenBuilder.h"

#include "lessons/app/forms/ScreenPictures.h"
#include "lessons/app/shell/MainForm.h"
#include "lessons/screens/PictureForm.h"
#include "platform/vcl/controls/base/PlaceControl.h"

namespace lessons {

void SetArea(TControl& control, const RECT& area) {
  // RECT holds edges while SetBounds takes a size: kExerciseArea runs from 190 to 745 and from 58
  // to 468, which gives 555 by 410.
  control.SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

TScreenBuilder::TScreenBuilder(TForm& screen)
    : screen_(screen),
      background_(FormPictureStrip(nullptr, "DEXIMAGEBKG")),
      grammarBackground_(FormPictureStrip(nullptr, "IMGPANGRAMMAR")) {}

TScreenBuilder::~TScreenBuilder() = default;

TAdvPanel* TScreenBuilder::Panel(const char* name) {
  auto* panel = new TAdvPanel(&screen_);
  panel->SetName(name);
  panel->SetParent(&screen_);
  panel->SetBevelOuter(bvNone);
  panel->SetVisible(false);
  panel->OnPaint = [this, panel](TPersistent* sender) { PaintBackground(sender, *panel->Canvas()); };
  return panel;
}

TDexButton* TScreenBuilder::CaptionButton(TWinControl* parent, const char* name, const char16_t* caption,
                                          RECT bounds) {
  auto* button = new TDexButton(&screen_);
  button->SetName(name);
  button->SetParent(parent);
  button->SetStyle(bsUpDown);
  button->SetCaptionW(caption);
  // Here the last two values of `bounds` are a width and a height, not edges as in SetArea: {10,
  // 20, 80, 25} makes a button 80 wide and 25 high.
  button->SetBounds(bounds.left, bounds.top, bounds.right, bounds.bottom);
  button->Font()->SetName("Arial");
  // A negative height asks Windows for characters of 14 pixels, not counting the internal leading.
  button->Font()->SetHeight(-14);
  button->Font()->SetStyle(TFontStyles{fsBold});
  button->Font()->SetColor(TColor(RGB(20, 50, 110)));
  button->SetVisible(false);
  return button;
}

TDexButton* TScreenBuilder::PictureButton(TWinControl* parent, const char* name, const char* picture,
                                          int left, int top, const char16_t* hint) {
  TDexButton* button = lessons::PictureButton(&screen_, parent, picture, {left, top}, hint);
  button->SetMargin(8);
  button->SetName(name);
  button->SetVisible(false);
  return button;
}

// The caller keeps ownership of the picture: the screen passes the builder's own backgrounds, and
// the recording bar its frame. The control is not hidden here, unlike the panels and buttons.
TDexPicture* TScreenBuilder::Picture(TWinControl* parent, const char* name, TDEXImage* picture) {
  auto* control = new TDexPicture(&screen_);
  control->SetName(name);
  control->SetParent(parent);
  control->SetPicture(picture);
  return control;
}

TAdvScrollbar* TScreenBuilder::Scrollbar(TWinControl* parent, const char* name, int width, int height) {
  auto* bar =
      PlaceControl<TAdvScrollbar>(&screen_, parent, width - kScrollbarWidth, 0, kScrollbarWidth, height);
  bar->SetName(name);
  MainFrm->SkinScrollbar(*bar, screen_);
  return bar;
}

void TScreenBuilder::PaintBackground(TPersistent* sender, TCanvas& canvas) const {
  // A sender that is not a control has no place on the screen, so nothing is drawn for it.
  if (auto* control = dynamic_cast<TControl*>(sender))
    DrawPictureUnder(*background_->DEXBitmap(), screen_, *control, canvas);
}

// Works as PaintBackground does, for what lies over the grammar picture instead of the main one.
void TScreenBuilder::PaintGrammarBackground(TPersistent* sender, TCanvas& canvas) const {
  if (auto* control = dynamic_cast<TControl*>(sender))
    DrawPictureUnder(*grammarBackground_->DEXBitmap(), screen_, *control, canvas);
}

}  // namespace lessons
