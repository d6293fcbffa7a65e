// What the two picture buttons share: their vocabulary, the look record each
// of them holds, the faces they draw behind a glyph, the state cell of a
// picture strip and the places of the glyph and the caption.
#pragma once

#include <algorithm>
#include <functional>

#include "platform/vcl/components/Persistent.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/WinUser.h"

enum TButtonTextAlign { baLeft, baCenter, baRight, baTop, baBottom };
enum TPicButtonLayout { blTwoPic, blLeft, blRight, blTop, blBottom, blWrapLeft, blWrapRight };
enum TButtonStyle { bsNormal, bsUpDown };
using TPicButtonDrawItem =
    std::function<void(TPersistent* sender, TCanvas* canvas, bool downed, bool mouseIn)>;

// The look both picture buttons keep, and where the mouse and the button
// stand: how the glyph and the caption are laid out, which face is drawn
// and which cell of a picture strip shows.
struct TButtonLook {
  TButtonTextAlign alignment = baCenter;
  int margin = 4;
  TPicButtonLayout layout = blTwoPic;
  TButtonStyle style = bsNormal;
  // Changes only while style is bsUpDown.
  bool downed = false;
  int numGlyph = 1;
  bool shadow = false;
  TColor shadowColor = clBtnShadow;
  bool hotTrack = true;
  bool flat = false;
  bool drawFocus = true;
  bool ownerDraw = false;
  bool gradient = true;
  bool useOldStyle = false;
  bool mouseInside = false;
  // The left mouse button went down on the button and is not up yet.
  bool held = false;
};

// The look properties and mouse events both picture buttons publish, over
// the one record; Control is the platform control the button is made from.
template <class Control>
class TButtonLookHolder : public Control {
 public:
  using Control::Control;

  TButtonTextAlign Alignment() const { return look_.alignment; }
  void SetAlignment(TButtonTextAlign alignment) { Change(look_.alignment, alignment); }
  int Margin() const { return look_.margin; }
  // Negative values are stored as 0.
  void SetMargin(int margin) { Change(look_.margin, std::max(0, margin)); }
  TPicButtonLayout Layout() const { return look_.layout; }
  TButtonStyle Style() const { return look_.style; }
  void SetStyle(TButtonStyle style) { Change(look_.style, style); }
  // Changes only while Style is bsUpDown.
  bool Downed() const { return look_.downed; }
  void SetDowned(bool downed) {
    if (look_.style == bsUpDown) Change(look_.downed, downed);
  }
  int NumGlyph() const { return look_.numGlyph; }
  bool Shadow() const { return look_.shadow; }
  void SetShadow(bool shadow) { Change(look_.shadow, shadow); }
  TColor ShadowColor() const { return look_.shadowColor; }
  void SetShadowColor(TColor color) { Change(look_.shadowColor, color); }
  bool HotTrack() const { return look_.hotTrack; }
  void SetHotTrack(bool hotTrack) { Change(look_.hotTrack, hotTrack); }
  bool Flat() const { return look_.flat; }
  void SetFlat(bool flat) { Change(look_.flat, flat); }
  bool DrawFocus() const { return look_.drawFocus; }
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

 protected:
  // Stores value and repaints when it differs.
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    this->Invalidate();
  }

  TButtonLook look_;
};

// The colours of a button's scheme that its face is drawn in.
struct TFaceColors {
  TColor back, high, shad, gradient1, gradient2;
};
template <class Button>
TFaceColors FaceColorsOf(const Button& button) {
  return {button.BackColor(), button.HighColor(), button.ShadColor(), button.GradientColor1(),
          button.GradientColor2()};
}

// The outline with 2-pixel cut corners, top-left edges in first and the
// others in second; the rectangle shrinks by 1.
void DrawOctagon(HDC dc, RECT& rect, COLORREF first, COLORREF second);
// The flat-bevel face over rect.
void DrawOldButtonFace(HDC dc, RECT rect, bool pressed, const TButtonLook& look, const TFaceColors& colors);
// The rounded gradient face inside rect's outer ring (which the caller has
// drawn or shaded).
void DrawNewButtonFaceInside(HDC dc, RECT rect, bool pressed, const TButtonLook& look,
                             const TFaceColors& colors);
// Which cell of the look's strip of numGlyph cells makes the face.
int ButtonStateCell(const TButtonLook& look, bool pressed, bool enabled);
// Where a glyph cell goes on a button.
POINT ButtonGlyphOrigin(const TButtonLook& look, bool hasCaption, bool pressed, SIZE button, SIZE cell);
// The caption's rectangle on a button beside a glyph cell (none when cell is
// 0 x 0), before it is inset.
RECT ButtonCaptionArea(const TButtonLook& look, SIZE button, SIZE cell, bool hasPicture);
UINT ButtonCaptionFormat(const TButtonLook& look);

// The colours a caption is drawn in: embossed high over shad when disabled,
// otherwise the font colour over an optional shadow.
struct TCaptionLook {
  TColor font, high, shad, shadowColor;
  bool enabled, shadow;
};
template <class Button>
TCaptionLook CaptionLookOf(const Button& button, const TButtonLook& look) {
  return {button.Font()->Color(), button.HighColor(), button.ShadColor(),
          look.shadowColor,       button.Enabled(),   look.shadow};
}
// Draws a caption inside area (as ButtonCaptionArea gives it) through
// drawText, which draws the text into the rectangle it is handed; leaves the
// text's rectangle, grown by 2, in area.
void DrawButtonCaption(HDC dc, RECT& area, bool downed, const TCaptionLook& look,
                       const std::function<void(RECT&)>& drawText);
