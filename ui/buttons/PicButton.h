// The windowed picture button of the dialogs: an owner-drawn push button
// with an 8-bit caption beside a bitmap glyph, or a strip of state cells
// that makes the whole face (blTwoPic).
#pragma once

#include <memory>
#include <string>

#include "platform/vcl/Bitmap.h"
#include "ui/buttons/ButtonFace.h"
#include "platform/vcl/ExtCtrls.h"
#include "controls/scheme/PaletteAware.h"
#include "platform/vcl/StdCtrls.h"

class TPicButton : public TPaletteAware<TButton> {
 public:
  explicit TPicButton(TComponent* owner);
  ~TPicButton() override;

  // Owned; setting copies the bitmap.
  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(const TBitmap* glyph);
  // Not owned; its picture's bitmap takes the glyph's place.
  TImage* Image() const { return image_; }
  void SetImage(TImage* image);
  TButtonTextAlign Alignment() const { return look_.alignment; }
  void SetAlignment(TButtonTextAlign alignment) { Change(look_.alignment, alignment); }
  int Margin() const { return look_.margin; }
  // Negative values are stored as 0.
  void SetMargin(int margin);
  TPicButtonLayout Layout() const { return look_.layout; }
  void SetLayout(TPicButtonLayout layout);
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
  bool DrawFocus() const { return look_.drawFocus; }
  void SetDrawFocus(bool drawFocus) { Change(look_.drawFocus, drawFocus); }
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
  void CreateParams(TCreateParams& params) override;
  void Notification(TComponent* component, TOperation operation) override;
  // Draws the caption and leaves its rectangle, grown by 2, in rect.
  virtual void DrawCaption(TBitmap* picture, bool downed, RECT& rect);
  TCanvas* Canvas() const { return canvas_.get(); }

 private:
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    Invalidate();
  }
  TBitmap* Picture() const;
  SIZE Cell(const TBitmap& picture) const { return {picture.Width() / look_.numGlyph, picture.Height()}; }
  void Paint(HDC dc, bool pressed, bool focused);
  void DrawFace(HDC dc, bool pressed);
  void DrawGlyph(TBitmap& picture, bool pressed);
  void TrackMouse(const TMessage& message);
  void SetMouseInside(bool inside);

  std::unique_ptr<TCanvas> canvas_;
  std::unique_ptr<TBitmap> glyph_;
  TImage* image_ = nullptr;
  TButtonLook look_;
};

// One glyph cell in its disabled look, or nil when the glyph is empty.
std::unique_ptr<TBitmap> CreateDisabledGlyph(TBitmap& glyph, int numGlyph, TColor back, TColor high, TColor shad);
