// The system calls through which the platform's files are opened, written,
// forced to disk, closed and renamed. They behave as the calls they wrap
// (-1 and errno on failure; a write retries after EINTR), and they are the
// one seam where a test makes a chosen call fail, or ends the process there,
// to see what a writer leaves behind.
#pragma once

#include <sys/types.h>

#include <string>

namespace vxfile {

int Open(const std::string& path, int flags, mode_t mode = 0);
// Writes all `size` bytes at `offset` unless a call fails; the count written
// (short, with errno set, on failure).
ssize_t WriteAt(int fd, const void* bytes, size_t size, off_t offset);
int Sync(int fd);
int Close(int fd);
int Rename(const std::string& from, const std::string& to);

enum class TFileStep { Open, Write, Sync, Close, Rename };

enum class TFaultEffect {
  Fail,         // the call does nothing and fails with the planned errno
  FailHalfway,  // a write moves half its bytes, then fails (a disk filling up)
  EndProcess,   // the process ends at once, as if killed, before the call
};

// The nth call of `step` (counted from when the fault is planned) on a path
// that contains `pathPart` takes `effect`. Writes, syncs and closes know the
// path their descriptor was opened with through Open (a folder's too).
struct TFileFault {
  TFileStep step;
  std::string pathPart;
  int nth = 1;
  int error = 5;  // EIO
  TFaultEffect effect = TFaultEffect::Fail;
};

void PlanFileFault(const TFileFault& fault);
void ClearFileFaults();
// How many planned faults have fired since the last ClearFileFaults.
int FiredFileFaults();

}  // namespace vxfile
