/*
 * Converts paragraph formats between memory and three stored layouts, compares them, edits their
 * tab stops and describes them in words. The current layout is read and written; the two older
 * ones are only read, through a shared reader. Each record reader passes its lengths through
 * MakeLengthsSound before handing the format out, so stored numbers do not reach the rest of the
 * program unchecked. The tab functions rely on one order in the array: the user's stops first, by
 * ascending position, then the default stops.
 */
#include "editor/model/ParagraphFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "editor/model/CharFormat.h"
#include "editor/model/StoredLengths.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/RealFormats.h"
#include "platform/base/TextEncodings.h"
#include "platform/vcl/core/SysUtils.h"

namespace vxedit {

namespace {

// Offsets in the 722-byte record.
constexpr std::size_t kAlignmentAt = 24;
constexpr std::size_t kBordersAt = 25;
// A style byte, an 8-byte distance and a 4-byte colour; four of them end at 77, where the shading
// begins.
constexpr std::size_t kBorderSize = 13;
constexpr std::size_t kShadingAt = 77;
constexpr std::size_t kBulletAt = 81;
constexpr std::size_t kTabsAt = 149;
constexpr std::size_t kTabSize = 11;
// The 561 bytes from 149 up to here are 51 tab stops of 11 bytes, so a change of either size moves
// the spacing.
constexpr std::size_t kSpacingAt = 710;
// In the older records.
constexpr std::size_t kOldBorderStylesAt = 19;
// The older records keep styles and colours apart, four style bytes and then four colours, and
// have no border distances.
constexpr std::size_t kOldBorderColorsAt = 23;
constexpr std::size_t kOldShadingAt = 39;
constexpr std::size_t kOldBulletAt = 43;
constexpr std::size_t kOldTabsAt = 109;
constexpr std::size_t kOldTabSize = 9;
// 51 tab stops of 9 bytes end here, which is also the whole length of the shorter record; the
// longer one adds 12 bytes of spacing.
constexpr std::size_t kOldSpacingAt = 568;

using le::GetF64;
using le::PutF64;

double GetReal48(const BYTE* p) { return double(Real48ToExtended(p)); }

// Bullet fields after the on byte: face, character, size, colour, in-indent
// flag; the indent follows as a real of either width.
void ReadBulletFields(const BYTE* p, TBulletFormat& bullet) {
  bullet.On = p[0];
  std::memcpy(bullet.FaceName, p + 1, sizeof bullet.FaceName);
  // A stored face may fill its field without a NUL, and later uses read the name up to one.
  bullet.FaceName[sizeof bullet.FaceName - 1] = 0;
  bullet.Character = p[52];
  bullet.Size = BoundedPointSize(le::GetI16(p + 53));
  bullet.Color = le::Get32(p + 55);
  bullet.InIndent = p[59];
}

void ReadSpacing(const BYTE* p, TParagraphFormat& format) {
  format.SpaceBefore = le::Get16(p);
  format.SpaceAfter = le::Get16(p + 2);
  format.LineSpacingMode = le::Get16(p + 4);
  format.LineSpacing = le::Get16(p + 6);
  // Carried along as stored and compared by SameParagraphFormat, so it survives reading and
  // writing.
  format.Reserved = le::Get32(p + 8);
}

// The bytes shared by the 568- and 580-byte records.
TParagraphFormat ReadOld(const BYTE* record) {
  // Starts from the defaults, which stay in place for what this reader does not set: the
  // alignment, the border distances and the spacing.
  TParagraphFormat format;
  format.FirstIndent = GetReal48(record);
  format.LeftIndent = GetReal48(record + 6);
  format.RightIndent = GetReal48(record + 12);
  for (std::size_t side = 0; side < 4; ++side) {
    format.Borders[side].Style = record[kOldBorderStylesAt + side];
    format.Borders[side].Color = le::Get32(record + kOldBorderColorsAt + 4 * side);
  }
  format.Shading = le::Get32(record + kOldShadingAt);
  ReadBulletFields(record + kOldBulletAt, format.Bullet);
  format.Bullet.Indent = GetReal48(record + kOldBulletAt + 60);
  for (int i = 0; i < kTabStopCount; ++i) {
    const BYTE* p = record + kOldTabsAt + kOldTabSize * std::size_t(i);
    format.Tabs[i] = TTabStop{GetReal48(p), p[6], p[7], p[8]};
  }
  MakeLengthsSound(format);
  return format;
}

LONG Nearest(Extended value) { return LONG(Round(value)); }

// The default stops behind the user stops continue every half inch from
// the next half inch after `last`.
void RenumberDefaults(TTabStops& stops, int from, double last) {
  // Rounds the last user stop to the nearest half inch and goes one step on: 1.2 gives a first
  // default at 1.5, while 1.3 rounds to 1.5 and gives 2.0.
  double position = (Nearest(last / 0.5) + 1) * 0.5;
  for (int i = from; i < kTabStopCount; ++i, position += 0.5) stops[i].Position = position;
}

std::u16string Decimal(long long value) { return WidenBytes(IntToStr(value)); }

std::u16string Inches(double value) {
  char text[64];
  // The size limit matters, as a large double can print as more than 300 digits; longer text is
  // cut.
  std::snprintf(text, sizeof text, "%.2f\"", value);
  return WidenBytes(text);
}

}  // namespace

void SetBulletIndents(TParagraphFormat& format) {
  const TBulletFormat& bullet = format.Bullet;
  // A bullet that is off leaves the indents alone, so switching it off does not undo what was set
  // here before.
  if (bullet.On == 0) return;
  if (bullet.InIndent != 0) {
    // The negative first indent cancels the left one: an indent of 0.25 starts the bullet's line
    // at 0 and the lines after it at 0.25.
    format.LeftIndent = bullet.Indent;
    format.FirstIndent = -bullet.Indent;
  } else {
    format.FirstIndent = bullet.Indent;
  }
}

void MakeLengthsSound(TParagraphFormat& format) {
  for (double* inches : {&format.FirstIndent, &format.LeftIndent, &format.RightIndent, &format.Bullet.Indent})
    *inches = SoundLength(*inches, kMaxLengthInches);
  for (TBorderLine& border : format.Borders)
    border.Distance = SoundLength(border.Distance, kMaxDistancePoints);
  for (TTabStop& stop : format.Tabs) stop.Position = SoundLength(stop.Position, kMaxLengthInches);
}

// Takes a pointer to the first 11-byte stop, not to the record. Positions come back as stored, and
// ReadParagraphFormat722 bounds them afterwards.
TTabStops ReadTabStops(const BYTE* stops) {
  TTabStops result;
  for (int i = 0; i < kTabStopCount; ++i) {
    const BYTE* p = stops + kTabSize * std::size_t(i);
    result[i] = TTabStop{GetF64(p), p[8], p[9], p[10]};
  }
  return result;
}

TParagraphFormat::TParagraphFormat() { SetDefaultTabStops(Tabs); }

TParagraphFormat ReadParagraphFormat722(const BYTE* record) {
  TParagraphFormat format;
  format.FirstIndent = GetF64(record);
  format.LeftIndent = GetF64(record + 8);
  format.RightIndent = GetF64(record + 16);
  format.Alignment = record[kAlignmentAt];
  for (std::size_t side = 0; side < 4; ++side) {
    const BYTE* p = record + kBordersAt + kBorderSize * side;
    format.Borders[side] = TBorderLine{p[0], GetF64(p + 1), le::Get32(p + 9)};
  }
  format.Shading = le::Get32(record + kShadingAt);
  ReadBulletFields(record + kBulletAt, format.Bullet);
  format.Bullet.Indent = GetF64(record + kBulletAt + 60);
  format.Tabs = ReadTabStops(record + kTabsAt);
  ReadSpacing(record + kSpacingAt, format);
  MakeLengthsSound(format);
  return format;
}

// Must keep to the same offsets as ReadParagraphFormat722, and `record` must have room for
// kParagraphFormatSize bytes, all of which are overwritten.
void WriteParagraphFormat722(const TParagraphFormat& format, BYTE* record) {
  std::memset(record, 0, kParagraphFormatSize);
  PutF64(record, format.FirstIndent);
  PutF64(record + 8, format.LeftIndent);
  PutF64(record + 16, format.RightIndent);
  record[kAlignmentAt] = format.Alignment;
  for (std::size_t side = 0; side < 4; ++side) {
    BYTE* p = record + kBordersAt + kBorderSize * side;
    p[0] = format.Borders[side].Style;
    PutF64(p + 1, format.Borders[side].Distance);
    le::Put32(p + 9, format.Borders[side].Color);
  }
  le::Put32(record + kShadingAt, format.Shading);
  BYTE* bullet = record + kBulletAt;
  bullet[0] = format.Bullet.On;
  std::memcpy(bullet + 1, format.Bullet.FaceName, sizeof format.Bullet.FaceName);
  bullet[52] = format.Bullet.Character;
  le::Put16(bullet + 53, WORD(format.Bullet.Size));
  le::Put32(bullet + 55, format.Bullet.Color);
  bullet[59] = format.Bullet.InIndent;
  PutF64(bullet + 60, format.Bullet.Indent);
  for (int i = 0; i < kTabStopCount; ++i) {
    BYTE* p = record + kTabsAt + kTabSize * std::size_t(i);
    PutF64(p, format.Tabs[i].Position);
    p[8] = format.Tabs[i].Alignment;
    p[9] = format.Tabs[i].Leader;
    p[10] = format.Tabs[i].Default;
  }
  BYTE* spacing = record + kSpacingAt;
  le::Put16(spacing, format.SpaceBefore);
  le::Put16(spacing + 2, format.SpaceAfter);
  le::Put16(spacing + 4, format.LineSpacingMode);
  le::Put16(spacing + 6, format.LineSpacing);
  le::Put32(spacing + 8, format.Reserved);
}

TParagraphFormat ReadParagraphFormat580(const BYTE* record) {
  TParagraphFormat format = ReadOld(record);
  // ReadOld has already bounded the lengths, and the spacing fields are whole numbers that need no
  // such step.
  ReadSpacing(record + kOldSpacingAt, format);
  return format;
}

TParagraphFormat ReadParagraphFormat568(const BYTE* record) { return ReadOld(record); }

// Tells whether two formats can share a table entry. Alignment is not compared, because each
// paragraph keeps its own in the attribute bytes. Values that have no effect are passed over, so
// an entry found equal may still hold other hidden ones.
bool SameParagraphFormat(const TParagraphFormat& a, const TParagraphFormat& b) {
  if (a.FirstIndent != b.FirstIndent || a.LeftIndent != b.LeftIndent || a.RightIndent != b.RightIndent)
    return false;
  for (std::size_t side = 0; side < 4; ++side) {
    const TBorderLine& x = a.Borders[side];
    const TBorderLine& y = b.Borders[side];
    if (x.Style != y.Style) return false;
    // Without a line its distance and colour do not show, and leftovers there would only split
    // equal formats into two entries.
    if (x.Style != 0 && (x.Distance != y.Distance || x.Color != y.Color)) return false;
  }
  if (a.Shading != b.Shading || a.Bullet.On != b.Bullet.On) return false;
  // A bullet that is off is treated the same way: its face, size and colour do not count.
  if (a.Bullet.On != 0) {
    const TBulletFormat& x = a.Bullet;
    const TBulletFormat& y = b.Bullet;
    if (x.Indent != y.Indent || x.Size != y.Size || x.Color != y.Color || x.InIndent != y.InIndent ||
        x.Character != y.Character || std::strncmp(x.FaceName, y.FaceName, sizeof x.FaceName) != 0) {
      return false;
    }
  }
  if (a.SpaceBefore != b.SpaceBefore || a.SpaceAfter != b.SpaceAfter ||
      a.LineSpacingMode != b.LineSpacingMode || a.LineSpacing != b.LineSpacing || a.Reserved != b.Reserved) {
    return false;
  }
  for (int i = 0; i < kTabStopCount; ++i) {
    const TTabStop& x = a.Tabs[i];
    const TTabStop& y = b.Tabs[i];
    if (!SamePosition(x.Position, y.Position) || x.Alignment != y.Alignment || x.Leader != y.Leader ||
        x.Default != y.Default) {
      return false;
    }
  }
  return true;
}

// Tells whether two paragraphs have the same box: each needs a side of style 16 or above, and then
// edges and all four sides must agree. Unlike SameParagraphFormat it compares distance and colour
// even on a side of style 0.
bool SameFrame(const TParagraphFormat* a, const TParagraphFormat* b) {
  if (a == nullptr || b == nullptr) return false;
  const auto boxed = [](const TParagraphFormat& f) {
    return std::any_of(f.Borders.begin(), f.Borders.end(),
                       [](const TBorderLine& line) { return line.Style >= 16; });
  };
  const auto firstLineLeft = [](const TParagraphFormat& f) {
    // A hanging first line moves the left edge outwards, an indented one does not. Left 0.5 with
    // first -0.25 gives 0.25, the same edge as left 0.25 with first 0.
    return f.LeftIndent + (f.FirstIndent < 0 ? f.FirstIndent : 0);
  };
  if (!boxed(*a) || !boxed(*b) || std::fabs(firstLineLeft(*a) - firstLineLeft(*b)) >= 0.01 ||
      a->RightIndent != b->RightIndent) {
    return false;
  }
  return std::equal(a->Borders.begin(), a->Borders.end(), b->Borders.begin(),
                    [](const TBorderLine& x, const TBorderLine& y) {
                      return x.Style == y.Style && x.Color == y.Color && x.Distance == y.Distance;
                    });
}

bool SamePosition(double a, double b) {
  // Far beyond any page, and not numbers at all, compare as they are.
  if (!(std::fabs(a) < 1e12 && std::fabs(b) < 1e12)) return a == b;
  // Rounds both to thousandths: 1.2496 and 1.2504 both give 1250 and are the same, 1.2506 gives
  // 1251 and is not.
  return std::llround(a * 1000) == std::llround(b * 1000);
}

void SetDefaultTabStops(TTabStops& stops) {
  for (int i = 0; i < kTabStopCount; ++i) stops[i] = TTabStop{0.5 * i, 0, 0, 1};
}

// Counts up to the first default stop, so a user stop placed behind a default would be missed.
int UserTabStopCount(const TTabStops& stops) {
  int count = 0;
  while (count < kTabStopCount && stops[count].Default == 0) ++count;
  return count;
}

int AddTabStop(TTabStops& stops, BYTE alignment, BYTE leader, double position) {
  const int users = UserTabStopCount(stops);
  // Only user stops are searched: a position that so far holds a default stop gets a new user
  // stop.
  for (int i = 0; i < users; ++i) {
    if (SamePosition(stops[i].Position, position)) {
      stops[i].Alignment = alignment;
      stops[i].Leader = leader;
      return i;
    }
  }
  int at = 0;
  while (at < kTabStopCount - 1 && stops[at].Default == 0 && stops[at].Position < position) ++at;
  // Runs from the end so that no stop is overwritten before it is copied; the stop in the last
  // slot drops out.
  for (int i = kTabStopCount - 1; i > at; --i) stops[i] = stops[i - 1];
  stops[at] = TTabStop{position, alignment, leader, 0};
  int firstDefault = at + 1;
  while (firstDefault < kTabStopCount && stops[firstDefault].Default == 0) ++firstDefault;
  // With user stops at 1.0 and 3.0, adding 2.0 puts it at index 1 and the defaults go on from 3.5.
  // When user stops fill the array there is nothing to renumber.
  if (firstDefault < kTabStopCount) RenumberDefaults(stops, firstDefault, stops[firstDefault - 1].Position);
  return at;
}

bool DeleteTabStop(TTabStops& stops, double position) {
  int at = 0;
  while (at < kTabStopCount && !SamePosition(stops[at].Position, position)) ++at;
  if (at == kTabStopCount) return false;
  for (int i = at; i < kTabStopCount - 1; ++i) stops[i] = stops[i + 1];
  // The freed slot gets a default stop, whose 0 is only a placeholder until the next step places
  // it after its neighbour.
  stops[kTabStopCount - 1] = TTabStop{0, 0, 0, 1};
  RenumberDefaults(stops, kTabStopCount - 1, stops[kTabStopCount - 2].Position);
  // Once the last user stop is gone the defaults start again from 0 rather than from where that
  // stop had pushed them.
  if (UserTabStopCount(stops) == 0) SetDefaultTabStops(stops);
  return true;
}

std::u16string ParagraphFormatDescription(const TParagraphFormat& format) {
  // In the order of Borders: left, top, right, bottom. A change of that order must be made here
  // too.
  static const char16_t* const kSides[] = {u"Trái ", u"Trên ", u"Phải ", u"Dưới "};
  // Indexed by LineSpacingMode: single, one and a half, double, at least, exactly, multiple.
  static const char16_t* const kSpacings[] = {u"Đơn",       u"Gấp rưỡi", u"Gấp đôi",
                                              u"Tối thiểu", u"Quy định", u"Gấp bội"};
  std::u16string text = u"Định dạng đoạn:\r\n     Lề: Dòng đầu: " + Inches(format.FirstIndent) +
                        u"; Lề trái: " + Inches(format.LeftIndent) + u"; Lề phải: " +
                        Inches(format.RightIndent);
  text += u"\r\n     Màu nền: " + Decimal(GetRValue(format.Shading)) + u"," +
          Decimal(GetGValue(format.Shading)) + u"," + Decimal(GetBValue(format.Shading)) + u"; Khung: ";
  for (std::size_t side = 0; side < 4; ++side) {
    if (format.Borders[side].Style != 0) text += kSides[side];
  }
  text += u"\r\n     Hoa thị: ";
  if (format.Bullet.On != 0) {
    text += u"Có; Ký tự hoa thị: " + Decimal(format.Bullet.Character) + u"; Font: " +
            WidenBytes(format.Bullet.FaceName);
  } else {
    text += u"Không.";
  }
  text += u"\r\n     Số vị trí tab: " + Decimal(UserTabStopCount(format.Tabs));
  text += u"\r\n     Đầu đoạn:" + Decimal(format.SpaceBefore) + u" pt; Cuối đoạn:" +
          Decimal(format.SpaceAfter) + u" pt; Khoảng cách dòng: ";
  // The mode comes from the record as any 16-bit value; one beyond the names adds no text.
  if (format.LineSpacingMode < std::size(kSpacings)) text += kSpacings[format.LineSpacingMode];
  return text;
}

}  // namespace vxedit
