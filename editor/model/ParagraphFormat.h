// The paragraph format of a document (`TParagraphFormat`) in its stored
// forms, its equality, and the tab-stop rules. Indents, the bullet indent
// and tab positions are inches; border distances and spacing are points.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/base/WinTypes.h"

namespace vxedit {

constexpr std::size_t kParagraphFormatSize = 722;     // generations 4 and 5
constexpr std::size_t kParagraphFormat580Size = 580;  // generation 3
constexpr std::size_t kParagraphFormat568Size = 568;  // generations 1 and 2
constexpr int kTabStopCount = 51;

struct TBorderLine {
  BYTE Style = 0;  // 0 none; low four bits the line kind, high four bits plain, box, box with shadow
  double Distance = 2.0;
  COLORREF Color = 0;
};

struct TBulletFormat {
  BYTE On = 0;
  char FaceName[51] = "Symbol";
  BYTE Character = 183;
  SHORT Size = 0;  // points; 0 as high as the line
  COLORREF Color = 0;
  BYTE InIndent = 1;  // the bullet stands in the hanging indent
  double Indent = 0.3;
};

struct TTabStop {
  double Position = 0;
  BYTE Alignment = 0;  // left, centre, right, decimal, bar
  BYTE Leader = 0;     // none, dots, dashes, underline
  BYTE Default = 1;    // not set by the user
};

using TTabStops = std::array<TTabStop, kTabStopCount>;

struct TParagraphFormat {
  double FirstIndent = 0;  // relative to the left indent; negative hangs
  double LeftIndent = 0;
  double RightIndent = 0;
  BYTE Alignment = 0;                    // the record's own byte; layout reads the paragraph's
  std::array<TBorderLine, 4> Borders{};  // left, top, right, bottom
  COLORREF Shading = 0xFFFFFF;
  TBulletFormat Bullet;
  TTabStops Tabs{};
  WORD SpaceBefore = 0;
  WORD SpaceAfter = 0;
  WORD LineSpacingMode = 0;  // single, 1.5, double, at least, exactly, multiple
  WORD LineSpacing = 0;
  DWORD Reserved = 0;

  TParagraphFormat();
};

TParagraphFormat ReadParagraphFormat722(const BYTE* record);
// The 51 stops of 11 bytes each (f64 position, alignment, leader, default).
TTabStops ReadTabStops(const BYTE* stops);
// Every length made finite and bounded, so that layout can work with it.
void MakeLengthsSound(TParagraphFormat& format);
// The indents a bullet that is on gives its paragraph: a hanging bullet
// (in the indent) hangs the first line by the bullet indent, the left indent
// becoming the bullet indent; one that does not hang indents the first line
// by it. The bullet commands and the paragraph dialog share this rule.
void SetBulletIndents(TParagraphFormat& format);
void WriteParagraphFormat722(const TParagraphFormat& format, BYTE* record);
// The older records with six-byte reals, as a document image gives them.
TParagraphFormat ReadParagraphFormat580(const BYTE* record);
TParagraphFormat ReadParagraphFormat568(const BYTE* record);

bool SameParagraphFormat(const TParagraphFormat& a, const TParagraphFormat& b);
// Whether two neighbouring paragraphs share one box frame: both boxed, at
// the same first-line left edge (to 0.01 inch) and right indent, with the
// same four borders.
bool SameFrame(const TParagraphFormat* a, const TParagraphFormat* b);
std::u16string ParagraphFormatDescription(const TParagraphFormat& format);

// Positions equal when written with three decimals.
bool SamePosition(double a, double b);
// All stops default: 0, 0.5, ... 25.0 inches, left, no leader.
void SetDefaultTabStops(TTabStops& stops);
// A user stop; one at the same position gets the new alignment and leader.
// The index of the stop set.
int AddTabStop(TTabStops& stops, BYTE alignment, BYTE leader, double position);
// False when no stop stands at the position.
bool DeleteTabStop(TTabStops& stops, double position);
int UserTabStopCount(const TTabStops& stops);

}  // namespace vxedit
