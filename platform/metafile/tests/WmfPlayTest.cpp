/*
 * Builds small Windows metafiles in memory, plays them onto a white TestCanvas and checks the
 * pixels, the counts of drawn and skipped records and the check that refused a record. The helpers
 * write single records through a WmfWriter, Metafile() turns a run of them into bytes, and
 * PlayWindowsMetafile draws those. Object entries are numbered by creation order, so a helper that
 * selects entry 0 must make the first object of its metafile. The later tests feed short, damaged
 * and oversized input, where a bad record is either skipped or ends the play.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/metafile/MetafilePlayer.h"
#include "platform/metafile/tests/TestCanvas.h"
#include "platform/text/Text.h"
#include "testsupport/platform/MetafileWriter.h"

namespace {

// Function numbers of the records written here.
enum : WORD {
  kSetBkColor = 0x0201,
  kSetBkMode = 0x0102,
  kSetMapMode = 0x0103,
  kSetRelAbs = 0x0105,
  kSetPolyFillMode = 0x0106,
  kSetTextColor = 0x0209,
  kSetTextAlign = 0x012E,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kSetViewportExt = 0x020E,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kIntersectClipRect = 0x0416,
  kArc = 0x0817,
  kPie = 0x081A,
  kChord = 0x0830,
  kEllipse = 0x0418,
  kRectangle = 0x041B,
  kRoundRect = 0x061C,
  kSaveDc = 0x001E,
  kSetPixel = 0x041F,
  kTextOut = 0x0521,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kRestoreDc = 0x0127,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kCreatePen = 0x02FA,
  kCreateFont = 0x02FB,
  kCreateBrush = 0x02FC,
  kPolyPolygon = 0x0538,
  kExtTextOut = 0x0A32,
  kStretchDib = 0x0F43,
  kDibStretchBlt = 0x0B41,
  kPatBlt = 0x061D,
  kEscape = 0x0626,
  kDibCreatePatternBrush = 0x0142,
};

// A colour takes two words, low one first: kBlue, 0xFF0000, is written as 0x0000 then 0x00FF. The
// last word is the hatch, unused by a solid brush.
void Brush(WmfWriter& w, COLORREF c) { w.Words(kCreateBrush, {BS_SOLID, LOWORD(c), HIWORD(c), 0}); }
void Pen(WmfWriter& w, int style, int width, COLORREF c) {
  w.Words(kCreatePen, {style, width, 0, LOWORD(c), HIWORD(c)});
}
// The entry is a place in the metafile's object table, where a new object takes the first free
// one. The same record selects pens, brushes and fonts.
void Select(WmfWriter& w, int entry) { w.Words(kSelectObject, {entry}); }
// A red brush in entry 0 and no pen in entry 1, both selected.
void RedFill(WmfWriter& w) {
  // Entries 0 and 1 are right only while the table is empty, so call this before anything else
  // creates an object.
  Brush(w, kRed);
  Select(w, 0);
  // Without a null pen the DC's own pen would outline each shape, and probes near an edge could
  // hit the outline instead of the fill.
  Pen(w, PS_NULL, 0, 0);
  Select(w, 1);
}
void BluePen(WmfWriter& w) {
  // Like RedFill this counts on getting entry 0, so the two can't be used in one metafile: after
  // RedFill, entry 0 would be the brush.
  Pen(w, PS_SOLID, 1, kBlue);
  Select(w, 0);
}
// A rectangle: its record holds bottom, right, top, left.
void Rect(WmfWriter& w, int left, int top, int right, int bottom) {
  w.Words(kRectangle, {bottom, right, top, left});
}
// The packed DIB ends the record, after the fixed words. The parameters are taken by value so that
// a chain of calls on a temporary can be passed in.
Params Dib(const std::vector<BYTE>& dib, Params p) { return p.Bytes(dib); }

// One picture: the records that draw it, and pixels both inside and outside the shape, so that a
// fill that is too large fails as well as a missing one.
struct ShapeCase {
  const char* name;
  std::function<void(WmfWriter&)> records;
  std::vector<Probe> probes;
};

// Each entry is drawn on a fresh canvas in device pixels, unless its records change the mapping.
// Most parameters stand in the reverse order of the GDI call's arguments, so y comes before x; the
// points of polygons and polylines are x before y.
const std::vector<ShapeCase> kShapes = {
    {"rectangle",
     [](WmfWriter& w) {
       RedFill(w);
       Rect(w, 10, 10, 50, 50);
     },
     {{11, 11, kRed}, {47, 47, kRed}, {52, 52, kWhite}}},
    {"ellipse",
     [](WmfWriter& w) {
       RedFill(w);
       // The circle has its centre at (30, 30) and a radius of 30. The probe (2, 2) lies in the
       // bounding box but about 40 from the centre, so it shows that a curve was filled and not
       // the box.
       w.Words(kEllipse, {60, 60, 0, 0});
     },
     {{30, 30, kRed}, {2, 2, kWhite}, {70, 30, kWhite}}},
    {"polygon",
     [](WmfWriter& w) {
       RedFill(w);
       // The count comes first, then (10, 10), (90, 10) and (10, 90). The long side is the line x
       // + y = 100, so (15, 15) is inside and (80, 80) outside.
       w.Words(kPolygon, {3, 10, 10, 90, 10, 10, 90});
     },
     {{15, 15, kRed}, {80, 80, kWhite}}},
    {"polypolygon with a hole",
     [](WmfWriter& w) {
       RedFill(w);
       // Two polygons of four points each: a square from 10 to 90 and one from 30 to 70 within it.
       // The DC's default alternate mode leaves (50, 50) empty, since a ray from there crosses two
       // edges.
       w.Words(kPolyPolygon, {2, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 30, 30, 70, 30, 70, 70, 30, 70});
     },
     {{20, 20, kRed}, {50, 50, kWhite}, {80, 80, kRed}}},
    {"winding fill fills the hole",
     [](WmfWriter& w) {
       RedFill(w);
       // Both squares run the same way round, so the winding number at (50, 50) is 2, and anything
       // but zero is filled. The mode must be set before the polygons are drawn.
       w.Words(kSetPolyFillMode, {WINDING});
       w.Words(kPolyPolygon, {2, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 30, 30, 70, 30, 70, 70, 30, 70});
     },
     {{50, 50, kRed}}},
    {"pie",
     [](WmfWriter& w) {
       RedFill(w);
       // Read backwards: the box (0, 0)-(100, 100), the start ray through (100, 50) and the end
       // ray through (50, 0). Arcs run counterclockwise by default, which leaves the upper right
       // quarter.
       w.Words(kPie, {0, 50, 50, 100, 100, 100, 0, 0});
     },
     {{70, 30, kRed}, {30, 70, kWhite}, {30, 30, kWhite}}},
    {"chord",
     [](WmfWriter& w) {
       RedFill(w);
       // The same quarter, closed by the straight line from (100, 50) to (50, 0), where y = x -
       // 50. (80, 20) is beyond that line and red; (60, 30) is between it and the centre, so it is
       // white here though a pie would cover it.
       w.Words(kChord, {0, 50, 50, 100, 100, 100, 0, 0});
     },
     {{80, 20, kRed}, {60, 30, kWhite}}},
    {"arc",
     [](WmfWriter& w) {
       BluePen(w);
       // Only the curve of that quarter is drawn: (99, 50) is where it starts, and (0, 50) is on
       // the part of the ellipse left out.
       w.Words(kArc, {0, 50, 50, 100, 100, 100, 0, 0});
     },
     {{99, 50, kBlue}, {0, 50, kWhite}}},
    {"round rectangle",
     [](WmfWriter& w) {
       RedFill(w);
       // The corner ellipse is 40 x 40, so its radius is 20 around (30, 30). (11, 11) is about 27
       // away and stays white, while (50, 11) is on the straight part of the top edge.
       w.Words(kRoundRect, {40, 40, 90, 90, 10, 10});
     },
     {{50, 50, kRed}, {11, 11, kWhite}, {50, 11, kRed}}},
    {"line",
     [](WmfWriter& w) {
       BluePen(w);
       // The line runs from (10, 50) to (90, 50). GDI leaves out a line's last pixel, which is why
       // the far probe is at x = 89.
       w.Words(kMoveTo, {50, 10});
       w.Words(kLineTo, {50, 90});
     },
     {{50, 50, kBlue}, {50, 52, kWhite}, {89, 50, kBlue}}},
    {"polyline",
     [](WmfWriter& w) {
       BluePen(w);
       w.Words(kPolyline, {2, 10, 10, 10, 90});
     },
     {{10, 50, kBlue}, {12, 50, kWhite}}},
    {"wide pen",
     [](WmfWriter& w) {
       Pen(w, PS_SOLID, 5, kBlue);
       Select(w, 0);
       // A pen 5 wide is centred on y = 50 and covers rows 48 to 52; the two blue probes are its
       // outermost rows.
       w.Words(kPolyline, {2, 10, 50, 90, 50});
     },
     {{50, 48, kBlue}, {50, 52, kBlue}, {50, 55, kWhite}}},
    {"pixel",
     [](WmfWriter& w) {
       // The colour's two words come first, then y and x.
       w.Words(kSetPixel, {LOWORD(kGreen), HIWORD(kGreen), 5, 5});
     },
     {{5, 5, kGreen}, {6, 5, kWhite}}},
    {"anisotropic mapping",
     [](WmfWriter& w) {
       RedFill(w);
       // The mode has to come before the extents, which MM_TEXT ignores. 1000 logical units then
       // span 100 pixels, so the rectangle from 100 to 500 lands on 10 to 50.
       w.Words(kSetMapMode, {MM_ANISOTROPIC});
       w.Words(kSetWindowExt, {1000, 1000});
       w.Words(kSetViewportExt, {100, 100});
       Rect(w, 100, 100, 500, 500);
     },
     {{15, 15, kRed}, {45, 45, kRed}, {55, 55, kWhite}, {5, 5, kWhite}}},
    {"window origin",
     [](WmfWriter& w) {
       RedFill(w);
       // Logical -20 is put at device 0, so logical 0 to 20 is drawn at 20 to 40.
       w.Words(kSetWindowOrg, {-20, -20});
       Rect(w, 0, 0, 20, 20);
     },
     {{30, 30, kRed}, {10, 10, kWhite}}},
    {"clipping",
     [](WmfWriter& w) {
       RedFill(w);
       // In the order bottom, right, top, left this keeps x from 0 to 50, the left half, of a
       // rectangle that covers the canvas.
       w.Words(kIntersectClipRect, {100, 50, 0, 0});
       Rect(w, 0, 0, 100, 100);
     },
     {{25, 50, kRed}, {75, 50, kWhite}}},
    {"restored clipping",
     [](WmfWriter& w) {
       RedFill(w);
       w.Words(kSaveDc, {});
       w.Words(kIntersectClipRect, {10, 10, 0, 0});
       // -1 names the latest save. The 10 x 10 clip set after it is undone, so (75, 75) is
       // painted; the brush and pen were selected before the save and survive.
       w.Words(kRestoreDc, {-1});
       Rect(w, 0, 0, 100, 100);
     },
     {{75, 75, kRed}}},
    {"deleted brush stays drawn",
     [](WmfWriter& w) {
       RedFill(w);
       // Entry 0 is still selected when it is deleted. The fill must go on using that brush until
       // another is selected.
       w.Words(kDeleteObject, {0});
       Rect(w, 0, 0, 100, 100);
     },
     {{50, 50, kRed}}},
    {"stretched DIB",
     [](WmfWriter& w) {
       // rop SRCCOPY, usage, source 2 x 2 at 0,0, target 100 x 100 at 0,0.
       w.Record(kStretchDib, Dib(PackedDib24({{kRed, kGreen}, {kBlue, kBlack}}), Params()
                                                                                     .U32(SRCCOPY)
                                                                                     .U16(DIB_RGB_COLORS)
                                                                                     .U16(2)
                                                                                     .U16(2)
                                                                                     .U16(0)
                                                                                     .U16(0)
                                                                                     .U16(100)
                                                                                     .U16(100)
                                                                                     .U16(0)
                                                                                     .U16(0)));
     },
     {{25, 25, kRed}, {75, 25, kGreen}, {25, 75, kBlue}, {75, 75, kBlack}}},
    {"DIB stretch blit",
     [](WmfWriter& w) {
       // Unlike the stretched DIB above, this record has no usage word. The words after the rop
       // are the source height, width, y and x, then the same for the target: one pixel spread
       // over 10 to 60.
       w.Record(kDibStretchBlt,
                Dib(PackedDib24({{kGreen}}),
                    Params().U32(SRCCOPY).U16(1).U16(1).U16(0).U16(0).U16(50).U16(50).U16(10).U16(10)));
     },
     {{30, 30, kGreen}, {70, 70, kWhite}}},
    {"pattern blit",
     [](WmfWriter& w) {
       Brush(w, kBlue);
       Select(w, 0);
       // Height, width, y and x follow the rop. PATCOPY takes no source and paints with the
       // selected brush alone.
       w.Record(kPatBlt, Params().U32(PATCOPY).U16(20).U16(20).U16(0).U16(0));
     },
     {{10, 10, kBlue}, {30, 30, kWhite}}},
    {"DIB pattern brush",
     [](WmfWriter& w) {
       // Style 6: the pattern is the packed DIB after the usage.
       w.Record(kDibCreatePatternBrush,
                Dib(PackedDib24({{kGreen, kGreen}, {kGreen, kGreen}}), Params().U16(6).U16(DIB_RGB_COLORS)));
       // A pattern brush takes a table entry as a solid one does, here entry 0, which puts the
       // null pen in entry 1.
       Select(w, 0);
       Pen(w, PS_NULL, 0, 0);
       Select(w, 1);
       Rect(w, 10, 10, 50, 50);
     },
     {{20, 20, kGreen}, {45, 45, kGreen}, {60, 60, kWhite}}},
};

std::vector<BYTE> Metafile(const std::function<void(WmfWriter&)>& records) {
  WmfWriter w;
  records(w);
  // Gives the metafile an object table of four entries, 0 to 3. A test that needs more live
  // objects has to raise this.
  return w.Bytes(4);
}

TEST(WmfPlay, DrawsEachShapeRecord) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    TestCanvas canvas;
    const std::vector<BYTE> bytes = Metafile(c.records);
    PlaybackCounts counts;
    // A metafile that doesn't play ends the whole test, whereas a wrong pixel is reported and the
    // next probe still runs.
    ASSERT_TRUE(PlayWindowsMetafile(canvas.dc(), bytes.data(), bytes.size(), nullptr, nullptr, &counts));
    // Zero skips matter as much as the pixels: a refused setup record could otherwise go unnoticed
    // when the probes happen to match.
    EXPECT_EQ(counts.skipped, 0);
    for (const Probe& p : c.probes) {
      EXPECT_EQ(canvas.At(p.x, p.y), p.color) << p.x << "," << p.y;
    }
  }
}

TEST(WmfPlay, PlacedPictureFillsTheRectangle) {
  TestCanvas canvas;
  const std::vector<BYTE> bytes = Metafile([](WmfWriter& w) {
    RedFill(w);
    Rect(w, 110, 110, 120, 120);
  });
  // The box (100,100)-(150,150) onto (0,0)-(100,100): twice the size.
  PlaceableMetaHeader box{100, 100, 150, 150, 1440};
  // The box's 50 units are stretched over 100 pixels, so the rectangle from 110 to 120 lands on 20
  // to 40. The probes lie within two pixels of those edges on either side.
  const RECT rect{0, 0, 100, 100};
  ASSERT_TRUE(PlayWindowsMetafile(canvas.dc(), bytes.data(), bytes.size(), &box, &rect));
  EXPECT_EQ(canvas.At(21, 21), kRed);
  EXPECT_EQ(canvas.At(38, 38), kRed);
  EXPECT_EQ(canvas.At(18, 18), kWhite);
  EXPECT_EQ(canvas.At(42, 42), kWhite);
}

TEST(WmfPlay, TextTakesFontColourAndAlignment) {
  TestCanvas canvas;
  const std::vector<BYTE> bytes = Metafile([](WmfWriter& w) {
    Params font;
    // A negative height asks for a character height of 20, not a cell height. The face name is
    // written with its terminating zero, 13 + 1 bytes, which also keeps the record a whole number
    // of words.
    font.U16(-20)
        .U16(0)
        .U16(0)
        .U16(0)
        .U16(FW_NORMAL)
        .Bytes({0, 0, 0, 0, 0, 0, 0, 0})
        .Text("VX Test Fixed", 14);
    w.Record(kCreateFont, font);
    Select(w, 0);
    w.Words(kSetTextColor, {LOWORD(kBlue), HIWORD(kBlue)});
    w.Words(kSetBkMode, {TRANSPARENT});
    w.Words(kSetTextAlign, {TA_TOP | TA_LEFT});
    // Three characters are padded to four bytes because records are made of words; the count stays
    // 3, so the padding isn't drawn. The position follows the text, y first.
    w.Record(kTextOut, Params().U16(3).Text("HHH\0", 4).U16(10).U16(10));
    // y, x, count, options, rectangle, text: an opaque green box.
    w.Words(kSetBkColor, {LOWORD(kGreen), HIWORD(kGreen)});
    // This rectangle is left, top, right, bottom, unlike the one in a rectangle record. ETO_OPAQUE
    // fills it with the background colour even though the background mode is transparent.
    w.Record(kExtTextOut,
             Params().U16(60).U16(10).U16(1).U16(ETO_OPAQUE).U16(5).U16(55).U16(60).U16(90).Text("H\0", 2));
  });
  PlaybackCounts counts;
  ASSERT_TRUE(PlayWindowsMetafile(canvas.dc(), bytes.data(), bytes.size(), nullptr, nullptr, &counts));
  EXPECT_EQ(counts.skipped, 0);
  // The glyphs' exact shape is left open: more than 20 pure blue pixels in a 40 x 20 area are
  // enough to show that text was drawn there in its colour.
  int blue = 0;
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 50; ++x) blue += canvas.At(x, y) == kBlue;
  EXPECT_GT(blue, 20);
  EXPECT_EQ(canvas.At(0, 0), kWhite);
  EXPECT_EQ(canvas.At(6, 56), kGreen);
  EXPECT_EQ(canvas.At(58, 88), kGreen);
}

TEST(WmfPlay, SkipsAndCountsWhatItDoesNotDraw) {
  TestCanvas canvas;
  const std::vector<BYTE> bytes = Metafile([](WmfWriter& w) {
    RedFill(w);
    w.Words(kEscape, {15, 4, 'a', 'b'});  // a comment
    w.Words(kSetRelAbs, {1});             // not drawn here
    w.Words(kRectangle, {50, 50});        // two of its four words
    w.Words(kRestoreDc, {-1});            // no save of its own to restore
    w.Words(kSelectObject, {3});          // an empty entry
    Rect(w, 0, 0, 50, 50);
  });
  PlaybackCounts counts;
  ASSERT_TRUE(PlayWindowsMetafile(canvas.dc(), bytes.data(), bytes.size(), nullptr, nullptr, &counts));
  // The five records between RedFill and Rect are passed over, yet the last rectangle is still
  // drawn: a skip doesn't end the play.
  EXPECT_EQ(counts.skipped, 5);
  // Four records from RedFill and the rectangle. The count covers object and state records too,
  // not only those that paint.
  EXPECT_EQ(counts.drawn, 5);
  EXPECT_EQ(canvas.At(25, 25), kRed);
}

TEST(WmfPlay, LeavesTheDcAsItWas) {
  TestCanvas canvas;
  // Colour and origin are given values other than the defaults, so that a play which reset the DC
  // instead of restoring it would be noticed.
  SetTextColor(canvas.dc(), kGreen);
  SetWindowOrgEx(canvas.dc(), 5, 5, nullptr);
  const std::vector<BYTE> bytes = Metafile([](WmfWriter& w) {
    w.Words(kSetTextColor, {LOWORD(kRed), HIWORD(kRed)});
    w.Words(kSetMapMode, {MM_ANISOTROPIC});
    // These two saves are never matched by a restore. The play has to unwind them itself, or the
    // caller would be left with the metafile's state.
    w.Words(kSaveDc, {});
    w.Words(kSaveDc, {});
  });
  ASSERT_TRUE(PlayWindowsMetafile(canvas.dc(), bytes.data(), bytes.size(), nullptr, nullptr));
  EXPECT_EQ(GetTextColor(canvas.dc()), kGreen);
  EXPECT_EQ(GetMapMode(canvas.dc()), MM_TEXT);
  POINT origin;
  GetWindowOrgEx(canvas.dc(), &origin);
  EXPECT_EQ(origin.x, 5);
}

TEST(WmfPlay, RecordLeavingTheBlockFails) {
  std::vector<BYTE> bytes = Metafile([](WmfWriter& w) {
    RedFill(w);
    Rect(w, 0, 0, 50, 50);
  });
  // The rectangle record claims more words than are left.
  const std::size_t rectangle = bytes.size() - 6 - 14;
  bytes[rectangle] = 200;
  TestCanvas canvas;
  EXPECT_FALSE(PlayWindowsMetafile(canvas.dc(), bytes.data(), bytes.size(), nullptr, nullptr));
}

// Each record refused by one check, the play going on past it; then the
// checks that refuse the whole metafile.
TEST(WmfPlay, ARefusalNamesItsCheck) {
  // Read as a DIB, its first field would give a header size of 0x5A5A5A5A, far more than the 44
  // bytes there are.
  const std::vector<BYTE> garbageDib(44, 0x5A);
  const struct {
    const char* name;
    std::function<void(WmfWriter&)> records;
    // The check expected to refuse the record; None when the play should refuse nothing.
    TMetafileGuard guard;
  } cases[] = {
      {"sound", [](WmfWriter& w) { Rect(w, 0, 0, 50, 50); }, TMetafileGuard::None},
      {"two of four words",
       [](WmfWriter& w) {
         w.Words(kRectangle, {50, 50});
       },
       TMetafileGuard::Cut},
      {"a fifth object in a table of four",
       [](WmfWriter& w) {
         // The first four brushes fill entries 0 to 3 and only the fifth is refused, so the skip
         // count is still one.
         for (int i = 0; i < 5; ++i) Brush(w, kRed);
       },
       TMetafileGuard::Objects},
      {"an empty entry selected", [](WmfWriter& w) { Select(w, 3); }, TMetafileGuard::Objects},
      {"a restore without a save", [](WmfWriter& w) { w.Words(kRestoreDc, {-1}); }, TMetafileGuard::Restore},
      {"a DIB of garbage",
       [&](WmfWriter& w) {
         w.Record(
             kStretchDib,
             Dib(garbageDib,
                 Params().U32(SRCCOPY).U16(0).U16(2).U16(2).U16(0).U16(0).U16(100).U16(100).U16(0).U16(0)));
       },
       TMetafileGuard::Dib},
  };
  // The canvas is shared by all cases, as only the counts and the refusal are checked and no pixel
  // is read.
  TestCanvas canvas;
  for (const auto& c : cases) {
    const std::vector<BYTE> bytes = Metafile(c.records);
    PlaybackCounts counts;
    EXPECT_TRUE(PlayWindowsMetafile(canvas.dc(), bytes.data(), bytes.size(), nullptr, nullptr, &counts))
        << c.name;
    EXPECT_EQ(counts.skipped, c.guard == TMetafileGuard::None ? 0 : 1) << c.name;
    EXPECT_EQ(LastRefusal<TMetafileGuard>(), c.guard) << c.name;
  }
  std::vector<BYTE> longRecord = Metafile([](WmfWriter& w) { Rect(w, 0, 0, 50, 50); });
  // The header takes 18 bytes, so this is where the first record starts. A size that runs past the
  // data fails the play, since the next record can't be found.
  longRecord[18] = 200;  // the first record's size in words
  EXPECT_FALSE(PlayWindowsMetafile(canvas.dc(), longRecord.data(), longRecord.size(), nullptr, nullptr));
  EXPECT_EQ(LastRefusal<TMetafileGuard>(), TMetafileGuard::RecordSize);
  const BYTE garbage[] = "garbage, not a metafile at all";
  EXPECT_FALSE(PlayWindowsMetafile(canvas.dc(), garbage, sizeof garbage, nullptr, nullptr));
  EXPECT_EQ(LastRefusal<TMetafileGuard>(), TMetafileGuard::Header);
}

// A refusal costs far more than a record drawn: after its share of them a
// play reads no further record.
TEST(WmfPlay, RecordsAfterTheShareOfRefusalsArePassedOver) {
  // The two values sit on either side of the limit: after 4095 refusals the rectangle is still
  // drawn, after 4096 it is not.
  for (const int refused : {4095, 4096}) {
    SCOPED_TRACE(refused);
    const std::vector<BYTE> bytes = Metafile([&](WmfWriter& w) {
      RedFill(w);
      for (int i = 0; i < refused; ++i) w.Words(kRectangle, {50, 50});
      Rect(w, 0, 0, 50, 50);
    });
    TestCanvas canvas;
    PlaybackCounts counts;
    ASSERT_TRUE(PlayWindowsMetafile(canvas.dc(), bytes.data(), bytes.size(), nullptr, nullptr, &counts));
    const bool drawn = refused < 4096;
    // Below the limit the count is just the refused records, 4095. At the limit it is 4097, one
    // more than were refused.
    EXPECT_EQ(counts.skipped, refused + !drawn);
    EXPECT_EQ(canvas.At(25, 25), drawn ? kRed : kWhite);
  }
}

TEST(WmfPlay, TruncatedAndGarbageInputNeverCrashes) {
  const std::vector<BYTE> whole = Metafile([](WmfWriter& w) {
    // These records carry counts and sizes of their own (points, image dimensions, text length),
    // so damage reaches the checks within a record as well as those on record sizes.
    RedFill(w);
    w.Words(kPolyPolygon, {2, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 30, 30, 70, 30, 70, 70, 30, 70});
    w.Record(kStretchDib,
             Dib(PackedDib24({{kRed, kGreen}, {kBlue, kBlack}}),
                 Params().U32(SRCCOPY).U16(0).U16(2).U16(2).U16(0).U16(0).U16(100).U16(100).U16(0).U16(0)));
    w.Record(kTextOut, Params().U16(3).Text("abc\0", 4).U16(10).U16(10));
  });
  TestCanvas canvas;
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    // Each prefix gets a buffer of its own, so a memory checker can notice a read past its end.
    // The first one is empty, and its data pointer may be null.
    const std::vector<BYTE> part(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
    const bool played = PlayWindowsMetafile(canvas.dc(), part.data(), part.size(), nullptr, nullptr);
    // Anything under 18 bytes lacks a whole header and must fail. For longer prefixes either
    // result is accepted; the play only has to return.
    if (cut < 18) {
      EXPECT_FALSE(played) << cut;
    }
  }
  for (std::size_t at = 0; at < whole.size(); ++at) {
    // In a word's high byte these give a small, a large positive and a negative value, the ones
    // most likely to upset sizes and offsets.
    for (const BYTE value : {BYTE(0x00), BYTE(0x7F), BYTE(0xFF)}) {
      std::vector<BYTE> bad = whole;
      bad[at] = value;
      // The result is ignored on purpose, since some of the changed bytes leave a metafile that
      // still plays.
      PlayWindowsMetafile(canvas.dc(), bad.data(), bad.size(), nullptr, nullptr);
    }
  }
  const BYTE garbage[] = "garbage, not a metafile at all";
  EXPECT_FALSE(PlayWindowsMetafile(canvas.dc(), garbage, sizeof garbage, nullptr, nullptr));
}

}  // namespace
