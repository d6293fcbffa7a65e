// A pen (one pixel wide unless told) selected into a DC for the life of the
// object.
#pragma once

#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"

class TScopedPen final {
 public:
  TScopedPen(HDC dc, COLORREF color, int style = PS_SOLID, int width = 1)
      : pen_(CreatePen(style, width, color)), selected_(dc, pen_.get()) {}

 private:
  TOwnedPen pen_;
  TSelection selected_;
};
