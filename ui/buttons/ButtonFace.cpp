/*
 * Draws the faces and captions of picture buttons and works out where glyph and caption go. No
 * state is kept here: everything comes from the look record, the colours and the sizes passed in.
 * The faces are built from the outside in, each ring shrinking the rectangle for the next. The
 * area from ButtonCaptionArea is meant for DrawButtonCaption, which insets it and draws the text.
 */
#include "ui/buttons/ButtonFace.h"

#include "controls/style/StylePainter.h"
#include "foundation/drawing/ScopedPen.h"
#include "graphics/device/ColorGradients.h"
#include "platform/text/Text.h"

namespace {

void Frame(HDC dc, RECT& rect, TColor topLeft, TColor bottomRight) {
  DrawFrame3D(dc, rect, topLeft, bottomRight);
  InflateRect(&rect, -1, -1);
}

// The first call shrinks rect, so the second outline lies just inside the first and the line is 2
// pixels thick.
void DrawOctagonTwice(HDC dc, RECT& rect, COLORREF first, COLORREF second) {
  DrawOctagon(dc, rect, first, second);
  DrawOctagon(dc, rect, first, second);
}

}  // namespace

void DrawOctagon(HDC dc, RECT& rect, COLORREF first, COLORREF second) {
  const LONG l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  {
    // The block ends this pen before the next is selected, but the current position stays at (r -
    // 3, t), where the second pen carries on. The two halves therefore cannot change places. In a
    // 20 x 10 rectangle at the origin this half runs (0, 7), (0, 2), (2, 0), (17, 0).
    const TScopedPen pen(dc, first);
    MoveToEx(dc, l, b - 3, nullptr);
    LineTo(dc, l, t + 2);
    LineTo(dc, l + 2, t);
    LineTo(dc, r - 3, t);
  }
  const TScopedPen pen(dc, second);
  LineTo(dc, r - 1, t + 2);
  LineTo(dc, r - 1, b - 3);
  LineTo(dc, r - 3, b - 1);
  LineTo(dc, l + 2, b - 1);
  LineTo(dc, l, b - 3);
  InflateRect(&rect, -1, -1);
}

// Pressing swaps the light and dark edges. A raised face has two rings, or one when flat. With hot
// tracking and the mouse elsewhere there is one ring, or none when flat.
void DrawOldButtonFace(HDC dc, RECT rect, bool pressed, const TButtonLook& look, const TFaceColors& colors) {
  FillRectColor(dc, rect, colors.back);
  if (pressed) {
    Frame(dc, rect, colors.shad, colors.high);
    if (!look.flat) Frame(dc, rect, colors.shad, colors.back);
  } else if (look.mouseInside || !look.hotTrack) {
    if (!look.flat) Frame(dc, rect, colors.high, clBlack);
    Frame(dc, rect, colors.high, colors.shad);
  } else if (!look.flat) {
    Frame(dc, rect, colors.high, colors.shad);
  }
}

void DrawNewButtonFaceInside(HDC dc, RECT rect, bool pressed, const TButtonLook& look,
                             const TFaceColors& colors) {
  const COLORREF back = ColorToRGB(colors.back), high = ColorToRGB(colors.high),
                 shad = ColorToRGB(colors.shad);
  const COLORREF g1 = ColorToRGB(colors.gradient1), g2 = ColorToRGB(colors.gradient2);
  // For a button 100 wide the fill covers 2 to 98, the rounded outline is then drawn from 1 to 99,
  // and the octagons start at 2 again, over the edge of the fill. The outline has a hollow brush
  // so that it does not paint over the fill.
  InflateRect(&rect, -2, -2);
  if (!look.gradient) {
    FillRectColor(dc, rect, colors.back);
  } else if (!pressed) {
    VerticalGradient(dc, high, back, shad, rect.left, rect.top, rect.right, rect.bottom, 75);
  } else if (look.style == bsNormal) {
    VerticalGradient(dc, back, back, high, rect.left, rect.top, rect.right, rect.bottom, 60);
  } else {
    VerticalGradient(dc, g2, g2, g1, rect.left, rect.top, rect.right, rect.bottom, 60);
  }
  InflateRect(&rect, 1, 1);
  {
    const TScopedPen pen(dc, shad);
    const TSelection hollow(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 6, 6);
  }
  InflateRect(&rect, -1, -1);
  if (pressed && look.style == bsUpDown) {
    DrawOctagonTwice(dc, rect, ChangeColorLight(g2, -40), ChangeColorLight(g2, 20));
  } else if (pressed && look.mouseInside) {
    DrawOctagonTwice(dc, rect, ChangeColorLight(back, -30), ChangeColorLight(back, 20));
  } else if (!pressed && look.mouseInside && look.hotTrack) {
    DrawOctagonTwice(dc, rect, g2, g2);
  }
}

// The order of the tests decides: pressed wins over hot, and hot over disabled. A hot button takes
// cell 3 only if the strip has four cells, otherwise the pressed cell 1. A disabled one takes cell
// 2 from three cells up, otherwise cell 0.
int ButtonStateCell(const TButtonLook& look, bool pressed, bool enabled) {
  if (pressed) return 1;
  if (look.hotTrack && look.mouseInside) return look.numGlyph >= 4 ? 3 : 1;
  if (look.numGlyph >= 3 && !enabled) return 2;
  return 0;
}

// Without a caption the glyph is centred whatever the layout. With one, a 16 x 16 cell on an 80 x
// 30 button with margin 4 and blLeft goes to (6, 7), or (7, 8) when pressed; with blRight its x is
// 80 - 16 - 4 - 2 = 58.
POINT ButtonGlyphOrigin(const TButtonLook& look, bool hasCaption, bool pressed, SIZE button, SIZE cell) {
  const int d = pressed ? 1 : 0;
  const int margin = look.margin;
  POINT at{(button.cx - cell.cx) / 2 + d, (button.cy - cell.cy) / 2 + d};
  if (!hasCaption) return at;
  switch (look.layout) {
    case blLeft:
    case blWrapLeft:
      at.x = margin + d + 2;
      break;
    case blRight:
    case blWrapRight:
      at.x = button.cx + d - cell.cx - margin - 2;
      break;
    case blTop:
      at.y = d + margin + 2;
      break;
    case blBottom:
      at.y = button.cy + d - cell.cy - margin - 2;
      break;
    default:
      break;
  }
  return at;
}

// In the same example blLeft leaves 20 to 80 for the caption. The inset of 4 in DrawButtonCaption
// moves the text on to 24, clear of the glyph that ends at 22. With blTwoPic the caption keeps the
// whole button and may lie over the glyph.
RECT ButtonCaptionArea(const TButtonLook& look, SIZE button, SIZE cell, bool hasPicture) {
  RECT rect{0, 0, button.cx, button.cy};
  if (!hasPicture) return rect;
  const int margin = look.margin;
  switch (look.layout) {
    case blLeft:
    case blWrapLeft:
      rect.left += cell.cx + margin;
      break;
    case blRight:
    case blWrapRight:
      rect.right -= cell.cx + margin;
      break;
    case blTop:
      rect.top += cell.cy + margin;
      break;
    case blBottom:
      rect.bottom -= cell.cy + margin;
      break;
    default:
      break;
  }
  return rect;
}

// The alignment counts for blTwoPic only. DT_VCENTER works only together with DT_SINGLELINE, so
// the layouts that wrap start their text at the top of the area.
UINT ButtonCaptionFormat(const TButtonLook& look) {
  switch (look.layout) {
    case blTwoPic:
      switch (look.alignment) {
        case baCenter:
          return DT_SINGLELINE | DT_VCENTER | DT_CENTER;
        case baRight:
          return DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
        case baBottom:
          return DT_SINGLELINE | DT_VCENTER | DT_BOTTOM;
        default:
          return DT_SINGLELINE | DT_VCENTER;
      }
    case blLeft:
    case blRight:
      return DT_SINGLELINE | DT_VCENTER;
    case blTop:
    case blBottom:
      return DT_WORDBREAK | DT_CENTER;
    default:
      return DT_WORDBREAK;
  }
}

void DrawButtonCaption(HDC dc, RECT& area, bool downed, const TCaptionLook& look,
                       const std::function<void(RECT&)>& drawText) {
  InflateRect(&area, -4, -4);
  if (downed) OffsetRect(&area, 1, 1);
  // Each pass gets its own copy, so a drawText that changes its rectangle affects neither the next
  // pass nor the area handed back.
  const auto draw = [&](int offset, TColor color) {
    RECT shifted = area;
    OffsetRect(&shifted, offset, offset);
    SetTextColor(dc, ColorToRGB(color));
    drawText(shifted);
  };
  // With an opaque background the second pass would wipe out parts of the first.
  SetBkMode(dc, TRANSPARENT);
  if (!look.enabled) {
    // The offset copy comes first so that the text proper lies on top of it.
    draw(1, look.high);
    draw(0, look.shad);
  } else {
    if (look.shadow) draw(1, look.shadowColor);
    draw(0, look.font);
  }
  // Undoes half of the inset and all of the pressed shift: an area of 20 to 80 is drawn in as 24
  // to 76 and handed back as 22 to 78, the same for a pressed button.
  InflateRect(&area, 2, 2);
  if (downed) OffsetRect(&area, -1, -1);
}
