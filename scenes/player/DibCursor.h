// The player's DIB cursors: a list of entries, each an 8-bit strip of
// frames side by side with a frame delay and a hot spot, and the cursor
// drawn from the selected entry into the back buffer.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"

class TDibBaseObj;
class TDib24Bits;

namespace vxscene {

struct TCursorEntry {
  std::unique_ptr<TDibBaseObj> Owned;  // empty when Shared
  TDibBaseObj* Dib = nullptr;
  int Frames = 1;  // at least 1
  int Delay = 1;   // ticks a frame, at least 1
  int HotX = 0, HotY = 0;
  BYTE Shared = 0;  // the picture belongs to a scene
};

class TCursorList final {
 public:
  // The two default cursors, entry 0 selected.
  TCursorList();

  std::vector<TCursorEntry> Entries;
  int Current = -1;  // -1: none
  // The drawn cursor: the selected entry's frame, countdown and size.
  int Frame = 0, Countdown = 1, FrameWidth = 0, FrameHeight = 0;
  int MouseX = 0, MouseY = 0;

  // A new entry; its index. A picture is taken over unless shared.
  int Add(TDibBaseObj* dib, bool shared, int frames, int delay, int hotX, int hotY);
  void Replace(int index, TDibBaseObj* dib, bool shared, int frames, int delay, int hotX, int hotY);
  // A valid index other than the current one becomes current.
  void Select(int index);
  // Every entry freed; nothing drawn until one is selected again.
  void Clear();
  // Cleared, the defaults loaded again, entry 0 selected.
  void Reset();
  // Counts down the frame's delay; at 0 the next frame, after the last the first.
  void Advance();
  // The frame at the mouse position less the hot spot, keyed on the
  // transparent colour; only 8-bit strips are drawn.
  void Draw(TDib24Bits& target) const;

 private:
  void AddDefaults();
  void TakeSelected();
};

}  // namespace vxscene
