#include "platform/base/ServiceThread.h"

#include <cstdlib>
#include <map>

namespace vxthreads {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<int, TServiceThread*> running;
  int nextId = 1;
  // Held while StopServiceThreads stops the threads it took.
  std::mutex stopping;
};

// Never destroyed: the exit handlers use it after the static objects.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

void StopAtExit() { StopServiceThreads(); }

int Register(TServiceThread* thread) {
  Registry& r = TheRegistry();
  int id = 0;
  {
    std::lock_guard<std::mutex> guard(r.mutex);
    id = r.nextId++;
    r.running.emplace(id, thread);
  }
  // Exit handlers and static destructors run in the reverse order of their
  // registration: one handler for each start runs before the destructors
  // of every static object made before that start.
  std::atexit(StopAtExit);
  return id;
}

void Unregister(int id) {
  Registry& r = TheRegistry();
  {
    std::lock_guard<std::mutex> guard(r.mutex);
    if (r.running.erase(id) != 0) return;
  }
  // StopServiceThreads took it and may be stopping it now: the thread is
  // not destroyed under it.
  std::lock_guard<std::mutex> wait(r.stopping);
}

}  // namespace

TServiceThread::TServiceThread(std::function<void(std::stop_token)> body)
    : thread_(std::move(body)), registration_(Register(this)) {}

TServiceThread::~TServiceThread() {
  Unregister(registration_);
  Stop();
}

void TServiceThread::Stop() {
  std::call_once(stopped_, [this] {
    thread_.request_stop();
    if (thread_.joinable()) thread_.join();
  });
}

void StopServiceThreads() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> stopping(r.stopping);
  std::map<int, TServiceThread*> taken;
  {
    std::lock_guard<std::mutex> guard(r.mutex);
    taken.swap(r.running);
  }
  for (auto& [id, thread] : taken) thread->Stop();
}

}  // namespace vxthreads
