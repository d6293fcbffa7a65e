#include "platform/base/ServiceThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <vector>

namespace {

// A body that waits until it is asked to stop, and counts its ends.
std::function<void(std::stop_token)> WaitForStop(std::atomic<int>& ended) {
  return [&ended](std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock<std::mutex> lock(mutex);
    never.wait(lock, stop, [] { return false; });
    ++ended;
  };
}

TEST(ServiceThread, StoppingAllEndsEveryThreadOnceWhoeverStopsFirst) {
  std::atomic<int> ended{0};
  std::vector<std::unique_ptr<vxthreads::TServiceThread>> threads;
  for (int i = 0; i < 3; ++i)
    threads.push_back(std::make_unique<vxthreads::TServiceThread>(WaitForStop(ended)));
  // Its owner stops one itself; the others end with the process's threads.
  threads[0]->Stop();
  EXPECT_EQ(ended, 1);
  vxthreads::StopServiceThreads();
  EXPECT_EQ(ended, 3);
  // Stopped threads are destroyed without a second join, and a thread
  // made later runs until its owner lets it go.
  threads.clear();
  { vxthreads::TServiceThread later(WaitForStop(ended)); }
  EXPECT_EQ(ended, 4);
  vxthreads::StopServiceThreads();
  EXPECT_EQ(ended, 4);
}

}  // namespace
