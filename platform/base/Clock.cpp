#include "Clock.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

namespace vxclock {
namespace {

std::atomic<bool> g_virtual{false};
std::atomic<std::uint64_t> g_virtualNow{0};

std::mutex& ListenerMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<int, Listener>& Listeners() {
  static std::map<int, Listener> listeners;
  return listeners;
}

std::uint64_t RealNow() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

void UseVirtualTime(bool on) {
  if (on && !g_virtual) g_virtualNow = RealNow();
  g_virtual = on;
}

bool IsVirtual() { return g_virtual; }

std::uint64_t Now() { return g_virtual ? g_virtualNow.load() : RealNow(); }

void Advance(std::uint64_t microseconds) {
  if (!g_virtual) return;
  const std::uint64_t now = g_virtualNow += microseconds;
  std::map<int, Listener> listeners;
  {
    std::lock_guard<std::mutex> guard(ListenerMutex());
    listeners = Listeners();
  }
  // Called outside the lock: a listener may add or remove listeners.
  for (auto& [id, listener] : listeners) listener(now);
}

int AddListener(Listener listener) {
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

DWORD GetTickCount() { return static_cast<DWORD>(vxclock::Now() / 1000); }
DWORD timeGetTime() { return GetTickCount(); }
