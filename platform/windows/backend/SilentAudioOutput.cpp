/*
 * Asks the source for sound at the pace of the clock and throws it away. A clock listener and a
 * thread that ticks every 10 ms both lead to ConsumeUntil, which renders only the frames due since
 * the last position. That position is shared under a mutex, so no stretch is rendered twice when
 * both report the same moment.
 */
#include "platform/windows/backend/SilentAudioOutput.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/ServiceThread.h"

namespace vxwin {
namespace {

class SilentAudioOutput final : public AudioOutput {
 public:
  explicit SilentAudioOutput(const AudioSource& source)
      : source_(source), consumed_(FramesBy(vxclock::Now())) {
    // Both callbacks start in the body, when the members they use, scratch_ included, are ready.
    listener_ = vxclock::AddListener([this](std::uint64_t now) { ConsumeUntil(now); });
    thread_ =
        std::make_unique<vxthreads::TServiceThread>([this](std::stop_token stop) { RunInRealTime(stop); });
  }

  ~SilentAudioOutput() override {
    // Both callbacks hold this, so they are taken down before the members go.
    thread_.reset();
    vxclock::RemoveListener(listener_);
  }

 private:
  // Frames due by a moment of the clock, counted from the clock's start, so
  // that advances of any size add up to exact positions.
  std::uint64_t FramesBy(std::uint64_t microseconds) const { return microseconds * source_.rate / 1000000; }

  void ConsumeUntil(std::uint64_t now) {
    // Held during render as well, so render must not lead back here on the same thread.
    std::lock_guard<std::mutex> guard(consumeMutex_);
    const std::uint64_t due = FramesBy(now);
    // The clock went back (virtual time switched off): start counting anew.
    if (due < consumed_) consumed_ = due;
    // At 44100 frames a second, 15000 microseconds make 661 frames and 20000 make 882, so the
    // second step renders 221 and the lost half frame is made up.
    std::uint64_t frames = due - consumed_;
    consumed_ = due;
    // Long advances go in blocks that fit scratch_: 10000 frames become 4096, 4096 and 1808.
    while (frames > 0) {
      const std::size_t n = frames < kBlock ? std::size_t(frames) : kBlock;
      source_.render(scratch_.data(), n);
      frames -= n;
    }
  }

  // The mutex here serves only the wait, whose condition is never true, so it ends by timeout or
  // stop request. In virtual time the thread keeps ticking but leaves consuming to the listener.
  void RunInRealTime(std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any woken;
    std::unique_lock<std::mutex> lock(mutex);
    while (!woken.wait_for(lock, stop, std::chrono::milliseconds(10), [] { return false; }) &&
           !stop.stop_requested())
      if (!vxclock::IsVirtual()) ConsumeUntil(vxclock::Now());
  }

  static constexpr std::size_t kBlock = 4096;
  const AudioSource source_;
  std::mutex consumeMutex_;
  std::uint64_t consumed_;
  // Two samples a frame, for interleaved stereo.
  std::vector<std::int16_t> scratch_ = std::vector<std::int16_t>(2 * kBlock);
  int listener_ = 0;
  std::unique_ptr<vxthreads::TServiceThread> thread_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSilentAudioOutput(const AudioSource& source) {
  return std::make_unique<SilentAudioOutput>(source);
}

}  // namespace vxwin
