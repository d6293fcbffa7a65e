// An animated character read from a character file: it plays named
// gestures frame by frame, chains entry and exit gestures, plays reversible
// gestures back to their start, queues what is asked while a gesture ends,
// and falls back to the gesture "RestPose". The figure stands at (X, Y)
// and is moved by the frames of looping gestures until it reaches Bound.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/Streams.h"
#include "scenes/characters/CharacterFile.h"

namespace vxscene {

class TDibCharacter;

struct TFrameObj {
  std::unique_ptr<TDibBaseObj> Dib;
  std::int32_t Duration = 1;
  std::int32_t DX = 0, DY = 0;
  std::int32_t Ticks = 0;
  int Number = 1;  // 1-based
};

class TGesture final {
 public:
  TGesture(TDibCharacter& owner, TGestureData data, BYTE reversible);

  std::vector<TFrameObj> Frames;
  int Next = -1;   // frame to show; -1 none
  int Shown = -1;  // frame shown now
  int Direction = 1;
  BYTE LoopMode = 0;
  std::vector<BYTE> Wave;
  BYTE Stopping = 0;
  BYTE Reversing = 0;
  BYTE Reversible = 0;
  BYTE Restarted = 0;
  std::string EntryName, ExitName;
  std::int32_t MoveX = 0, MoveY = 0;  // movement of the last finished frame

  void Start();
  // From the last frame back to the first, then it stops.
  void StartBackwards();
  // One tick; false when no frame remains.
  bool Advance();
  // Plays back from where it is to the first frame, then stops.
  void Reverse();
  const TFrameObj& ShownFrame() const { return Frames[std::size_t(Shown)]; }

 private:
  void ResetTicks();
  void PlayWave(DWORD flags) const;

  TDibCharacter& owner_;
};

class TDibCharacter final {
 public:
  // What the owner is told.
  enum : int { kGestureEnded = 1, kTick = 2, kBoundReached = 3 };

  TCharacterHeader Header;
  std::vector<TDirectoryEntry> Directory;
  std::unique_ptr<TGesture> Rest;
  std::unique_ptr<TGesture> Current;
  std::deque<std::string> Queue;
  std::unique_ptr<TStream> File;
  BYTE Active = 0;
  std::string CurrentName = kRestPose;
  int CurrentIndex = -1;
  BYTE ReverseFirst = 1;
  std::int32_t X = 0, Y = 0;
  std::int32_t Bound = 0;
  BYTE Fast = 0;             // every frame lasts one tick
  std::int32_t Scale = 100;  // percent
  std::function<void(int code)> OwnerHook;
  // Plays a gesture's wave image; the platform's sound call unless a test
  // puts its own.
  std::function<BOOL(const void* image, SIZE_T size, DWORD flags)> PlayWave;

  TDibCharacter();
  ~TDibCharacter();

  // Keeps the file open for reading (others may read and write it); false,
  // with nothing loaded, when it cannot be opened or read, or holds no
  // readable "RestPose".
  bool LoadFromFile(const std::string& path);
  // Starts the gesture at once; nothing when it, or the entry gesture it
  // names, is missing or cannot be read.
  void Play(const std::string& name);
  void Switch(const std::string& name, bool queue);
  void PlayIfOther(const std::string& name);
  // One tick.
  void Update();
  // The shown frame at (X, Y), scaled by Scale.
  void Draw(TDibBaseObj& buffer) const;
  // The alpha of the shown frame at (x, y) from the figure's corner, scaled;
  // 0 outside it.
  BYTE AlphaAt(int x, int y) const;
  int ScaledWidth() const;
  int ScaledHeight() const;

 private:
  int FindGesture(const std::string& name) const;
  // The gesture to play for a name once entry gestures are followed; -1 when
  // one is missing, unreadable or the entries go round in a circle.
  int ResolveEntry(int index);
  bool StartGesture(int index, bool backwards);
  void Tell(int code);
  void MoveFigure();
  void EndGesture();
  void SwitchToExit(const std::string& exitName);
  const TGesture* Showing() const;

  // Counts the gestures started, so that a tick knows whether the owner's
  // scripts replaced the gesture it was ending.
  unsigned started_ = 0;
};

}  // namespace vxscene
