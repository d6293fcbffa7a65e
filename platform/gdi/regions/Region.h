// A set of pixels described by non-overlapping rectangles, kept in y-x bands
// (rows of equal top and bottom, sorted left to right, touching bands with
// the same spans merged) so that equal sets have equal rectangle lists.
// Rectangles exclude their right and bottom edges.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

class Region final {
 public:
  Region() = default;
  explicit Region(const RECT& rect);
  // From one-row rectangles given row by row, top down, each row's pieces
  // left to right without overlap.
  static Region FromRows(const std::vector<RECT>& rows);

  bool IsEmpty() const { return rects_.empty(); }
  bool IsSimple() const { return rects_.size() == 1; }
  RECT Bounds() const;
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& rect) const;
  const std::vector<RECT>& Rects() const { return rects_; }

  Region Union(const Region& other) const;
  Region Intersect(const Region& other) const;
  Region Subtract(const Region& other) const;
  Region Xor(const Region& other) const;
  Region Intersect(const RECT& rect) const { return Intersect(Region(rect)); }
  void Offset(int dx, int dy);

  bool operator==(const Region& other) const;

 private:
  enum class Op { kUnion, kIntersect, kSubtract, kXor };
  static Region Combine(const Region& a, const Region& b, Op op);

  std::vector<RECT> rects_;
};

BOOL IsRectEmpty(const RECT* rect);
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL EqualRect(const RECT* a, const RECT* b);
