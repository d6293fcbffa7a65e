// The windowed picture button of the dialogs: an owner-drawn push button
// with an 8-bit caption beside a bitmap glyph, or a strip of state cells
// that makes the whole face (blTwoPic).
#pragma once

#include <memory>
#include <string>

#include "platform/vcl/graphics/Bitmap.h"
#include "ui/buttons/ButtonFace.h"
#include "platform/vcl/controls/ExtCtrls.h"
#include "controls/scheme/PaletteAware.h"
#include "platform/vcl/controls/StdCtrls.h"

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
  TButtonTextAlign Alignment() const { return alignment_; }
  void SetAlignment(TButtonTextAlign alignment) { Change(alignment_, alignment); }
  int Margin() const { return margin_; }
  // Negative values are stored as 0.
  void SetMargin(int margin);
  TPicButtonLayout Layout() const { return layout_; }
  void SetLayout(TPicButtonLayout layout);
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
  bool DrawFocus() const { return drawFocus_; }
  void SetDrawFocus(bool drawFocus) { Change(drawFocus_, drawFocus); }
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
  SIZE Cell(const TBitmap& picture) const { return {picture.Width() / numGlyph_, picture.Height()}; }
  void Paint(HDC dc, bool pressed, bool focused);
  void DrawFace(HDC dc, bool pressed);
  void DrawGlyph(TBitmap& picture, bool pressed);
  void TrackMouse(const TMessage& message);
  void SetMouseInside(bool inside);
  TButtonLook Look() const;
  TCaptionLook CaptionLook() const;

  std::unique_ptr<TCanvas> canvas_;
  std::unique_ptr<TBitmap> glyph_;
  TImage* image_ = nullptr;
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

// One glyph cell in its disabled look, or nil when the glyph is empty.
std::unique_ptr<TBitmap> CreateDisabledGlyph(TBitmap& glyph, int numGlyph, TColor back, TColor high, TColor shad);
