// What the layout and the drawing need of the document's embedded objects:
// the size of an inline object, its drawing, and the floating objects the
// text flows around. The object list answers through this.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

namespace vxedit {

struct TInlineSize {
  int OuterWidth = 0;
  int OuterHeight = 0;  // above the baseline
  int Descent = 0;      // below it
};

struct TFloatingBand {
  bool RightSide = false;
  int Top = 0;  // document y
  int OuterWidth = 0;
  int OuterHeight = 0;
};

class TLayoutObjects {
 public:
  virtual ~TLayoutObjects() = default;
  virtual TInlineSize InlineSize(BYTE id) const = 0;
  virtual void DrawInline(HDC dc, BYTE id, int x, int baseline, bool printing, int pictureMode) const = 0;
  // The floating objects in text flow, in list order.
  virtual std::vector<TFloatingBand> FloatingBands() const = 0;
  // Before laying lines out from the text position `from` on, from the
  // document y `top` down: the floating objects anchored there or later
  // that stand there or below wait for their anchors' lines. (An object
  // placed beside a line above keeps its place, though the narrowing may
  // have moved its anchor into a later line.)
  virtual void ResetPlaces(LONG /*from*/, int /*top*/) {}
  // The floating objects anchored in from .. to keep the places they had.
  virtual void KeepPlaces(LONG /*from*/, LONG /*to*/) {}
  // The floating objects waiting for a line that are anchored in
  // start .. start + count - 1 are placed at the line's y; true when one
  // was.
  virtual bool PlaceAnchored(LONG /*start*/, LONG /*count*/, int /*y*/) { return false; }
};

}  // namespace vxedit
