#include "editor/model/EditorContext.h"

#include <algorithm>

namespace vxedit {

const TTextSelection& TEditorContext::NoSelection() {
  static const TTextSelection none;
  return none;
}

void TEditorContext::MoveHighlight(DWORD position, LONG delta) {
  if (HighlightFirst == HighlightLast || delta == 0) return;
  DWORD first = std::min(HighlightFirst, HighlightLast);
  DWORD last = std::max(HighlightFirst, HighlightLast);
  if (delta > 0) {
    if (first >= position) first += DWORD(delta);
    if (last >= position) last += DWORD(delta);
  } else {
    const DWORD count = DWORD(-delta);
    const DWORD end = position + count;
    // A deleted first end moves on to the character after the deletion, a
    // deleted last end back to the one before it.
    if (first >= end)
      first -= count;
    else if (first >= position)
      first = position;
    if (last >= end)
      last -= count;
    else if (last >= position)
      last = position > 0 ? position - 1 : 0;
    if (last <= first) first = last = 0;
  }
  HighlightFirst = first;
  HighlightLast = last;
}

void TEditorContext::NotifyFormatChanged() const { Outside->FormatChanged(); }

}  // namespace vxedit
