// Processes for the picture-library tests: adders and readers run in child
// processes of the test, as a second program would, some as another user,
// as a member of a group that shares a library would.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Runs `body` in a child process, which ends with its result as its exit
// code and without the test's own ending.
inline pid_t StartChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  return child;
}

// The child's exit code once it has ended; -1 when a signal ended it.
inline int ExitCodeOf(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A user and a group that own none of the tests' files: the tests run as
// root, whom permission bits do not stop, so a child becomes this user
// where they are the point.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

inline bool BecomeOtherUser() {
  return ::setgroups(0, nullptr) == 0 && ::setresgid(kOtherGroup, kOtherGroup, kOtherGroup) == 0 &&
         ::setresuid(kOtherUser, kOtherUser, kOtherUser) == 0;
}
