// The windowed picture button of the dialogs: an owner-drawn push button
// with an 8-bit caption beside a bitmap glyph, or a strip of state cells
// that makes the whole face (blTwoPic).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/scheme/PaletteAware.h"
#include "platform/vcl/controls/buttons/Button.h"
#include "platform/vcl/controls/pictures/Image.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "ui/buttons/ButtonFace.h"

class TPicButton : public TButtonLookHolder<TPaletteAware<TButton>> {
 public:
  explicit TPicButton(TComponent* owner);
  ~TPicButton() override;

  // Owned; setting copies the bitmap.
  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(const TBitmap* glyph);
  // Not owned; its picture's bitmap takes the glyph's place.
  TImage* Image() const { return image_; }
  void SetImage(TImage* image);
  void SetLayout(TPicButtonLayout layout);
  void SetNumGlyph(int numGlyph);
  void SetDrawFocus(bool drawFocus) { Change(look_.drawFocus, drawFocus); }

  void Click() override;
  void Dispatch(TMessage& message) override;

 protected:
  bool WhitensCaptionOnDark() const override { return true; }
  void CreateParams(TCreateParams& params) override;
  void Notification(TComponent* component, TOperation operation) override;
  // Draws the caption and leaves its rectangle, grown by 2, in rect.
  virtual void DrawCaption(TBitmap* picture, bool downed, RECT& rect);
  // Draws the text in the box with the layout's format flags.
  using TCaptionText = std::function<void(HDC dc, RECT& box, UINT format)>;
  // The caption drawing of DrawCaption with the text drawn by drawText.
  void DrawCaptionBy(TBitmap* picture, bool downed, RECT& rect, const TCaptionText& drawText);
  virtual bool HasCaption() const { return !Caption().empty(); }
  TCanvas* Canvas() const { return canvas_.get(); }

 private:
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
};

// One glyph cell in its disabled look, or nil when the glyph is empty.
std::unique_ptr<TBitmap> CreateDisabledGlyph(TBitmap& glyph, int numGlyph, TColor back, TColor high,
                                             TColor shad);
