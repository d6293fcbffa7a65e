#include "scenes/script/RunBounds.h"

#include <algorithm>

#include "platform/base/Clock.h"
#include "scenes/script/ScriptValues.h"

namespace vxscene::script {
namespace {

std::uint64_t runTimeBound = kRunTimeBoundMicroseconds;

// Within this much of the bound the chain's time counts as up: no more
// reads of the thread's own clock for the last crumbs.
constexpr std::uint64_t kBoundSlackMicroseconds = 10'000;

// The thread's own time as last read, and the coarse clock then.
struct TThreadReading {
  std::uint64_t At = 0;
  std::uint64_t Time = 0;
  bool Taken = false;
};
TThreadReading lastReading;

std::uint64_t ReadThreadTime(std::uint64_t now) {
  lastReading = {now, vxclock::ThreadTime(), true};
  return lastReading.Time;
}

// The deadline for a time of `left` from now on the coarse clock, which
// shows the time up to a step behind: one step early, so that the clock
// never shows it late.
std::uint64_t DeadlineAfter(std::uint64_t now, std::uint64_t left) {
  return now + left - std::min(left, vxclock::CoarseStep());
}

}  // namespace

TRunChain runChain;

void SetRunTimeBound(std::uint64_t microseconds) { runTimeBound = microseconds; }

// A frame starts many chains, one a scripted object; the thread's own clock
// costs a system call, so a chain that starts within the step of the coarse
// clock in which it was last read takes that reading as its start. It was
// read less than a step before, so the chain counts up to a step more work
// than it did and may stop that much sooner, never later.
void StartChain() {
  const std::uint64_t now = vxclock::CoarseTime();
  runChain.StatementsLeft = kRunStatementBudget;
  runChain.Deadline = DeadlineAfter(now, runTimeBound);
  runChain.ThreadStart = lastReading.Taken && lastReading.At == now ? lastReading.Time : ReadThreadTime(now);
  runChain.WorkSinceClockRead = 0;
  runChain.Halted = false;
  ++runChain.TopLevelRuns;
}

// The coarse clock costs nanoseconds, the thread's own clock a system call:
// the first is read each time, the second when the first says the time is
// up. Time the thread spent waiting (a message box, a host's dialog, other
// programs on a busy machine) then moves the deadline on.
bool TimeIsUp() {
  runChain.WorkSinceClockRead = 0;
  const std::uint64_t now = vxclock::CoarseTime();
  if (now < runChain.Deadline) return false;
  const std::uint64_t worked = ReadThreadTime(now) - runChain.ThreadStart;
  if (worked + kBoundSlackMicroseconds >= runTimeBound) return true;
  runChain.Deadline = DeadlineAfter(now, runTimeBound - worked);
  return false;
}

bool SpendStatementAtCheck() {
  if (runChain.StatementsLeft == 0) return false;
  if (--runChain.StatementsLeft % kStatementsPerClockRead == 0 && TimeIsUp()) {
    StopChain();
    return false;
  }
  return true;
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
