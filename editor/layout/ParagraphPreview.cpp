/*
 * Draws a paragraph format in miniature: a ruler band, then the shaded frame with its borders, the
 * three sample lines, the bullet and the tab marks. Horizontal lengths of the format go through
 * one scale, while heights, border insets and the marks keep fixed pixel sizes. Later steps paint
 * over earlier ones, so their order matters.
 */
#include "editor/layout/ParagraphPreview.h"

#include <algorithm>

#include "editor/layout/LineDrawing.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Text.h"

namespace vxedit {

namespace {

constexpr COLORREF kRulerGrey = 0x808080;
constexpr COLORREF kSampleGrey = 0xC0C0C0;

}  // namespace

void DrawParagraphPreview(const TParagraphFormat& format, HDC dc, RECT rect, int textWidth, int dpiX) {
  if (textWidth <= 0) return;
  const int width = rect.right - rect.left;
  // Inches become layout pixels, then shrink: a 105-pixel picture of a 500-pixel text width scales
  // by 0.2, so one inch at 96 dpi gives 19 pixels.
  const double scale = double(width - 5) / textWidth;
  const auto scaled = [&](double inches) { return Nearest(inches * dpiX * scale); };
  FillBand(dc, rect.left, rect.top, rect.right, rect.top + 8, kRulerGrey);

  const int left = rect.left + scaled(format.LeftIndent);
  const int first = left + scaled(format.FirstIndent);
  const int right = rect.right - scaled(format.RightIndent);
  const bool bulletInIndent = format.Bullet.On != 0 && format.Bullet.InIndent != 0;
  // A hanging first line or a bullet in the indent reaches left of the text, so the frame widens
  // to cover it.
  int frameLeft = left;
  if (format.FirstIndent < 0) frameLeft = first;
  if (bulletInIndent) frameLeft = std::min(frameLeft, left - scaled(format.Bullet.Indent));
  const RECT frame{frameLeft, rect.top + 9, right, rect.bottom};
  FillBand(dc, frame.left, frame.top, frame.right, frame.bottom, format.Shading);
  DrawParagraphBorders(dc, frame, format.Borders, 1);

  const int startShift = HasBorder(format.Borders[0]) ? 8 : 0;
  const int endShift = HasBorder(format.Borders[2]) ? 8 : 0;
  const int sampleTops[] = {18, 26, 34};
  for (int i = 0; i < 3; ++i) {
    const int from = (i == 0 ? first : left) + startShift;
    const int to = right - 2 - endShift - (i == 2 ? 20 : 0);
    FillBand(dc, from, rect.top + sampleTops[i], to, rect.top + sampleTops[i] + 3, kSampleGrey);
  }
  if (format.Bullet.On != 0) {
    LOGFONTA lf{};
    lf.lfHeight = 10;
    SetLogFontFace(lf, format.Bullet.FaceName, sizeof format.Bullet.FaceName);
    const TOwnedFont font(CreateFontIndirectA(&lf));
    const TSelection selected(dc, font.get());
    const char c = char(format.Bullet.Character);
    SIZE size{};
    GetTextExtentPoint32A(dc, &c, 1, &size);
    const int indent = scaled(format.Bullet.Indent);
    SetTextColor(dc, format.Bullet.Color);
    SetBkMode(dc, TRANSPARENT);
    // The glyph is centred in the indent that ends at the first line: indent 20 and width 6 start
    // it 13 pixels before.
    TextOutA(dc, first - indent + (indent - size.cx) / 2, rect.top + 10, &c, 1);
  }
  for (const TTabStop& stop : format.Tabs) {
    if (stop.Default != 0) continue;
    const int x = rect.left + scaled(stop.Position);
    FillBand(dc, x, rect.top + 6, x + 2, rect.top + 8, 0xFFFFFF);
  }
}

}  // namespace vxedit
