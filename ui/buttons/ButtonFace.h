// What the two picture buttons share: their vocabulary, the faces they draw
// behind a glyph, the state cell of a picture strip and the places of the
// glyph and the caption.
#pragma once

#include <functional>

#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/WinUser.h"

enum TButtonTextAlign { baLeft, baCenter, baRight, baTop, baBottom };
enum TPicButtonLayout { blTwoPic, blLeft, blRight, blTop, blBottom, blWrapLeft, blWrapRight };
enum TButtonStyle { bsNormal, bsUpDown };
using TPicButtonDrawItem = std::function<void(TPersistent* sender, TCanvas* canvas, bool downed, bool mouseIn)>;

// The colours and switches a face is drawn with.
struct TButtonLook {
  TColor back, high, shad, gradient1, gradient2;
  TButtonStyle style;
  bool flat, gradient, hotTrack, mouseInside;
};

// The outline with 2-pixel cut corners, top-left edges in first and the
// others in second; the rectangle shrinks by 1.
void DrawOctagon(HDC dc, RECT& rect, COLORREF first, COLORREF second);
// The flat-bevel face over rect.
void DrawOldButtonFace(HDC dc, RECT rect, bool pressed, const TButtonLook& look);
// The rounded gradient face inside rect's outer ring (which the caller has
// drawn or shaded).
void DrawNewButtonFaceInside(HDC dc, RECT rect, bool pressed, const TButtonLook& look);
// Which cell of a strip of numGlyph cells makes the face.
int ButtonStateCell(bool pressed, int numGlyph, bool hotTrack, bool mouseInside, bool enabled);
// Where a cellWidth x cellHeight glyph goes on a width x height button.
POINT ButtonGlyphOrigin(TPicButtonLayout layout, bool hasCaption, int margin, bool pressed, SIZE button,
                        SIZE cell);
// The caption's rectangle on a width x height button beside a glyph cell
// (none when cell is 0 x 0), before it is inset.
RECT ButtonCaptionArea(TPicButtonLayout layout, int margin, SIZE button, SIZE cell, bool hasPicture);
UINT ButtonCaptionFormat(TPicButtonLayout layout, TButtonTextAlign alignment);

// The colours a caption is drawn in: embossed high over shad when disabled,
// otherwise the font colour over an optional shadow.
struct TCaptionLook {
  TColor font, high, shad, shadowColor;
  bool enabled, shadow;
};
// Draws a caption inside area (as ButtonCaptionArea gives it) through
// drawText, which draws the text into the rectangle it is handed; leaves the
// text's rectangle, grown by 2, in area.
void DrawButtonCaption(HDC dc, RECT& area, bool downed, const TCaptionLook& look,
                       const std::function<void(RECT&)>& drawText);
