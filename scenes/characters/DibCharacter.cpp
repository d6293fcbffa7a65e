/*
 * Plays a character's gestures from an open file, one tick per Update. The rest gesture stays
 * loaded, while other gestures are read when they start and held in Current. Update first applies
 * the movement left by the previous tick, then advances the frame, and at a gesture's end takes
 * the next queued name or follows the reverse and exit rules. The owner's hook is called in the
 * middle of this and may change the current gesture.
 */
#include "scenes/characters/DibCharacter.h"

#include <cmath>

#include "platform/audio/players/PlaySound.h"
#include "platform/vcl/core/SysUtils.h"

namespace vxscene {

// Takes over the pictures, wave and names from data. The gesture keeps a reference to its owner,
// so the owner must outlive it.
TGesture::TGesture(TDibCharacter& owner, TGestureData data, BYTE reversible)
    : LoopMode(data.Head.LoopMode),
      Wave(std::move(data.Wave)),
      Reversible(reversible),
      EntryName(std::move(data.Head.EntryName)),
      ExitName(std::move(data.Head.ExitName)),
      owner_(owner) {
  Frames.reserve(data.Frames.size());
  for (TFrameData& frame : data.Frames) {
    TFrameObj item;
    item.Dib = std::move(frame.Dib);
    item.Duration = frame.Duration;
    item.DX = frame.DX;
    item.DY = frame.DY;
    item.Number = int(Frames.size()) + 1;
    Frames.push_back(std::move(item));
  }
}

void TGesture::PlayWave(DWORD flags) const {
  if (!Wave.empty() && owner_.PlayWave) owner_.PlayWave(Wave.data(), Wave.size(), flags);
}

void TGesture::ResetTicks() {
  for (TFrameObj& frame : Frames) frame.Ticks = 0;
}

// Shown is set here so that the gesture can be drawn before its first tick. At least one frame is
// expected, since Advance and ShownFrame index without a check.
void TGesture::Start() {
  Next = Shown = 0;
  PlayWave(SND_ASYNC);
}

void TGesture::StartBackwards() {
  Next = Shown = int(Frames.size()) - 1;
  Direction = -1;
  Stopping = Reversing = 1;
  PlayWave(SND_ASYNC);
}

// A frame with Duration 3 stays for two calls without movement, and the third call yields its DX
// and DY and picks the next frame. With Fast set, the first call already does so.
bool TGesture::Advance() {
  if (Next < 0) return false;
  Shown = Next;
  MoveX = MoveY = 0;
  TFrameObj& frame = Frames[std::size_t(Shown)];
  ++frame.Ticks;
  if (frame.Ticks < frame.Duration && !owner_.Fast) return true;
  MoveX = frame.DX * Direction;
  MoveY = frame.DY * Direction;
  Next = Shown + Direction;
  if (Next >= 0 && Next < int(Frames.size())) return true;
  Next = -1;
  if ((LoopMode != 1 && LoopMode != 2) || Stopping) return false;
  ResetTicks();
  Restarted = 1;
  // Mode 1 swings back and forth and repeats the end frames: three frames show as 0 1 2 2 1 0 0 1.
  // Mode 2 starts over: 0 1 2 0 1 2.
  if (LoopMode == 1) Direction = -Direction;
  Next = Direction < 0 ? int(Frames.size()) - 1 : 0;
  // A wave still playing from the pass before is not cut.
  PlayWave(SND_ASYNC | SND_NOSTOP);
  return true;
}

// Ticks are cleared because frames already played have used up their Duration and would otherwise
// end after a single tick on the way back.
void TGesture::Reverse() {
  ResetTicks();
  if (Next < 0) Next = int(Frames.size()) - 1;
  Direction = -1;
  Stopping = Reversing = 1;
}

TDibCharacter::TDibCharacter() : PlayWave(PlaySoundMemory) {}

TDibCharacter::~TDibCharacter() = default;

// Old state is dropped before the file is opened, so a failed load leaves no earlier figure
// behind. Position, scale and hooks are kept.
bool TDibCharacter::LoadFromFile(const std::string& path) {
  Active = 0;
  File.reset();
  Rest.reset();
  Current.reset();
  Queue.clear();
  Directory.clear();
  Header = {};
  CurrentName = kRestPose;
  CurrentIndex = -1;
  try {
    File = std::make_unique<TFileStream>(path, fmOpenRead | fmShareDenyNone);
  } catch (const EStreamError&) {
    return false;
  }
  TGestureData rest;
  const int index = ReadCharacterIndex(*File, Header, Directory) ? FindGesture(kRestPose) : -1;
  if (index < 0 || !ReadGesture(*File, Header, Directory[std::size_t(index)], rest)) {
    File.reset();
    Directory.clear();
    Header = {};
    return false;
  }
  Rest = std::make_unique<TGesture>(*this, std::move(rest), Directory[std::size_t(index)].Reversible);
  Rest->Start();
  Active = 1;
  return true;
}

int TDibCharacter::FindGesture(const std::string& name) const {
  for (std::size_t i = 0; i < Directory.size(); ++i)
    if (SameText(Directory[i].Name, name)) return int(i);
  return -1;
}

// Follows entry names until a gesture has none, names itself, or names the gesture now current. If
// A needs entry B and B needs none, asking for A from rest yields B; once B is current, it yields
// A. The hop limit ends circular chains.
int TDibCharacter::ResolveEntry(int index) {
  for (std::size_t hops = 0; hops <= Directory.size(); ++hops) {
    TGestureHead head;
    if (!ReadGestureHead(*File, Header, Directory[std::size_t(index)], head)) return -1;
    if (head.EntryName.empty() || SameText(head.EntryName, CurrentName)) return index;
    const int entry = FindGesture(head.EntryName);
    if (entry < 0) return -1;
    if (entry == index) return index;
    index = entry;
  }
  return -1;
}

// The gesture is read in full before Current is replaced, so a failed read leaves the running one
// untouched.
bool TDibCharacter::StartGesture(int index, bool backwards) {
  TGestureData data;
  if (!File || !ReadGesture(*File, Header, Directory[std::size_t(index)], data)) return false;
  Current = std::make_unique<TGesture>(*this, std::move(data), Directory[std::size_t(index)].Reversible);
  CurrentName = Directory[std::size_t(index)].Name;
  CurrentIndex = index;
  ++started_;
  if (backwards)
    Current->StartBackwards();
  else
    Current->Start();
  Active = 1;
  return true;
}

void TDibCharacter::Play(const std::string& name) {
  if (!File) return;
  const int index = FindGesture(name);
  const int chosen = index < 0 ? -1 : ResolveEntry(index);
  if (chosen >= 0) StartGesture(chosen, false);
}

// Asking for the current gesture changes nothing, not even the queue. A queued name waits while a
// gesture runs; an unqueued one clears the queue and starts at once, unless the running gesture
// must first play back.
void TDibCharacter::Switch(const std::string& name, bool queue) {
  if (SameText(name, CurrentName)) return;
  if (queue) {
    Queue.push_back(name);
    if (Current) return;
    const std::string first = Queue.front();
    Queue.pop_front();
    Play(first);
    return;
  }
  Queue.clear();
  if (Current) {
    // If the new gesture cannot be started, the old one still finishes its pass instead of looping
    // on.
    Current->Stopping = 1;
    if (Current->Reversible && ReverseFirst) {
      Current->Reverse();
      Queue.push_back(name);
      return;
    }
  }
  Play(name);
}

void TDibCharacter::PlayIfOther(const std::string& name) {
  if (!SameText(name, CurrentName)) Play(name);
}

// The hook may replace or drop Current, so callers must look at it again afterwards.
void TDibCharacter::Tell(int code) {
  if (OwnerHook) OwnerHook(code);
}

// Movement counts only once a looping gesture has restarted. The figure stops short of Bound: at X
// 430 with a step of 15 and Bound 440, it stays at 430.
void TDibCharacter::MoveFigure() {
  if (!Current->Restarted) return;
  const std::int32_t moveX = Current->MoveX;
  if ((moveX > 0 && X + moveX > Bound) || (moveX < 0 && X + moveX < Bound)) {
    // Cleared before Switch, which may destroy this gesture, and so that the way back neither
    // moves the figure nor reports the bound again.
    Current->Restarted = 0;
    Switch(kRestPose, false);
    Tell(kBoundReached);
    return;
  }
  X += moveX;
  Y += Current->MoveY;
}

void TDibCharacter::Update() {
  if (!Active) return;
  if (!Current) {
    if (Rest) Rest->Advance();
    return;
  }
  MoveFigure();
  if (Current) Tell(kTick);
  if (!Current || Current->Advance()) return;
  // A waiting name takes over directly: the ended gesture is not announced and its exit gesture is
  // skipped.
  if (!Queue.empty()) {
    const std::string next = Queue.front();
    Queue.pop_front();
    Play(next);
    return;
  }
  // The counter is compared rather than the pointer, as a new gesture could be allocated at the
  // old one's address.
  const unsigned ending = started_;
  if (!Current->Reversing) Tell(kGestureEnded);
  // The end script may have started another gesture: that one plays on.
  if (Current && started_ == ending) EndGesture();
  if (!Current) {
    CurrentName = kRestPose;
    CurrentIndex = -1;
  }
}

void TDibCharacter::EndGesture() {
  TGesture& gesture = *Current;
  if (gesture.Reversing || !gesture.Reversible) return SwitchToExit(gesture.ExitName);
  const int entry = gesture.EntryName.empty() ? -1 : FindGesture(gesture.EntryName);
  if (entry >= 0) {
    // The entry gesture, played backwards, stands in for this one: it leads
    // to this gesture's exit.
    const std::string exitName = gesture.ExitName;
    // Success destroys the object behind gesture, hence the copied exit name. After a failure it
    // is still alive and can be reversed below.
    if (StartGesture(entry, true)) {
      Current->ExitName = exitName;
      return;
    }
  }
  gesture.Reverse();
}

void TDibCharacter::SwitchToExit(const std::string& exitName) {
  // The argument may be the ending gesture's own string, which the reset destroys.
  const std::string pending = exitName;
  Current.reset();
  // The name of the gesture that ended stays current meanwhile: an exit
  // gesture whose entry it is follows it without playing it again.
  if (!pending.empty()) Switch(pending, false);
  if (Current) return;
  CurrentName = kRestPose;
  CurrentIndex = -1;
}

const TGesture* TDibCharacter::Showing() const {
  const TGesture* gesture = Current ? Current.get() : Rest.get();
  return gesture && gesture->Shown >= 0 ? gesture : nullptr;
}

void TDibCharacter::Draw(TDibBaseObj& buffer) const {
  const TGesture* gesture = Showing();
  if (!gesture) return;
  TDibBaseObj* frame = gesture->ShownFrame().Dib.get();
  if (Scale <= 0 || Scale == 100)
    buffer.DrawTransparent(X, Y, frame, 1, 1);
  else
    buffer.ScaleEx(X, Y, WORD(Scale), WORD(Scale), frame, 0, 0, frame->Width, frame->Height, 100);
}

// Maps the point back to frame pixels: at Scale 50, x 30 reads column 60. Negative points are
// refused first, because division rounds toward zero and at Scale 200 would turn -1 into 0.
// Without an alpha plane, the transparent colour decides.
BYTE TDibCharacter::AlphaAt(int x, int y) const {
  const TGesture* gesture = Showing();
  if (!gesture || x < 0 || y < 0) return 0;
  if (Scale > 0 && Scale != 100) {
    x = int(std::int64_t(x) * 100 / Scale);
    y = int(std::int64_t(y) * 100 / Scale);
  }
  TDibBaseObj& frame = *gesture->ShownFrame().Dib;
  if (!frame.Contains(x, y)) return 0;
  if (frame.AlphaDib && frame.AlphaDib->Contains(x, y)) return BYTE(frame.AlphaDib->GetPixel(x, y));
  return frame.GetPixel(x, y) != frame.TransColor ? 255 : 0;
}

// Uses the header's frame size, so the result does not depend on the gesture shown. Halves round
// up: width 25 at 50 percent gives 13.
int TDibCharacter::ScaledWidth() const { return int(std::lround(Scale * double(Header.FrameWidth) / 100)); }

int TDibCharacter::ScaledHeight() const { return int(std::lround(Scale * double(Header.FrameHeight) / 100)); }

}  // namespace vxscene
