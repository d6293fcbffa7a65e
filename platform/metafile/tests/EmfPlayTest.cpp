/*
 * Builds enhanced metafiles in memory, plays them onto a small canvas and checks single pixels,
 * the counts of drawn and skipped records, and the refusal last noted. A lambda writes records
 * into an EmfWriter, Metafile() adds the frame and header, and PlayEnhancedMetafile draws the
 * bytes into a rectangle. With the default frame and a rectangle of 100 by 100, record coordinates
 * are canvas pixels, so probes can be read straight off the records. Later tests damage or shorten
 * the bytes to separate a skipped record, after which play goes on, from a metafile refused as a
 * whole.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/metafile/MetafilePlayer.h"
#include "platform/metafile/tests/TestCanvas.h"
#include "platform/text/Text.h"
#include "testsupport/platform/MetafileWriter.h"

namespace {
// The program's test files are compiled as one: these names stay apart.
namespace emf {

enum : DWORD {
  kPolyline = 4,
  kPolyPolyline = 7,
  kSetWindowExt = 9,
  kSetViewportExt = 11,
  kSetMapMode = 17,
  kSetBkMode = 18,
  kSetTextColor = 24,
  kIntersectClipRect = 30,
  kSetWorldTransform = 35,
  kSaveDc = 33,
  kRestoreDc = 34,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrush = 39,
  kDeleteObject = 40,
  kEllipse = 42,
  kRectangle = 43,
  kPie = 47,
  kLineTo = 54,
  kMoveTo = 27,
  kGdiComment = 70,
  kStretchDibits = 81,
  kCreateFont = 82,
  kExtTextOutW = 84,
  kPolygon16 = 86,
  kPolyline16 = 87,
  kPolyPolygon16 = 91,
  kBitBlt = 76,
  kCreateDibPatternBrush = 94,
};
// The high bit marks a stock object instead of a table entry. It is 64-bit because the field lists
// hold both such values, beyond a signed 32-bit integer, and negative ones like -1.
constexpr std::int64_t kStock = 0x80000000;

// 100 reference pixels a side, in 0.01 mm.
constexpr RECT kFrame{0, 0, 2646, 2646};

// Makes the brush entry 1, as entry 0 belongs to the metafile itself, and selects the null pen so
// that no outline colours a probe near an edge.
void RedFill(EmfWriter& w) {
  w.Fields(kCreateBrush, {1, BS_SOLID, kRed, 0});
  w.Fields(kSelectObject, {1});
  w.Fields(kSelectObject, {kStock | NULL_PEN});
}

Params Poly16(std::initializer_list<int> coordinates) {
  Params p;
  // Four zeros for the bounds, then the number of points: six coordinates give a count of 3.
  p.U32(0).U32(0).U32(0).U32(0).U32(std::int64_t(coordinates.size() / 2));
  for (const int c : coordinates) p.U16(c);
  return p;
}

// A 2 x 2 DIB onto (x, y, w, h): bounds, target, source, the DIB's offsets
// and sizes, usage, rop, target size, then the DIB.
Params StretchDib(int x, int y, int w, int h) {
  const std::vector<BYTE> dib = PackedDib24({{kRed, kGreen}, {kBlue, kBlack}});
  // Offsets run from the record's start: 8 bytes of type and size, then 18 fields of 4 bytes, 72
  // in all. The DIB's header is therefore at 80 and its pixels, 40 bytes on, at 120.
  const std::int64_t infoOffset = 8 + 72;
  Params p;
  p.U32(0).U32(0).U32(0).U32(0).U32(x).U32(y).U32(0).U32(0).U32(2).U32(2);
  // A 24-bit DIB has no colour table, so the pixels follow the 40-byte header at once. Two rows of
  // 6 bytes, each padded to 8, leave 16.
  p.U32(infoOffset).U32(40).U32(infoOffset + 40).U32(std::int64_t(dib.size() - 40));
  p.U32(DIB_RGB_COLORS).U32(SRCCOPY).U32(w).U32(h).Bytes(dib);
  return p;
}

// One picture to play and the pixels that tell whether it came out right; the name appears in the
// failure trace.
struct ShapeCase {
  const char* name;
  std::function<void(EmfWriter&)> records;
  std::vector<Probe> probes;
};

const std::vector<ShapeCase> kShapes = {
    {"rectangle",
     [](EmfWriter& w) {
       RedFill(w);
       // With a null pen GDI leaves out the last row and column, so the probes keep a few pixels
       // clear of the edge at 50.
       w.Fields(kRectangle, {10, 10, 50, 50});
     },
     {{11, 11, kRed}, {47, 47, kRed}, {52, 52, kWhite}}},
    {"ellipse",
     [](EmfWriter& w) {
       RedFill(w);
       // The point (2, 2) lies inside the box but about 40 pixels from the centre, outside the
       // radius of 30, so a plain rectangle would fail here.
       w.Fields(kEllipse, {0, 0, 60, 60});
     },
     {{30, 30, kRed}, {2, 2, kWhite}}},
    {"pie",
     [](EmfWriter& w) {
       RedFill(w);
       // Box, start point, end point. From (100, 50) counter-clockwise to (50, 0) is the upper
       // right quarter, so (70, 30) is filled and (30, 70) is not.
       w.Fields(kPie, {0, 0, 100, 100, 100, 50, 50, 0});
     },
     {{70, 30, kRed}, {30, 70, kWhite}}},
    {"16-bit polygon",
     [](EmfWriter& w) {
       RedFill(w);
       // A triangle whose long side is the line x + y = 100: (15, 15) is inside it, (80, 80)
       // beyond.
       w.Record(kPolygon16, Poly16({10, 10, 90, 10, 10, 90}));
     },
     {{15, 15, kRed}, {80, 80, kWhite}}},
    {"16-bit polypolygon with a hole",
     [](EmfWriter& w) {
       RedFill(w);
       Params p;
       // Bounds, 2 polygons, 8 points in all, then 4 points for each polygon.
       p.U32(0).U32(0).U32(0).U32(0).U32(2).U32(8).U32(4).U32(4);
       // Both squares run in the same direction, so only the alternate fill mode leaves a hole;
       // winding fill would paint (50, 50) as well.
       for (const int c : {10, 10, 90, 10, 90, 90, 10, 90, 30, 30, 70, 30, 70, 70, 30, 70}) p.U16(c);
       w.Record(kPolyPolygon16, p);
     },
     {{20, 20, kRed}, {50, 50, kWhite}}},
    {"16-bit polyline with a stock pen",
     [](EmfWriter& w) {
       w.Fields(kSelectObject, {kStock | BLACK_PEN});
       w.Record(kPolyline16, Poly16({10, 10, 10, 90}));
     },
     {{10, 50, kBlack}, {12, 50, kWhite}}},
    {"32-bit polyline",
     [](EmfWriter& w) {
       w.Fields(kCreatePen, {2, PS_SOLID, 1, 0, kBlue});
       w.Fields(kSelectObject, {2});
       // Bounds, a count of 2, then the points (20, 5) and (20, 95) as 32-bit values.
       w.Fields(kPolyline, {0, 0, 0, 0, 2, 20, 5, 20, 95});
     },
     {{20, 50, kBlue}}},
    {"move and line",
     [](EmfWriter& w) {
       w.Fields(kCreatePen, {2, PS_SOLID, 1, 0, kBlue});
       w.Fields(kSelectObject, {2});
       w.Fields(kMoveTo, {10, 50});
       w.Fields(kLineTo, {90, 50});
     },
     {{50, 50, kBlue}, {50, 52, kWhite}}},
    {"anisotropic mapping",
     [](EmfWriter& w) {
       RedFill(w);
       w.Fields(kSetMapMode, {MM_ANISOTROPIC});
       // A window of 1000 on a viewport of 100 divides by ten, so the rectangle from 100 to 500
       // covers pixels 10 to 50.
       w.Fields(kSetWindowExt, {1000, 1000});
       w.Fields(kSetViewportExt, {100, 100});
       w.Fields(kRectangle, {100, 100, 500, 500});
     },
     {{15, 15, kRed}, {45, 45, kRed}, {55, 55, kWhite}}},
    {"clip restored",
     [](EmfWriter& w) {
       RedFill(w);
       w.Fields(kSaveDc, {});
       w.Fields(kIntersectClipRect, {0, 0, 10, 10});
       w.Fields(kRectangle, {0, 0, 100, 100});
       // Takes back the 10-pixel clip. Were it still in force, the next clip would have nothing in
       // common with it and (75, 75) would stay white.
       w.Fields(kRestoreDc, {-1});
       w.Fields(kIntersectClipRect, {50, 0, 100, 100});
       w.Fields(kRectangle, {0, 0, 100, 100});
     },
     {{5, 5, kRed}, {5, 50, kWhite}, {75, 75, kRed}}},
    {"stretched DIB",
     [](EmfWriter& w) { w.Record(kStretchDibits, StretchDib(0, 0, 100, 100)); },
     {{25, 25, kRed}, {75, 25, kGreen}, {25, 75, kBlue}, {75, 75, kBlack}}},
    {"DIB pattern brush",
     [](EmfWriter& w) {
       // Entry, usage, the BITMAPINFO's offset and size, the rows' offset
       // and size, then the DIB right after the record's 32 leading bytes.
       const std::vector<BYTE> dib = PackedDib24({{kGreen, kGreen}, {kGreen, kGreen}});
       Params p;
       p.U32(1).U32(DIB_RGB_COLORS).U32(32).U32(40).U32(72).U32(std::int64_t(dib.size() - 40)).Bytes(dib);
       w.Record(kCreateDibPatternBrush, p);
       // All pixels of the pattern are green, so the probes do not depend on where the pattern
       // starts.
       w.Fields(kSelectObject, {1});
       w.Fields(kSelectObject, {kStock | NULL_PEN});
       w.Fields(kRectangle, {10, 10, 50, 50});
     },
     {{20, 20, kGreen}, {45, 45, kGreen}, {60, 60, kWhite}}},
};

std::vector<BYTE> Metafile(const std::function<void(EmfWriter&)>& records, const RECT& frame = kFrame) {
  EmfWriter w;
  records(w);
  // The 4 is the number of handles, entry 0 included, so records may use entries 1 to 3.
  return w.Bytes(frame, 4);
}

TEST(EmfPlay, DrawsEachShapeRecord) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    TestCanvas canvas;
    const std::vector<BYTE> bytes = Metafile(c.records);
    PlaybackCounts counts;
    ASSERT_TRUE(PlayEnhancedMetafile(canvas.dc(), bytes.data(), bytes.size(), RECT{0, 0, 100, 100}, &counts));
    // A refused record does not make the play fail, so the count is what shows that each record
    // was understood.
    EXPECT_EQ(counts.skipped, 0);
    for (const Probe& p : c.probes) {
      EXPECT_EQ(canvas.At(p.x, p.y), p.color) << p.x << "," << p.y;
    }
  }
}

TEST(EmfPlay, FrameScalesOntoTheRectangle) {
  // A frame of 50 reference pixels played into 100: twice the size, moved.
  const std::vector<BYTE> bytes = Metafile(
      [](EmfWriter& w) {
        RedFill(w);
        // In the first case below the square from 10 to 20 doubles to 20 to 40. In the second, 50
        // pixels go into 50, so it keeps its size and only moves right, to 60 to 70.
        w.Fields(kRectangle, {10, 10, 20, 20});
      },
      RECT{0, 0, 1323, 1323});
  struct Case {
    RECT rect;
    Probe inside;
    Probe outside;
  };
  const Case cases[] = {
      {{0, 0, 100, 100}, {21, 21, kRed}, {42, 42, kWhite}},
      {{50, 0, 100, 50}, {61, 11, kRed}, {56, 6, kWhite}},
  };
  for (const Case& c : cases) {
    TestCanvas canvas;
    ASSERT_TRUE(PlayEnhancedMetafile(canvas.dc(), bytes.data(), bytes.size(), c.rect));
    EXPECT_EQ(canvas.At(c.inside.x, c.inside.y), c.inside.color);
    EXPECT_EQ(canvas.At(c.outside.x, c.outside.y), c.outside.color);
  }
}

TEST(EmfPlay, ExtendedPensScaleUnlessCosmetic) {
  // Played at twice the size: a cosmetic pen stays one pixel wide, a
  // geometric one of width 2 becomes 4.
  struct Case {
    std::int64_t style;
    int rows;
  };
  // The bit 0x10000 is PS_GEOMETRIC; without it the pen is cosmetic.
  for (const Case c : {Case{PS_SOLID, 1}, Case{0x10000 | PS_SOLID, 4}}) {
    const std::vector<BYTE> bytes = Metafile(
        [&](EmfWriter& w) {
          // Entry 2, four zeros for an absent DIB, style, width 2, then the brush and no dash
          // entries. Both cases ask for width 2, yet the cosmetic pen is expected to draw one row.
          w.Fields(95, {2, 0, 0, 0, 0, c.style, 2, BS_SOLID, kBlue, 0, 0});
          w.Fields(kSelectObject, {2});
          w.Record(kPolyline16, Poly16({5, 25, 45, 25}));
        },
        RECT{0, 0, 1323, 1323});
    TestCanvas canvas;
    ASSERT_TRUE(PlayEnhancedMetafile(canvas.dc(), bytes.data(), bytes.size(), RECT{0, 0, 100, 100}));
    int rows = 0;
    // Counts blue rows down one column. The line runs from x 10 to 90 once doubled, so column 50
    // is far from its ends and their caps.
    for (int y = 0; y < 100; ++y) rows += canvas.At(50, y) == kBlue;
    EXPECT_EQ(rows, c.rows) << c.style;
  }
}

TEST(EmfPlay, WideTextWithItsFont) {
  TestCanvas canvas;
  const std::vector<BYTE> bytes = Metafile([](EmfWriter& w) {
    Params font;
    // Entry 3 and a height of -20, where negative means the height of the characters and not of
    // the cell. The eight bytes are the style fields from italic to pitch.
    font.U32(3).U32(-20).U32(0).U32(0).U32(0).U32(FW_NORMAL).Bytes({0, 0, 0, 0, 0, 0, 0, 0});
    const std::u16string face = u"VX Test Fixed";
    // The face name has a fixed length of 32 units, so the rest is filled with zeros.
    for (int i = 0; i < 32; ++i) font.U16(i < int(face.size()) ? face[std::size_t(i)] : 0);
    w.Record(kCreateFont, font);
    w.Fields(kSelectObject, {3});
    w.Fields(kSetTextColor, {kBlue});
    w.Fields(kSetBkMode, {TRANSPARENT});
    // Bounds, mode, scales; reference, count, text offset, options,
    // rectangle, advances offset; the text.
    Params text;
    text.U32(0).U32(0).U32(0).U32(0).U32(1).U32(0).U32(0);
    // The text starts after 8 bytes of type and size and 17 fields of 4 bytes, at 76. An advances
    // offset of 0 means that the record has none.
    text.U32(10).U32(10).U32(3).U32(8 + 68).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
    text.U16('H').U16('H').U16('H');
    w.Record(kExtTextOutW, text);
  });
  PlaybackCounts counts;
  ASSERT_TRUE(PlayEnhancedMetafile(canvas.dc(), bytes.data(), bytes.size(), RECT{0, 0, 100, 100}, &counts));
  EXPECT_EQ(counts.skipped, 0);
  int blue = 0;
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 50; ++x) blue += canvas.At(x, y) == kBlue;
  // A loose bound over 800 pixels: it shows that text in this colour came out near the reference
  // point, not the exact shape of the letters.
  EXPECT_GT(blue, 20);
}

TEST(EmfPlay, SkipsAndCountsWhatItDoesNotDraw) {
  TestCanvas canvas;
  const std::vector<BYTE> bytes = Metafile([](EmfWriter& w) {
    RedFill(w);
    w.Fields(kGdiComment, {4, 0x12345678});
    w.Fields(kSetWorldTransform, {0, 0, 0, 0, 0, 0});
    w.Fields(kRectangle, {0, 0});  // half its fields
    w.Fields(kSelectObject, {9});  // beyond the table
    w.Fields(kDeleteObject, {2});  // never made
    w.Fields(kRestoreDc, {-1});    // no save of its own
    w.Fields(kRectangle, {0, 0, 50, 50});
  });
  PlaybackCounts counts;
  ASSERT_TRUE(PlayEnhancedMetafile(canvas.dc(), bytes.data(), bytes.size(), RECT{0, 0, 100, 100}, &counts));
  // The six are the comment, the transform, the short rectangle, the select, the delete and the
  // restore. The four drawn are the three records of RedFill and the last rectangle, so the
  // closing record is in neither count.
  EXPECT_EQ(counts.skipped, 6);
  EXPECT_EQ(counts.drawn, 4);
  EXPECT_EQ(canvas.At(25, 25), kRed);
}

TEST(EmfPlay, HeaderFramesBeyondTheCoordinateRangeAreHeldToIt) {
  // Header fields: the bounds' right at 16, the frame's right at 32.
  struct Case {
    const char* name;
    std::uint32_t boundsRight, frameRight;
  };
  const Case cases[] = {
      {"frame of 10^12 pixels", 100, 0x7FFFFFFF},
      {"empty frame, bounds to the last coordinate", 0x7FFFFFFF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BYTE> bytes = Metafile([](EmfWriter& w) {
      RedFill(w);
      w.Fields(kRectangle, {10, 10, 20, 20});
    });
    // Written over the finished bytes, so the records stay sound and only the header is extreme.
    // With a frame right of 0 the frame is empty and the bounds carry the large value.
    le::Put32(bytes.data() + 16, c.boundsRight);
    le::Put32(bytes.data() + 32, c.frameRight);
    TestCanvas canvas;
    // Only success is asked for, as no particular pixels are expected from such a scale.
    EXPECT_TRUE(PlayEnhancedMetafile(canvas.dc(), bytes.data(), bytes.size(), RECT{0, 0, 100, 100}));
  }
}

TEST(EmfPlay, BlitExtentsReachingBeyondTheCoordinateRangeAreHeldToIt) {
  // Fits in 32 bits alone, but left plus width is -4000000000, below the smallest 32-bit integer,
  // so a plain int sum would overflow.
  constexpr std::int64_t kFar = -2000000000;
  const std::function<void(EmfWriter&)> records[] = {
      // A pattern blit (no DIB): bounds, x, y, width, height, rop, source
      // x, y, transform and colour, usage, the DIB's offsets and sizes.
      [](EmfWriter& w) {
        w.Fields(kBitBlt, {0, 0, 0, 0, kFar, 0, kFar, 10, PATCOPY, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
      },
      [](EmfWriter& w) { w.Record(kStretchDibits, StretchDib(int(kFar), 0, int(kFar), 100)); },
  };
  for (const auto& record : records) {
    TestCanvas canvas;
    const std::vector<BYTE> bytes = Metafile(record);
    EXPECT_TRUE(PlayEnhancedMetafile(canvas.dc(), bytes.data(), bytes.size(), RECT{0, 0, 100, 100}));
  }
}

// Each record refused by one check, the play going on past it; then the
// checks that refuse the whole metafile.
TEST(EmfPlay, ARefusalNamesItsCheck) {
  using enum TMetafileGuard;
  // Each case is a metafile of one record. The polypolyline holds no points at all and still
  // expects Counts rather than Cut, so its counts must be added up before points are read.
  const struct {
    const char* name;
    DWORD type;
    std::initializer_list<std::int64_t> fields;
    TMetafileGuard guard;
  } cases[] = {
      {"sound", kRectangle, {0, 0, 50, 50}, None},
      {"half its fields", kRectangle, {0, 0}, Cut},
      {"an entry beyond the table", kSelectObject, {9}, Objects},
      {"an entry never made", kDeleteObject, {2}, Objects},
      {"a restore without a save", kRestoreDc, {-1}, Restore},
      {"counts of 4 for 5 points", kPolyPolyline, {0, 0, 0, 0, 2, 5, 2, 2}, Counts},
      // Bounds, mode, scales, reference point, 3 characters at 4000.
      {"a text beyond the record",
       kExtTextOutW,
       {0, 0, 0, 0, 1, 0, 0, 10, 10, 3, 4000, 0, 0, 0, 0, 0, 0},
       Text},
      // The DIB's header named at 9000.
      {"a DIB beyond the record",
       kStretchDibits,
       {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 9000, 40, 9040, 16, DIB_RGB_COLORS, SRCCOPY, 10, 10},
       Dib},
  };
  TestCanvas canvas;
  const RECT rect{0, 0, 100, 100};
  for (const auto& c : cases) {
    const std::vector<BYTE> bytes = Metafile([&](EmfWriter& w) { w.Fields(c.type, c.fields); });
    PlaybackCounts counts;
    EXPECT_TRUE(PlayEnhancedMetafile(canvas.dc(), bytes.data(), bytes.size(), rect, &counts)) << c.name;
    EXPECT_EQ(counts.skipped, c.guard == None ? 0 : 1) << c.name;
    // The refusal of a record remains readable although the play as a whole answered true; the
    // sound case must leave None.
    EXPECT_EQ(LastRefusal<TMetafileGuard>(), c.guard) << c.name;
  }
  std::vector<BYTE> longRecord = Metafile([](EmfWriter& w) { w.Fields(kRectangle, {0, 0, 50, 50}); });
  // The header is itself a record with its size at offset 4, and that size is where the next
  // record begins.
  const std::size_t firstRecord = le::Get32(longRecord.data() + 4);
  // Four bytes into a record is its size. 4000 runs past the end, and as the next record can then
  // not be found, the whole metafile is refused.
  le::Put32(longRecord.data() + firstRecord + 4, 4000);
  EXPECT_FALSE(PlayEnhancedMetafile(canvas.dc(), longRecord.data(), longRecord.size(), rect));
  EXPECT_EQ(LastRefusal<TMetafileGuard>(), RecordSize);
  // 40 bytes are too few for the header.
  EXPECT_FALSE(PlayEnhancedMetafile(canvas.dc(), longRecord.data(), 40, rect));
  EXPECT_EQ(LastRefusal<TMetafileGuard>(), Header);
}

TEST(EmfPlay, TruncatedAndGarbageInputNeverCrashes) {
  const std::vector<BYTE> whole = Metafile([](EmfWriter& w) {
    RedFill(w);
    w.Record(kPolygon16, Poly16({10, 10, 90, 10, 10, 90}));
    w.Record(kStretchDibits, StretchDib(0, 0, 100, 100));
    w.Fields(kPolyPolyline, {0, 0, 0, 0, 1, 2, 2, 0, 0, 10, 10});
  });
  TestCanvas canvas;
  const RECT rect{0, 0, 100, 100};
  // Begins at 0, so empty input is covered too.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    const std::vector<BYTE> part(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
    // The header names the whole size, so every cut is refused.
    EXPECT_FALSE(PlayEnhancedMetafile(canvas.dc(), part.data(), part.size(), rect)) << cut;
  }
  for (std::size_t at = 0; at < whole.size(); ++at) {
    // Clear all bits, set only the top one, set them all: counts and sizes become zero, negative
    // or very large wherever the byte falls.
    for (const BYTE value : {BYTE(0x00), BYTE(0x80), BYTE(0xFF)}) {
      std::vector<BYTE> bad = whole;
      bad[at] = value;
      // The answer is ignored, since some changes leave a playable metafile; the test asks only
      // that the call returns.
      PlayEnhancedMetafile(canvas.dc(), bad.data(), bad.size(), rect);
    }
  }
}

}  // namespace emf
}  // namespace
