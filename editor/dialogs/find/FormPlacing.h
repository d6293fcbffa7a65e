// Building a dialog's controls in code: each placed on its parent at its
// bounds, with a UTF-16 caption where it shows one.
#pragma once

#include <string>

#include "controls/labels/LabelW.h"
#include "ui/buttons/PicButtonW.h"

namespace vxedit {

template <class T>
T* Place(TWinControl* parent, int left, int top, int width, int height) {
  auto control = new T(parent);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

template <class T>
T* Captioned(TWinControl* parent, const std::u16string& caption, int left, int top, int width, int height) {
  T* control = vxedit::Place<T>(parent, left, top, width, height);
  control->SetCaptionW(caption);
  return control;
}

inline TLabelW* PlaceLabel(TWinControl* parent, const std::u16string& text, int left, int top, int width, int height) {
  TLabelW* label = vxedit::Place<TLabelW>(parent, left, top, width, height);
  label->SetAutoSize(false);
  label->SetContent(text);
  return label;
}

inline TPicButtonW* PlaceButton(TWinControl* parent, const std::u16string& caption, int left, int top, int width,
                                int height) {
  TPicButtonW* button = Captioned<TPicButtonW>(parent, caption, left, top, width, height);
  button->SetTabStop(true);
  return button;
}

}  // namespace vxedit
