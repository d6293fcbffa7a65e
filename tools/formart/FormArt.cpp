/*
 * Draws the pictures and cursors of the forms and editors with GDI and writes them out as C++
 * source that registers them as resources. Pictures are painted on a Surface, and DexOf encodes
 * its packed DIB, with an alpha block where the shape does not fill the picture. Cursors are read
 * back pixel by pixel in CursorImage, which lays out their bytes itself. ResourceSource turns both
 * lists into byte arrays; a name in a list becomes part of C++ identifiers, so it must be a valid
 * one and occur once per generated source.
 */
#include "tools/formart/FormArt.h"

#include <functional>
#include <initializer_list>
#include <sstream>

#include "foundation/drawing/ScopedPen.h"
#include "graphics/device/ColorGradients.h"
#include "graphics/device/DeviceBitmaps.h"
#include "graphics/formats/DexImage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/Streams.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Text.h"
#include "tools/drawing/DrawSurface.h"

namespace formart {

namespace {

// A drawing surface whose blue channel can also serve as an alpha mask.
class Surface final : public TDrawSurface {
 public:
  using TDrawSurface::TDrawSurface;
  // An 8-bit grey packed DIB holding the surface's blue channel.
  HGLOBAL AlphaBlock() const {
    // DIB rows are padded to a multiple of 4 bytes: the arrow strip, 70 pixels wide, takes 72
    // bytes a row.
    const LONG rowBytes = (Width() + 3) / 4 * 4;
    // A 40-byte header, 256 palette entries of 4 bytes, then the rows. For the 70 x 14 arrow strip
    // that is 40 + 1024 + 72 * 14 = 2072 bytes.
    const SIZE_T size = 40 + 1024 + SIZE_T(rowBytes) * SIZE_T(Height());
    // The zero fill matters: the header fields not set below, the high bytes of the 16-bit ones,
    // the palette's fourth bytes and the row padding are left to it. The caller must free the
    // block.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    // Writes the value low byte first, as the header's fields are stored.
    const auto put32 = [bytes](int at, DWORD value) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = BYTE(value >> (8 * i));
    };
    put32(0, 40);
    put32(4, DWORD(Width()));
    put32(8, DWORD(Height()));
    bytes[12] = 1;
    bytes[14] = 8;
    put32(32, 256);
    // Entry i is the grey of level i, so a pixel's index is also its mask value.
    for (int i = 0; i < 256; ++i) bytes[40 + i * 4] = bytes[41 + i * 4] = bytes[42 + i * 4] = BYTE(i);
    // A COLORREF keeps blue in bits 16 to 23, hence the shift. GetPixel counts rows from the top
    // while the DIB starts with the bottom one, so in a picture 14 high row 0 goes to row 13.
    // White gives 255 and untouched black gives 0.
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x)
        bytes[40 + 1024 + (Height() - 1 - y) * rowBytes + x] = BYTE(GetPixel(Dc(), x, y) >> 16);
    GlobalUnlock(block);
    return block;
  }
};

// Takes over both blocks and frees them once they are written, so callers must not use the handles
// again. An alpha of 0 means a picture without a mask. The bytes are copied out because the stream
// ends with this function.
std::vector<BYTE> DexOf(HGLOBAL color, HGLOBAL alpha) {
  TMemoryStream stream;
  SaveDibExToStream(&stream, color, alpha);
  GlobalFree(color);
  if (alpha != 0) GlobalFree(alpha);
  const BYTE* bytes = stream.Memory();
  return std::vector<BYTE>(bytes, bytes + stream.Size());
}

// RoundRect leaves out the right and bottom edge of the rectangle: {0, 0, 22, 22} paints pixels 0
// to 21, so cells side by side do not overlap.
void RoundShape(HDC dc, const RECT& rect, COLORREF fill, COLORREF edge) {
  const TFillAndEdge tools(dc, fill, edge);
  RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 7, 7);
}

// Polygon joins the last point to the first by itself. Its edge is drawn on the points, so, unlike
// in RoundShape, the rightmost and lowest points are painted too.
void Outlined(HDC dc, std::initializer_list<POINT> points, COLORREF fill, COLORREF edge) {
  const TFillAndEdge tools(dc, fill, edge);
  Polygon(dc, points.begin(), int(points.size()));
}

void Filled(HDC dc, std::initializer_list<POINT> points, COLORREF color) {
  Outlined(dc, points, color, color);
}

void DrawLabel(HDC dc, const RECT& rect, const std::u16string& text, int height, COLORREF color, bool bold) {
  DrawArialText(dc, rect, text, height, bold, color, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// LineTo stops short of its end point with a pen one pixel wide. Callers therefore pass an end one
// past the last pixel, such as x2 = width for a line across the whole picture, or start the next
// line where this one ended.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color, int width) {
  const TScopedPen pen(dc, color, PS_SOLID, width);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// What a button shows on its face, drawn in colour into the cell rectangle.
using GlyphPainter = std::function<void(HDC dc, const RECT& cell, COLORREF color)>;

// The four state cells of a picture button: normal, pressed, disabled, hot.
std::vector<BYTE> ButtonStrip(int width, int height, COLORREF base, const GlyphPainter& glyph) {
  // `width` is that of one cell, so a 22-pixel button makes a strip 88 wide. The same shapes are
  // drawn on both surfaces to keep colour and mask in step.
  Surface color(width * 4, height), alpha(width * 4, height);
  // The order of the faces is the order of the cells; the loop uses one index for both.
  const COLORREF faces[] = {base, ChangeColorLight(base, -40), RGB(170, 170, 170),
                            ChangeColorLight(base, 35)};
  for (int cell = 0; cell < 4; ++cell) {
    const RECT rect{cell * width, 0, cell * width + width, height};
    RoundShape(color.Dc(), rect, faces[cell], ChangeColorLight(faces[cell], -60));
    // White on the black mask marks the face, and the corners outside the rounding stay 0. The
    // glyph is not drawn on the mask, as it lies on the face.
    RoundShape(alpha.Dc(), rect, RGB(255, 255, 255), RGB(255, 255, 255));
    RECT inner = rect;
    // In the pressed cell the glyph moves one pixel right and down while the face stays where it
    // is.
    if (cell == 1) OffsetRect(&inner, 1, 1);
    glyph(color.Dc(), inner, cell == 2 ? RGB(225, 225, 225) : RGB(255, 255, 255));
  }
  return DexOf(color.PackedDib(), alpha.AlphaBlock());
}

GlyphPainter TextGlyph(const std::u16string& text, int height) {
  // Text and height are captured by value, because the painter runs later, inside ButtonStrip,
  // when the caller's string may be gone.
  return [text, height](HDC dc, const RECT& cell, COLORREF color) {
    DrawLabel(dc, cell, text, height, color, true);
  };
}

void CloseGlyph(HDC dc, const RECT& r, COLORREF color) {
  // In a 22-pixel cell the strokes run from (6, 6) to (16, 16) and from (6, 15) to (16, 5). The
  // second mirrors the first in rows 0 to 21, which is why its offsets are 7 and 5 instead of 6.
  Line(dc, r.left + 6, r.top + 6, r.right - 6, r.bottom - 6, color, 2);
  Line(dc, r.left + 6, r.bottom - 7, r.right - 6, r.top + 5, color, 2);
}

void MinimiseGlyph(HDC dc, const RECT& r, COLORREF color) {
  Line(dc, r.left + 6, r.bottom - 7, r.right - 6, r.bottom - 7, color, 2);
}

// Walks round the outline, each side starting where the last one ended, so the end pixel that a
// thin line omits is drawn by its follower. The top side is 2 thick, like a window's caption.
void Square(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  Line(dc, left, top, right, top, color, 2);
  Line(dc, right, top, right, bottom, color, 1);
  Line(dc, right, bottom, left, bottom, color, 1);
  Line(dc, left, bottom, left, top, color, 1);
}

void MaximiseGlyph(HDC dc, const RECT& r, COLORREF color) {
  // In a 22-pixel cell the corners are 6 and 15, which leaves 6 pixels free on either side.
  Square(dc, r.left + 6, r.top + 6, r.right - 7, r.bottom - 7, color);
}

void RestoreGlyph(HDC dc, const RECT& r, COLORREF color) {
  // The two outlines overlap and neither is filled, so both show in full. In a 22-pixel cell they
  // span (8, 5) to (16, 13) and (5, 9) to (13, 16).
  Square(dc, r.left + 8, r.top + 5, r.right - 6, r.bottom - 9, color);
  Square(dc, r.left + 5, r.top + 9, r.right - 9, r.bottom - 6, color);
}

void Speaker(HDC dc, const RECT& r, COLORREF color) {
  // The shape sits 5 pixels left of the middle to leave room for what the callers draw on its
  // right. On a 36-pixel button it spans 8 to 17, and the waves of PlaySoundGlyph stand at 22 and
  // 25.
  const int cx = (r.left + r.right) / 2 - 5, cy = (r.top + r.bottom) / 2;
  Filled(dc,
         {{cx - 5, cy - 3},
          {cx - 1, cy - 3},
          {cx + 4, cy - 8},
          {cx + 4, cy + 8},
          {cx - 1, cy + 3},
          {cx - 5, cy + 3}},
         color);
}

void PlaySoundGlyph(HDC dc, const RECT& r, COLORREF color) {
  Speaker(dc, r, color);
  const int x = (r.left + r.right) / 2 + 2, cy = (r.top + r.bottom) / 2;
  Line(dc, x + 2, cy - 4, x + 2, cy + 5, color, 1);
  Line(dc, x + 5, cy - 7, x + 5, cy + 8, color, 1);
}

void StopSoundGlyph(HDC dc, const RECT& r, COLORREF color) {
  Speaker(dc, r, color);
  // The same anchor as in PlaySoundGlyph, 2 right of the middle, so the cross takes the place of
  // the waves: 21 to 28 on a 36-pixel button.
  const int x = (r.left + r.right) / 2 + 2, cy = (r.top + r.bottom) / 2;
  Line(dc, x + 1, cy - 4, x + 8, cy + 4, color, 2);
  Line(dc, x + 1, cy + 4, x + 8, cy - 4, color, 2);
}

std::vector<BYTE> Band(int width, int height, COLORREF top, COLORREF bottom, const std::u16string& title) {
  Surface color(width, height);
  VColorGradient(color.Dc(), top, bottom, 0, 0, width, height);
  // Drawn after the gradient, over its last row.
  Line(color.Dc(), 0, height - 1, width, height - 1, ChangeColorLight(bottom, -50), 1);
  // The title is centred in a box from 12 to 260 and so around x = 136, whatever the band's width.
  // An empty title draws nothing.
  if (!title.empty()) DrawLabel(color.Dc(), {12, 0, 260, height}, title, 24, RGB(255, 255, 255), true);
  return DexOf(color.PackedDib(), 0);
}

// Cells: up arrow, down arrow (pressed), up arrow, down arrow, thumb grip.
std::vector<BYTE> ArrowStrip() {
  constexpr int kCell = 14;
  Surface color(kCell * 5, kCell), alpha(kCell * 5, kCell);
  for (int cell = 0; cell < 5; ++cell) {
    const RECT rect{cell * kCell, 0, cell * kCell + kCell, kCell};
    const int cx = rect.left + kCell / 2;
    // The grip has no face under it, so its strokes must be drawn on the mask as well. With the
    // cell's edge at 0 they cover x = 3 to 10.
    if (cell == 4) {
      for (int y : {4, 7, 10}) {
        Line(color.Dc(), rect.left + 3, y, rect.right - 3, y, RGB(90, 120, 170), 1);
        Line(alpha.Dc(), rect.left + 3, y, rect.right - 3, y, RGB(255, 255, 255), 1);
      }
      continue;
    }
    // Even cells point up and odd ones down; cell 4 has already left the loop. In cell 0 the arrow
    // has its tip at (7, 3) and its base from (2, 9) to (12, 9).
    const bool up = cell % 2 == 0;
    const POINT tip{cx, up ? 3 : 11}, right{cx + 5, up ? 9 : 5}, left{cx - 5, up ? 9 : 5};
    Filled(color.Dc(), {tip, right, left}, RGB(70, 100, 160));
    Filled(alpha.Dc(), {tip, right, left}, RGB(255, 255, 255));
  }
  return DexOf(color.PackedDib(), alpha.AlphaBlock());
}

// The lesson screen's exercise and recording buttons.
void PageGlyph(HDC dc, const RECT& r, COLORREF color) {
  // The four sides follow one another round the page, so each corner is covered by the side that
  // starts there.
  Line(dc, r.left + 8, r.top + 6, r.right - 8, r.top + 6, color, 1);
  Line(dc, r.right - 8, r.top + 6, r.right - 8, r.bottom - 6, color, 1);
  Line(dc, r.right - 8, r.bottom - 6, r.left + 8, r.bottom - 6, color, 1);
  Line(dc, r.left + 8, r.bottom - 6, r.left + 8, r.top + 6, color, 1);
  // The lines of writing stand 3 apart and adapt to the button: a 28-pixel cell gets them at 10,
  // 13, 16 and 19, a 36-pixel cell gets six.
  for (int y = r.top + 10; y < r.bottom - 8; y += 3) Line(dc, r.left + 10, y, r.right - 10, y, color, 1);
}

void CheckGlyph(HDC dc, const RECT& r, COLORREF color) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // Both strokes meet at (cx - 2, cy + 5). In a 28-pixel cell the mark runs (7, 14), (12, 19),
  // (21, 8).
  Line(dc, cx - 7, cy, cx - 2, cy + 5, color, 3);
  Line(dc, cx - 2, cy + 5, cx + 7, cy - 6, color, 3);
}

// Three quarters of a circle running back to its top, with the arrow's head.
void RedoGlyph(HDC dc, const RECT& r, COLORREF color) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2 + 1;
  {
    // The pen lives in its own block so that it is gone before Filled selects its pen and brush.
    const TScopedPen pen(dc, color, PS_SOLID, 2);
    // Arc runs counterclockwise, from the top over the left and the bottom to the right side,
    // which leaves the top right quarter open. The head drawn next sits on the right end and
    // points up into that gap.
    Arc(dc, cx - 7, cy - 7, cx + 7, cy + 7, cx, cy - 7, cx + 7, cy);
  }
  Filled(dc, {{cx + 3, cy - 1}, {cx + 11, cy - 1}, {cx + 7, cy - 6}}, color);
}

void PlayGlyph(HDC dc, const RECT& r, COLORREF color) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  Filled(dc, {{cx - 4, cy - 7}, {cx + 6, cy}, {cx - 4, cy + 7}}, color);
}

void PauseGlyph(HDC dc, const RECT& r, COLORREF color) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // Two bars of 4 pixels with a gap of 4 between them, together spanning the same 12 pixels as the
  // square of StopGlyph.
  Filled(dc, {{cx - 6, cy - 6}, {cx - 2, cy - 6}, {cx - 2, cy + 6}, {cx - 6, cy + 6}}, color);
  Filled(dc, {{cx + 2, cy - 6}, {cx + 6, cy - 6}, {cx + 6, cy + 6}, {cx + 2, cy + 6}}, color);
}

void StopGlyph(HDC dc, const RECT& r, COLORREF color) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  Filled(dc, {{cx - 6, cy - 6}, {cx + 6, cy - 6}, {cx + 6, cy + 6}, {cx - 6, cy + 6}}, color);
}

// The side picture behind the grammar and test lists.
std::vector<BYTE> GrammarSide() {
  Surface color(188, 520);
  VColorGradient(color.Dc(), RGB(214, 232, 250), RGB(170, 200, 236), 0, 0, 188, 520);
  // Column 187 is the last of 188; the line borders the picture on its right.
  Line(color.Dc(), 187, 0, 187, 520, RGB(120, 160, 210), 1);
  return DexOf(color.PackedDib(), 0);
}

// The frame of the recording panel: a rounded bar with the groove of the
// position bar.
std::vector<BYTE> SoundFrame() {
  Surface color(419, 41), alpha(419, 41);
  RoundShape(color.Dc(), {0, 0, 419, 41}, RGB(70, 120, 190), RGB(30, 70, 140));
  // The mask needs just the outer bar: the groove lies wholly inside it.
  RoundShape(alpha.Dc(), {0, 0, 419, 41}, RGB(255, 255, 255), RGB(255, 255, 255));
  RoundShape(color.Dc(), {76, 14, 398, 26}, RGB(40, 80, 150), RGB(20, 50, 110));
  return DexOf(color.PackedDib(), alpha.AlphaBlock());
}

// A check-mark or connector picture of the exercises: a mark on a light box
// that fills the picture to its corners (the picture has no transparency).
std::vector<BYTE> MarkPicture(int size, COLORREF box, const GlyphPainter& mark) {
  Surface color(size, size);
  // Polygon paints its points, so the box must end at size - 1: for a picture of 20 the corners
  // are 0 and 19, and the outline stays inside the surface.
  const int last = size - 1;
  Outlined(color.Dc(), {{0, 0}, {last, 0}, {last, last}, {0, last}}, box, RGB(90, 110, 140));
  // A nullptr passed for the mark makes an empty function, which tests false and leaves the bare
  // box. Calling it would throw.
  if (mark) mark(color.Dc(), {0, 0, size, size}, RGB(30, 60, 120));
  return DexOf(color.PackedDib(), 0);
}

// The colour parameter is there to fit GlyphPainter; the mark keeps its own green. In a box of 20
// it runs (4, 10), (8, 14), (16, 5).
void SmallCheck(HDC dc, const RECT& r, COLORREF) {
  Line(dc, r.left + 4, r.top + 10, r.left + 8, r.top + 14, RGB(0, 140, 40), 2);
  Line(dc, r.left + 8, r.top + 14, r.right - 4, r.top + 5, RGB(0, 140, 40), 2);
}

void SmallCross(HDC dc, const RECT& r, COLORREF) {
  // In a box of 20 the strokes join the corners 5 and 14, so the cross is centred in pixels 0 to
  // 19.
  Line(dc, r.left + 5, r.top + 5, r.right - 6, r.bottom - 6, RGB(200, 30, 30), 2);
  Line(dc, r.left + 5, r.bottom - 6, r.right - 6, r.top + 5, RGB(200, 30, 30), 2);
}

void Connector(HDC dc, const RECT& r, COLORREF color) {
  // In its picture of 25 the centre is 12, the true middle of 0 to 24, and the diamond spans 7 to
  // 17.
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  Filled(dc, {{cx - 5, cy}, {cx, cy - 5}, {cx + 5, cy}, {cx, cy + 5}}, color);
}

// A dialog's picture: a caption band with its title over a lighter body.
std::vector<BYTE> DialogBackground(int width, int height, int band, const std::u16string& title) {
  Surface color(width, height);
  VColorGradient(color.Dc(), RGB(120, 170, 235), RGB(40, 90, 170), 0, 0, width, band);
  // The body starts at row `band`, just below the caption, whose last row, band - 1, takes the
  // dividing line.
  VColorGradient(color.Dc(), RGB(240, 246, 252), RGB(196, 216, 240), 0, band, width, height);
  Line(color.Dc(), 0, band - 1, width, band - 1, RGB(30, 70, 140), 1);
  DrawLabel(color.Dc(), {0, 0, width, band}, title, 22, RGB(255, 255, 255), true);
  return DexOf(color.PackedDib(), 0);
}

// The vocabulary lists' loudspeaker, whole inside its 16 pixels and clear
// of its left edge: a list draws it 5 pixels back into the room after its
// longest word, which keeps a gap before it.
std::vector<BYTE> SoundMark() {
  constexpr int kSize = 16;
  Surface color(kSize, kSize), alpha(kSize, kSize);
  // Colour and mask get the same strokes in one loop, so the mask covers exactly what is inked.
  // The ink begins at column 4 and ends at column 14; a change to the points must keep that room
  // on the left.
  for (const auto& [dc, ink] :
       {std::pair{color.Dc(), RGB(200, 60, 40)}, std::pair{alpha.Dc(), RGB(255, 255, 255)}}) {
    Filled(dc, {{4, 6}, {6, 6}, {10, 2}, {10, 13}, {6, 9}, {4, 9}}, ink);
    Line(dc, 12, 5, 12, 11, ink, 1);
    Line(dc, 14, 3, 14, 13, ink, 1);
  }
  return DexOf(color.PackedDib(), alpha.AlphaBlock());
}

std::vector<BYTE> ScreenBackground() {
  Surface color(800, 520);
  VColorGradient(color.Dc(), RGB(236, 244, 252), RGB(200, 220, 242), 0, 0, 800, 520);
  return DexOf(color.PackedDib(), 0);
}

// The score dialog: a caption band with its title over a light card that
// frames the mark.
std::vector<BYTE> ScorePicture() {
  Surface color(250, 181);
  VColorGradient(color.Dc(), RGB(120, 170, 235), RGB(40, 90, 170), 0, 0, 250, 30);
  VColorGradient(color.Dc(), RGB(236, 244, 252), RGB(190, 212, 240), 0, 30, 250, 181);
  // The title is centred between 8 and 220, left of the middle of the 250-pixel band.
  DrawLabel(color.Dc(), {8, 0, 220, 30}, u"Điểm của bạn", 15, RGB(255, 255, 255), true);
  // The card leaves 14 pixels free on both sides: 250 - 236 = 14.
  RoundShape(color.Dc(), {14, 52, 236, 150}, RGB(255, 252, 232), RGB(40, 90, 170));
  return DexOf(color.PackedDib(), 0);
}

// Cursors are drawn in black and white (and a touch of colour) on a key
// colour that becomes transparent.
constexpr int kCursorSize = 32;
// CursorImage compares pixels with this exact colour, so a cursor that drew with it would get
// holes there.
constexpr COLORREF kCursorKey = RGB(255, 0, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

void Shape(HDC dc, std::initializer_list<POINT> points, COLORREF fill) { Outlined(dc, points, fill, kInk); }

void Oval(HDC dc, int left, int top, int right, int bottom, COLORREF fill) {
  const TFillAndEdge tools(dc, fill, kInk);
  Ellipse(dc, left, top, right, bottom);
}

// A pencil with its point at the bottom left.
void PenCursor(HDC dc) {
  // The later shapes paint over the earlier ones. The point at (0, 31) is also the hot spot given
  // in DrawToolCursors; moving one means moving the other.
  Shape(dc, {{0, 31}, {2, 23}, {22, 3}, {28, 9}, {8, 29}}, kPaper);
  Shape(dc, {{0, 31}, {2, 23}, {8, 29}}, kInk);
  Line(dc, 19, 6, 25, 12, kInk, 1);
}

// A dropper with its tip at the bottom left.
void PickCursor(HDC dc) {
  // The collar comes last because it must cover the joint of the tube and the bulb. The tip at (0,
  // 31) is the hot spot.
  Shape(dc, {{0, 31}, {1, 27}, {17, 11}, {20, 14}, {4, 30}}, kPaper);
  Oval(dc, 17, 2, 30, 15, kInk);
  Shape(dc, {{14, 12}, {19, 7}, {24, 12}, {19, 17}}, kPaper);
}

// A tipped paint pot pouring at the bottom left.
void FillCursor(HDC dc) {
  Shape(dc, {{8, 12}, {18, 2}, {30, 14}, {20, 24}}, kPaper);
  // Two of these points are the middles of the pot's sides, (13, 7) and (25, 19), so the paint
  // fills the half next to the stream. The stream ends at the hot spot, (1, 31).
  Shape(dc, {{8, 12}, {13, 7}, {25, 19}, {20, 24}}, RGB(0, 90, 200));
  Shape(dc, {{2, 18}, {8, 12}, {10, 14}, {4, 28}, {1, 31}}, RGB(0, 90, 200));
}

// An open hand, held at its palm.
void PanCursor(HDC dc) {
  // The fingers stand at 7, 12, 17 and 22, each 4 wide, and the two outer ones begin 3 pixels
  // lower. The palm is drawn after them so that it joins their lower ends.
  for (int finger = 0; finger < 4; ++finger) {
    const int left = 7 + finger * 5;
    Shape(dc,
          {{left, 14},
           {left, 4 + (finger == 0 || finger == 3 ? 3 : 0)},
           {left + 4, 4 + (finger == 0 || finger == 3 ? 3 : 0)},
           {left + 4, 14}},
          kPaper);
  }
  Shape(dc, {{2, 14}, {5, 12}, {9, 18}, {9, 13}, {27, 13}, {27, 22}, {22, 29}, {10, 29}}, kPaper);
}

// A rubber stamp whose foot marks at the bottom middle.
void StampCursor(HDC dc) {
  Oval(dc, 10, 1, 22, 11, kPaper);
  Shape(dc, {{14, 10}, {18, 10}, {18, 19}, {14, 19}}, kPaper);
  Shape(dc, {{5, 19}, {27, 19}, {27, 25}, {5, 25}}, kPaper);
  // The foot's lower edge runs from 5 to 27 at row 28, so its middle, (16, 28), is the hot spot.
  Shape(dc, {{5, 25}, {27, 25}, {27, 28}, {5, 28}}, RGB(200, 30, 30));
}

// Builds a cursor resource: the hot spot as two 16-bit numbers, a 40-byte bitmap header, the
// 24-bit colour rows and the 1-bit mask rows. For 32 x 32 that is 4 + 40 + 3072 + 128 = 3244
// bytes.
std::vector<BYTE> CursorImage(void (*draw)(HDC), WORD hotX, WORD hotY) {
  Surface surface(kCursorSize, kCursorSize);
  const RECT all{0, 0, kCursorSize, kCursorSize};
  HBRUSH key = CreateSolidBrush(kCursorKey);
  // The key colour must cover the whole surface before drawing; what the drawing leaves untouched
  // then becomes transparent.
  FillRect(surface.Dc(), &all, key);
  DeleteObject(key);
  draw(surface.Dc());
  // 32 * 3 = 96 is already a multiple of 4. A cursor size for which this does not hold would need
  // its rows padded here.
  constexpr int kColorStride = kCursorSize * 3;
  constexpr int kMaskStride = (kCursorSize + 31) / 32 * 4;
  constexpr std::size_t kHeader = 4 + 40;
  // The bytes start as zero, which means an opaque mask and black colour, so the loop below writes
  // just what differs.
  std::vector<BYTE> bytes(kHeader + kColorStride * kCursorSize + kMaskStride * kCursorSize);
  const auto put = [&bytes](std::size_t at, DWORD value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = BYTE(value >> (8 * i));
  };
  put(0, hotX, 2);
  put(2, hotY, 2);
  put(4, 40, 4);
  put(8, kCursorSize, 4);
  // The header's height counts the colour rows and the mask rows together, 64 for a cursor of 32.
  put(12, kCursorSize * 2, 4);
  put(16, 1, 2);
  put(18, 24, 2);
  for (int y = 0; y < kCursorSize; ++y) {
    // Both parts are stored bottom row first: y = 0 goes to row 31.
    const std::size_t colorRow = kHeader + std::size_t(kCursorSize - 1 - y) * kColorStride;
    const std::size_t maskRow =
        kHeader + kColorStride * kCursorSize + std::size_t(kCursorSize - 1 - y) * kMaskStride;
    for (int x = 0; x < kCursorSize; ++x) {
      const COLORREF c = GetPixel(surface.Dc(), x, y);
      // A set mask bit over black colour leaves the screen as it is, so the colour bytes stay
      // zero. The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
      if (c == kCursorKey) {
        bytes[maskRow + std::size_t(x / 8)] |= BYTE(0x80 >> (x % 8));
        continue;
      }
      // The bytes of a pixel are stored blue, green, red.
      bytes[colorRow + std::size_t(x) * 3] = GetBValue(c);
      bytes[colorRow + std::size_t(x) * 3 + 1] = GetGValue(c);
      bytes[colorRow + std::size_t(x) * 3 + 2] = GetRValue(c);
    }
  }
  return bytes;
}

// The group of one 32 x 32 24-bit image: reserved, type 2, count 1, then
// {width, height of colour and mask rows, planes, bits, size, id}.
std::string CursorGroupBytes(std::size_t imageSize, int id) {
  // Returns text, not bytes: decimal numbers with commas, ready to stand between the braces of an
  // array. Values go low byte first, so an image size of 3244 becomes "172,12,0,0,".
  std::ostringstream out;
  const auto put = [&out](DWORD value, int size) {
    for (int i = 0; i < size; ++i) out << int(BYTE(value >> (8 * i))) << ",";
  };
  put(0, 2);
  put(2, 2);
  put(1, 2);
  put(kCursorSize, 2);
  put(kCursorSize * 2, 2);
  put(1, 2);
  put(24, 2);
  put(DWORD(imageSize), 4);
  put(DWORD(id), 2);
  return out.str();
}

// Writes the definition of an array with 24 numbers to a line. The cast to int is needed because a
// BYTE would be streamed as a character. `bytes` must not be empty, as C++ has no array of length
// zero.
void ByteArray(std::ostringstream& out, const std::string& name, const std::vector<BYTE>& bytes) {
  out << "const unsigned char k" << name << "[] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) out << (i % 24 == 0 ? "\n  " : "") << int(bytes[i]) << ",";
  out << "\n};\n";
}

// The editor's tool strips: cells of 16 x 16 side by side, each a labelled
// tile on magenta, the colour the strips' users make transparent.
constexpr int kToolCell = 16;
constexpr COLORREF kToolKey = RGB(255, 0, 255);

struct TToolTile {
  const char16_t* Label;
  COLORREF Color;
};

std::vector<BYTE> ToolStrip(std::initializer_list<TToolTile> tiles) {
  const int width = kToolCell * int(tiles.size());
  Surface color(width, kToolCell), alpha(width, kToolCell);
  // Brush and edge both have the key colour, so the rectangle covers the strip to its borders.
  // These tools stay selected for the rest of the function, under those of the single tiles.
  const TFillAndEdge key(color.Dc(), kToolKey, kToolKey);
  Rectangle(color.Dc(), 0, 0, width, kToolCell);
  int left = 0;
  for (const TToolTile& tile : tiles) {
    // One pixel is kept free round a tile, so two key-coloured columns part neighbours. The second
    // tile's cell runs from 17 to 31, and Rectangle paints it to 30.
    const RECT cell{left + 1, 1, left + kToolCell - 1, kToolCell - 1};
    {
      // The block drops the face's brush and pen at once, so that the key's tools are back before
      // the next tile selects its own.
      const TFillAndEdge face(color.Dc(), tile.Color, ChangeColorLight(tile.Color, -60));
      Rectangle(color.Dc(), cell.left, cell.top, cell.right, cell.bottom);
    }
    DrawLabel(color.Dc(), cell, tile.Label, 10, RGB(255, 255, 255), true);
    // The mask covers the whole tile, label included; the margin round it stays 0.
    const TFillAndEdge opaque(alpha.Dc(), RGB(255, 255, 255), RGB(255, 255, 255));
    Rectangle(alpha.Dc(), cell.left, cell.top, cell.right, cell.bottom);
    left += kToolCell;
  }
  return DexOf(color.PackedDib(), alpha.AlphaBlock());
}

constexpr COLORREF kEditTool = RGB(60, 110, 190);
constexpr COLORREF kFormatTool = RGB(40, 140, 90);
constexpr COLORREF kInsertTool = RGB(190, 110, 40);
constexpr COLORREF kOrderTool = RGB(120, 80, 170);

// The standard tools, in the order the editor's menus index them.
std::vector<BYTE> StandardTools() {
  // A tool is found by its position, so a tile put in the middle shifts the ones after it. Letters
  // repeat with other meanings: X is tile 12 in the edit colour and tile 30 in the order colour.
  // The 41 tiles make a strip of 656 pixels.
  return ToolStrip({
      {u"N", kEditTool},   {u"O", kEditTool},   {u"S", kEditTool},   {u"P", kEditTool},   {u"V", kEditTool},
      {u"U", kEditTool},   {u"R", kEditTool},   {u"B", kFormatTool}, {u"I", kFormatTool}, {u"U", kFormatTool},
      {u"L", kFormatTool}, {u"C", kFormatTool}, {u"X", kEditTool},   {u"C", kEditTool},   {u"V", kEditTool},
      {u"?", kEditTool},   {u"R", kEditTool},   {u"+", kInsertTool}, {u"T", kFormatTool}, {u"D", kFormatTool},
      {u"F", kFormatTool}, {u"P", kFormatTool}, {u"K", kFormatTool}, {u"*", kFormatTool}, {u"#", kEditTool},
      {u"J", kInsertTool}, {u"B", kInsertTool}, {u"M", kInsertTool}, {u"A", kInsertTool}, {u"S", kInsertTool},
      {u"X", kOrderTool},  {u"T", kOrderTool},  {u"D", kOrderTool},  {u"+", kOrderTool},  {u"-", kOrderTool},
      {u"Z", kOrderTool},  {u"G", kInsertTool}, {u"V", kInsertTool}, {u"W", kInsertTool}, {u"H", kInsertTool},
      {u"Q", kInsertTool},
  });
}

// The character-format tools: bold, italic, underline, the three
// alignments, the colours, the font growing and shrinking.
std::vector<BYTE> FormatTools() {
  // The first five tiles equal tiles 7 to 11 of StandardTools in letter and colour, so a change to
  // one strip should be made in the other to keep them alike.
  return ToolStrip({
      {u"B", kFormatTool},
      {u"I", kFormatTool},
      {u"U", kFormatTool},
      {u"L", kFormatTool},
      {u"C", kFormatTool},
      {u"R", kFormatTool},
      {u"A", kInsertTool},
      {u"H", kInsertTool},
      {u"+", kEditTool},
      {u"-", kEditTool},
  });
}

// The editor's about picture: a band with the title, between pointed tabs.
std::vector<BYTE> EditorAbout() {
  constexpr int kWidth = 313, kHeight = 132;
  Surface color(kWidth, kHeight);
  VColorGradient(color.Dc(), RGB(120, 170, 235), RGB(40, 90, 170), 0, 0, kWidth, kHeight);
  // The text boxes span the full width, so both lines are centred on the picture, and they meet at
  // row 70 without overlapping.
  DrawLabel(color.Dc(), {0, 30, kWidth, 70}, u"Soạn thảo văn bản", 22, RGB(255, 255, 255), true);
  DrawLabel(color.Dc(), {0, 70, kWidth, 105}, u"Velmorax 9", 15, RGB(236, 244, 252), false);
  return DexOf(color.PackedDib(), 0);
}

// The help picture that the format picker windows' callout shows.
std::vector<BYTE> FormatHelp() {
  constexpr int kWidth = 124, kHeight = 36;
  Surface color(kWidth, kHeight);
  const RECT all{0, 0, kWidth, kHeight};
  const HBRUSH paper = CreateSolidBrush(RGB(255, 255, 220));
  FillRect(color.Dc(), &all, paper);
  DeleteObject(paper);
  // Two rows of 18 fill the height of 36; a taller font or a third line would need a larger
  // picture.
  DrawLabel(color.Dc(), {0, 0, kWidth, 18}, u"Chọn một định dạng", 13, RGB(0, 0, 128), false);
  DrawLabel(color.Dc(), {0, 18, kWidth, 36}, u"rồi bấm \"Dùng\"", 13, RGB(0, 0, 128), true);
  return DexOf(color.PackedDib(), 0);
}

// The formula editor's about picture: the title over a band.
std::vector<BYTE> EquationAbout() {
  constexpr int kWidth = 318, kHeight = 172;
  Surface color(kWidth, kHeight);
  VColorGradient(color.Dc(), RGB(110, 160, 230), RGB(30, 70, 150), 0, 0, kWidth, kHeight);
  DrawLabel(color.Dc(), {0, 36, kWidth, 80}, u"Soạn công thức", 24, RGB(255, 255, 255), true);
  DrawLabel(color.Dc(), {0, 80, kWidth, 110}, u"x² + ½", 18, RGB(255, 236, 170), false);
  DrawLabel(color.Dc(), {0, 120, kWidth, 150}, u"Velmorax 9", 15, RGB(236, 244, 252), false);
  return DexOf(color.PackedDib(), 0);
}

// The first cursor image's resource id; the others follow.
constexpr int kFirstCursorImage = 101;

// The base colours of the button strips; ButtonStrip derives the pressed and hot faces and the
// edges from them.
constexpr COLORREF kCaptionButton = RGB(60, 110, 190);
constexpr COLORREF kBarButton = RGB(40, 120, 170);
constexpr COLORREF kLessonButton = RGB(30, 110, 190);
constexpr COLORREF kSoundButton = RGB(40, 90, 160);
constexpr COLORREF kPartButton = RGB(50, 130, 200);
constexpr COLORREF kDialogButton = RGB(70, 150, 60);

}  // namespace

// Draws the pictures afresh on each call. The sizes given to ButtonStrip are those of one button,
// so the resource is four times as wide: BTNBACK, 73 x 30, is stored as 292 x 30.
std::vector<TFormPicture> DrawFormPictures() {
  return {
      {"IMGTOP", Band(785, 48, RGB(120, 170, 235), RGB(40, 90, 170), u"Velmorax 9")},
      {"IMGBOTTOM", Band(785, 32, RGB(90, 150, 210), RGB(30, 80, 150), u"")},
      {"BTNCLOSE", ButtonStrip(22, 22, RGB(200, 70, 60), CloseGlyph)},
      {"BTNMIN", ButtonStrip(22, 22, kCaptionButton, MinimiseGlyph)},
      {"BTNMAX", ButtonStrip(22, 22, kCaptionButton, MaximiseGlyph)},
      {"BTNRESIZE", ButtonStrip(22, 22, kCaptionButton, RestoreGlyph)},
      {"BTNSTOPSOUND", ButtonStrip(36, 32, kBarButton, StopSoundGlyph)},
      {"BTNPLAYSOUND", ButtonStrip(36, 32, kBarButton, PlaySoundGlyph)},
      {"BTNBACK", ButtonStrip(73, 30, kBarButton, TextGlyph(u"Trở về", 13))},
      {"BTNWORDFAMILY", ButtonStrip(36, 30, kBarButton, TextGlyph(u"WF", 13))},
      {"BTNIRREGLAR", ButtonStrip(36, 30, kBarButton, TextGlyph(u"IV", 13))},
      {"BTNABOUT", ButtonStrip(57, 30, kBarButton, TextGlyph(u"?", 16))},
      {"DEXARROW", ArrowStrip()},
      {"DEXIMAGEBKG", ScreenBackground()},
      {"IMGPANGRAMMAR", GrammarSide()},
      {"DEXPICSOUND", SoundFrame()},
      {"BTNGRAMMARVANBAN", ButtonStrip(36, 36, kLessonButton, PageGlyph)},
      {"BTNNGHEVADOC", ButtonStrip(28, 28, kLessonButton, PageGlyph)},
      {"BTNCHINGHE", ButtonStrip(28, 28, kLessonButton, PlaySoundGlyph)},
      {"BTNVIETNAMESE", ButtonStrip(28, 28, kLessonButton, TextGlyph(u"VN", 11))},
      {"BTNENGLISH", ButtonStrip(28, 28, kLessonButton, TextGlyph(u"EN", 11))},
      {"BTNANSWER", ButtonStrip(28, 28, kLessonButton, TextGlyph(u"A", 14))},
      {"BTNCHECK", ButtonStrip(28, 28, kLessonButton, CheckGlyph)},
      {"BTNREDO", ButtonStrip(28, 28, kLessonButton, RedoGlyph)},
      {"BTNQUESTION", ButtonStrip(28, 28, kLessonButton, TextGlyph(u"?", 15))},
      {"BTNPLAY", ButtonStrip(28, 28, kSoundButton, PlayGlyph)},
      {"BTNPAUSE", ButtonStrip(28, 28, kSoundButton, PauseGlyph)},
      {"BTNSTOP", ButtonStrip(28, 28, kSoundButton, StopGlyph)},
      {"IMGQAEMPTY", MarkPicture(20, RGB(250, 250, 250), nullptr)},
      {"IMGQACHECK", MarkPicture(20, RGB(250, 250, 250), SmallCheck)},
      {"IMGQAWRONG", MarkPicture(20, RGB(250, 250, 250), SmallCross)},
      {"IMGCKNONE", MarkPicture(20, RGB(255, 255, 230), nullptr)},
      {"IMGCKCHECK", MarkPicture(20, RGB(255, 255, 230), SmallCheck)},
      {"IMGCKWRONG", MarkPicture(20, RGB(255, 255, 230), SmallCross)},
      {"IMGCONNECT", MarkPicture(25, RGB(255, 236, 160), Connector)},
      {"IMGSOUND", SoundMark()},
      {"BTNWORDFORM", ButtonStrip(160, 40, kPartButton, TextGlyph(u"Dạng từ", 15))},
      {"BTNGLOSSARY", ButtonStrip(160, 40, kPartButton, TextGlyph(u"Từ vựng", 15))},
      {"BTNGAME1", ButtonStrip(160, 40, kPartButton, TextGlyph(u"Trò chơi 1", 15))},
      {"BTNGAME2", ButtonStrip(160, 40, kPartButton, TextGlyph(u"Trò chơi 2", 15))},
      {"BTNCHOOSEWORDS", ButtonStrip(110, 36, kPartButton, TextGlyph(u"Chọn từ", 14))},
      {"IMGCHOOSEWORD", DialogBackground(600, 500, 54, u"Chọn từ cho trò chơi")},
      {"BTNCHOOSEWORD", ButtonStrip(163, 48, kDialogButton, TextGlyph(u"Chọn  >", 15))},
      {"BTNCHOOSEALL", ButtonStrip(159, 44, kDialogButton, TextGlyph(u"Chọn tất cả  >>", 15))},
      {"BTNDELWORD", ButtonStrip(161, 43, kDialogButton, TextGlyph(u"<  Bỏ chọn", 15))},
      {"BTNDELALL", ButtonStrip(161, 44, kDialogButton, TextGlyph(u"<<  Bỏ tất cả", 15))},
      {"BTNCHAPNHAN", ButtonStrip(170, 44, kDialogButton, TextGlyph(u"Chấp nhận", 16))},
      {"IMGABOUT", DialogBackground(650, 600, 68, u"Hướng dẫn sử dụng")},
      {"BTNHELPUNIT", ButtonStrip(185, 47, kPartButton, TextGlyph(u"Chọn bài học", 15))},
      {"BTNHELPLESSON", ButtonStrip(185, 47, kPartButton, TextGlyph(u"Bài học", 15))},
      {"BTNHELPVOC", ButtonStrip(185, 47, kPartButton, TextGlyph(u"Từ vựng", 15))},
      {"BTNHELPGRAMMAR", ButtonStrip(185, 47, kPartButton, TextGlyph(u"Ngữ pháp", 15))},
      {"BTNHELPTESTING", ButtonStrip(185, 47, kPartButton, TextGlyph(u"Kiểm tra", 15))},
      {"BTNHELPCLOSE", ButtonStrip(185, 47, kPartButton, TextGlyph(u"Đóng", 15))},
      {"IMGMARK", ScorePicture()},
  };
}

std::vector<TFormPicture> DrawEditorPictures() {
  return {{"STDTOOL", StandardTools()},
          {"FMTOOL", FormatTools()},
          {"EDITORABOUT", EditorAbout()},
          {"FORMATHELP", FormatHelp()}};
}

std::vector<TFormPicture> DrawEquationPictures() { return {{"EQABOUT", EquationAbout()}}; }

// The two numbers after a drawing are its hot spot, counted from the top left, and must follow the
// points in the drawing. The order here decides the image ids: PENCURSOR gets 101 and STAMPCURSOR
// 105.
std::vector<TToolCursor> DrawToolCursors() {
  return {
      {"PENCURSOR", CursorImage(PenCursor, 0, 31)},      {"PICKCURSOR", CursorImage(PickCursor, 0, 31)},
      {"FILLCURSOR", CursorImage(FillCursor, 1, 31)},    {"PANCURSOR", CursorImage(PanCursor, 15, 18)},
      {"STAMPCURSOR", CursorImage(StampCursor, 16, 28)},
  };
}

// Returns the whole source text without writing a file. CountFunction is pasted in as the name of
// a function and must be a valid identifier.
std::string ResourceSource(const std::vector<TFormPicture>& Pictures, const std::vector<TToolCursor>& Cursors,
                           const std::string& CountFunction) {
  std::ostringstream out;
  out << "// Made by formart at build time: pictures and cursors as resources.\n"
         "#include \"platform/modules/Resources.h\"\n\nnamespace {\n\n";
  // The array's name is k and the picture's name; the resource entry adds "Resource" to it, as in
  // kIMGTOP and kIMGTOPResource.
  for (const TFormPicture& picture : Pictures) {
    ByteArray(out, picture.Name, picture.Dex);
    out << "MODULE_RESOURCE(k" << picture.Name << "Resource, u\"DEXBITMAP\", u\"" << picture.Name << "\", k"
        << picture.Name << ", sizeof k" << picture.Name << ");\n\n";
  }
  // Ids restart at the same number on every call, so two sources with cursors made for one module
  // would clash.
  int id = kFirstCursorImage;
  for (const TToolCursor& cursor : Cursors) {
    ByteArray(out, cursor.Name, cursor.Image);
    // Windows keeps a cursor in two resources: type 1 is the image, found by number, and type 12
    // is the group, found by name, which points to the image. The same id must therefore go into
    // both.
    out << "MODULE_RESOURCE(k" << cursor.Name << "Image, 1, " << id << ", k" << cursor.Name << ", sizeof k"
        << cursor.Name << ");\n";
    out << "const unsigned char k" << cursor.Name << "Group[] = {"
        << CursorGroupBytes(cursor.Image.size(), id) << "};\nMODULE_RESOURCE(k" << cursor.Name
        << "GroupResource, 12, u\"" << cursor.Name << "\", k" << cursor.Name << "Group, sizeof k"
        << cursor.Name << "Group);\n\n";
    ++id;
  }
  // The count function stands outside the unnamed namespace so that other sources can call it. It
  // gives the number of pictures, without the cursors.
  out << "}  // namespace\n\nint " << CountFunction << "() { return " << Pictures.size() << "; }\n";
  return out.str();
}

}  // namespace formart
