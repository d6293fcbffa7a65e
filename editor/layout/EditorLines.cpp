/*
 * Maps between line indexes, text positions and pixel offsets over Items, and keeps the visible
 * range in TopLine, TopY and BottomLine. Offsets are summed from line heights on each call, so
 * cost grows with the line count. Indexes pass through Clamp, which yields 0 for an empty list.
 */
#include "editor/layout/EditorLines.h"

#include <algorithm>

#include "editor/model/EditorBuffer.h"

namespace vxedit {

int TEditorLines::Clamp(int line) const { return std::clamp(line, 0, std::max(0, Count() - 1)); }

LONG TEditorLines::TotalHeight() const { return HeightBefore(Count()); }

LONG TEditorLines::HeightBefore(int n) const {
  n = std::min(n, Count());
  LONG sum = 0;
  for (int i = 0; i < n; ++i) sum += Items[std::size_t(i)].TotalHeight();
  return sum;
}

bool TEditorLines::AllFitIn(LONG height) const {
  LONG sum = 0;
  for (const auto& line : Items)
    if ((sum += line.TotalHeight()) > height) return false;
  return true;
}

void TEditorLines::SetTopLine(int n, int clientHeight) {
  // TopLine must be set first, since TopY and BottomLine derive from it.
  TopLine = Clamp(n);
  TopY = HeightBefore(TopLine);
  UpdateBottomLine(clientHeight);
}

void TEditorLines::UpdateBottomLine(int clientHeight) {
  int line = TopLine;
  LONG y = 0;
  // A partly visible line counts: with 20-high lines and clientHeight 50, three are taken, so
  // BottomLine is TopLine + 2.
  while (line < Count() && y < clientHeight) {
    y += Items[std::size_t(line)].TotalHeight();
    ++line;
  }
  BottomLine = Clamp(line - 1);
}

int TEditorLines::LineOfPosition(LONG position) const {
  const auto after = std::lower_bound(Items.begin(), Items.end(), position,
                                      [](const TLineItem& line, LONG p) { return line.Start < p; });
  return Clamp(int(after - Items.begin()) - 1);
}

int TEditorLines::LineAtY(LONG y) const {
  LONG top = 0;
  for (int i = 0; i < Count(); ++i) {
    top += Items[std::size_t(i)].TotalHeight();
    if (y < top) return i;
  }
  return Clamp(Count() - 1);
}

LONG TEditorLines::OffsetBetween(int from, int to) const {
  if (to >= from) return HeightBefore(to) - HeightBefore(from);
  return -(HeightBefore(from) - HeightBefore(to));
}

bool TEditorLines::IsLastLine(int line, const WCHAR* text) const {
  if (line + 1 >= Count()) return true;
  const LONG next = Items[std::size_t(line + 1)].Start;
  // Keeps the index below from going negative.
  if (next < 2) return false;
  const WCHAR c = text[next - 2];
  return c == 0 || c == kCR;
}

int TEditorLines::FirstLineOfParagraph(int n, const WCHAR* text) const {
  for (int i = std::min(n, Count()) - 1; i >= 0; --i)
    if (IsLastLine(i, text)) return i + 1;
  return 0;
}

}  // namespace vxedit
