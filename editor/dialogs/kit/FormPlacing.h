// Building a dialog's controls in code: each placed on its parent at its
// bounds, with a UTF-16 caption where it shows one.
#pragma once

#include <string>

#include "controls/labels/LabelW.h"
#include "foundation/fonts/FontInstalled.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "platform/vcl/controls/text/Label.h"
#include "ui/buttons/PicButtonW.h"
#include "ui/decoform/DecoForm.h"

namespace vxedit {

template <class T>
T* Captioned(TWinControl* parent, const std::u16string& caption, int left, int top, int width, int height) {
  T* control = PlaceControl<T>(parent, parent, left, top, width, height);
  control->SetCaptionW(caption);
  return control;
}

inline TLabelW* PlaceLabel(TWinControl* parent, const std::u16string& text, int left, int top, int width,
                           int height) {
  TLabelW* label = PlaceControl<TLabelW>(parent, parent, left, top, width, height);
  label->SetAutoSize(false);
  label->SetContent(text);
  return label;
}

// A label naming the control it focuses, its "&" letter underlined, as the
// platform's labels draw it (the wide label draws every character as it is).
inline TLabel* PlaceControlLabel(TWinControl* parent, const std::string& text, TWinControl* control, int left,
                                 int top, int width, int height) {
  TLabel* label = PlaceControl<TLabel>(parent, parent, left, top, width, height);
  label->SetAutoSize(false);
  label->SetTransparent(true);
  label->SetCaption(text);
  label->SetFocusControl(control);
  return label;
}

inline TPicButtonW* PlaceButton(TWinControl* parent, const std::u16string& caption, int left, int top,
                                int width, int height) {
  TPicButtonW* button = Captioned<TPicButtonW>(parent, caption, left, top, width, height);
  button->SetTabStop(true);
  return button;
}

// A centred dialog of the client size with its window text, its caption
// bar's text and close button, in Tahoma where it is installed.
inline void SetUpDialogForm(TDecoForm& form, TFormBorderStyle border, const char* windowText,
                            const std::u16string& caption, int width, int height) {
  form.SetBorderStyle(border);
  form.SetPosition(poScreenCenter);
  form.SetClientWidth(width);
  form.SetClientHeight(height);
  // The window text goes to the caption bar as well, so the bar's own text
  // comes after it.
  form.SetCaption(windowText);
  form.DecoCaption()->SetBounds(0, 0, width, 22);
  form.DecoCaption()->SetCaptionW(caption);
  form.DecoCaption()->SetSysButtons(TCaptionButtons{cpClose});
  if (IsFontInstalled("Tahoma")) form.Font()->SetName("Tahoma");
}

}  // namespace vxedit
