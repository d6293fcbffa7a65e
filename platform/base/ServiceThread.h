// Threads the platform runs for itself: the watch on sound events, the
// multimedia timers, the silent sound output. Each one is stopped and
// joined by its owner, by the program's close (StopServiceThreads) or, at
// the latest, when the process exits, before the static objects that were
// in use when it started are destroyed: no thread of the platform is left
// waiting on an object that goes away under it.
#pragma once

#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace vxthreads {

class TServiceThread final {
 public:
  // Runs `body` until it returns; it returns once its stop token is
  // stopped (waits through std::condition_variable_any take the token).
  explicit TServiceThread(std::function<void(std::stop_token)> body);
  ~TServiceThread();
  TServiceThread(const TServiceThread&) = delete;
  TServiceThread& operator=(const TServiceThread&) = delete;

  // Asks the body to stop and waits for it; later calls return at once.
  void Stop();

 private:
  std::once_flag stopped_;
  std::jthread thread_;
  int registration_ = 0;
};

// Stops and joins every service thread of the process.
void StopServiceThreads();

}  // namespace vxthreads
