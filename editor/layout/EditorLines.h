// The laid-out lines of a document, in text order, and the view over them:
// the first visible line and the height of everything above it.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

namespace vxedit {

struct TLineItem {
  LONG Start = 0;      // text position of the line's first character
  SHORT Width = 0;     // committed width of its content
  SHORT Height = 0;    // box height; 0 reads as 16
  SHORT TextLeft = 0;  // limits the line was laid out in
  SHORT TextRight = 0;
  SHORT Extra = 0;       // moved down this far by floating objects
  SHORT TextHeight = 0;  // after line spacing, before paragraph spacing
  SHORT Ascent = 0;      // baseline below the box top

  int BoxHeight() const { return Height != 0 ? Height : 16; }
  int TotalHeight() const { return BoxHeight() + Extra; }
};

// Lines are records in one array: the layout of a large document appends
// hundreds of thousands of them and looks them up by index.
class TEditorLines final {
 public:
  std::vector<TLineItem> Items;
  int TopLine = 0;
  int BottomLine = 0;
  LONG TopY = 0;

  int Count() const { return int(Items.size()); }
  const TLineItem& operator[](int index) const { return Items[std::size_t(index)]; }
  TLineItem& operator[](int index) { return Items[std::size_t(index)]; }

  LONG TotalHeight() const;
  // Sum over the lines before n (n clamped to the last index).
  LONG HeightBefore(int n) const;
  // Whether all the lines together are at most height high (the sum stops
  // at the first line past it).
  bool AllFitIn(LONG height) const;
  // TopLine := n clamped, TopY, and BottomLine for the client height.
  void SetTopLine(int n, int clientHeight);
  void UpdateBottomLine(int clientHeight);
  // The lines that start before the position, less one: a position at a
  // line's start belongs to the line before.
  int LineOfPosition(LONG position) const;
  // The line whose box holds the document y; the last line beyond the end.
  int LineAtY(LONG y) const;
  LONG OffsetBetween(int from, int to) const;
  int FirstLineOfParagraph(int n, const WCHAR* text) const;
  bool IsLastLine(int line, const WCHAR* text) const;
  int Clamp(int line) const;
};

}  // namespace vxedit
