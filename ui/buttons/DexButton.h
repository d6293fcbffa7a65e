// The window-less picture button of the lesson screens: its pictures are
// DEX images with alpha, either cut into state cells that make the whole
// face (blTwoPic) or a glyph beside a wide caption on a drawn face.
#pragma once

#include <memory>
#include <string>

#include "controls/dex/DexImageStrip.h"
#include "controls/scheme/Control256.h"
#include "ui/buttons/ButtonFace.h"

class TDexButton final : public TButtonLookHolder<TGraphicControl256> {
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
  void SetLayout(TPicButtonLayout layout) { Change(look_.layout, layout); }
  void SetNumGlyph(int numGlyph);
  // Stored for the forms that set it; a window-less button has no focus.
  void SetDrawFocus(bool drawFocus) { look_.drawFocus = drawFocus; }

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
  const TDEXBitmap* Picture() const;
  bool HitTest(int x, int y) const;
  void SetMouseInside(bool inside);
  void ForgetPointer();
  int StateCell(bool pressed) const;
  void DrawFace(HDC dc, bool pressed);
  void DrawGlyph(const TDEXBitmap& picture, bool pressed);
  void FitToPicture();

  std::u16string captionW_;
  std::unique_ptr<TDEXBitmap> glyph_;
  TDEXImage* image_ = nullptr;
};
