/*
 * Keeps the picture objects in one handle table and turns the drawing geometries into placements.
 * The stretched, own-size and part forms all end in PlacementInRect, which pairs a target position
 * and size with a source rectangle; the parallelogram is built directly from its three corners.
 */
#include "support/image/ImageObject.h"

#include "platform/base/HandleTable.h"

namespace {

// A function-local static is built on first use, so no other static initialiser can reach the
// table too early.
HandleTable<TImageObject>& Images() {
  static HandleTable<TImageObject> table;
  return table;
}

}  // namespace

std::optional<TColorScales> TImageObject::ColorMatrix() const {
  const bool identity =
      Scales.Red == 1.0f && Scales.Green == 1.0f && Scales.Blue == 1.0f && Scales.Alpha == 1.0f;
  return identity ? std::nullopt : std::optional(Scales);
}

HIMAGEOBJ AddImageObject(std::unique_ptr<TImageObject> image) { return Images().Add(std::move(image)); }

TImageObject* FindImageObject(HIMAGEOBJ handle) { return Images().Find(handle); }

void RemoveImageObject(HIMAGEOBJ handle) { Images().Remove(handle); }

// The right and bottom edges are exclusive: {0, 0, 8, 4} gives a target 8 wide and 4 high.
TArgbPlacement StretchedPlacement(const RECT& rect, int width, int height) {
  return PlacementInRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         RECT{0, 0, width, height});
}

TArgbPlacement OwnSizePlacement(int x, int y, int width, int height) {
  return PartPlacement(x, y, 0, 0, width, height);
}

TArgbPlacement PartPlacement(int x, int y, int sx, int sy, int width, int height) {
  return PlacementInRect(x, y, width, height, RECT{sx, sy, sx + width, sy + height});
}

TArgbPlacement ParallelogramPlacement(const POINT* points, int width, int height) {
  return TArgbPlacement{{points[0], points[1], points[2]}, RECT{0, 0, width, height}};
}
