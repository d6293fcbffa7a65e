// What the flat tool buttons share: an image or a caption, lit by a
// gradient under the mouse; a push button, a toggle, or one of a group of
// radio-like buttons. The image source is the derived button's.
#pragma once

#include "controls/scheme/Control256.h"

enum TToolBoxType { tsButton, tsDivider };

class TToolButtonBase : public TGraphicControl256 {
 public:
  explicit TToolButtonBase(TComponent* owner);

  // Without a group index a button never stays down; a down button of a
  // group without AllowAllUp cannot be raised directly.
  bool Down() const { return down_; }
  void SetDown(bool down);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int groupIndex);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool allowAllUp);
  // -1: the caption shows.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  // Takes the scheme of a TAdvPanel parent.
  bool ParentColor() const { return parentScheme_; }
  void SetParentColor(bool parentColor) { parentScheme_ = parentColor; }
  TToolBoxType Style() const { return style_; }
  void SetStyle(TToolBoxType style);
  // Stored; the drawing does not depend on it.
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);

  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // Takes the scheme of a TAdvPanel parent when ParentColor is set.
  void TakeParentScheme();
  // Whether the image ImageIndex exists, and drawing it centred (moved by
  // offset in both directions).
  virtual bool HasImage() const = 0;
  virtual void DrawImage(TCanvas& canvas, int offset) = 0;
  // The caption centred on one line in rect, without prefix processing.
  virtual void DrawCaption(TCanvas& canvas, RECT rect) = 0;

 private:
  void ReleaseGroup();
  void ButtonPressed(const TMessage& message);
  bool down_ = false;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  int imageIndex_ = -1;
  bool parentScheme_ = true;
  TToolBoxType style_ = tsButton;
  bool flat_ = true;
  bool hot_ = false;
  bool pressed_ = false;
};
