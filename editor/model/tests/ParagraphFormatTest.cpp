/*
 * Pins down paragraph formats as values: tab stops, equality, the stored records of 722, 580 and
 * 568 bytes, shared frames and the Vietnamese description. User tab stops stand in front in order
 * of position, and default stops half an inch apart fill the rest of the array. The older records
 * hold six-byte reals and are built by hand here, since the tests only read them. Lengths read
 * from a record are limited, so later layout never meets a NaN or an endless indent.
 */
#include "editor/model/ParagraphFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/RealFormats.h"

namespace vxedit {
namespace {
// The program's test files are compiled as one: these names stay apart.
namespace paragraph_format {

std::vector<double> Positions(const TTabStops& stops, int count) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i) out.push_back(stops[i].Position);
  return out;
}

TEST(TabStops, AddingAStopRenumbersTheDefaults) {
  TTabStops stops;
  SetDefaultTabStops(stops);
  // Defaults go on at the multiple of 0.5 after the nearest one, and halves round to even: 1.25 /
  // 0.5 = 2.5 gives 2, so the next stop is 3 x 0.5 = 1.5. For 1.75 below, 3.5 gives 4 and the next
  // is 5 x 0.5 = 2.5.
  EXPECT_EQ(AddTabStop(stops, 2, 1, 1.25), 0);
  EXPECT_EQ(stops[0].Default, 0);
  EXPECT_EQ(stops[0].Alignment, 2);
  EXPECT_EQ(Positions(stops, 5), (std::vector<double>{1.25, 1.5, 2.0, 2.5, 3.0}));
  EXPECT_EQ(stops[1].Default, 1);

  SetDefaultTabStops(stops);
  AddTabStop(stops, 0, 0, 1.75);
  EXPECT_EQ(Positions(stops, 3), (std::vector<double>{1.75, 2.5, 3.0}))
      << "nearest(3.5) is 4: no stop at 2.0";
}

TEST(TabStops, SamePositionToThreeDecimalsReplacesAlignmentAndLeader) {
  TTabStops stops;
  SetDefaultTabStops(stops);
  AddTabStop(stops, 0, 0, 1.0);
  AddTabStop(stops, 0, 0, 2.0);
  // 2.0004 is 2.000 to three decimals, so no stop is added and the stored position stays exactly
  // 2.0.
  EXPECT_EQ(AddTabStop(stops, 3, 2, 2.0004), 1);
  EXPECT_EQ(stops[1].Position, 2.0);
  EXPECT_EQ(stops[1].Alignment, 3);
  EXPECT_EQ(stops[1].Leader, 2);
  EXPECT_EQ(UserTabStopCount(stops), 2);
  EXPECT_EQ(AddTabStop(stops, 0, 0, 1.5), 1) << "user stops stay in order";
  EXPECT_EQ(Positions(stops, 4), (std::vector<double>{1.0, 1.5, 2.0, 2.5}));
}

TEST(TabStops, DeletingTheOnlyUserStopGivesTheDefaults) {
  TTabStops defaults;
  SetDefaultTabStops(defaults);
  TTabStops stops = defaults;
  AddTabStop(stops, 1, 1, 1.25);
  // Nothing stands at 7.3, so the call fails and leaves the stop at 1.25 for the next one.
  EXPECT_FALSE(DeleteTabStop(stops, 7.3));
  ASSERT_TRUE(DeleteTabStop(stops, 1.25));
  for (int i = 0; i < kTabStopCount; ++i) {
    EXPECT_EQ(stops[i].Position, defaults[i].Position) << i;
    EXPECT_EQ(stops[i].Default, 1) << i;
  }
}

TEST(TabStops, DeletingOneOfTwoKeepsTheOther) {
  TTabStops stops;
  SetDefaultTabStops(stops);
  AddTabStop(stops, 0, 0, 1.0);
  AddTabStop(stops, 0, 0, 3.0);
  ASSERT_TRUE(DeleteTabStop(stops, 1.0));
  EXPECT_EQ(UserTabStopCount(stops), 1);
  EXPECT_EQ(stops[0].Position, 3.0);
  // Deleting moves the stops up by one, and the freed last place is refilled at the usual
  // distance.
  EXPECT_EQ(stops[50].Position, stops[49].Position + 0.5);
}

// Each part of the format gets some value that differs from the default, but the bullet keeps its
// default character and face, which later tests expect.
TParagraphFormat Sample() {
  TParagraphFormat f;
  f.FirstIndent = -0.25;
  f.LeftIndent = 0.5;
  f.RightIndent = 1.5;
  f.Borders[1] = TBorderLine{0x11, 3.5, 0x0000FF};
  f.Shading = 0x00FFFF;
  f.Bullet.On = 1;
  f.Bullet.Indent = 0.375;
  AddTabStop(f.Tabs, 1, 2, 0.75);
  f.SpaceBefore = 6;
  f.LineSpacingMode = 3;
  f.LineSpacing = 14;
  return f;
}

TEST(ParagraphFormat, RecordOf722BytesRoundTrips) {
  // The 0xEE filling makes a field the writer leaves out show up as a wrong value.
  std::vector<BYTE> record(kParagraphFormatSize, 0xEE);
  const TParagraphFormat f = Sample();
  WriteParagraphFormat722(f, record.data());
  // The four border lines start at 25 and take 13 bytes each, so the top one is at 38 and the
  // shading follows at 25 + 4 x 13 = 77.
  EXPECT_EQ(record[25 + 13], 0x11) << "top border style";
  EXPECT_EQ(le::Get32(&record[77]), 0x00FFFFu);
  EXPECT_EQ(record[81], 1);
  EXPECT_EQ(record[133], 183) << "bullet character";
  EXPECT_EQ(le::Get16(&record[710]), 6);
  EXPECT_EQ(le::Get16(&record[714]), 3);
  EXPECT_TRUE(SameParagraphFormat(ReadParagraphFormat722(record.data()), f));
}

TEST(ParagraphFormat, EqualityIgnoresWhatIsNotDrawn) {
  TParagraphFormat a = Sample();
  TParagraphFormat b = Sample();
  // A line with style 0 is not drawn, so its colour must not matter. Border 1 has a style, and
  // there a different colour does make the formats unequal.
  b.Borders[0].Color = 0x123456;  // style 0
  b.Alignment = 3;
  EXPECT_TRUE(SameParagraphFormat(a, b));
  a.Bullet.On = b.Bullet.On = 0;
  a.Bullet.Size = 40;
  EXPECT_TRUE(SameParagraphFormat(a, b));
  b.Borders[1].Color = 0;
  EXPECT_FALSE(SameParagraphFormat(a, b));
}

// An old record laid out field by field with six-byte reals.
std::vector<BYTE> OldRecord(std::size_t size) {
  std::vector<BYTE> r(size, 0);
  DoubleToReal48(-0.25, &r[0]);
  DoubleToReal48(0.3, &r[6]);
  DoubleToReal48(1.125, &r[12]);
  r[18] = 2;
  r[20] = 1;  // top border
  le::Put32(&r[27], 0x00FF00);
  le::Put32(&r[39], 0xFFFFFF);
  r[43] = 1;
  std::memcpy(&r[44], "Wingdings", 9);
  r[95] = 167;
  le::Put16(&r[96], 12);
  r[102] = 1;
  DoubleToReal48(0.25, &r[103]);
  for (int i = 0; i < kTabStopCount; ++i) {
    DoubleToReal48(0.5 * i, &r[109 + 9 * i]);
    r[109 + 9 * i + 8] = 1;
  }
  // Overwrites the first of the default stops from the loop, so the record has one user stop.
  DoubleToReal48(0.8, &r[109]);
  r[109 + 6] = 2;
  r[109 + 8] = 0;
  if (size == kParagraphFormat580Size) {
    le::Put16(&r[568], 3);
    le::Put16(&r[570], 4);
    le::Put16(&r[572], 5);
    le::Put16(&r[574], 2);
  }
  return r;
}

TEST(ParagraphFormat, OldRecordsDecodeTheirRealsExactly) {
  const std::vector<BYTE> r568 = OldRecord(kParagraphFormat568Size);
  const TParagraphFormat f = ReadParagraphFormat568(r568.data());
  EXPECT_EQ(f.FirstIndent, -0.25);
  // 0.3 has no exact six-byte form, so the result is compared with the direct conversion, while
  // -0.25 and 1.125 are exact and can be compared as they are.
  EXPECT_EQ(f.LeftIndent, double(Real48ToExtended(&r568[6])));
  EXPECT_NEAR(f.LeftIndent, 0.3, 1e-11);
  EXPECT_EQ(f.RightIndent, 1.125);
  EXPECT_EQ(f.Alignment, 0) << "an image's record takes no alignment";
  EXPECT_EQ(f.Borders[1].Style, 1);
  // The record holds no distance; the 2.0 is filled in by the reader.
  EXPECT_EQ(f.Borders[1].Distance, 2.0);
  EXPECT_EQ(f.Borders[1].Color, 0x00FF00u);
  EXPECT_STREQ(f.Bullet.FaceName, "Wingdings");
  EXPECT_EQ(f.Bullet.Character, 167);
  EXPECT_EQ(f.Bullet.Size, 12);
  EXPECT_EQ(f.Bullet.Indent, 0.25);
  EXPECT_EQ(f.Tabs[0].Position, double(Real48ToExtended(&r568[109])));
  EXPECT_EQ(f.Tabs[0].Alignment, 2);
  EXPECT_EQ(f.Tabs[0].Default, 0);
  EXPECT_EQ(f.Tabs[50].Position, 25.0);
  // A 568-byte record ends before the spacing fields, so these stay 0 instead of being read from
  // behind it.
  EXPECT_EQ(f.SpaceBefore, 0);
  EXPECT_EQ(f.LineSpacingMode, 0);

  const std::vector<BYTE> r580 = OldRecord(kParagraphFormat580Size);
  const TParagraphFormat g = ReadParagraphFormat580(r580.data());
  EXPECT_EQ(g.RightIndent, 1.125);
  EXPECT_EQ(g.SpaceBefore, 3);
  EXPECT_EQ(g.SpaceAfter, 4);
  EXPECT_EQ(g.LineSpacingMode, 5);
  EXPECT_EQ(g.LineSpacing, 2);
}

TEST(ParagraphFormat, LengthsReadAreFiniteAndWithinThePage) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // Values that are not finite become 0. The others are limited to 100 inches, or to 100 x 72 =
  // 7200 points for a border distance, which is why 150 is cut as an indent but kept as a
  // distance.
  const struct {
    double stored;
    double inches;  // read as an indent or a tab position
    double points;  // read as a border distance
  } cases[] = {{kNaN, 0, 0},        {kInfinity, 0, 0},  {-kInfinity, 0, 0}, {1e300, 100, 7200},
               {-1e9, -100, -7200}, {0.75, 0.75, 0.75}, {-0.5, -0.5, -0.5}, {150, 100, 150}};
  for (const auto& c : cases) {
    TParagraphFormat f;
    f.FirstIndent = f.LeftIndent = f.RightIndent = f.Bullet.Indent = c.stored;
    for (TBorderLine& border : f.Borders) border.Distance = c.stored;
    for (TTabStop& stop : f.Tabs) stop.Position = c.stored;
    std::vector<BYTE> record(kParagraphFormatSize);
    WriteParagraphFormat722(f, record.data());
    const TParagraphFormat read = ReadParagraphFormat722(record.data());
    for (double inches : {read.FirstIndent, read.LeftIndent, read.RightIndent, read.Bullet.Indent,
                          read.Tabs[0].Position, read.Tabs[50].Position})
      EXPECT_EQ(inches, c.inches) << c.stored;
    for (const TBorderLine& border : read.Borders) EXPECT_EQ(border.Distance, c.points) << c.stored;
  }
  // The six-byte reals of the older records reach 1.7e38.
  std::vector<BYTE> old = OldRecord(kParagraphFormat568Size);
  // 1e30 fits a six-byte real, so the limit has to apply to the old records as well.
  DoubleToReal48(1e30, &old[6]);
  EXPECT_EQ(ReadParagraphFormat568(old.data()).LeftIndent, 100);
}

TEST(ParagraphFormat, BoxedNeighboursShareAFrame) {
  TParagraphFormat a;
  a.LeftIndent = 1.0;
  a.FirstIndent = -0.25;
  for (TBorderLine& line : a.Borders) line = TBorderLine{0x11, 3.0, 0xFF};
  TParagraphFormat b = a;
  // The frame's left edge counts a negative first indent: 1.0 - 0.25 = 0.75 for a and 0.755 for b.
  // The 0.005 between them is tolerated, the 0.01 below is not.
  b.LeftIndent = 0.755;
  b.FirstIndent = 0.5;  // a positive first-line indent does not move the frame
  EXPECT_TRUE(SameFrame(&a, &b));
  EXPECT_FALSE(SameFrame(&a, nullptr));
  b.LeftIndent = 0.76;
  EXPECT_FALSE(SameFrame(&a, &b)) << "0.01 inch apart";
  b = a;
  // One differing border distance is enough to keep the frames apart.
  b.Borders[3].Distance = 2.0;
  EXPECT_FALSE(SameFrame(&a, &b));
  for (TBorderLine& line : a.Borders) line.Style = 0x01;
  EXPECT_FALSE(SameFrame(&a, &a)) << "plain lines join nothing";
}

TEST(ParagraphFormat, DescriptionInVietnamese) {
  // Colours are stored with red in the lowest byte, so 0x00FFFF reads 255,255,0. Only borders with
  // a style and user tab stops are listed, and lengths show two decimals.
  EXPECT_EQ(ParagraphFormatDescription(Sample()),
            u"Định dạng đoạn:\r\n     Lề: Dòng đầu: -0.25\"; Lề trái: 0.50\"; Lề phải: 1.50\"\r\n"
            u"     Màu nền: 255,255,0; Khung: Trên \r\n     Hoa thị: Có; Ký tự hoa thị: 183; Font: Symbol\r\n"
            u"     Số vị trí tab: 1\r\n     Đầu đoạn:6 pt; Cuối đoạn:0 pt; Khoảng cách dòng: Tối thiểu");
}

}  // namespace paragraph_format
}  // namespace
}  // namespace vxedit
