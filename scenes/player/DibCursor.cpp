/*
 * Keeps a list of animated cursors, each a horizontal strip of frames in one picture, and draws
 * the selected one into a 24-bit frame at the mouse position. The list starts with two built-in
 * strips read back from the module's resources. Selecting an entry caches its frame size and
 * rewinds it; after that, Advance moves the animation on and Draw only reads the state.
 */
#include "scenes/player/DibCursor.h"

#include <algorithm>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/DexImage.h"
#include "platform/modules/Resources.h"
#include "scenes/player/DefaultCursors.h"

namespace vxscene {
namespace {

constexpr int kDefaultDelay = 3;
// The template argument is the strip width in pixels, 2 * 42 = 84 here, so the multiplier has to
// agree with the frame count AddDefaults passes.
constexpr auto kNormalCursor = cursor_art::Build<2 * cursor_art::kFrameSide>(cursor_art::NormalPixel);
constexpr auto kHotCursor = cursor_art::Build<4 * cursor_art::kFrameSide>(cursor_art::HotPixel);

}  // namespace

MODULE_RESOURCE(kNormalCursorResource, u"DIBANDATA", u"NCURSOR", kNormalCursor.data(),
                DWORD(kNormalCursor.size()));
MODULE_RESOURCE(kHotCursorResource, u"DIBANDATA", u"HCURSOR", kHotCursor.data(), DWORD(kHotCursor.size()));

namespace {

// A "DIBANDATA" resource of this module as a picture; null when missing or unreadable.
TDibBaseObj* LoadCursorPicture(const char* name) {
  const HMODULE module = ThisModule();
  const HRSRC resource = FindResourceA(module, name, "DIBANDATA");
  const HGLOBAL loaded = resource ? LoadResource(module, resource) : 0;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return nullptr;
  std::unique_ptr<TDibBaseObj> picture(
      DibObjectFromBuffer(static_cast<const BYTE*>(bytes), SizeofResource(module, resource)));
  return picture && picture->HasImage() ? picture.release() : nullptr;
}

}  // namespace

TCursorList::TCursorList() { Reset(); }

// A picture that fails to load still takes its entry, so the second default stays at index 1.
void TCursorList::AddDefaults() {
  Add(LoadCursorPicture("NCURSOR"), false, 2, kDefaultDelay, cursor_art::kHotX, cursor_art::kHotY);
  Add(LoadCursorPicture("HCURSOR"), false, 4, kDefaultDelay, cursor_art::kHotX, cursor_art::kHotY);
}

int TCursorList::Add(TDibBaseObj* dib, bool shared, int frames, int delay, int hotX, int hotY) {
  Entries.emplace_back();
  Replace(int(Entries.size()) - 1, dib, shared, frames, delay, hotX, hotY);
  return int(Entries.size()) - 1;
}

void TCursorList::Replace(int index, TDibBaseObj* dib, bool shared, int frames, int delay, int hotX,
                          int hotY) {
  if (index < 0 || index >= int(Entries.size())) {
    // An unshared picture belongs to the list from the call on, even when the index is refused.
    if (!shared) delete dib;
    return;
  }
  TCursorEntry& entry = Entries[std::size_t(index)];
  entry.Owned.reset(shared ? nullptr : dib);
  entry.Dib = dib;
  entry.Shared = shared;
  entry.Frames = std::max(frames, 1);
  entry.Delay = std::max(delay, 1);
  entry.HotX = hotX;
  entry.HotY = hotY;
  // New frame counts or sizes would leave the cached frame state stale, so the cursor in use
  // starts again at frame 0.
  if (index == Current) TakeSelected();
}

void TCursorList::Select(int index) {
  // Choosing the current cursor again returns early, so its animation does not restart.
  if (index < 0 || index == Current || index >= int(Entries.size())) return;
  Current = index;
  TakeSelected();
}

void TCursorList::TakeSelected() {
  const TCursorEntry& entry = Entries[std::size_t(Current)];
  Frame = 0;
  Countdown = entry.Delay;
  FrameWidth = FrameHeight = 0;
  // Only 8-bit pictures get a frame size; for others the width stays 0 and Draw skips them.
  if (entry.Dib && entry.Dib->BytesPerPixel == 1) {
    FrameWidth = entry.Dib->Width / entry.Frames;
    FrameHeight = entry.Dib->Height;
  }
}

void TCursorList::Clear() {
  Entries.clear();
  Current = -1;
}

void TCursorList::Reset() {
  Clear();
  AddDefaults();
  // Takes effect because Clear has set Current to -1.
  Select(0);
}

void TCursorList::Advance() {
  // With a delay of 3 the countdown goes 2, 1, 0, and the frame changes on the third call.
  if (Current < 0 || --Countdown > 0) return;
  const TCursorEntry& entry = Entries[std::size_t(Current)];
  Frame = (Frame + 1) % entry.Frames;
  Countdown = entry.Delay;
}

void TCursorList::Draw(TDib24Bits& target) const {
  if (Current < 0) return;
  const TCursorEntry& entry = Entries[std::size_t(Current)];
  if (!entry.Dib || !entry.Dib->HasImage() || entry.Dib->BytesPerPixel != 1 || FrameWidth <= 0) return;
  // The hot spot lands on the mouse: at (100, 100) with hot spot (4, 2), the frame's corner goes
  // to (96, 98).
  target.DrawPeace(MouseX - entry.HotX, MouseY - entry.HotY, entry.Dib, Frame * FrameWidth, 0, FrameWidth,
                   FrameHeight, 1, 1);
}

}  // namespace vxscene
