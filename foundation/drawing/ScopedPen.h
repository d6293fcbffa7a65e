// A pen (one pixel wide unless told) selected into a DC for the life of the
// object.
#pragma once

#include "platform/gdi/Gdi.h"

class TScopedPen final {
 public:
  TScopedPen(HDC dc, COLORREF color, int style = PS_SOLID, int width = 1);
  ~TScopedPen();
  TScopedPen(const TScopedPen&) = delete;
  TScopedPen& operator=(const TScopedPen&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ old_;
};
