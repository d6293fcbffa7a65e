// Shapes as runs of pixels, row by row: what filled shapes draw and shaped
// regions hold. A pixel belongs to a shape when its centre lies inside.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

struct RowSpan {
  int y;
  int left;
  int right;  // excluded
};

// Row y of a rectangle with elliptic corners of size ew x eh (an ellipse
// when they are the box's own size); left == right when the row is empty.
RowSpan RoundedRowSpan(const RECT& box, int ew, int eh, int y);
std::vector<RowSpan> RoundedSpans(const RECT& box, int ew, int eh);
// The inside of a closed polygon, by the even-odd rule or by winding,
// within rows [top, bottom).
std::vector<RowSpan> PolygonSpans(const POINT* points, int count, bool winding, int top, int bottom);
// The inside of several closed polygons together, `counts[i]` points each,
// one after another in `points`.
std::vector<RowSpan> PolyPolygonSpans(const POINT* points, const int* counts, int polygons, bool winding,
                                      int top, int bottom);
