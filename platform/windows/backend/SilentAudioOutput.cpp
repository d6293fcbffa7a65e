#include "platform/windows/backend/SilentAudioOutput.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/Clock.h"

namespace vxwin {
namespace {

class SilentAudioOutput final : public AudioOutput {
 public:
  explicit SilentAudioOutput(const AudioSource& source)
      : source_(source), consumed_(FramesBy(vxclock::Now())) {
    listener_ = vxclock::AddListener([this](std::uint64_t now) { ConsumeUntil(now); });
    thread_ = std::thread([this] { RunInRealTime(); });
  }

  ~SilentAudioOutput() override {
    quit_ = true;
    thread_.join();
    vxclock::RemoveListener(listener_);
  }

 private:
  // Frames due by a moment of the clock, counted from the clock's start, so
  // that advances of any size add up to exact positions.
  std::uint64_t FramesBy(std::uint64_t microseconds) const { return microseconds * source_.rate / 1000000; }

  void ConsumeUntil(std::uint64_t now) {
    std::lock_guard<std::mutex> guard(consumeMutex_);
    const std::uint64_t due = FramesBy(now);
    // The clock went back (virtual time switched off): start counting anew.
    if (due < consumed_) consumed_ = due;
    std::uint64_t frames = due - consumed_;
    consumed_ = due;
    while (frames > 0) {
      const std::size_t n = frames < kBlock ? std::size_t(frames) : kBlock;
      source_.render(scratch_.data(), n);
      frames -= n;
    }
  }

  void RunInRealTime() {
    while (!quit_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!vxclock::IsVirtual()) ConsumeUntil(vxclock::Now());
    }
  }

  static constexpr std::size_t kBlock = 4096;
  const AudioSource source_;
  std::mutex consumeMutex_;
  std::uint64_t consumed_;
  std::vector<std::int16_t> scratch_ = std::vector<std::int16_t>(2 * kBlock);
  int listener_ = 0;
  std::atomic<bool> quit_{false};
  std::thread thread_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSilentAudioOutput(const AudioSource& source) {
  return std::make_unique<SilentAudioOutput>(source);
}

}  // namespace vxwin
