// The image library's picture object: a bitmap (none when loading failed)
// and four colour scale factors. Callers hold it by a handle from one
// checked table, so a stale or made-up handle finds nothing.
#pragma once

#include <memory>
#include <optional>

#include "platform/imaging/ArgbDrawing.h"

struct TImageObject {
  std::unique_ptr<TArgbBitmap> Bitmap;
  TColorScales Scales;

  // The colour matrix drawing goes through; nothing when all four factors
  // are exactly 1.0.
  std::optional<TColorScales> ColorMatrix() const;
  int Width() const { return Bitmap ? Bitmap->Width() : 0; }
  int Height() const { return Bitmap ? Bitmap->Height() : 0; }
};

using HIMAGEOBJ = DWORD;

HIMAGEOBJ AddImageObject(std::unique_ptr<TImageObject> image);
TImageObject* FindImageObject(HIMAGEOBJ handle);
void RemoveImageObject(HIMAGEOBJ handle);

// The five geometries: stretched into a rectangle, at the picture's own
// size, a part at (sx, sy), the top-left part, and into a parallelogram.
TArgbPlacement StretchedPlacement(const RECT& rect, int width, int height);
TArgbPlacement OwnSizePlacement(int x, int y, int width, int height);
TArgbPlacement PartPlacement(int x, int y, int sx, int sy, int width, int height);
TArgbPlacement ParallelogramPlacement(const POINT* points, int width, int height);
