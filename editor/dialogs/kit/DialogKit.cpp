/*
 * Creates the controls of the format dialogs and runs the frame they sit in. The Place functions
 * create a control with its owner, parent and bounds and give it the settings these dialogs share.
 * A form derived from TFormatDialogForm gets its frame from the constructor, places its controls,
 * and then calls ControlsBuilt, which hands out the colours. While the dialog is open, Dispatch
 * moves the focus to the default button on Enter and adjusts the font colours when the form's
 * colours change.
 */
#include "editor/dialogs/kit/DialogKit.h"

#include "controls/scheme/ColorScheme.h"
#include "foundation/fonts/FontInstalled.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/controls/buttons/Button.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/input/VirtualKeys.h"

namespace vxedit {

namespace {

constexpr int kButtonHeight = 25;
constexpr int kLineHeight = 16;

}  // namespace

TLabelW* PlaceLabel(TComponent* owner, TWinControl* parent, int left, int top, int width,
                    const std::u16string& text) {
  auto label = PlaceControl<TLabelW>(owner, parent, left, top, width, kLineHeight);
  // Turned off before the text is set, so the label keeps the width it was given.
  label->SetAutoSize(false);
  label->SetTransparent(true);
  label->SetContent(text);
  return label;
}

TPicButtonW* PlaceButton(TComponent* owner, TWinControl* parent, int left, int top, int width,
                         const std::u16string& caption, TModalResult result) {
  auto button = PlaceControl<TPicButtonW>(owner, parent, left, top, width, kButtonHeight);
  button->SetCaptionW(caption);
  button->SetModalResult(result);
  button->SetDrawFocus(true);
  button->SetTabStop(true);
  // The result also picks the key: mrOk makes this the button for Enter, mrCancel the one for
  // Escape. With mrNone the button has neither role and does not close the dialog.
  if (result == mrOk) button->SetDefault(true);
  if (result == mrCancel) button->SetCancel(true);
  return button;
}

TEdit256* PlaceFileNameEdit(TComponent* owner, TWinControl* parent, int left, int top, int width) {
  auto edit = PlaceControl<TEdit256>(owner, parent, left, top, width, 21);
  edit->SetTextCodec(&FileNameTextCodec());
  return edit;
}

TAdvSpinEdit* PlaceDistanceEdit(TComponent* owner, TWinControl* parent, int left, int top, double max,
                                int width) {
  auto edit = PlaceControl<TAdvSpinEdit>(owner, parent, left, top, width, 21);
  edit->SetNumberStyle(esReal);
  edit->SetUnitText("pts");
  edit->SetMin(0);
  edit->SetMax(float(max));
  return edit;
}

TTabSheet* AddPage(TComponent* owner, TAdvPageControl* pages) {
  // The owner frees the page; attaching it to the page control is a separate step.
  auto page = new TTabSheet(owner);
  page->SetPageControl(pages);
  return page;
}

TRadioButtonW* PlaceRadio(TComponent* owner, TWinControl* parent, int left, int top, int width,
                          const std::u16string& caption) {
  auto radio = PlaceControl<TRadioButtonW>(owner, parent, left, top, width, kLineHeight);
  radio->SetCaptionW(caption);
  return radio;
}

TCheckboxW* PlaceCheck(TComponent* owner, TWinControl* parent, int left, int top, int width,
                       const std::u16string& caption, int height) {
  auto check = PlaceControl<TCheckboxW>(owner, parent, left, top, width, height);
  check->SetCaptionW(caption);
  return check;
}

TFormatDialogForm::TFormatDialogForm(TComponent* owner, const char* caption, const std::u16string& title,
                                     int width, int height)
    : TDecoForm(owner) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  // Set before the caption bar's own text below, because the window text reaches the bar as well
  // and would replace the title.
  SetCaption(caption);
  SetClientWidth(width);
  SetClientHeight(height);
  DecoCaption()->SetCaptionW(title);
  DecoCaption()->Font()->SetColor(clWhite);
  DecoCaption()->SetSysButtons(TCaptionButtons{cpClose});
  if (IsFontInstalled("Tahoma")) Font()->SetName("Tahoma");
}

void TFormatDialogForm::ControlsBuilt() {
  Loaded();
  // Owned by the form and freed with it. It takes the current colours once, at this call, so
  // controls should exist by then.
  auto colors = new TColorManager(this);
  colors->SetColors(CurrentPalette, CurrentBackColor, CurrentHighColor, CurrentShadColor);
}

TUnitButtons TFormatDialogForm::PlaceUnitButtons(TWinControl* parent, int left, int top,
                                                 std::function<void(BYTE)> onChoose) {
  TUnitButtons buttons{PlaceRadio(this, parent, left, top, 60, u"inch"),
                       PlaceRadio(this, parent, left + 66, top, 60, u"cm")};
  // Checked before the handlers are attached, so the initial choice does not call onChoose.
  buttons.Inch->SetChecked(true);
  for (const BYTE units : {kUnitInch, kUnitCm}) {
    TRadioButtonW* button = units == kUnitCm ? buttons.Cm : buttons.Inch;
    // Captures by value, as the loop variables and the parameter are gone when a click arrives.
    // The Checked test lets only the button that ends up chosen report its unit.
    button->OnClick = [button, units, onChoose](TPersistent*) {
      if (button->Checked()) onChoose(units);
    };
  }
  return buttons;
}

namespace {

// Searches depth first in control order, so a default button inside a panel or page is found too.
// The first match wins; null means there is none.
TButton* DefaultButtonIn(const TWinControl& parent) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    auto* control = dynamic_cast<TWinControl*>(parent.Controls(i));
    if (control == nullptr) continue;
    if (auto* button = dynamic_cast<TButton*>(control); button != nullptr && button->Default()) return button;
    if (TButton* inner = DefaultButtonIn(*control)) return inner;
  }
  return nullptr;
}

}  // namespace

void TFormatDialogForm::FocusDefaultButton() {
  // Enter on a button presses that button.
  if (dynamic_cast<TButton*>(FindControl(GetFocus())) != nullptr) return;
  TButton* button = DefaultButtonIn(*this);
  // With no default button, or one that is disabled or hidden, the focus stays where it is.
  if (button != nullptr && button->CanFocus()) button->SetFocus();
}

void TFormatDialogForm::Dispatch(::TMessage& message) {
  // Moving the focus does not use up the key: the base class still gets the message and handles
  // Enter with the focus already on the button. The font colours come after the base call, once it
  // has handled the colour change.
  if (message.Msg == CM_DIALOGKEY && message.WParam == VK_RETURN) FocusDefaultButton();
  TDecoForm::Dispatch(message);
  if (message.Msg == CM_COLORCHANGED) AdjustFontColors(this, BackColor());
}

}  // namespace vxedit
