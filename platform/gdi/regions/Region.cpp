/*
 * Does set arithmetic on pixel areas held as lists of rectangles, and the plain RECT helpers
 * beside it. The four set operations go through Combine, which cuts both operands into horizontal
 * bands, works out the x spans of each band and stacks the results again. FromRows builds the same
 * form from single rows. Both merge touching bands with equal spans, and comparison by operator==
 * relies on that.
 */
#include "platform/gdi/regions/Region.h"

#include <algorithm>

namespace {

struct Span {
  LONG left;
  LONG right;
};

// Inverted rectangles count as empty too, not just those of zero width or height.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The x spans of a banded rectangle list that cover the band [top, bottom).
std::vector<Span> SpansIn(const std::vector<RECT>& rects, LONG top, LONG bottom) {
  // A rectangle has to span the whole band to count. Combine cuts at every top and bottom edge, so
  // none can cover a band in part.
  std::vector<Span> spans;
  for (const RECT& r : rects) {
    if (r.top <= top && r.bottom >= bottom) spans.push_back({r.left, r.right});
  }
  return spans;
}

bool Covered(const std::vector<Span>& spans, LONG x) {
  for (const Span& s : spans) {
    if (x >= s.left && x < s.right) return true;
  }
  return false;
}

}  // namespace

Region::Region(const RECT& rect) {
  // An empty rectangle is dropped, so IsEmpty can go by the list alone.
  if (!Empty(rect)) rects_.push_back(rect);
}

// Takes the rows in groups of equal top and either stretches the last band down over a group or
// starts a new band. Rows {2,0,5,1} and {2,1,5,2} become the single rectangle {2,0,5,2}.
Region Region::FromRows(const std::vector<RECT>& rows) {
  Region result;
  std::size_t bandStart = 0;  // first rectangle of the last band in `result`
  std::size_t i = 0;
  while (i < rows.size()) {
    std::size_t end = i;
    while (end < rows.size() && rows[end].top == rows[i].top) ++end;
    const std::size_t bandSize = result.rects_.size() - bandStart;
    // The bands must touch as well as match, or a gap between them would be filled. The size test
    // comes before the element access because there may be no last band yet.
    bool same = bandSize == end - i && bandSize > 0 && result.rects_[bandStart].bottom == rows[i].top;
    for (std::size_t k = 0; same && k < bandSize; ++k)
      same = result.rects_[bandStart + k].left == rows[i + k].left &&
             result.rects_[bandStart + k].right == rows[i + k].right;
    if (same) {
      for (std::size_t k = bandStart; k < result.rects_.size(); ++k) result.rects_[k].bottom = rows[i].bottom;
    } else {
      // If all pieces of this group are empty, nothing is added and the band size is 0 next time,
      // so the following group starts afresh.
      bandStart = result.rects_.size();
      for (std::size_t k = i; k < end; ++k) {
        if (!Empty(rows[k])) result.rects_.push_back(rows[k]);
      }
    }
    i = end;
  }
  return result;
}

RECT Region::Bounds() const {
  if (rects_.empty()) return RECT{};
  RECT b = rects_.front();
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

bool Region::Contains(int x, int y) const {
  for (const RECT& r : rects_) {
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  }
  return false;
}

bool Region::Intersects(const RECT& rect) const {
  for (const RECT& r : rects_) {
    // The strict comparisons mean that rectangles sharing just an edge do not intersect, and that
    // an empty rectangle intersects nothing.
    if (std::max(r.left, rect.left) < std::min(r.right, rect.right) &&
        std::max(r.top, rect.top) < std::min(r.bottom, rect.bottom))
      return true;
  }
  return false;
}

Region Region::Union(const Region& other) const { return Combine(*this, other, Op::kUnion); }
Region Region::Intersect(const Region& other) const { return Combine(*this, other, Op::kIntersect); }
Region Region::Subtract(const Region& other) const { return Combine(*this, other, Op::kSubtract); }
Region Region::Xor(const Region& other) const { return Combine(*this, other, Op::kXor); }

// Moving all rectangles by the same amount keeps the bands, their order and their merging intact.
void Region::Offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

// Comparing the lists pairwise is enough because equal sets are stored as equal lists.
bool Region::operator==(const Region& other) const {
  if (rects_.size() != other.rects_.size()) return false;
  for (std::size_t i = 0; i < rects_.size(); ++i) {
    const RECT& a = rects_[i];
    const RECT& b = other.rects_[i];
    if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
  }
  return true;
}

// Cuts the plane into bands at every top and bottom edge of either operand;
// inside a band each operand is a list of x spans, which combine edge by edge.
Region Region::Combine(const Region& a, const Region& b, Op op) {
  // Two single rectangles need no bands. If they do not overlap, the result is inverted or of zero
  // size and the constructor makes it an empty region.
  if (op == Op::kIntersect && a.rects_.size() == 1 && b.rects_.size() == 1) {
    const RECT& x = a.rects_[0];
    const RECT& y = b.rects_[0];
    return Region(RECT{std::max(x.left, y.left), std::max(x.top, y.top), std::min(x.right, y.right),
                       std::min(x.bottom, y.bottom)});
  }
  std::vector<LONG> ys;
  for (const Region* region : {&a, &b}) {
    for (const RECT& r : region->rects_) {
      ys.push_back(r.top);
      ys.push_back(r.bottom);
    }
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  Region result;
  std::vector<Span> previous;
  LONG previousBottom = 0;
  std::size_t previousStart = 0;
  // Written as i + 1 < size so that two empty operands, which give no edges, do not wrap the
  // unsigned count.
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    const LONG top = ys[i];
    const LONG bottom = ys[i + 1];
    const std::vector<Span> spansA = SpansIn(a.rects_, top, bottom);
    const std::vector<Span> spansB = SpansIn(b.rects_, top, bottom);
    std::vector<LONG> xs;
    for (const auto* spans : {&spansA, &spansB}) {
      for (const Span& s : *spans) {
        xs.push_back(s.left);
        xs.push_back(s.right);
      }
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    std::vector<Span> band;
    for (std::size_t j = 0; j + 1 < xs.size(); ++j) {
      // Testing the left end is enough, since no span starts or stops between neighbouring edges.
      // For [0,10) minus [3,5) the edges are 0, 3, 5, 10, and the pieces kept are [0,3) and
      // [5,10).
      const bool inA = Covered(spansA, xs[j]);
      const bool inB = Covered(spansB, xs[j]);
      bool in = false;
      switch (op) {
        case Op::kUnion:
          in = inA || inB;
          break;
        case Op::kIntersect:
          in = inA && inB;
          break;
        case Op::kSubtract:
          in = inA && !inB;
          break;
        case Op::kXor:
          in = inA != inB;
          break;
      }
      if (!in) continue;
      // Joins pieces that touch: the union of [0,4) and [2,6) is cut at 0, 2, 4, 6 but ends up as
      // one span [0,6).
      if (!band.empty() && band.back().right == xs[j]) {
        band.back().right = xs[j + 1];
      } else {
        band.push_back({xs[j], xs[j + 1]});
      }
    }
    // Skipping leaves previousBottom above this gap, so the band below it cannot be merged with
    // the one before it.
    if (band.empty()) continue;

    const bool sameAsPrevious =
        !previous.empty() && previousBottom == top && previous.size() == band.size() &&
        std::equal(band.begin(), band.end(), previous.begin(),
                   [](const Span& x, const Span& y) { return x.left == y.left && x.right == y.right; });
    if (sameAsPrevious) {
      for (std::size_t k = previousStart; k < result.rects_.size(); ++k) result.rects_[k].bottom = bottom;
    } else {
      previousStart = result.rects_.size();
      for (const Span& s : band) result.rects_.push_back(RECT{s.left, top, s.right, bottom});
      previous = band;
    }
    // Also moves on after a merge, so a run of equal bands keeps growing the same rectangles.
    previousBottom = bottom;
  }
  return result;
}

BOOL IsRectEmpty(const RECT* rect) { return rect == nullptr || Empty(*rect); }

BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
  // Worked out in a local first, so the output may be one of the inputs.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (Empty(r)) {
    *out = RECT{};
    return FALSE;
  }
  *out = r;
  return TRUE;
}

BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
  if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
  // An empty operand is left out; otherwise its position would still stretch the bounding box.
  if (Empty(*a)) {
    *out = Empty(*b) ? RECT{} : *b;
  } else if (Empty(*b)) {
    *out = *a;
  } else {
    *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return Empty(*out) ? FALSE : TRUE;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

// Negative amounts shrink. Going too far inverts the rectangle, which then counts as empty: 0 to
// 10 shrunk by 6 becomes 6 to 4.
BOOL InflateRect(RECT* rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (rect == nullptr) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL PtInRect(const RECT* rect, POINT point) {
  return rect != nullptr && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
                 point.y < rect->bottom
             ? TRUE
             : FALSE;
}

// Compares the edges alone, so two empty rectangles at different places are not equal.
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top && a->right == b->right &&
                 a->bottom == b->bottom
             ? TRUE
             : FALSE;
}
