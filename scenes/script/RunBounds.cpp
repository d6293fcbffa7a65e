#include "scenes/script/RunBounds.h"

#include <chrono>

#include "platform/base/Clock.h"
#include "scenes/script/ScriptValues.h"

namespace vxscene::script {
namespace {

std::uint64_t runTimeBound = kRunTimeBoundMicroseconds;

std::uint64_t MonotonicNow() {
  using std::chrono::steady_clock;
  return std::uint64_t(
      std::chrono::duration_cast<std::chrono::microseconds>(steady_clock::now().time_since_epoch()).count());
}

// Within this much of the bound the chain's time counts as up: no more
// reads of the thread's own clock for the last crumbs.
constexpr std::uint64_t kBoundSlackMicroseconds = 10'000;

}  // namespace

TRunChain runChain;

void SetRunTimeBound(std::uint64_t microseconds) { runTimeBound = microseconds; }

void StartChain() {
  runChain.StatementsLeft = kRunStatementBudget;
  runChain.Deadline = MonotonicNow() + runTimeBound;
  runChain.ThreadStart = vxclock::ThreadTime();
  runChain.WorkSinceClockRead = 0;
  runChain.Halted = false;
  ++runChain.TopLevelRuns;
}

// The monotonic clock costs nanoseconds, the thread's own clock a system
// call: the first is read each time, the second as a chain starts and again
// when the first says the time is up. Time the thread spent waiting (a
// message box, a host's dialog, other programs on a busy machine) then
// moves the deadline on.
bool TimeIsUp() {
  runChain.WorkSinceClockRead = 0;
  const std::uint64_t now = MonotonicNow();
  if (now < runChain.Deadline) return false;
  const std::uint64_t worked = vxclock::ThreadTime() - runChain.ThreadStart;
  if (worked + kBoundSlackMicroseconds >= runTimeBound) return true;
  runChain.Deadline = now + (runTimeBound - worked);
  return false;
}

void StopChain() {
  if (runChain.Depth == 0) return;
  runChain.StatementsLeft = 0;
  runChain.Halted = true;
}

void ClockWork() {
  if (runChain.Depth == 0 || runChain.StatementsLeft == 0) {
    runChain.WorkSinceClockRead = 0;
    return;
  }
  if (TimeIsUp()) StopChain();
}

bool TextPastBound() {
  StopChain();
  return false;
}

bool HeldTextRoom(std::size_t bytes) {
  return bytes == 0 || THeldText::Held() + bytes <= kMaxHeldTextBytes || TextPastBound();
}

bool HeldTextFits(std::size_t before, std::size_t after) {
  return after <= kMaxTextBytes && THeldText::Held() + (after - before) <= kMaxHeldTextBytes;
}

}  // namespace vxscene::script
