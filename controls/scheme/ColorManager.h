// A non-visual component that pushes one colour scheme to a whole form or
// panel (CM_SETCOLORSCHEME) whenever one of its values is set.
#pragma once

#include "controls/scheme/ColorScheme.h"
#include "controls/scheme/PaletteMessages.h"
#include "controls/scheme/PaletteObj.h"
#include "platform/vcl/components/Component.h"

// CM_SETCOLORSCHEME to receiver.
void SendColorScheme(TComponent* receiver, TColorScheme& scheme);

class TColorManager final : public TComponent {
 public:
  explicit TColorManager(TComponent* owner);

  // Not owned; nil means the owner.
  TComponent* AffectedArea() const { return affectedArea_; }
  void SetAffectedArea(TComponent* area);
  TColor BackColor() const { return scheme_.BackColor; }
  TColor HighColor() const { return scheme_.HighColor; }
  TColor ShadColor() const { return scheme_.ShadColor; }
  TColor GradientColor1() const { return scheme_.GradientColor1; }
  TColor GradientColor2() const { return scheme_.GradientColor2; }
  // Each applies the scheme when the value changes.
  void SetBackColor(TColor color) { Store(scheme_.BackColor, color); }
  void SetHighColor(TColor color) { Store(scheme_.HighColor, color); }
  void SetShadColor(TColor color) { Store(scheme_.ShadColor, color); }
  void SetGradientColor1(TColor color) { Store(scheme_.GradientColor1, color); }
  void SetGradientColor2(TColor color) { Store(scheme_.GradientColor2, color); }
  TPaletteObj* Palette() const { return palette_; }
  void SetPalette(TPaletteObj* palette);
  HPALETTE PaletteHandle() const { return scheme_.Palette; }
  void SetPaletteHandle(HPALETTE palette);
  // Stores the four values and applies the scheme, changed or not.
  void SetColors(HPALETTE palette, TColor back, TColor high, TColor shad);
  // CM_SETCOLORSCHEME to a form and the components it owns (managers left
  // out), or to a windowed control and its direct children.
  void ApplyColors();

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void Store(TColor& field, TColor color);
  TComponent* affectedArea_ = nullptr;
  TPaletteObj* palette_ = nullptr;
  TColorScheme scheme_{0, 0xE2E2E2, 0xF8F8F8, 0xD0D0D0, kDefaultGradientColor1, kDefaultGradientColor2};
};
