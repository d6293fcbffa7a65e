// The bounds of a chain of script runs: a top-level run (an event, a
// frame's main procedure, a text run at once, a message the host sends)
// with the runs and procedure calls nested in it. The chain nests only so
// deep, carries out only so many statements, holds the interface thread
// only so long and builds no text past a size; past a bound every run of the
// chain stops as Break does. No finite script of a course comes near any.
// Scripts run on the one user-interface thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vxscene::script {

// Script runs (events and procedure bodies) and For and Select bodies of a
// run whose blocks cross nest at most this deep, counted together; a deeper
// one runs nothing. The deepest chain stays well inside a thread's stack.
constexpr int kMaxRunNesting = 200;
// The statements a chain carries out at most.
constexpr std::int64_t kRunStatementBudget = 10'000'000;
// The time a chain works on the interface thread at most: a few seconds.
// A coarse monotonic clock (the kernel's last tick, mapped into the
// process: a read costs nanoseconds, no system call) is read as a chain
// starts, every kStatementsPerClockRead statements and whenever
// kWorkBytesPerClockRead bytes of work that grows with its operands (text
// built, copied or searched, array elements made, drawing) were charged
// since the last read, so no statement outlasts the bound by more than its
// own work.
constexpr std::uint64_t kRunTimeBoundMicroseconds = 4'000'000;
constexpr std::int64_t kStatementsPerClockRead = 256;
constexpr std::size_t kWorkBytesPerClockRead = 64 * 1024;
// One text value holds at most kMaxTextBytes bytes, and the texts scripts
// make grow (variables of every scope of every scene, objects' texts and
// list items) together at most kMaxHeldTextBytes. A
// statement that would pass either stops the chain and writes nothing.
constexpr std::size_t kMaxTextBytes = std::size_t(2) << 20;
constexpr std::size_t kMaxHeldTextBytes = std::size_t(8) << 20;

// The chain under way.
struct TRunChain {
  int Depth = 0;
  std::int64_t StatementsLeft = 0;
  // On the coarse clock; moved on by what the thread spent waiting.
  std::uint64_t Deadline = 0;
  // The thread's own time when the chain started, or up to a step of the
  // coarse clock before.
  std::uint64_t ThreadStart = 0;
  std::size_t WorkSinceClockRead = 0;
  // Stopped inside a statement, which then carries out nothing.
  bool Halted = false;
  std::uint64_t TopLevelRuns = 0;  // numbers the top-level runs from 1
};
extern TRunChain runChain;

// The time bound of the top-level runs that start from now on:
// kRunTimeBoundMicroseconds unless set otherwise (a test that counts
// statements up to the budget lifts it, so that a slow machine cannot stop
// it early).
void SetRunTimeBound(std::uint64_t microseconds);

// The number of the top-level run under way (counted from 1), 0 when no run
// is under way.
inline std::uint64_t TopLevelRunUnderWay() { return runChain.Depth > 0 ? runChain.TopLevelRuns : 0; }

// Gives the chain a fresh budget and time as its top-level run starts.
void StartChain();
// Whether the chain's time is up.
bool TimeIsUp();
// Spends the rest of the chain's budget: every run of it stops.
void StopChain();
// Whether the chain's budget is spent: it stopped, or is stopping.
inline bool ChainStopped() { return runChain.StatementsLeft == 0; }
// Whether the chain stopped while a statement was under way.
inline bool ChainHalted() { return runChain.Halted; }

// SpendStatement past its one test: the budget spent, or the clock due.
bool SpendStatementAtCheck();

// Counts one statement against the chain's budget; false once it is spent
// or the chain's time is up, which spends it. Every statement passes here:
// one test sends the budget's end (none left) and the statement that reads
// the clock (one past a multiple of the clock's count) aside.
inline bool SpendStatement() {
  static_assert((kStatementsPerClockRead & (kStatementsPerClockRead - 1)) == 0 &&
                kStatementsPerClockRead > 2);
  if ((runChain.StatementsLeft & (kStatementsPerClockRead - 2)) == 0) return SpendStatementAtCheck();
  --runChain.StatementsLeft;
  return true;
}

// Reads the clock for work charged.
void ClockWork();
// Counts work of that many bytes against the chain's time.
inline void ChargeWork(std::size_t bytes) {
  runChain.WorkSinceClockRead += bytes;
  if (runChain.WorkSinceClockRead >= kWorkBytesPerClockRead) ClockWork();
}
// Work whose cost is not counted in bytes (drawing, a table search): the
// clock is read after each.
inline void ChargeUncountedWork() { ChargeWork(kWorkBytesPerClockRead); }

// Stops the chain for a text past a bound; false.
bool TextPastBound();
// Whether a variable's text may grow from `before` to `after` bytes.
bool HeldTextFits(std::size_t before, std::size_t after);

// Whether texts of that many bytes may be held beside all held now (by
// variables, objects and list items); when not, the chain stops. No text
// always may: what a scene loaded is held but not bounded.
bool HeldTextRoom(std::size_t bytes);

// Whether a text of that size may be made; when not, the chain stops.
inline bool TextFits(std::size_t bytes) { return bytes <= kMaxTextBytes || TextPastBound(); }
// Whether a variable's text may change from `before` to `after` bytes;
// when not, the chain stops.
inline bool VariableTextFits(std::size_t before, std::size_t after) {
  return after <= before || HeldTextFits(before, after) || TextPastBound();
}

}  // namespace vxscene::script
