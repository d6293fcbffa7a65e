// The palette pattern every own control shares, written once over any
// platform control class: the scheme colours, the palette object and
// handle, and the three palette messages.
#pragma once

#include "controls/scheme/ColorScheme.h"
#include "controls/scheme/PaletteMessages.h"
#include "controls/scheme/PaletteObj.h"
#include "platform/vcl/controls/base/Control.h"

template <class Base>
class TPaletteAware : public Base {
 public:
  explicit TPaletteAware(TComponent* owner) : Base(owner) {}

  // A locked control keeps its colours under CM_SETCOLORSCHEME but still
  // takes the scheme's palette.
  bool LockColor() const { return lockColor_; }
  void SetLockColor(bool lock) { lockColor_ = lock; }
  TColor BackColor() const { return backColor_; }
  TColor HighColor() const { return highColor_; }
  TColor ShadColor() const { return shadColor_; }
  TColor GradientColor1() const { return gradientColor1_; }
  TColor GradientColor2() const { return gradientColor2_; }
  // Each setter performs CM_COLORCHANGED only when the value changes.
  virtual void SetBackColor(TColor color) { Store(backColor_, color); }
  void SetHighColor(TColor color) { Store(highColor_, color); }
  void SetShadColor(TColor color) { Store(shadColor_, color); }
  void SetGradientColor1(TColor color) { Store(gradientColor1_, color); }
  void SetGradientColor2(TColor color) { Store(gradientColor2_, color); }
  // Not owned; its handle becomes the control's palette handle.
  TPaletteObj* Palette() const { return palette_; }
  void SetPalette(TPaletteObj* palette) {
    palette_ = palette;
    if (palette != nullptr) palette->FreeNotification(this);
    SetPaletteHandle(palette != nullptr ? palette->Handle() : 0);
  }
  HPALETTE PaletteHandle() const { return paletteHandle_; }
  virtual void SetPaletteHandle(HPALETTE palette) {
    if (paletteHandle_ == palette) return;
    paletteHandle_ = palette;
    this->Perform(CM_COLORCHANGED);
  }
  // Stores the palette handle (as it is) and three colours, then
  // CM_COLORCHANGED.
  virtual void SetColors(HPALETTE palette, TColor back, TColor high, TColor shad) {
    StoreColors(palette, back, high, shad);
    this->Perform(CM_COLORCHANGED);
  }

  void Dispatch(TMessage& message) override {
    switch (message.Msg) {
      case CM_GETPALETTEHANDLE:
        message.Result = LRESULT(paletteHandle_);
        return;
      case CM_PALETTEOBJCHANGED:
        if (palette_ != nullptr && message.LParam == LPARAM(palette_)) {
          SetPaletteHandle(palette_->Handle());
          PaletteObjectChanged();
        }
        return;
      case CM_SETCOLORSCHEME:
        AdoptScheme(*reinterpret_cast<const TColorScheme*>(message.LParam));
        return;
      case CM_WHITENCAPTION:
        if (WhitensCaptionOnDark()) this->Font()->SetColor(clWhite);
        return;
      default:
        Base::Dispatch(message);
    }
  }

 protected:
  // The palette-aware bases take the gradient colours of a scheme as well;
  // the standard controls keep their own.
  virtual bool TakesSchemeGradients() const { return true; }
  // Whether CM_WHITENCAPTION turns the font white.
  virtual bool WhitensCaptionOnDark() const { return false; }
  // Plain stores, without CM_COLORCHANGED.
  void StoreColors(HPALETTE palette, TColor back, TColor high, TColor shad) {
    paletteHandle_ = palette;
    backColor_ = back;
    highColor_ = high;
    shadColor_ = shad;
  }
  void StorePalette(TPaletteObj* palette) { palette_ = palette; }
  // After CM_PALETTEOBJCHANGED took the new handle.
  virtual void PaletteObjectChanged() { this->Perform(CM_COLORCHANGED); }

  void Notification(TComponent* component, TOperation operation) override {
    Base::Notification(component, operation);
    if (operation == opRemove && component == palette_) {
      palette_ = nullptr;
      SetPaletteHandle(0);
    }
  }

 private:
  void Store(TColor& field, TColor color) {
    if (field == color) return;
    field = color;
    this->Perform(CM_COLORCHANGED);
  }
  void AdoptScheme(const TColorScheme& scheme) {
    if (!lockColor_) {
      SetColors(scheme.Palette, scheme.BackColor, scheme.HighColor, scheme.ShadColor);
      if (TakesSchemeGradients()) {
        gradientColor1_ = scheme.GradientColor1;
        gradientColor2_ = scheme.GradientColor2;
      }
    }
    SetPaletteHandle(scheme.Palette);
  }

  bool lockColor_ = false;
  TColor backColor_ = clBtnFace;
  TColor highColor_ = clBtnHighlight;
  TColor shadColor_ = clBtnShadow;
  TColor gradientColor1_ = kDefaultGradientColor1;
  TColor gradientColor2_ = kDefaultGradientColor2;
  TPaletteObj* palette_ = nullptr;
  HPALETTE paletteHandle_ = 0;
};
