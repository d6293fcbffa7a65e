/*
 * Plays a wave kept in a global memory block and shows a speaker picture that is animated
 * meanwhile. Activate starts a TSoundPlayback from the block or stops the running one; later
 * DoAction calls poll it for its end and step the picture. Stop brings the playback, the playing
 * flag, the frame and the header's ActiveState back to rest together. The object owns its block,
 * and a sound without one passes the click to the host window.
 */
#include "editor/objects/SoundObject.h"

#include <cstring>

#include "editor/objects/SpeakerPictures.h"
#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"
#include "graphics/formats/PackedDib.h"
#include "platform/audio/buffers/DirectSound.h"
#include "platform/audio/buffers/SoundBuffers.h"
#include "platform/audio/events/Events.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/modules/Resources.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/resources/Bitmaps.h"

namespace vxedit {

namespace {

constexpr int kIconSize = speaker_pictures::kCell;
constexpr int kTicksPerIconFrame = 3;
constexpr int kIconFrames = speaker_pictures::kFrames;

}  // namespace

// DrawSpeaker loads both pictures by these names, so a change here must be made there too.
MODULE_RESOURCE(kSpeakerPicture, vxwin::kBitmapResourceType, u"EDSPEAKER", speaker_pictures::kSpeaker.data(),
                DWORD(speaker_pictures::kSpeaker.size()));
MODULE_RESOURCE(kPlayingPictures, vxwin::kBitmapResourceType, u"FMSOUNDOBJ",
                speaker_pictures::kPlaying.data(), DWORD(speaker_pictures::kPlaying.size()));

// One playing wave with the event its buffer signals when it stops.
class TSoundPlayback final {
 public:
  // Also clears up after a Start that failed halfway, hence the test of each member. The buffer
  // goes before the device that made it, and the event last, because stopping the buffer signals
  // it.
  ~TSoundPlayback() {
    if (buffer_ != nullptr) {
      buffer_->Stop();
      buffer_->Release();
    }
    if (device_ != nullptr) device_->Release();
    if (ended_ != 0) CloseHandle(ended_);
  }

  // Gives up at the first step that fails and leaves what was created so far to the destructor.
  bool Start(const void* wave, std::size_t size) {
    const std::optional<WaveImage> image = ReadWaveImage(wave, size);
    const std::optional<PcmSound> pcm = image ? DecodeWave(*image) : std::nullopt;
    if (!pcm || FAILED(DirectSoundCreate(nullptr, &device_, nullptr))) return false;
    buffer_ = CreateFilledBuffer(*device_, pcm->format, pcm->samples.data(), pcm->samples.size(),
                                 DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_GLOBALFOCUS);
    if (buffer_ == nullptr) return false;
    // Manual reset: once signalled the event stays so, and Ended keeps answering true.
    ended_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    IDirectSoundNotify* notify = nullptr;
    if (FAILED(buffer_->QueryNotify(&notify))) return false;
    // The notice has to be set before Play, as DirectSound refuses it on a playing buffer.
    DSBPOSITIONNOTIFY position{DSBPN_OFFSETSTOP, ended_};
    const bool ok = SUCCEEDED(notify->SetNotificationPositions(1, &position));
    notify->Release();
    return ok && SUCCEEDED(buffer_->Play(0, 0, 0));
  }

  // A timeout of 0 makes this a poll that never blocks the timer step.
  bool Ended() const { return WaitForSingleObject(ended_, 0) == WAIT_OBJECT_0; }

 private:
  IDirectSound* device_ = nullptr;
  IDirectSoundBuffer* buffer_ = nullptr;
  HANDLE ended_ = 0;
};

void DrawSpeaker(HDC dc, int x, int y, int w, int h, int frame) {
  using speaker_pictures::kCell;
  const TOwnedBitmap picture(LoadBitmapW(ThisModule(), frame < 0 ? u"EDSPEAKER" : u"FMSOUNDOBJ"));
  if (picture.get() == 0) return;
  const TMemoryDC source(dc);
  const TSelection selected(source.get(), picture.get());
  // In the strip of playing pictures, frame 2 starts at x = 48.
  StretchBlt(dc, x, y, w, h, source.get(), frame < 0 ? 0 : frame * kCell, 0, kCell, kCell, SRCCOPY);
}

TSoundObject::TSoundObject(TObjectSettings& settings) : TObjectItem(settings) {
  Info.Kind = OBJ_SOUND;
  SetNaturalSize(kIconSize, kIconSize);
}

TSoundObject::~TSoundObject() {
  playback_.reset();
  if (block_ != 0) GlobalFree(block_);
}

// Takes ownership of the block. Setting the current one again must not free it.
void TSoundObject::SetBlock(HGLOBAL block) {
  if (block_ != 0 && block_ != block) GlobalFree(block_);
  block_ = block;
}

bool TSoundObject::LoadData(std::span<const BYTE> data) {
  // The fixed icon size replaces whatever size the stored header held.
  SetNaturalSize(kIconSize, kIconSize);
  if (Info.Linked || data.empty()) return true;
  block_ = BlockOfBytes(data);
  return block_ != 0;
}

bool TSoundObject::LoadOldData(std::span<const BYTE>) {
  Info.Linked = 1;
  return LoadData({});
}

bool TSoundObject::CopyFrom(const TObjectItem& source) {
  TObjectItem::CopyFrom(source);
  // The header came over with the source's playing state, but the copy has no playback.
  Info.ActiveState = 0;
  const auto& sound = static_cast<const TSoundObject&>(source);
  // A block of its own, since each object frees its block in its destructor.
  block_ = CopyOfBlock(sound.block_);
  return true;
}

void TSoundObject::Draw(HDC dc, int x, int y) {
  TObjectItem::Draw(dc, x, y);
  const RECT r = ObjectRect();
  DrawSpeaker(dc, r.left, r.top, Width(), Height(), playing_ && !settings_.Printing ? frame_ : -1);
}

void TSoundObject::DoAction(HDC dc) {
  if (!playing_) return;
  if (playback_ != nullptr && playback_->Ended()) {
    Stop();
    Repaint();
    return;
  }
  // Two calls out of three end here; the third moves the picture on, so a full round of three
  // frames takes nine calls.
  if (++ticks_ < kTicksPerIconFrame) return;
  ticks_ = 0;
  frame_ = (frame_ + 1) % kIconFrames;
  if (Drawn && dc != 0) Draw(dc, DrawX, DrawY);
}

// Works as a toggle: a click on a playing sound stops it. A wave that cannot be started leaves the
// object at rest.
void TSoundObject::Activate(int, int) {
  if (!enabled_ || !settings_.SoundsEnabled) return;
  if (playing_) {
    Stop();
  } else if (block_ == 0) {
    SendMessageW(settings_.Window, FEN_OBJCLICK, 0, reinterpret_cast<LPARAM>(PackedInfo()));
  } else {
    playback_ = std::make_unique<TSoundPlayback>();
    const void* wave = GlobalLock(block_);
    const bool started = playback_->Start(wave, GlobalSize(block_));
    GlobalUnlock(block_);
    if (started) {
      playing_ = true;
      Info.ActiveState = 1;
      // Stop does not reset the tick count, so a new run clears it here.
      frame_ = ticks_ = 0;
    } else {
      playback_.reset();
    }
  }
  Repaint();
}

void TSoundObject::Deactivate() {
  Stop();
  Repaint();
}

void TSoundObject::Stop() {
  playback_.reset();
  playing_ = false;
  Info.ActiveState = 0;
  frame_ = 0;
}

// A linked sound stores no data even if it holds a block. CopyBlockTo also goes by GlobalSize, so
// the count matches the bytes written.
std::size_t TSoundObject::DataBytes() const { return Info.Linked || block_ == 0 ? 0 : GlobalSize(block_); }

void TSoundObject::WriteData(BYTE* out) const {
  if (DataBytes() != 0) CopyBlockTo(block_, out);
}

}  // namespace vxedit
