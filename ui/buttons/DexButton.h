// The window-less picture button of the lesson screens: its pictures are
// DEX images with alpha, either cut into state cells that make the whole
// face (blTwoPic) or a glyph beside a wide caption on a drawn face.
#pragma once

#include <memory>
#include <string>

#include "ui/buttons/ButtonFace.h"
#include "controls/scheme/Control256.h"
#include "controls/dex/DexImageStrip.h"

class TDexButton : public TGraphicControl256 {
 public:
  explicit TDexButton(TComponent* owner);
  ~TDexButton() override;

  const std::u16string& CaptionW() const { return captionW_; }
  void SetCaptionW(const std::u16string& caption);
  // Owned; setting copies the picture.
  TDEXBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(const TDEXBitmap* glyph);
  // Not owned; its picture takes the glyph's place.
  TDEXImage* Image() const { return image_; }
  void SetImage(TDEXImage* image);
  TButtonTextAlign Alignment() const { return alignment_; }
  void SetAlignment(TButtonTextAlign alignment) { Change(alignment_, alignment); }
  int Margin() const { return margin_; }
  // Negative values are stored as 0.
  void SetMargin(int margin);
  TPicButtonLayout Layout() const { return layout_; }
  void SetLayout(TPicButtonLayout layout) { Change(layout_, layout); }
  TButtonStyle Style() const { return style_; }
  void SetStyle(TButtonStyle style) { Change(style_, style); }
  // Changes only while Style is bsUpDown.
  bool Downed() const { return downed_; }
  void SetDowned(bool downed);
  int NumGlyph() const { return numGlyph_; }
  void SetNumGlyph(int numGlyph);
  bool Shadow() const { return shadow_; }
  void SetShadow(bool shadow) { Change(shadow_, shadow); }
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor color) { Change(shadowColor_, color); }
  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool hotTrack) { Change(hotTrack_, hotTrack); }
  bool Flat() const { return flat_; }
  void SetFlat(bool flat) { Change(flat_, flat); }
  // Stored for the forms that set it; a window-less button has no focus.
  bool DrawFocus() const { return drawFocus_; }
  void SetDrawFocus(bool drawFocus) { drawFocus_ = drawFocus; }
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool ownerDraw) { Change(ownerDraw_, ownerDraw); }
  bool Gradient() const { return gradient_; }
  void SetGradient(bool gradient) { Change(gradient_, gradient); }
  bool UseOldStyle() const { return useOldStyle_; }
  void SetUseOldStyle(bool useOldStyle) { Change(useOldStyle_, useOldStyle); }
  bool MouseInside() const { return mouseInside_; }

  TPicButtonDrawItem OnDrawItem;
  TNotifyEvent OnMouseOver;
  TNotifyEvent OnMouseLeave;

  void Click() override;
  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Notification(TComponent* component, TOperation operation) override;
  // Draws the caption and leaves its rectangle, grown by 2, in rect.
  virtual void DrawCaption(const TDEXBitmap* picture, bool downed, RECT& rect);

 private:
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    Invalidate();
  }
  const TDEXBitmap* Picture() const;
  bool HitTest(int x, int y) const;
  void SetMouseInside(bool inside);
  int StateCell(bool pressed) const;
  void DrawFace(HDC dc, bool pressed);
  TButtonLook Look() const;
  TCaptionLook CaptionLook() const;
  void DrawGlyph(const TDEXBitmap& picture, bool pressed);
  void FitToPicture();

  std::u16string captionW_;
  std::unique_ptr<TDEXBitmap> glyph_;
  TDEXImage* image_ = nullptr;
  TButtonTextAlign alignment_ = baCenter;
  int margin_ = 4;
  TPicButtonLayout layout_ = blTwoPic;
  TButtonStyle style_ = bsNormal;
  bool downed_ = false;
  int numGlyph_ = 1;
  bool shadow_ = false;
  TColor shadowColor_ = clBtnShadow;
  bool hotTrack_ = true;
  bool flat_ = false;
  bool drawFocus_ = true;
  bool ownerDraw_ = false;
  bool gradient_ = true;
  bool useOldStyle_ = false;
  bool mouseInside_ = false;
  bool held_ = false;
};
