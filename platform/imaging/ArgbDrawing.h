// Drawing an ARGB bitmap onto a device context, blended through its alpha:
// a source rectangle into a destination parallelogram (upper-left,
// upper-right and lower-left corners), each destination pixel taking the
// source pixel under its centre, optionally through a colour matrix of four
// scale factors on its diagonal (red, green, blue, alpha).
#pragma once

#include <optional>

#include "platform/imaging/ArgbBitmap.h"

struct TColorScales {
  float Red = 1.0f;
  float Green = 1.0f;
  float Blue = 1.0f;
  float Alpha = 1.0f;
};

struct TArgbPlacement {
  POINT Corners[3];  // upper-left, upper-right, lower-left
  RECT Source;
};

// A rectangle of the destination, (x, y, width, height).
TArgbPlacement PlacementInRect(int x, int y, int width, int height, const RECT& source);

// False when the DC cannot be read or written; drawing outside the DC's
// clipping or the bitmap draws nothing there.
bool DrawArgbBitmap(HDC dc, const TArgbBitmap& bitmap, const TArgbPlacement& placement,
                    const std::optional<TColorScales>& scales);
