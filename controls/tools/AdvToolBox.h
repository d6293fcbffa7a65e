// The flat tool button of the tool panels: an image or a caption, lit by a
// gradient under the mouse; a push button, a toggle, or one of a group of
// radio-like buttons.
#pragma once

#include "Control256.h"
#include "ImageList.h"

enum TToolBoxType { tsButton, tsDivider };

class TAdvToolBox : public TGraphicControl256 {
 public:
  explicit TAdvToolBox(TComponent* owner);
  ~TAdvToolBox() override;

  // Without a group index a button never stays down; a down button of a
  // group without AllowAllUp cannot be raised directly.
  bool Down() const { return down_; }
  void SetDown(bool down);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int groupIndex);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool allowAllUp);
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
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
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void ReleaseGroup();
  void ButtonPressed(const TMessage& message);
  void TakeParentScheme();
  bool down_ = false;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  TImageList* images_ = nullptr;
  int imageIndex_ = -1;
  bool parentScheme_ = true;
  TToolBoxType style_ = tsButton;
  bool flat_ = true;
  bool hot_ = false;
  bool pressed_ = false;
  TChangeLink imageChangeLink_;
};
