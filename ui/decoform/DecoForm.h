// The caption-less form every dialog of the libraries is built on: its own
// caption bar in the client area, a flat or 3-D frame in the scheme's
// colours, sizing by dragging that frame with an XOR outline, and the
// colour scheme passed on to everything it owns.
#pragma once

#include "controls/scheme/PaletteMessages.h"
#include "controls/scheme/PaletteObj.h"
#include "foundation/drawing/Selection.h"
#include "platform/vcl/forms/Forms.h"
#include "ui/caption/CaptionWnd.h"

// The frame zone of a window point on a window of the given size with frame
// width frame: 0 left edge, 1 top-left corner, 2 top edge, 3 top-right
// corner, 4 right edge, 5 bottom-right corner, 6 bottom edge, 7 bottom-left
// corner; -1 none.
int DecoSizingZone(POINT windowPoint, SIZE window, int frame);
// The sizing cursor of a zone.
LPCWSTR DecoZoneCursor(int zone);

class TDecoForm : public TForm {
 public:
  explicit TDecoForm(TComponent* owner);

  TCaptionWnd* DecoCaption() const { return decoCaption_; }
  HPALETTE PaletteHandle() const { return palette_; }
  TColor BackColor() const { return backColor_; }
  TColor HighColor() const { return highColor_; }
  TColor ShadColor() const { return shadColor_; }
  TColor GradientColor1() const { return gradientColor1_; }
  TColor GradientColor2() const { return gradientColor2_; }
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool ctl3D) { ctl3D_ = ctl3D; }
  bool BackgroundPalette() const { return backgroundPalette_; }
  void SetBackgroundPalette(bool background) { backgroundPalette_ = background; }
  int FrameWidth() const { return frameWidth_; }
  // -1 while no frame drag runs.
  int SizingZone() const { return zone_; }

  // Sizes the form so that its client area has this size. Before the window
  // exists the platform's form would count a caption and the frame of its
  // border style; this form is made without a caption and with one frame
  // for every border, so it measures by its own styles.
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  // Before the window exists, the window less that frame, so that what is
  // aligned in the form is laid out as it will show.
  RECT ClientRect() const override;

  // Takes the scheme from the form's Color (and its first palette object);
  // a form built in code calls it once its components are made.
  void Loaded() override;
  // Stores the four, sends the scheme to every owned component in
  // component order and takes Back as the form's Color.
  void SetColors(HPALETTE palette, TColor back, TColor high, TColor shad);
  TPaletteObj* FindPaletteObj() const;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  // A popup without caption, whose border styles only choose its frame.
  void FrameStyles(DWORD& style, DWORD& exStyle) const;
  // The window size whose client area is client.
  SIZE FramedSize(SIZE client) const;
  bool Sizeable() const;
  void PaintFrame();
  // The form's palette in dc for a scope, selected as the form asks and
  // realised; the previous one goes back as a background palette.
  TPaletteSelection RealizeOn(HDC dc) const;
  void StartSizing(LPARAM screenPoint);
  void TrackSizing(POINT screen);
  void EndSizing();

  TCaptionWnd* decoCaption_;
  HPALETTE palette_ = 0;
  TColor backColor_ = clBtnFace;
  TColor highColor_ = clBtnHighlight;
  TColor shadColor_ = clBtnShadow;
  TColor gradientColor1_ = kDefaultGradientColor1;
  TColor gradientColor2_ = kDefaultGradientColor2;
  bool ctl3D_ = true;
  bool backgroundPalette_ = false;
  int frameWidth_ = 0;
  int zone_ = -1;
  RECT dragRect_{};
  bool outlineDrawn_ = false;
};
