/*
 * Keeps one set of scheme colours with a palette handle and hands it to the controls of the
 * affected area by a message performed at once. The setters store into scheme_ and end in
 * ApplyColors, which picks the receivers by the kind of area. The palette object and the area are
 * only referenced, so Notification lets go of them when they are freed.
 */
#include "controls/scheme/ColorManager.h"

#include "platform/vcl/forms/Forms.h"

void SendColorScheme(TComponent* receiver, TColorScheme& scheme) {
  if (receiver != nullptr) receiver->Perform(CM_SETCOLORSCHEME, 0, LPARAM(&scheme));
}

TColorManager::TColorManager(TComponent* owner) : TComponent(owner), affectedArea_(owner) {}

void TColorManager::Store(TColor& field, TColor color) {
  if (field == color) return;
  field = color;
  ApplyColors();
}

void TColorManager::SetAffectedArea(TComponent* area) {
  affectedArea_ = area != nullptr ? area : Owner();
  if (affectedArea_ != nullptr) affectedArea_->FreeNotification(this);
  ApplyColors();
}

void TColorManager::SetPalette(TPaletteObj* palette) {
  palette_ = palette;
  if (palette != nullptr) palette->FreeNotification(this);
  SetPaletteHandle(palette != nullptr ? palette->Handle() : 0);
}

void TColorManager::SetPaletteHandle(HPALETTE palette) {
  if (scheme_.Palette == palette) return;
  scheme_.Palette = palette;
  ApplyColors();
}

void TColorManager::SetColors(HPALETTE palette, TColor back, TColor high, TColor shad) {
  scheme_.Palette = palette;
  scheme_.BackColor = back;
  scheme_.HighColor = high;
  scheme_.ShadColor = shad;
  ApplyColors();
}

// A form passes the scheme to the components it owns, however deeply they sit inside panels;
// another windowed control passes it to its direct children alone. An area of any other kind gets
// nothing.
void TColorManager::ApplyColors() {
  if (affectedArea_ == nullptr) affectedArea_ = Owner();
  if (affectedArea_ == nullptr) return;
  TColorScheme scheme = scheme_;
  if (auto form = dynamic_cast<TForm*>(affectedArea_)) {
    SendColorScheme(form, scheme);
    for (int i = 0; i < form->ComponentCount(); ++i) {
      TComponent* component = form->Components(i);
      if (dynamic_cast<TColorManager*>(component) == nullptr) SendColorScheme(component, scheme);
    }
  } else if (auto windowed = dynamic_cast<TWinControl*>(affectedArea_)) {
    SendColorScheme(windowed, scheme);
    for (int i = 0; i < windowed->ControlCount(); ++i) SendColorScheme(windowed->Controls(i), scheme);
  }
}

void TColorManager::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == palette_) {
    // Cleared before the handle, because SetPaletteHandle sends the scheme on at once.
    palette_ = nullptr;
    SetPaletteHandle(0);
  }
  if (component == affectedArea_) affectedArea_ = Owner() != component ? Owner() : nullptr;
}
