/*
 * Selects a new pen, then restores the old one before deleting the new.
 */
#include "foundation/drawing/ScopedPen.h"

TScopedPen::TScopedPen(HDC dc, COLORREF color, int style, int width)
    : dc_(dc), pen_(CreatePen(style, width, color)), old_(SelectObject(dc, pen_)) {}

TScopedPen::~TScopedPen() {
  SelectObject(dc_, old_);
  DeleteObject(pen_);
}
