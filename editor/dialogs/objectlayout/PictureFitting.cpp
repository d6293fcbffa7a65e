/*
 * Computes where a picture goes in a preview or a thumbnail box and draws the preview's frame.
 * Both fitting functions work out the size at full width and at full height, choose the one that
 * stays inside, and centre it. A picture without a positive width and height gets an empty
 * rectangle.
 */
#include "editor/dialogs/objectlayout/PictureFitting.h"

#include <cmath>

namespace vxedit {

namespace {

constexpr int kPreviewMargin = 8;

// In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double value) { return int(std::nearbyint(value)); }

RECT Centred(int width, int height, int areaWidth, int areaHeight) {
  // An odd rest puts the extra pixel on the far side: 112 in 149 leaves 37, so 18 before and 19
  // after.
  const int left = (areaWidth - width) / 2;
  const int top = (areaHeight - height) / 2;
  return {left, top, left + width, top + height};
}

}  // namespace

RECT FitIntoArea(int w, int h, int areaWidth, int areaHeight) {
  if (w <= 0 || h <= 0) return {};
  if (w <= areaWidth && h <= areaHeight) return Centred(w, h, areaWidth, areaHeight);
  const int fullHeightWidth = RoundEven(double(areaHeight) * w / h);
  const int fullWidthHeight = RoundEven(double(h) * areaWidth / w);
  if (w < h) {
    if (fullHeightWidth > areaWidth) return Centred(areaWidth, fullWidthHeight, areaWidth, areaHeight);
    return Centred(fullHeightWidth, areaHeight, areaWidth, areaHeight);
  }
  // For 300 x 100 in 149 x 40, full width would need a height of 50, so the height of 40 is used
  // and the width becomes 120.
  if (fullWidthHeight > areaHeight) return Centred(fullHeightWidth, areaHeight, areaWidth, areaHeight);
  return Centred(areaWidth, fullWidthHeight, areaWidth, areaHeight);
}

RECT ScaleIntoBox(int w, int h, int boxWidth, int boxHeight) {
  if (w <= 0 || h <= 0) return {};
  const int fullWidthHeight = RoundEven(double(h) * boxWidth / w);
  const int fullHeightWidth = RoundEven(double(w) * boxHeight / h);
  // A square picture takes the second test, which uses the full width just when the box is higher
  // than wide.
  const bool fullWidth = w > h ? fullWidthHeight <= boxHeight : fullHeightWidth > boxWidth;
  if (fullWidth) return Centred(boxWidth, fullWidthHeight, boxWidth, boxHeight);
  return Centred(fullHeightWidth, boxHeight, boxWidth, boxHeight);
}

RECT PreviewPlace(int w, int h, int boxWidth, int boxHeight) {
  RECT place = FitIntoArea(w, h, boxWidth - 2 * kPreviewMargin, boxHeight - 2 * kPreviewMargin);
  OffsetRect(&place, kPreviewMargin, kPreviewMargin);
  return place;
}

void FramePreview(HDC dc, const RECT& place) {
  RECT frame = place;
  // Grown by one pixel on each side, so the frame lies around the picture and covers none of it.
  InflateRect(&frame, 1, 1);
  FrameRect(dc, &frame, HBRUSH(GetStockObject(BLACK_BRUSH)));
}

}  // namespace vxedit
