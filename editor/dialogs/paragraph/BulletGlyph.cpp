/*
 * Measures and draws one bullet character in its own font. The constructor selects the font and
 * takes the extent at once, so Size matches what Draw puts out.
 */
#include "editor/dialogs/paragraph/BulletGlyph.h"

#include <cmath>

#include "editor/layout/LineDrawing.h"
#include "platform/gdi/Gdi.h"

namespace vxedit {

namespace {

constexpr int kPreviewDpi = 96;
constexpr int kAutoPoints = 10;

HFONT BulletFont(const TBulletFormat& bullet) {
  LOGFONTA lf{};
  const int points = bullet.Size > 0 ? bullet.Size : kAutoPoints;
  // A negative height asks GDI for character height, not cell height: 10 points gives 960 / 72 =
  // 13.33, so -13.
  lf.lfHeight = -LONG(std::lround(points * kPreviewDpi / 72.0));
  lf.lfCharSet = DEFAULT_CHARSET;
  SetLogFontFace(lf, bullet.FaceName, sizeof bullet.FaceName);
  return CreateFontIndirectA(&lf);
}

}  // namespace

TBulletGlyph::TBulletGlyph(HDC dc, const TBulletFormat& bullet)
    : dc_(dc),
      character_(char(bullet.Character)),
      color_(bullet.Color),
      font_(BulletFont(bullet)),
      selected_(dc, font_.get()) {
  GetTextExtentPoint32A(dc, &character_, 1, &size_);
}

void TBulletGlyph::Draw(int x, int y) const {
  SetTextColor(dc_, color_);
  SetBkMode(dc_, TRANSPARENT);
  TextOutA(dc_, x, y, &character_, 1);
}

}  // namespace vxedit
