/*
 * Tells the time from the steady clock or, while g_virtual is set, from a counter that Advance
 * moves. Advance then calls the listeners with the new time, and SleepFor in virtual mode is just
 * an Advance. Virtual calendar time is a fixed moment plus the virtual time gone by since; with no
 * moment fixed, the system's local time is given. Switch to virtual time before fixing the moment,
 * since SetVirtualLocalTime notes Now() as its start. Listeners and the fixed moment have a mutex
 * each.
 */
#include "platform/base/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

namespace vxclock {
namespace {

std::atomic<bool> g_virtual{false};
std::atomic<std::uint64_t> g_virtualNow{0};

// The fixed local time as milliseconds since 1 January 1970 (of the local
// calendar), and the virtual clock at the moment it was fixed.
struct FixedLocalTime {
  bool set = false;
  std::int64_t milliseconds = 0;
  std::uint64_t clockAtSet = 0;
};
std::mutex g_localTimeMutex;
FixedLocalTime g_fixedLocalTime;

// Built at first call, so that a listener can be added while the statics of other files are still
// being set up.
std::mutex& ListenerMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<int, Listener>& Listeners() {
  static std::map<int, Listener> listeners;
  return listeners;
}

std::uint64_t RealNow() {
  // The first call sets the zero point, so readings start near 0.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
      .count();
}

using Days = std::chrono::sys_days;

std::int64_t LocalMilliseconds(const SYSTEMTIME& time) {
  const Days day = std::chrono::year_month_day{std::chrono::year(time.wYear), std::chrono::month(time.wMonth),
                                               std::chrono::day(time.wDay)};
  // 2 January 1970, 00:00:01.500 gives 86400000 + 1500 = 86401500. wDayOfWeek is not read.
  const std::int64_t dayMs = std::int64_t(day.time_since_epoch().count()) * 86400000;
  return dayMs + ((std::int64_t(time.wHour) * 60 + time.wMinute) * 60 + time.wSecond) * 1000 +
         time.wMilliseconds;
}

SYSTEMTIME FromLocalMilliseconds(std::int64_t ms) {
  std::int64_t days = ms / 86400000, rest = ms % 86400000;
  // Division cuts towards zero, so times before 1970 leave a negative rest: -1 ms gives day 0,
  // rest -1, which becomes day -1, rest 86399999, the last millisecond of 1969.
  if (rest < 0) rest += 86400000, --days;
  const Days day{std::chrono::days(days)};
  const std::chrono::year_month_day date{day};
  SYSTEMTIME time{};
  time.wYear = WORD(int(date.year()));
  time.wMonth = WORD(unsigned(date.month()));
  time.wDay = WORD(unsigned(date.day()));
  time.wDayOfWeek = WORD(std::chrono::weekday(day).c_encoding());
  time.wHour = WORD(rest / 3600000);
  time.wMinute = WORD(rest / 60000 % 60);
  time.wSecond = WORD(rest / 1000 % 60);
  time.wMilliseconds = WORD(rest % 1000);
  return time;
}

SYSTEMTIME RealLocalTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  SYSTEMTIME time{};
  time.wYear = WORD(local.tm_year + 1900);
  time.wMonth = WORD(local.tm_mon + 1);
  time.wDayOfWeek = WORD(local.tm_wday);
  time.wDay = WORD(local.tm_mday);
  time.wHour = WORD(local.tm_hour);
  time.wMinute = WORD(local.tm_min);
  // tm_sec may be 60 in a leap second.
  time.wSecond = WORD(std::min(local.tm_sec, 59));
  time.wMilliseconds =
      WORD(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  return time;
}

}  // namespace

void SetVirtualLocalTime(const SYSTEMTIME& time) {
  std::lock_guard<std::mutex> guard(g_localTimeMutex);
  // Moment and start change together under the lock, so GetLocalTime cannot pair a new one with an
  // old one.
  g_fixedLocalTime = {true, LocalMilliseconds(time), Now()};
}

void UseVirtualTime(bool on) {
  // Virtual time goes on from the real reading. The counter is set before the flag, so that a
  // reader who sees the flag finds it ready; switching on twice keeps the time reached.
  if (on && !g_virtual) g_virtualNow = RealNow();
  g_virtual = on;
}

bool IsVirtual() { return g_virtual; }

std::uint64_t Now() { return g_virtual ? g_virtualNow.load() : RealNow(); }

std::uint64_t ThreadTime() {
  timespec spent{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
  return std::uint64_t(spent.tv_sec) * 1000000 + std::uint64_t(spent.tv_nsec) / 1000;
}

std::uint64_t CoarseTime() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::uint64_t(now.tv_sec) * 1000000 + std::uint64_t(now.tv_nsec) / 1000;
}

std::uint64_t CoarseStep() {
  // Asked of the system once. A resolution of 1500 ns gives (1500 + 999) / 1000 = 2.
  static const std::uint64_t step = [] {
    timespec resolution{};
    clock_getres(CLOCK_MONOTONIC_COARSE, &resolution);
    // Rounded up: a step is never shorter than said.
    return std::uint64_t(resolution.tv_sec) * 1000000 + (std::uint64_t(resolution.tv_nsec) + 999) / 1000;
  }();
  return step;
}

void Advance(std::uint64_t microseconds) {
  if (!g_virtual) return;
  const std::uint64_t now = g_virtualNow += microseconds;
  // Working on a copy means that a listener removed during the round is still called in it, and
  // one added waits for the next advance. They run in order of id.
  std::map<int, Listener> listeners;
  {
    std::lock_guard<std::mutex> guard(ListenerMutex());
    listeners = Listeners();
  }
  // Called outside the lock: a listener may add or remove listeners.
  for (auto& [id, listener] : listeners) listener(now);
}

void SleepFor(std::uint64_t microseconds) {
  if (g_virtual) {
    Advance(microseconds);
  } else {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
  }
}

int AddListener(Listener listener) {
  // Guarded by the listener mutex. The id of a removed listener is not handed out again, so a late
  // second removal cannot hit another listener.
  static int nextId = 1;
  std::lock_guard<std::mutex> guard(ListenerMutex());
  const int id = nextId++;
  Listeners().emplace(id, std::move(listener));
  return id;
}

void RemoveListener(int id) {
  std::lock_guard<std::mutex> guard(ListenerMutex());
  Listeners().erase(id);
}

}  // namespace vxclock

// Wraps to 0 after 2^32 ms, about 49.7 days; intervals come out right as unsigned differences.
DWORD GetTickCount() { return static_cast<DWORD>(vxclock::Now() / 1000); }
DWORD timeGetTime() { return GetTickCount(); }

void GetLocalTime(SYSTEMTIME* time) {
  if (!time) return;
  if (vxclock::IsVirtual()) {
    std::lock_guard<std::mutex> guard(vxclock::g_localTimeMutex);
    const vxclock::FixedLocalTime& fixed = vxclock::g_fixedLocalTime;
    if (fixed.set) {
      const std::int64_t elapsed = std::int64_t((vxclock::Now() - fixed.clockAtSet) / 1000);
      *time = vxclock::FromLocalMilliseconds(fixed.milliseconds + elapsed);
      return;
    }
  }
  *time = vxclock::RealLocalTime();
}
