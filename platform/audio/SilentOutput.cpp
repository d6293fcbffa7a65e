#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "Clock.h"
#include "Mixer.h"
#include "OutputDevices.h"

namespace vxaudio {
namespace {

// Frames due by a moment of the clock, counted from the clock's start, so
// that advances of any size add up to exact positions.
std::uint64_t FramesBy(std::uint64_t microseconds) { return microseconds * kOutputRate / 1000000; }

class SilentOutput final : public OutputDevice {
 public:
  explicit SilentOutput(Mixer& mixer) : mixer_(mixer), consumed_(FramesBy(vxclock::Now())) {
    listener_ = vxclock::AddListener([this](std::uint64_t now) { ConsumeUntil(now); });
    thread_ = std::thread([this] { RunInRealTime(); });
  }

  ~SilentOutput() override {
    quit_ = true;
    thread_.join();
    vxclock::RemoveListener(listener_);
  }

 private:
  void ConsumeUntil(std::uint64_t now) {
    std::lock_guard<std::mutex> guard(consumeMutex_);
    const std::uint64_t due = FramesBy(now);
    // The clock went back (virtual time switched off): start counting anew.
    if (due < consumed_) consumed_ = due;
    std::uint64_t frames = due - consumed_;
    consumed_ = due;
    while (frames > 0) {
      const std::size_t n = frames < kBlock ? std::size_t(frames) : kBlock;
      mixer_.Render(scratch_.data(), n);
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
  Mixer& mixer_;
  std::mutex consumeMutex_;
  std::uint64_t consumed_;
  std::vector<std::int16_t> scratch_ = std::vector<std::int16_t>(2 * kBlock);
  int listener_ = 0;
  std::atomic<bool> quit_{false};
  std::thread thread_;
};

}  // namespace

std::unique_ptr<OutputDevice> OpenSilentOutput(Mixer& mixer) { return std::make_unique<SilentOutput>(mixer); }

}  // namespace vxaudio
