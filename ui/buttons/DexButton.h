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
  TButtonTextAlign Alignment() const { return look_.alignment; }
  void SetAlignment(TButtonTextAlign alignment) { Change(look_.alignment, alignment); }
  int Margin() const { return look_.margin; }
  // Negative values are stored as 0.
  void SetMargin(int margin);
  TPicButtonLayout Layout() const { return look_.layout; }
  void SetLayout(TPicButtonLayout layout) { Change(look_.layout, layout); }
  TButtonStyle Style() const { return look_.style; }
  void SetStyle(TButtonStyle style) { Change(look_.style, style); }
  // Changes only while Style is bsUpDown.
  bool Downed() const { return look_.downed; }
  void SetDowned(bool downed);
  int NumGlyph() const { return look_.numGlyph; }
  void SetNumGlyph(int numGlyph);
  bool Shadow() const { return look_.shadow; }
  void SetShadow(bool shadow) { Change(look_.shadow, shadow); }
  TColor ShadowColor() const { return look_.shadowColor; }
  void SetShadowColor(TColor color) { Change(look_.shadowColor, color); }
  bool HotTrack() const { return look_.hotTrack; }
  void SetHotTrack(bool hotTrack) { Change(look_.hotTrack, hotTrack); }
  bool Flat() const { return look_.flat; }
  void SetFlat(bool flat) { Change(look_.flat, flat); }
  // Stored for the forms that set it; a window-less button has no focus.
  bool DrawFocus() const { return look_.drawFocus; }
  void SetDrawFocus(bool drawFocus) { look_.drawFocus = drawFocus; }
  bool OwnerDraw() const { return look_.ownerDraw; }
  void SetOwnerDraw(bool ownerDraw) { Change(look_.ownerDraw, ownerDraw); }
  bool Gradient() const { return look_.gradient; }
  void SetGradient(bool gradient) { Change(look_.gradient, gradient); }
  bool UseOldStyle() const { return look_.useOldStyle; }
  void SetUseOldStyle(bool useOldStyle) { Change(look_.useOldStyle, useOldStyle); }
  bool MouseInside() const { return look_.mouseInside; }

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
  void DrawGlyph(const TDEXBitmap& picture, bool pressed);
  void FitToPicture();

  std::u16string captionW_;
  std::unique_ptr<TDEXBitmap> glyph_;
  TDEXImage* image_ = nullptr;
  TButtonLook look_;
};
