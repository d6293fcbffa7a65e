// The caret and the selection of one editor as one value: where typing
// goes, and the ends of the selected text in the order they were made, the
// second being the end that moves. The editor's state holds the value and
// alone changes it; the document's parts read it through their context.
#pragma once

#include "platform/base/WinTypes.h"

namespace vxedit {

class TTextSelection {
 public:
  DWORD Caret() const { return caret_; }
  bool Active() const { return active_; }
  DWORD First() const { return first_; }
  DWORD Second() const { return second_; }
  // The ends in order; false without a selection.
  bool Range(DWORD& start, DWORD& end) const {
    if (!active_) return false;
    start = first_ < second_ ? first_ : second_;
    end = first_ < second_ ? second_ : first_;
    return true;
  }
  // Where a move or an extension goes on from: the selection's moving end,
  // or the caret without one.
  DWORD MovingEnd() const { return active_ ? second_ : caret_; }

  void PlaceCaret(DWORD position) { caret_ = position; }
  // The ends as given, selected when they differ.
  void Set(DWORD first, DWORD second) {
    first_ = first;
    second_ = second;
    active_ = first != second;
  }
  // Nothing selected. The ends stay: the next selection places the caret
  // from them.
  void Clear() { active_ = false; }

 private:
  DWORD caret_ = 0;
  bool active_ = false;
  DWORD first_ = 0;
  DWORD second_ = 0;
};

}  // namespace vxedit
