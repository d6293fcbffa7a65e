// The per-user single-instance key, held and claimed by two real processes.
#include "platform/windows/exchange/SingleInstance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr char kKey[] = "VxTestProgramClass";

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs side by side apart. The variable has to be set before the fork, so
    // that the child claims in the same folder.
    folder = std::filesystem::temp_directory_path() / ("vx-instance-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  }
  void TearDown() override {
    // The key is given up while its folder is still there.
    vxinstance::ReleaseInstance();
    unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(folder);
  }
  // A child that holds the key (naming `program` as its holder when given)
  // until it is signalled or two seconds pass; exits 0 when signalled.
  pid_t StartHolder(int ready[2], const std::string& program = "") {
    const pid_t child = fork();
    // The parent leaves here. The child never returns: it ends through _exit, so it does not run
    // the rest of the test or TearDown, which would remove the folder under the parent.
    if (child != 0) return child;
    const bool first = vxinstance::ClaimInstance(kKey) == vxinstance::Claim::kFirst;
    if (!program.empty()) {
      // Overwrites the lock file's content, so a later claimant finds another program named as the
      // holder.
      std::ofstream lock(folder / (std::string(kKey) + ".lock"), std::ios::trunc);
      lock << program;
    }
    const char byte = first ? 1 : 0;
    // Tells the parent that the claim is done; claiming earlier, the parent could come first.
    static_cast<void>(write(ready[1], &byte, 1));
    // 200 turns of 10 ms make the two seconds.
    for (int i = 0; i < 200; ++i) {
      if (vxinstance::TakeRaiseSignal()) _exit(0);
      usleep(10000);
    }
    _exit(1);
  }
  static int ExitCodeOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    // A child that was killed has no exit code and gives -1, which neither test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::path folder;
};

TEST_F(SingleInstanceTest, SecondStartSignalsTheFirstAndStops) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = StartHolder(ready);
  char first = 0;
  ASSERT_EQ(read(ready[0], &first, 1), 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(vxinstance::ClaimInstance(kKey), vxinstance::Claim::kAnotherCopy);
  // Exit code 0 shows that the refused claim also signalled the holder.
  EXPECT_EQ(ExitCodeOf(holder), 0);
  // The holder is gone: the key is free again.
  EXPECT_EQ(vxinstance::ClaimInstance(kKey), vxinstance::Claim::kFirst);
  EXPECT_FALSE(vxinstance::TakeRaiseSignal());
}

TEST_F(SingleInstanceTest, AnotherProgramHoldingTheKeyDoesNotStopTheStart) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = StartHolder(ready, "/usr/bin/some-other-program");
  char first = 0;
  ASSERT_EQ(read(ready[0], &first, 1), 1);
  EXPECT_EQ(vxinstance::ClaimInstance(kKey), vxinstance::Claim::kOtherProgram);
  // Code 1 shows that the holder was never signalled, so this test lasts for its full wait.
  EXPECT_EQ(ExitCodeOf(holder), 1);
}

}  // namespace
