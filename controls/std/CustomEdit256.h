// What the palette-aware edit and the numeric edit share: the palette
// pattern, borders of their own in the scheme (sunken, flat underline or
// flat with a shadow), and AutoNext, which fills a form in with Enter and
// the arrow keys.
#pragma once

#include "controls/scheme/PaletteAware.h"
#include "platform/vcl/controls/text/Edit.h"

class TCustomEdit256 : public TPaletteAware<TCustomEdit> {
 public:
  explicit TCustomEdit256(TComponent* owner);

  bool Flat() const { return flat_; }
  virtual void SetFlat(bool flat);
  bool FlatShadow() const { return flatShadow_; }
  void SetFlatShadow(bool flatShadow);
  // Enter, PageDown and Down move to the next control, PageUp and Up to the
  // previous one.
  bool AutoNext() const { return autoNext_; }
  void SetAutoNext(bool autoNext) { autoNext_ = autoNext; }

  void SetBackColor(TColor color) override;
  void SetColors(HPALETTE palette, TColor back, TColor high, TColor shad) override;
  void Dispatch(TMessage& message) override;

 protected:
  bool TakesSchemeGradients() const override { return false; }
  void PaletteObjectChanged() override {}
  void DrawBorder();
  // The AutoNext keys; true when the key was one of them.
  bool AutoNextKey(WORD key);
  // Moves the focus on when the text has reached MaxLength.
  void AutoNextAtMaxLength();

 private:
  bool flat_ = false;
  bool flatShadow_ = false;
  bool autoNext_ = false;
};
