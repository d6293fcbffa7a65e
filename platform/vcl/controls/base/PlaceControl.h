// A control made in code: owner frees it, it shows on parent at the bounds
// given. The parent comes first, so the bounds have the last word over
// whatever joining the parent changed.
#pragma once

class TComponent;
class TWinControl;

template <class T>
T* PlaceControl(TComponent* owner, TWinControl* parent, int left, int top, int width, int height) {
  auto* control = new T(owner);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}
