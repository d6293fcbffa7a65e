// A process whose sounds and timers still run when main returns ends at
// once: every thread the platform started is stopped and joined before the
// static objects go.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/TempFolder.h"
#include "testsupport/platform/WaveSamples.h"

extern char** environ;

namespace {

// Far longer than an orderly end takes, even in the sanitizer build on a
// loaded machine, yet half the sound's length: a process that waits for its
// sound to finish is caught as surely as one that hangs in its exit.
constexpr auto kPatience = std::chrono::seconds(30);

// The exit code, or -1 when the process was still running after kPatience
// (it is killed then).
int RunProbe(const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>(VX_EXIT_PROBE)};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, VX_EXIT_PROBE, nullptr, nullptr, argv.data(), environ) != 0) return -2;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return -1;
}

TEST(ProcessEnd, EndsAtOnceWhateverStillPlays) {
  const TTempFolder folder("process-end");
  const std::string wave = folder.Path("long.wav");
  {
    // A minute: far from its end when the process ends.
    const std::vector<BYTE> bytes = wavesamples::ConstantWave(22050 * 60, 2, 22050, 500);
    std::FILE* file = std::fopen(wave.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  const std::vector<std::vector<std::string>> cases = {
      {"media"}, {"loop"}, {"timer"}, {"media", "loop", "timer"}, {"media", "media", "timer", "loop"}};
  for (const auto& what : cases) {
    std::string name;
    for (const std::string& w : what) name += w + " ";
    SCOPED_TRACE(name);
    std::vector<std::string> arguments{wave};
    arguments.insert(arguments.end(), what.begin(), what.end());
    EXPECT_EQ(RunProbe(arguments), 0);
  }
}

}  // namespace
