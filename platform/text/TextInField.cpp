#include "platform/text/TextInField.h"

#include <algorithm>

#include "platform/text/TextLayout.h"

int LineTopInField(HDC dc, std::u16string_view text, int usual, int height) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr) return usual;
  const std::shared_ptr<RealizedFont> held = FontForDc(*d);
  RealizedFont& font = *held;
  // One reach for all the letters keeps the line still while it is typed;
  // a field too low for it takes the reach of what it holds.
  InkReach reach = font.LetterReach();
  if (reach.Rows() > height) reach = font.ReachOf(CodePoints(text.data(), int(text.size())));
  const int ascent = font.Metrics().ascent;
  const int highest = reach.above - ascent;
  const int lowest = height - reach.below - ascent;
  return std::max(highest, std::min(usual, lowest));
}
