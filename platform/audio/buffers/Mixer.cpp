/*
 * Mixes the playing voices into 16-bit stereo whenever an output calls Render. The request is cut
 * into chunks of 32-bit sums, to which each active voice adds its samples at its own rate,
 * signalling the offsets it passes and leaving the mix when it ends. One mutex guards the voices
 * and the active list, and Render holds it for the whole request; Start, Stop and SetPlayCursor
 * expect the caller to hold it. A second mutex guards the choice of output.
 */
#include "platform/audio/buffers/Mixer.h"

#include <algorithm>

#include "platform/audio/events/Events.h"
#include "platform/base/ByteOrder.h"
#include "platform/windows/backend/BackEnd.h"

namespace vxaudio {
namespace {

constexpr std::size_t kChunkFrames = 512;

// Source frames per output frame in 32.32 fixed point: 22050 Hz gives 0x80000000, half a frame, so
// each source frame is used twice.
std::uint64_t Step(const Voice& voice) {
  const DWORD rate = voice.frequency != 0 ? voice.frequency : voice.format.nSamplesPerSec;
  return (std::uint64_t(rate) << 32) / kOutputRate;
}

void ReadFrame(const Voice& voice, DWORD frame, int& left, int& right) {
  const BYTE* at = voice.data.data() + std::size_t(frame) * voice.format.nBlockAlign;
  const bool stereo = voice.format.nChannels > 1;
  if (voice.format.wBitsPerSample == 16) {
    left = le::GetI16(at);
    right = stereo ? le::GetI16(at + 2) : left;
  } else {
    left = (int(at[0]) - 128) * 256;
    right = stereo ? (int(at[1]) - 128) * 256 : left;
  }
}

// Signals the positions inside the bytes [from, to) that the voice has just
// played.
void NotifyPassed(Voice& voice, DWORD from, DWORD to) {
  while (voice.nextNotify < voice.notifyAt.size() && voice.notifyAt[voice.nextNotify].offset < to) {
    if (voice.notifyAt[voice.nextNotify].offset >= from) SetEvent(voice.notifyAt[voice.nextNotify].event);
    ++voice.nextNotify;
  }
}

// Mixes up to `frames` frames; false when the voice played to its end.
bool MixVoice(Voice& voice, std::int32_t* sums, std::size_t frames) {
  const std::uint64_t step = Step(voice);
  const DWORD blockAlign = voice.format.nBlockAlign;
  for (std::size_t i = 0; i < frames; ++i) {
    const DWORD frame = DWORD(voice.position >> 32);
    int left, right;
    ReadFrame(voice, frame, left, right);
    // Gains reach at most 65536, so even -32768 * 65536 = -2^31 still fits an int.
    sums[2 * i] += (left * voice.gainLeft) >> 16;
    sums[2 * i + 1] += (right * voice.gainRight) >> 16;
    voice.position += step;
    const DWORD next = DWORD(voice.position >> 32);
    if (next == frame) continue;
    NotifyPassed(voice, frame * blockAlign, std::min(next, voice.frames) * blockAlign);
    if (next < voice.frames) continue;
    if (!voice.looping) {
      voice.position = 0;
      return false;
    }
    // One output frame may step over several frames of a short buffer.
    voice.position %= std::uint64_t(voice.frames) << 32;
    // Frames at the start may have been stepped over as well: going from frame 98 of 100 to 102
    // lands on 2, and offsets in frames 0 and 1 are due.
    voice.nextNotify = 0;
    NotifyPassed(voice, 0, DWORD(voice.position >> 32) * blockAlign);
  }
  return true;
}

}  // namespace

void Voice::SetPlayCursor(DWORD byteOffset) {
  const DWORD frame = std::min(byteOffset / format.nBlockAlign, frames == 0 ? 0 : frames - 1);
  position = std::uint64_t(frame) << 32;
  nextNotify = 0;
  // An offset right at the cursor stays due.
  while (nextNotify < notifyAt.size() && notifyAt[nextNotify].offset < frame * format.nBlockAlign)
    ++nextNotify;
}

Mixer& Mixer::Instance() {
  // Never destroyed: output threads may still pull from it while the
  // process exits.
  static Mixer* mixer = new Mixer;
  return *mixer;
}

void Mixer::Start(Voice& voice) {
  voice.playing = true;
  if (std::find(active_.begin(), active_.end(), &voice) == active_.end()) active_.push_back(&voice);
}

// Also reached when a voice plays out, so stop events fire then too; a voice that was not playing
// signals nothing.
void Mixer::Stop(Voice& voice) {
  const bool wasPlaying = voice.playing;
  voice.playing = false;
  active_.erase(std::remove(active_.begin(), active_.end(), &voice), active_.end());
  if (wasPlaying)
    for (HANDLE event : voice.notifyOnStop) SetEvent(event);
}

void Mixer::MixChunk(std::int32_t* sums, std::size_t frames) {
  std::fill(sums, sums + 2 * frames, 0);
  for (std::size_t i = 0; i < active_.size();) {
    Voice& voice = *active_[i];
    if (MixVoice(voice, sums, frames)) {
      ++i;
    } else {
      // Stop erases the voice from active_, so the next one moves into slot i and i must not
      // advance.
      Stop(voice);
    }
  }
}

void Mixer::Render(std::int16_t* out, std::size_t frames) {
  std::int32_t sums[2 * kChunkFrames];
  std::lock_guard<std::mutex> guard(mutex_);
  while (frames > 0) {
    const std::size_t n = std::min(frames, kChunkFrames);
    MixChunk(sums, n);
    for (std::size_t i = 0; i < 2 * n; ++i) out[i] = std::int16_t(std::clamp(sums[i], -32768, 32767));
    out += 2 * n;
    frames -= n;
  }
}

Mixer::~Mixer() = default;

void Mixer::EnsureOutput() {
  // Mutex() must not be held here: closing the old output can wait for a Render that needs it.
  std::lock_guard<std::mutex> guard(outputMutex_);
  vxwin::BackEnd& backEnd = vxwin::CurrentBackEnd();
  if (output_ && outputFrom_ == &backEnd) return;
  // The old output stops pulling before the new one starts.
  output_.reset();
  output_ = backEnd.OpenAudioOutput(
      {kOutputRate, [this](std::int16_t* out, std::size_t frames) { Render(out, frames); }});
  outputFrom_ = &backEnd;
}

}  // namespace vxaudio
