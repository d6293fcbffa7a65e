// The system calls through which the platform's files are opened, read,
// written, locked, looked at, forced to disk, closed, renamed and removed.
// They behave as the calls they wrap (-1 and errno on failure; a read or
// write retries after EINTR), and they are the one seam where a test makes a
// chosen call fail, or ends the process there, to see what a writer leaves
// behind.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace vxfile {

int Open(const std::string& path, int flags, mode_t mode = 0);
// open with O_TMPFILE: a new file with no name in the folder of `path`, the
// name it is to be given (linkat), by which the calls on it know it. Counts
// as an Open of that path.
int OpenUnnamed(const std::string& path, int flags, mode_t mode);
// Writes all `size` bytes at `offset` unless a call fails; the count written
// (short, with errno set, on failure).
ssize_t WriteAt(int fd, const void* bytes, size_t size, off_t offset);
// Reads `size` bytes at `offset` unless a call fails or the file ends first;
// the count read (short at the file's end; -1 with errno on failure).
ssize_t ReadAt(int fd, void* bytes, size_t size, off_t offset);
int Sync(int fd);
int Close(int fd);
int Rename(const std::string& from, const std::string& to);
int Unlink(const std::string& path);
// stat and fstat: which file a name or a descriptor leads to, and its size.
int Stat(const std::string& path, struct stat* info);
int StatOf(int fd, struct stat* info);
// Forces a folder's entries (a rename or a new name in it) to disk.
int SyncFolder(const std::string& folder);
// ftruncate: cuts or grows an open file to `size` bytes.
int Truncate(int fd, off_t size);
// fchown: gives an open file an owner and a group (-1 keeps one).
int ChownOf(int fd, uid_t owner, gid_t group);

// An open-file-description lock (so two descriptors of one process exclude
// each other as two processes do) of `type` (F_RDLCK, F_WRLCK or F_UNLCK)
// over `length` bytes from `start` (0: to the end of the file and past it).
// Waits at most `wait` while another description holds a conflicting lock,
// then fails with EBUSY; a wait of zero only tries.
int LockRange(int fd, short type, off_t start, off_t length, std::chrono::milliseconds wait);

// Whether a lock call failed because the file system has no locks (a
// network mount without a lock service), not because another holds one.
bool LocksUnavailable(int error);

// While one lives on a thread, every lock wait there ends by one deadline,
// `bound` (the outermost one's) after the first wait: one call of a caller
// waits at most `bound` in all, however many locks its steps wait for.
class TLockWaitBound final {
 public:
  explicit TLockWaitBound(std::chrono::milliseconds bound);
  ~TLockWaitBound();
  TLockWaitBound(const TLockWaitBound&) = delete;
  TLockWaitBound& operator=(const TLockWaitBound&) = delete;

 private:
  bool outermost_;
};

// The end of a wait of `wait` from now, brought forward to the deadline of
// the thread's bound, where one lives.
std::chrono::steady_clock::time_point LockWaitEnd(std::chrono::milliseconds wait);

enum class TFileStep {
  Open,
  Write,
  Sync,
  Close,
  Rename,
  Read,
  Lock,
  Stat,
  Unlink,
  SyncFolder,
  Truncate,
  Chown
};

enum class TFaultEffect {
  Fail,         // the call does nothing and fails with the planned errno
  FailHalfway,  // a read or write moves half its bytes, then fails (a disk filling up)
  EndProcess,   // the process ends at once, as if killed, before the call
};

// The nth call of `step` (counted from when the fault is planned) on a path
// that contains `pathPart` takes `effect` (a read cut half-way reads half its
// bytes and fails). The calls on a descriptor know the path it was opened
// with through Open (a folder's too).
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
// Whether the fault planned `index`th (from 0) since then has fired.
bool PlannedFaultFired(std::size_t index);

}  // namespace vxfile
