// A small button that shows the chosen colour and drops a colour table
// down as a pop-up of its own.
#pragma once

#include "controls/colors/ColorTable.h"

enum TColorControlStyle { ccsNormal, ccsDropdown };

class TColorControl final : public TGraphicControl256 {
 public:
  explicit TColorControl(TComponent* owner);
  ~TColorControl() override;

  TColorControlStyle Style() const { return style_; }
  void SetStyle(TColorControlStyle style);
  COLORREF SelColor() const { return selColor_; }
  void SetSelColor(COLORREF color);
  TColorStyle ColorStyle() const { return colorStyle_; }
  void SetColorStyle(TColorStyle style) { colorStyle_ = style; }
  bool Animated() const { return animated_; }
  void SetAnimated(bool animated);
  bool MoresVisible() const { return moresVisible_; }
  void SetMoresVisible(bool visible) { moresVisible_ = visible; }
  void SetPaletteStyle(HPALETTE palette, TColorStyle style);
  const TRecentColors& Recent() const { return recent_; }
  // The open drop-down, nil when closed.
  TColorTable* Popup() const { return popup_; }

  void DropDown();

  // What the drop-down asks of its control.
  void TakeFromPopup(const TRecentColors& recent, COLORREF color);
  void MoreColors();
  void FreePopup();
  void PopupGone(TColorTable* popup);

  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;

 private:
  void PaintNormal(HDC dc);
  void PaintDropdown(HDC dc);
  void PaintSwatch(HDC dc, RECT swatch);
  void PaintArrow(HDC dc, const RECT& part);
  bool Lit() const { return hot_ || popup_ != nullptr; }
  void MouseMoved(POINT p);

  TColorControlStyle style_ = ccsNormal;
  COLORREF selColor_ = 0;
  TColorStyle colorStyle_ = cts_Auto;
  bool animated_ = false;
  bool moresVisible_ = true;
  bool hot_ = false;
  bool pressed_ = false;
  TRecentColors recent_;
  TColorTable* popup_ = nullptr;
};
