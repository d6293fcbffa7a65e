/*
 * Draws lines, rectangles, circles, discs, ellipses, polygons, petals and flood fills on small
 * in-memory images and checks which pixels change. Canvas clears an 8-bit image and turns what was
 * drawn into a point set about a shifted origin, so many expectations are plain set comparisons.
 * Where pixels are too many to list, a reference takes over: the circle walk plotted pixel by
 * pixel, or the same shape on an image large enough to hold it whole. On 24-bit images the blended
 * channel value also tells how often a pixel was plotted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "graphics/drawing/CircleWalk.h"

namespace {

using Points = std::set<std::pair<LONG, LONG>>;

// An 8-bit canvas of index 0 with room around the origin at (Offset, Offset).
constexpr LONG kOffset = 20;

// Index 0 is the background, so a test must draw with a nonzero index or its shape goes unseen. At
// the default size the visible points run from -20 to 43 on both axes.
struct Canvas {
  TDib8Bits dib;
  explicit Canvas(LONG size = 64) {
    dib.SetSize(size, size);
    dib.Bar(0, 0, size - 1, size - 1, 0);
  }
  // Shifts image coordinates back by kOffset, so points left of or above the origin come out
  // negative. The set holds a pixel once however often it was plotted.
  Points Drawn() {
    Points points;
    for (LONG y = 0; y < dib.Height; ++y)
      for (LONG x = 0; x < dib.Width; ++x)
        if (dib.GetPixel(x, y) != 0) points.insert({x - kOffset, y - kOffset});
    return points;
  }
};

Points Square(LONG x, LONG y, LONG side) {
  Points points;
  for (LONG j = 0; j < side; ++j)
    for (LONG i = 0; i < side; ++i) points.insert({x + i, y + j});
  return points;
}

}  // namespace

TEST(DibShapes, LinesWalkPixelCounts) {
  struct Case {
    LONG x1, y1, x2, y2;
    Points expected;
  };
  // The minor coordinate follows the ratio of pixel counts, not of distances. From (0,0) to (3,1)
  // there are 4 columns and 2 rows, so column x lies on row x * 2 / 4 with halves rounded up: 0,
  // 1, 1, 2. Swapping the end points must give the same pixels.
  const Case cases[] = {
      {0, 0, 3, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},   {3, 1, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {0, 0, 0, 3, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},   {0, 3, 0, 0, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
      {2, 0, -1, 0, {{-1, 0}, {0, 0}, {1, 0}, {2, 0}}}, {0, 0, 1, 3, {{0, 0}, {1, 1}, {1, 2}, {2, 3}}},
      {0, 0, 2, -2, {{0, 0}, {1, -1}, {2, -2}}},        {5, 5, 5, 5, {{5, 5}}},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    canvas.dib.Line(c.x1 + kOffset, c.y1 + kOffset, c.x2 + kOffset, c.y2 + kOffset, 1);
    EXPECT_EQ(canvas.Drawn(), c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST(DibShapes, ASlantedLineCanEndBesideItsEndPoint) {
  Canvas canvas;
  // 11 columns share 4 rows, so the last column lies on row 10 * 4 / 11 = 3.6, rounded to 4, one
  // below the end point that was passed.
  canvas.dib.Line(kOffset, kOffset, kOffset + 10, kOffset + 3, 1);
  const Points drawn = canvas.Drawn();
  EXPECT_EQ(drawn.size(), 11u);
  EXPECT_TRUE(drawn.count({10, 4}));
  EXPECT_FALSE(drawn.count({10, 3}));
}

TEST(DibShapes, LineExDrawsSquaresAlongTheWalk) {
  Canvas canvas;
  // The pen square hangs right and down from the walk point instead of being centred on it. Walk
  // points 0, 1 and 2 cover columns 0 to 4 of rows 0 to 2, which the first and last squares
  // already cover between them.
  canvas.dib.LineEx(kOffset, kOffset, kOffset + 2, kOffset, 3, 1);
  Points expected = Square(0, 0, 3);
  for (const auto& p : Square(2, 0, 3)) expected.insert(p);
  EXPECT_EQ(canvas.Drawn(), expected);
  Canvas thin;
  // Width 0 draws like width 1.
  thin.dib.LineEx(kOffset, kOffset, kOffset, kOffset + 2, 0, 1);
  EXPECT_EQ(thin.Drawn(), (Points{{0, 0}, {0, 1}, {0, 2}}));
}

TEST(DibShapes, RectangleDrawsNestedOutlines) {
  Canvas canvas;
  // The outlines nest inwards from the given corners: 24 + 16 + 8 = 48 pixels.
  canvas.dib.Rectangle(kOffset, kOffset, kOffset + 6, kOffset + 6, 3, 1);
  const Points drawn = canvas.Drawn();
  EXPECT_EQ(drawn.size(), 49u - 1u);  // all of 7 x 7 but the centre
  EXPECT_FALSE(drawn.count({3, 3}));
  Canvas thin;
  // Width 0 still draws one outline, here the 8 border pixels of a 3 x 3 square.
  thin.dib.Rectangle(kOffset, kOffset, kOffset + 2, kOffset + 2, 0, 1);
  EXPECT_EQ(thin.Drawn().size(), 8u);
}

TEST(DibShapes, CircleOfRadiusZeroIsItsCentre) {
  Canvas canvas;
  canvas.dib.Circle(kOffset, kOffset, 0, 1, 1);
  EXPECT_EQ(canvas.Drawn(), (Points{{0, 0}}));
}

TEST(DibShapes, CircleIsSymmetricAndNearItsRadius) {
  Canvas canvas;
  canvas.dib.Circle(kOffset, kOffset, 10, 1, 1);
  const Points drawn = canvas.Drawn();
  EXPECT_TRUE(drawn.count({10, 0}));
  EXPECT_TRUE(drawn.count({0, -10}));
  for (const auto& [x, y] : drawn) {
    // Mirroring x and swapping the axes together generate all eight symmetries of the circle, so
    // these two checks are enough.
    EXPECT_TRUE(drawn.count({-x, y}) && drawn.count({y, x}));
    EXPECT_NEAR(std::sqrt(double(x * x + y * y)), 10.0, 0.75);
  }
  Canvas thick;
  // With radius 0 the pen square starts at the centre and grows right and down, as for LineEx.
  thick.dib.Circle(kOffset, kOffset, 0, 3, 1);
  EXPECT_EQ(thick.Drawn(), Square(0, 0, 3));
}

TEST(DibShapes, SliceFillsTheDisc) {
  Canvas canvas;
  canvas.dib.Slice(kOffset, kOffset, 8, 1);
  const Points drawn = canvas.Drawn();
  for (LONG y = -8; y <= 8; ++y)
    for (LONG x = -8; x <= 8; ++x) {
      const LONG distance = x * x + y * y;
      // Squared distances from 50 to 99 are left unchecked: the rim of radius 8 lies there, and
      // rounding decides which of its pixels belong to the disc.
      if (distance <= 49 || distance >= 100) {
        EXPECT_EQ(drawn.count({x, y}), distance <= 49 ? 1u : 0u) << x << "," << y;
      }
    }
}

// The disc as the midpoint walk defines it, one pixel at a time.
template <typename Dib>
void SliceByPixels(Dib& dib, LONG cx, LONG cy, LONG radius, COLORREF color) {
  // Both ends are included. Discs that cross an edge pass coordinates outside the image, so
  // clipping is left to PutPixel.
  auto span = [&](LONG left, LONG right, LONG y) {
    for (LONG x = left; x <= right; ++x) dib.PutPixel(x, y, color);
  };
  // Each walk point stands for its eight mirror images, which pair up into four horizontal spans:
  // rows cy ± y reach x to either side, and rows cy ± x reach y.
  WalkCircle(radius, [&](LONG x, LONG y) {
    span(cx - x, cx + x, cy + y);
    span(cx - x, cx + x, cy - y);
    span(cx - y, cx + y, cy + x);
    span(cx - y, cx + y, cy - x);
  });
}

template <typename Dib>
void ExpectSlicesMatchPixels(COLORREF color) {
  struct Disc {
    LONG cx, cy, radius;
  };
  // Inside, over each edge and corner, wider than the picture, and empty.
  const Disc discs[] = {{20, 15, 0}, {20, 15, 1}, {20, 15, 7},  {0, 0, 9},    {39, 29, 12},
                        {-5, 12, 8}, {20, 34, 6}, {20, 15, 60}, {-30, 15, 4}, {20, 15, -3}};
  for (const Disc& disc : discs) {
    // Neither image is cleared, so untouched pixels match only because SetSize leaves both with
    // the same contents.
    Dib fast, slow;
    fast.SetSize(40, 30);
    slow.SetSize(40, 30);
    fast.Slice(disc.cx, disc.cy, disc.radius, color);
    SliceByPixels(slow, disc.cx, disc.cy, disc.radius, color);
    for (LONG y = 0; y < 30; ++y)
      for (LONG x = 0; x < 40; ++x)
        ASSERT_EQ(fast.GetPixel(x, y), slow.GetPixel(x, y))
            << disc.cx << "," << disc.cy << " r " << disc.radius << " at " << x << "," << y;
  }
}

TEST(DibShapes, SliceCoversExactlyTheMidpointSpans) {
  // A failed ASSERT_EQ in the helper returns from the helper alone, so the 24-bit discs are still
  // tested after an 8-bit mismatch.
  ExpectSlicesMatchPixels<TDib8Bits>(7);
  ExpectSlicesMatchPixels<TDib24Bits>(RGB(10, 20, 30));
}

TEST(DibShapes, EllipseOfEqualRadiiIsTheCircle) {
  Canvas circle;
  circle.dib.Circle(kOffset, kOffset, 9, 1, 1);
  Canvas ellipse;
  ellipse.dib.Ellipse(kOffset, kOffset, 9, 9, 1, 1);
  EXPECT_EQ(ellipse.Drawn(), circle.Drawn());
  Canvas none;
  // One zero radius is enough to draw nothing, unlike a circle of radius 0, which marks its
  // centre.
  none.dib.Ellipse(kOffset, kOffset, 0, 9, 1, 1);
  none.dib.FillEllipse(kOffset, kOffset, 9, 0, 1);
  EXPECT_TRUE(none.Drawn().empty());
}

TEST(DibShapes, EllipseScalesTheShorterAxis) {
  Canvas wide;
  wide.dib.Ellipse(kOffset, kOffset, 12, 6, 1, 1);
  Canvas tall;
  tall.dib.Ellipse(kOffset, kOffset, 6, 12, 1, 1);
  const Points w = wide.Drawn();
  const Points t = tall.Drawn();
  EXPECT_TRUE(w.count({12, 0}) && w.count({0, 6}) && w.count({0, -6}));
  EXPECT_FALSE(w.count({0, 7}));
  // Exchanging the radii must give the same outline with x and y exchanged, whichever axis is the
  // longer.
  Points transposed;
  for (const auto& [x, y] : w) transposed.insert({y, x});
  EXPECT_EQ(t, transposed);
}

TEST(DibShapes, FillEllipseFillsBetweenTheOutline) {
  Canvas canvas;
  canvas.dib.FillEllipse(kOffset, kOffset, 12, 6, 1);
  const Points drawn = canvas.Drawn();
  EXPECT_TRUE(drawn.count({0, 0}) && drawn.count({11, 0}) && drawn.count({-12, 0}));
  EXPECT_TRUE(drawn.count({0, 6}) && drawn.count({0, -6}));
  EXPECT_FALSE(drawn.count({0, 7}) || drawn.count({13, 0}));
  for (LONG y = -6; y <= 6; ++y) {
    // Finds the left end of the run through column 0, then demands the mirrored width without
    // gaps. On row 0 the run reaches at least -12, so (12, 0) is checked here too.
    LONG left = 0;
    while (drawn.count({left - 1, y})) --left;
    for (LONG x = left; x <= -left; ++x) EXPECT_TRUE(drawn.count({x, y}));
  }
}

TEST(DibShapes, PolygonVerticesLieOnTheRadius) {
  Canvas canvas;
  // With 4 corners and angle 0 the first corner lies directly right of the centre and the others
  // follow in quarter turns.
  canvas.dib.Polygon(kOffset, kOffset, 4, 10, 0, 1, 1);
  const Points drawn = canvas.Drawn();
  for (const auto& vertex : {std::pair{10, 0}, std::pair{0, 10}, std::pair{-10, 0}, std::pair{0, -10}})
    EXPECT_TRUE(drawn.count(vertex));
  EXPECT_FALSE(drawn.count({0, 0}));
  Canvas none;
  none.dib.Polygon(kOffset, kOffset, 0, 10, 0, 1, 1);
  EXPECT_TRUE(none.Drawn().empty());
  Canvas single;
  // A single corner has no side to draw and leaves one pen mark, 2 x 2 pixels with its top left at
  // (5, 0).
  single.dib.Polygon(kOffset, kOffset, 1, 5, 0, 2, 1);
  EXPECT_EQ(single.Drawn(), Square(5, 0, 2));
}

TEST(DibShapes, PetalStaysWithinItsRadius) {
  Canvas canvas;
  canvas.dib.Petal(kOffset, kOffset, 12, 2, 0, 1);
  const Points drawn = canvas.Drawn();
  EXPECT_TRUE(drawn.count({12, 0}));
  EXPECT_TRUE(drawn.count({0, 0}));
  // The bound is 13 rather than 12 to leave one pixel for rounding.
  for (const auto& [x, y] : drawn) EXPECT_LE(x * x + y * y, 13 * 13);
}

TEST(DibShapes, FloodFillStopsAtOtherValues) {
  TDib8Bits dib;
  dib.SetSize(10, 10);
  dib.Bar(0, 0, 9, 9, 0);
  // The wall occupies rows and columns 2 and 7, which leaves 3 to 6 as the inside.
  dib.Rectangle(2, 2, 7, 7, 1, 5);
  dib.FloodFill(4, 4, 9);
  for (LONG y = 0; y < 10; ++y)
    for (LONG x = 0; x < 10; ++x) {
      const bool inside = x > 2 && x < 7 && y > 2 && y < 7;
      const bool wall = !inside && x >= 2 && x <= 7 && y >= 2 && y <= 7;
      EXPECT_EQ(dib.GetPixel(x, y), inside ? 9u : wall ? 5u : 0u) << x << "," << y;
    }
  // The outer area is connected around the box, so a fill from one corner reaches the opposite
  // one, while the wall keeps it from the inside.
  dib.FloodFill(0, 0, 3);
  EXPECT_EQ(dib.GetPixel(9, 9), 3u);
  EXPECT_EQ(dib.GetPixel(4, 4), 9u);
  // Seeds just outside the image, left of it and below it, must be accepted without touching
  // memory beyond the pixels.
  dib.FloodFill(-1, 0, 1);
  dib.FloodFill(0, 10, 1);
}

TEST(DibShapes, FloodFillOfAHugeMazeDoesNotRecurse) {
  TDib24Bits dib;
  dib.SetSize(1000, 1000);
  // A serpentine corridor: every other row is a wall open at alternate ends.
  for (LONG y = 1; y < 1000; y += 2) {
    // Rows 1, 5, 9 and so on are open at column 999, rows 3, 7, 11 at column 0. The corridor is
    // thus a single path of about 500,000 pixels, and a fill that recursed per pixel would nest
    // that deep. It keeps the value SetSize left, which has to differ from the wall's 0.
    dib.Bar(y % 4 == 1 ? 0 : 1, y, y % 4 == 1 ? 998 : 999, y, 0);
  }
  dib.FloodFill(0, 0, RGB(255, 0, 0));
  EXPECT_EQ(dib.GetPixelEx(999, 998), RGB(255, 0, 0));
  EXPECT_EQ(dib.GetPixelEx(500, 1), 0u);
}

TEST(DibShapes, FloodFillWithTheSeedValueChangesNothing) {
  TDib24Bits dib;
  dib.SetSize(4, 4);
  dib.PutPixel(1, 1, RGB(1, 2, 3));
  // A fill that recognises finished pixels by their changed value would never finish here, so
  // equal values need their own way out.
  dib.FloodFill(0, 0, RGB(255, 255, 255));
  EXPECT_EQ(dib.GetPixelEx(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(dib.GetPixelEx(1, 1), RGB(1, 2, 3));
  dib.FloodFill(0, 0, RGB(0, 0, 9));
  EXPECT_EQ(dib.GetPixelEx(3, 3), RGB(0, 0, 9));
  EXPECT_EQ(dib.GetPixelEx(1, 1), RGB(1, 2, 3));
}

TEST(DibShapes, MergingShapesBlendAndRestoreThePlotRoutines) {
  TDib24Bits none;
  none.SetSize(10, 10);
  none.Bar(0, 0, 9, 9, 0);
  // Amount 0 keeps the old pixel entirely and amount 100, used below, replaces it, so the two ends
  // of the range need no rounding.
  none.LineMerge(0, 0, 9, 9, RGB(200, 200, 200), 0);
  for (LONG i = 0; i < 10; ++i) EXPECT_EQ(none.GetPixelEx(i, i), 0u);

  TDib24Bits full;
  full.SetSize(10, 10);
  full.LineMerge(0, 0, 9, 3, RGB(10, 20, 30), 100);
  TDib24Bits plain;
  plain.SetSize(10, 10);
  plain.Line(0, 0, 9, 3, RGB(10, 20, 30));
  for (LONG y = 0; y < 10; ++y)
    for (LONG x = 0; x < 10; ++x) EXPECT_EQ(full.GetPixel(x, y), plain.GetPixel(x, y));

  TDib24Bits half;
  half.SetSize(30, 30);
  half.Bar(0, 0, 29, 29, 0);
  // At 50 each blend halves the distance to 200: 0, 100, 150, 175. The top pixel (15, 10) is
  // plotted three times. Row 15 is plotted twice, since cy + 0 and cy - 0 are the same row.
  half.SliceMerge(15, 15, 5, RGB(200, 200, 200), 50);
  // The walk repeats its first rows, and every repeat blends again.
  EXPECT_EQ(half.GetPixelEx(15, 10), RGB(175, 175, 175));
  EXPECT_EQ(half.GetPixelEx(10, 15), RGB(150, 150, 150));
  EXPECT_EQ(half.MergeAmount, 50);
  half.CircleMerge(15, 15, 8, 2, RGB(200, 0, 0), 50);
  half.RectangleMerge(0, 0, 29, 29, 1, RGB(0, 200, 0), 50);
  EXPECT_EQ(half.GetPixelEx(0, 5), RGB(0, 100, 0));
  EXPECT_EQ(half.GetPixelEx(0, 0), RGB(0, 150, 0));  // corners are blended twice
  // These calls have no pixel checks of their own; they matter for the plot routines examined
  // afterwards.
  half.EllipseMerge(15, 15, 9, 4, 1, RGB(0, 0, 200), 50);
  half.FillEllipseMerge(15, 15, 9, 4, RGB(0, 0, 200), 50);
  half.PolygonMerge(15, 15, 5, 10, 0, RGB(0, 0, 200), 50);
  half.PetalMerge(15, 15, 10, 3, 0, RGB(0, 0, 200), 50);
  // The merging forms draw through PlotPixel and PlotBar. Unless both point back to the plain
  // routines afterwards, later ordinary shapes would blend too.
  EXPECT_EQ(half.PlotPixel.Code, &TDibBaseObj::PutPixel);
  EXPECT_EQ(half.PlotBar.Code, &TDibBaseObj::Bar);
  // Row 29 already holds green from the rectangle, so a line that still blended would leave a
  // mixture instead of exactly RGB(1, 1, 1).
  half.Line(0, 29, 29, 29, RGB(1, 1, 1));
  EXPECT_EQ(half.GetPixelEx(5, 29), RGB(1, 1, 1));
}

TEST(DibShapes, CircleOfRadiusZeroPlotsItsCentreEightTimes) {
  TDib24Bits dib;
  dib.SetSize(3, 3);
  dib.Bar(0, 0, 2, 2, 0);
  dib.CircleMerge(1, 1, 0, 1, RGB(255, 255, 255), 50);
  // 127, 190, 222, 238, 246, 250, 252, 253: one blend a plot.
  EXPECT_EQ(dib.GetPixelEx(1, 1), RGB(253, 253, 253));
  EXPECT_EQ(dib.GetPixelEx(0, 1), 0u);
}

TEST(DibShapes, MergingShapesDoNothingOnEightBitObjects) {
  Canvas canvas;
  // Amount 100 would replace pixels outright, so anything drawn here would show up.
  canvas.dib.LineMerge(0, 0, 9, 9, 1, 100);
  canvas.dib.SliceMerge(30, 30, 5, 1, 100);
  canvas.dib.PolygonMerge(30, 30, 3, 10, 0, 1, 100);
  EXPECT_TRUE(canvas.Drawn().empty());
}

TEST(DibShapes, ShapesOnAnEmptyObjectDoNothing) {
  // Without SetSize there is no pixel memory. Each shape must return quietly and must not create
  // an image.
  TDib24Bits dib;
  dib.Line(0, 0, 5, 5, 0);
  dib.LineEx(0, 0, 5, 5, 2, 0);
  dib.Rectangle(0, 0, 5, 5, 2, 0);
  dib.Circle(3, 3, 2, 1, 0);
  dib.Slice(3, 3, 2, 0);
  dib.Ellipse(3, 3, 2, 1, 1, 0);
  dib.FillEllipse(3, 3, 2, 1, 0);
  dib.Polygon(3, 3, 5, 2, 0, 1, 0);
  dib.Petal(3, 3, 2, 2, 0, 0);
  dib.FloodFill(0, 0, 0);
  EXPECT_FALSE(dib.HasImage());
}

namespace {

// What a shape leaves on a 40 x 30 image, and on the same window of a much
// larger image that holds the whole shape: the clipped walk must agree.
struct ClippedDraw {
  // The border must exceed the reach of the shapes in the cases below, pen included. Their
  // coordinates go out to -650 and 650, which become 50 and 1350 in an image of 1440 x 1430. A
  // longer shape would be clipped in the large image as well and prove nothing.
  static constexpr LONG kWidth = 40, kHeight = 30, kBorder = 700;
  // Must add dx and dy to all its coordinates, so that both images receive the same shape merely
  // shifted.
  std::function<void(TDibBaseObj&, LONG dx, LONG dy)> draw;

  static std::vector<DWORD> Window(TDibBaseObj& dib, LONG dx, LONG dy) {
    std::vector<DWORD> pixels;
    for (LONG y = 0; y < kHeight; ++y)
      for (LONG x = 0; x < kWidth; ++x) pixels.push_back(dib.GetPixel(x + dx, y + dy));
    return pixels;
  }
  std::vector<DWORD> Small() const {
    TDib24Bits dib;
    dib.SetSize(kWidth, kHeight);
    draw(dib, 0, 0);
    return Window(dib, 0, 0);
  }
  std::vector<DWORD> Large() const {
    TDib24Bits dib;
    dib.SetSize(kWidth + 2 * kBorder, kHeight + 2 * kBorder);
    draw(dib, kBorder, kBorder);
    return Window(dib, kBorder, kBorder);
  }
};

}  // namespace

TEST(DibShapes, ShapesPartlyOutsideTheImageDrawTheirVisiblePartAlone) {
  using Draw = std::function<void(TDibBaseObj&, LONG, LONG)>;
  const auto line = [](LONG x1, LONG y1, LONG x2, LONG y2) -> Draw {
    // Captures by value because the returned function outlives the parameters of the lambda that
    // made it.
    return [=](TDibBaseObj& dib, LONG dx, LONG dy) {
      dib.Line(x1 + dx, y1 + dy, x2 + dx, y2 + dy, RGB(9, 9, 9));
    };
  };
  const auto wide = [](LONG x1, LONG y1, LONG x2, LONG y2, LONG width) -> Draw {
    return [=](TDibBaseObj& dib, LONG dx, LONG dy) {
      dib.LineEx(x1 + dx, y1 + dy, x2 + dx, y2 + dy, width, RGB(9, 9, 9));
    };
  };
  const auto merged = [](LONG x1, LONG y1, LONG x2, LONG y2) -> Draw {
    return [=](TDibBaseObj& dib, LONG dx, LONG dy) {
      // The cast holds because Small and Large both pass a TDib24Bits. Blending also exposes a
      // pixel plotted twice by the clipped walk, which a solid colour would hide.
      static_cast<TDib24Bits&>(dib).LineMerge(x1 + dx, y1 + dy, x2 + dx, y2 + dy, RGB(200, 0, 0), 50);
    };
  };
  const auto rectangle = [](LONG x1, LONG y1, LONG x2, LONG y2, LONG width) -> Draw {
    return [=](TDibBaseObj& dib, LONG dx, LONG dy) {
      dib.Rectangle(x1 + dx, y1 + dy, x2 + dx, y2 + dy, width, RGB(9, 9, 9));
    };
  };
  const struct {
    const char* name;
    Draw draw;
  } cases[] = {
      {"flat from the left", line(-500, 3, 20, 7)},
      {"flat across", line(-300, -50, 400, 170)},
      {"steep across", line(-20, -600, 50, 600)},
      {"steep upwards", line(30, 640, -7, -200)},
      {"diagonal", line(-100, 100, 100, -100)},
      {"passing by", line(-200, 0, 0, -200)},
      {"horizontal", line(-650, 5, 650, 5)},
      {"vertical", line(12, 650, 12, -650)},
      {"wide flat", wide(-300, -50, 400, 170, 3)},
      {"wide steep", wide(60, -500, -10, 500, 7)},
      {"as wide as the image", wide(-600, 60, 600, -40, 30)},
      {"blended", merged(-300, 200, 400, -180)},
      {"rectangle around", rectangle(-5, -6, 50, 45, 3)},
      {"rectangle through", rectangle(-600, 10, 20, 600, 4)},
  };
  for (const auto& c : cases) {
    const ClippedDraw drawing{c.draw};
    EXPECT_EQ(drawing.Small(), drawing.Large()) << c.name;
  }
}

TEST(DibShapes, LinesToFarPointsDrawOnlyWhatTheImageShows) {
  TDib24Bits dib;
  dib.SetSize(64, 48);
  dib.Bar(0, 0, 63, 47, 0);
  // The far end forces the walk to skip what lies outside; stepping through 2 x 10^9 columns would
  // take far too long.
  dib.Line(0, 0, 2000000000, 3, RGB(1, 1, 1));
  // Across 2 x 10^9 pixels the line climbs 3: it stays on its first row.
  for (LONG x = 0; x < 64; ++x) EXPECT_EQ(dib.GetPixel(x, 0), 0x010101u) << x;
  EXPECT_EQ(dib.GetPixel(0, 1), 0u);
  // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an int.
  // The horizontal distance is 2^31, one more than a signed 32-bit value holds. The walk leaves to
  // the left, so the pen of 40 covers nothing right of column 39.
  dib.LineEx(0, 10, -2147483647 - 1, 2147483647, 40, RGB(2, 2, 2));
  EXPECT_EQ(dib.GetPixel(39, 10), 0x020202u);
  EXPECT_EQ(dib.GetPixel(40, 10), 0u);
  // A pen wider than the image draws as one as wide as the image.
  dib.LineEx(2147483647, 40, -2147483647 - 1, 40, 32767, RGB(3, 3, 3));
  // The pen hangs down from row 40, so the corner is covered while row 39 keeps the earlier
  // colour.
  EXPECT_EQ(dib.GetPixel(63, 47), 0x030303u);
  EXPECT_EQ(dib.GetPixel(39, 39), 0x020202u);
  // Only the top band is in view: it starts at row 20 and is 255 thick, which takes it past the
  // bottom row 47.
  dib.Rectangle(-2147483647 - 1, 20, 2147483647, 2147483647, 255, RGB(4, 4, 4));
  EXPECT_EQ(dib.GetPixel(5, 47), 0x040404u);
  EXPECT_EQ(dib.GetPixel(5, 19), 0x020202u);
}

// Round outlines whose pen, reaching right and down from a point of the
// outline, covers the whole picture: the picture is filled once (one blend
// for the merging forms), whatever the pen and radius.
TEST(DibShapes, AnOutlineMarkCoveringThePictureFillsItOnce) {
  constexpr COLORREF kGrey = RGB(200, 200, 200);
  // 50 percent of 200 over black is 100; a second blend would give 150, so the value proves a
  // single fill.
  constexpr COLORREF kBlendedOnce = RGB(100, 100, 100);
  using Draw = std::function<void(TDib24Bits&, LONG pen)>;
  const struct {
    const char* name;
    Draw draw;
    COLORREF expected;
  } shapes[] = {
      {"ellipse", [](TDib24Bits& d, LONG pen) { d.Ellipse(4, 3, 1000, 1000, pen, kGrey); }, kGrey},
      {"circle", [](TDib24Bits& d, LONG pen) { d.Circle(4, 3, 1000, pen, kGrey); }, kGrey},
      {"ellipse blended", [](TDib24Bits& d, LONG pen) { d.EllipseMerge(4, 3, 1000, 1000, pen, kGrey, 50); },
       kBlendedOnce},
      {"flat ellipse blended",
       [](TDib24Bits& d, LONG pen) { d.EllipseMerge(4, 3, 1000, 400, pen, kGrey, 50); }, kBlendedOnce},
      {"circle blended", [](TDib24Bits& d, LONG pen) { d.CircleMerge(4, 3, 1000, pen, kGrey, 50); },
       kBlendedOnce},
      {"circle about a far centre blended",
       [](TDib24Bits& d, LONG pen) { d.CircleMerge(-900, 500, 1000, pen, kGrey, 50); }, kBlendedOnce},
  };
  for (const auto& shape : shapes) {
    // 2001 is the full width of a circle of radius 1000, centre included. From the leftmost
    // column, 4 - 1000 = -996, such a pen reaches column 1004.
    for (const LONG pen : {LONG(2001), LONG(1000000), LONG(2000000000)}) {
      // A fresh black image for each pen keeps blends from adding up between rounds.
      TDib24Bits dib;
      dib.SetSize(8, 6);
      dib.Bar(0, 0, 7, 5, 0);
      shape.draw(dib, pen);
      for (LONG y = 0; y < 6; ++y)
        for (LONG x = 0; x < 8; ++x)
          ASSERT_EQ(dib.GetPixelEx(x, y), shape.expected)
              << shape.name << ", pen " << pen << " at " << x << ", " << y;
    }
  }
}
