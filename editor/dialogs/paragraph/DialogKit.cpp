/*
 * Builds dialog frames and controls in code, through the Place template, with the properties the
 * dialogs have in common. Colours travel in two steps: UseEditorColors makes the view's colours
 * the current ones, and ApplyEditorColors hands the current ones to a manager for a single form.
 * For a dialog to follow its editor, the first has to run before the second.
 */
#include "editor/dialogs/paragraph/DialogKit.h"

#include "controls/scheme/ColorScheme.h"
#include "foundation/fonts/FontInstalled.h"

namespace vxedit {

namespace {

constexpr int kCaptionHeight = 22;
constexpr int kButtonHeight = 25;
constexpr int kLineHeight = 16;

}  // namespace

TLabelW* PlaceLabel(TComponent* owner, TWinControl* parent, int left, int top, int width, const std::u16string& text) {
  auto label = Place<TLabelW>(owner, parent, left, top, width, kLineHeight);
  // Off before the text is set, so that the label keeps the width given here however long the text
  // is.
  label->SetAutoSize(false);
  label->SetTransparent(true);
  label->SetContent(text);
  return label;
}

TPicButtonW* PlaceButton(TComponent* owner, TWinControl* parent, int left, int top, int width,
                         const std::u16string& caption, TModalResult result) {
  auto button = Place<TPicButtonW>(owner, parent, left, top, width, kButtonHeight);
  button->SetCaptionW(caption);
  button->SetModalResult(result);
  button->SetDrawFocus(true);
  button->SetTabStop(true);
  // The modal result also decides the key: the mrOk button answers Enter, the mrCancel button
  // Escape, and others get neither.
  if (result == mrOk) button->SetDefault(true);
  if (result == mrCancel) button->SetCancel(true);
  return button;
}

TRadioButtonW* PlaceRadio(TComponent* owner, TWinControl* parent, int left, int top, int width,
                          const std::u16string& caption) {
  auto radio = Place<TRadioButtonW>(owner, parent, left, top, width, kLineHeight);
  radio->SetCaptionW(caption);
  return radio;
}

void SetUpDialogForm(TDecoForm& form, const char* caption, const std::u16string& title, int width, int height) {
  form.SetBorderStyle(bsDialog);
  form.SetPosition(poScreenCenter);
  form.SetCaption(caption);
  form.SetClientWidth(width);
  form.SetClientHeight(height);
  // The bar lies inside the client area, so a dialog's own controls have to start below its 22
  // pixels.
  form.DecoCaption()->SetBounds(0, 0, width, kCaptionHeight);
  form.DecoCaption()->SetCaptionW(title);
  form.DecoCaption()->Font()->SetColor(clWhite);
  form.DecoCaption()->SetSysButtons(TCaptionButtons{cpClose});
  if (IsFontInstalled("Tahoma")) form.Font()->SetName("Tahoma");
}

TColorManager* ApplyEditorColors(TDecoForm& form) {
  form.Loaded();
  auto colors = new TColorManager(&form);
  colors->SetColors(CurrentPalette, CurrentBackColor, CurrentHighColor, CurrentShadColor);
  return colors;
}

void UseEditorColors(const TEditorView& view) {
  SetCurrentColors(view.Palette, TColor(view.BackColor), TColor(view.HighColor), TColor(view.ShadowColor));
}

}  // namespace vxedit
