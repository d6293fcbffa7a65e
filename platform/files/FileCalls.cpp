/*
 * Wraps the system's file calls so that tests can plan failures for them. A wrapper first asks
 * DueFault whether a planned fault applies, and otherwise makes the real call; planned failures
 * are reported through errno as real ones are. Opening records the path behind a descriptor and
 * Close forgets it, which lets a fault planned by path reach calls made by descriptor. Lock waits
 * are bounded too, by the caller's wait and by a per-thread bound that one outer TLockWaitBound
 * sets for the steps beneath it.
 */
#include "platform/files/FileCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/files/FileNames.h"

namespace vxfile {
namespace {

// `seen` counts the matching calls and goes on past the fault's nth, so a plan fires once and then
// stays in the list for PlannedFaultFired.
struct TPlannedFault {
  TFileFault fault;
  int seen = 0;
  bool fired = false;
};

// The paths descriptors were opened with, so that a fault planned for a path
// finds the writes, syncs and closes made on it.
struct TSeam {
  // Guards the other members. It is not recursive, so a function holding it must not call PathOf,
  // KnownBy or DueFault.
  std::mutex lock;
  std::unordered_map<int, std::string> paths;
  std::vector<TPlannedFault> planned;
  int fired = 0;
};

TSeam& Seam() {
  static TSeam* seam = new TSeam;  // outlives every static object that writes a file
  return *seam;
}

// Lets calls skip the seam's lock while nothing is planned. The plans themselves are read under
// that lock, so the flag can be loaded relaxed.
std::atomic<bool> armed{false};

std::string PathOf(int fd) {
  TSeam& seam = Seam();
  std::lock_guard<std::mutex> hold(seam.lock);
  const auto found = seam.paths.find(fd);
  return found == seam.paths.end() ? std::string() : found->second;
}

// Matches part of a path, not a whole name. An unknown descriptor has an empty path and matches no
// plan.
bool Names(const std::string& path, const std::string& part) {
  return !path.empty() && path.find(part) != std::string::npos;
}

// The fault planned for this call, if one is due; counts the call. A fault
// that ends the process ends it here.
std::optional<TFileFault> DueFault(TFileStep step, const std::string& path, const std::string& other = {}) {
  if (!armed.load(std::memory_order_relaxed)) return std::nullopt;
  TSeam& seam = Seam();
  std::lock_guard<std::mutex> hold(seam.lock);
  for (TPlannedFault& planned : seam.planned) {
    const TFileFault& fault = planned.fault;
    if (fault.step != step || !(Names(path, fault.pathPart) || Names(other, fault.pathPart))) continue;
    // nth counts from 1. The call that fires a plan returns at once, so plans further down do not
    // count it: two plans for the same step and path, both with nth 1, fire on the first and the
    // second call.
    if (++planned.seen != fault.nth) continue;
    ++seam.fired;
    planned.fired = true;
    // _exit runs no destructors or exit handlers, so files stay as they were at this step, as they
    // would after a kill.
    if (fault.effect == TFaultEffect::EndProcess) ::_exit(137);
    return fault;
  }
  return std::nullopt;
}

// Inlined into every call on a descriptor: with no fault planned, a check of
// one flag.
[[gnu::always_inline]] inline std::optional<TFileFault> DueFault(TFileStep step, int fd) {
  if (!armed.load(std::memory_order_relaxed)) return std::nullopt;
  // PathOf gives the lock back before the other overload takes it again.
  return DueFault(step, PathOf(fd));
}

int Refuse(const TFileFault& fault) {
  errno = fault.error;
  return -1;
}

// Repeats pread until the size is met, the file ends or an error comes. An error after some bytes
// returns the short count: 6 of 10 read before a failure gives 6, and only a failure on the first
// byte gives -1. Callers therefore compare the result with the size they asked for.
ssize_t ReadAll(int fd, void* bytes, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, static_cast<char*>(bytes) + done, size - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done == 0 ? -1 : ssize_t(done);
    if (n == 0) break;
    done += size_t(n);
  }
  return ssize_t(done);
}

// Unlike ReadAll this does not return -1: a failure on the first byte gives 0 with errno set.
// Success is a result equal to size.
ssize_t WriteAll(int fd, const void* bytes, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, static_cast<const char*>(bytes) + done, size - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that moves nothing sets no errno, so one is supplied; retrying could loop forever.
      if (n == 0) errno = ENOSPC;
      break;
    }
    done += size_t(n);
  }
  return ssize_t(done);
}

int OpenFlags(TOpen how) {
  // With neither Read nor Write asked for, the file opens read-only. O_CLOEXEC is added below in
  // every case, so descriptors are not inherited by programs this process starts.
  int flags = (how & TOpen::Write) ? ((how & TOpen::Read) ? O_RDWR : O_WRONLY) : O_RDONLY;
  const std::pair<TOpen, int> extras[] = {{TOpen::Create, O_CREAT},         {TOpen::Exclusive, O_EXCL},
                                          {TOpen::Truncate, O_TRUNC},       {TOpen::NoFollow, O_NOFOLLOW},
                                          {TOpen::NonBlocking, O_NONBLOCK}, {TOpen::Folder, O_DIRECTORY}};
  for (const auto& [flag, osFlag] : extras)
    if (how & flag) flags |= osFlag;
  return flags | O_CLOEXEC;
}

TFileFacts FactsFrom(const struct stat& info) {
  TFileFacts facts;
  facts.Id = {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)};
  facts.Size = std::int64_t(info.st_size);
  facts.Links = std::uint64_t(info.st_nlink);
  // Seconds and nanoseconds join into one count, so 2 s and 5 ns become 2000000005 and two times
  // compare as plain integers.
  facts.ModifiedNs = std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  facts.ChangedNs = std::int64_t(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
  facts.IsFile = S_ISREG(info.st_mode);
  facts.IsFolder = S_ISDIR(info.st_mode);
  // The mask keeps the permission, set-id and sticky bits and drops the file type, which IsFile
  // and IsFolder carry.
  facts.Permissions = unsigned(info.st_mode & 07777);
  facts.Owner = unsigned(info.st_uid);
  facts.Group = unsigned(info.st_gid);
  return facts;
}

// Runs a stat-like call into `facts`.
template <class Look>
int LookInto(TFileFacts* facts, Look look) {
  // `facts` is written only after the call succeeds, so a failure leaves the caller's value as it
  // was.
  struct stat info;
  if (look(&info) != 0) return -1;
  *facts = FactsFrom(info);
  return 0;
}

int Fails(const std::error_code& error) {
  if (!error) return 0;
  errno = error.value();
  return -1;
}

// Records the path of a fresh descriptor, replacing what an earlier use of the same number left. A
// failed open passes through with errno untouched.
int KnownBy(int fd, const std::string& path) {
  if (fd >= 0) {
    TSeam& seam = Seam();
    std::lock_guard<std::mutex> hold(seam.lock);
    seam.paths[fd] = path;
  }
  return fd;
}

}  // namespace

int Open(const std::string& path, TOpen how, unsigned permissions) {
  if (const auto fault = DueFault(TFileStep::Open, path)) return Refuse(*fault);
  return KnownBy(::open(path.c_str(), OpenFlags(how), mode_t(permissions)), path);
}

// O_TMPFILE makes a file with no name in the folder of `path`, so the folder is what gets opened;
// the system requires write access in `how`. The descriptor is recorded under `path`, so faults
// planned for that name reach it.
int OpenUnnamed(const std::string& path, TOpen how, unsigned permissions) {
  if (const auto fault = DueFault(TFileStep::Open, path)) return Refuse(*fault);
  return KnownBy(::open(FolderOf(path).c_str(), OpenFlags(how) | O_TMPFILE, mode_t(permissions)), path);
}

int OpenAgain(int fd, TOpen how) {
  if (const auto fault = DueFault(TFileStep::Open, fd)) return Refuse(*fault);
  // Opening through /proc reaches the same file even if it was renamed or has no name, and gives a
  // new open file description with its own access mode and locks.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return KnownBy(::open(self.c_str(), OpenFlags(how)), PathOf(fd));
}

// Marked hot: every table write step runs it (why: docs/architecture.md, tables).
[[gnu::hot]] std::ptrdiff_t WriteAt(int fd, const void* bytes, std::size_t size, std::int64_t offset) {
  if (const auto fault = DueFault(TFileStep::Write, fd)) {
    if (fault->effect != TFaultEffect::FailHalfway) return Refuse(*fault);
    // A halfway fault really writes the first half, 2048 bytes of 4096, and returns that count
    // with errno set, as a disk filling up midway would.
    const ssize_t half = WriteAll(fd, bytes, size / 2, offset);
    errno = fault->error;
    return half;
  }
  return WriteAll(fd, bytes, size, offset);
}

std::ptrdiff_t ReadAt(int fd, void* bytes, std::size_t size, std::int64_t offset) {
  if (const auto fault = DueFault(TFileStep::Read, fd)) {
    if (fault->effect != TFaultEffect::FailHalfway) return Refuse(*fault);
    const ssize_t half = ReadAll(fd, bytes, size / 2, offset);
    errno = fault->error;
    return half;
  }
  return ReadAll(fd, bytes, size, offset);
}

int Sync(int fd) {
  if (const auto fault = DueFault(TFileStep::Sync, fd)) return Refuse(*fault);
  return ::fsync(fd);
}

int Close(int fd) {
  const std::optional<TFileFault> fault = DueFault(TFileStep::Close, fd);
  {
    TSeam& seam = Seam();
    std::lock_guard<std::mutex> hold(seam.lock);
    // Forgotten before the close: once closed, the number can be handed to another thread's open,
    // and erasing then would drop that file's path.
    seam.paths.erase(fd);
  }
  // A descriptor is gone after close whatever it reports, so a planned fault
  // still closes it.
  const int closed = ::close(fd);
  return fault ? Refuse(*fault) : closed;
}

int Rename(const std::string& from, const std::string& to) {
  // A plan matches on either name, so a test may name the temporary file or its target.
  if (const auto fault = DueFault(TFileStep::Rename, from, to)) return Refuse(*fault);
  return ::rename(from.c_str(), to.c_str());
}

int Unlink(const std::string& path) {
  if (const auto fault = DueFault(TFileStep::Unlink, path)) return Refuse(*fault);
  return ::unlink(path.c_str());
}

int Stat(const std::string& path, TFileFacts* facts) {
  if (const auto fault = DueFault(TFileStep::Stat, path)) return Refuse(*fault);
  return LookInto(facts, [&](struct stat* info) { return ::stat(path.c_str(), info); });
}

// A symbolic link is described itself and not its target, so for a link both IsFile and IsFolder
// are false.
int StatNoFollow(const std::string& path, TFileFacts* facts) {
  if (const auto fault = DueFault(TFileStep::Stat, path)) return Refuse(*fault);
  return LookInto(facts, [&](struct stat* info) { return ::lstat(path.c_str(), info); });
}

[[gnu::hot]] int StatOf(int fd, TFileFacts* facts) {
  if (const auto fault = DueFault(TFileStep::Stat, fd)) return Refuse(*fault);
  return LookInto(facts, [&](struct stat* info) { return ::fstat(fd, info); });
}

// A failed look-up counts as no, so false does not prove that the path is free; errno tells the
// cases apart.
bool IsFile(const std::string& path) {
  TFileFacts facts;
  return Stat(path, &facts) == 0 && facts.IsFile;
}

bool IsFolder(const std::string& path) {
  TFileFacts facts;
  return Stat(path, &facts) == 0 && facts.IsFolder;
}

int Access(const std::string& path, TAccess access) {
  if (const auto fault = DueFault(TFileStep::Access, path)) return Refuse(*fault);
  const int mode = access == TAccess::Write ? W_OK : access == TAccess::Read ? R_OK : F_OK;
  return ::access(path.c_str(), mode);
}

int SyncFolder(const std::string& folder) {
  if (const auto fault = DueFault(TFileStep::SyncFolder, folder)) return Refuse(*fault);
  const int fd = Open(folder, TOpen::Read | TOpen::Folder);
  if (fd < 0) return -1;
  const bool synced = Sync(fd) == 0;
  // Close may overwrite errno, so the sync's error is saved first and wins when both fail. The
  // descriptor is closed either way.
  const int error = errno;
  if (Close(fd) != 0 || !synced) {
    if (!synced) errno = error;
    return -1;
  }
  return 0;
}

int Truncate(int fd, std::int64_t size) {
  if (const auto fault = DueFault(TFileStep::Truncate, fd)) return Refuse(*fault);
  return ::ftruncate(fd, size);
}

int ChownOf(int fd, unsigned owner, unsigned group) {
  if (const auto fault = DueFault(TFileStep::Chown, fd)) return Refuse(*fault);
  return ::fchown(fd, uid_t(owner), gid_t(group));
}

int TouchOf(int fd) {
  if (const auto fault = DueFault(TFileStep::Touch, fd)) return Refuse(*fault);
  // A null time pair sets both access and modification time to now.
  return ::futimens(fd, nullptr);
}

int MakeFolders(const std::string& path) {
  if (const auto fault = DueFault(TFileStep::MakeFolder, path)) return Refuse(*fault);
  std::error_code error;
  // Folders that already exist are no error, so the call can be repeated.
  std::filesystem::create_directories(path, error);
  return Fails(error);
}

int RemoveTree(const std::string& path) {
  if (const auto fault = DueFault(TFileStep::RemoveTree, path)) return Refuse(*fault);
  std::error_code error;
  // Removing a path that does not exist succeeds. A failure midway can leave part of the tree
  // removed.
  std::filesystem::remove_all(path, error);
  return Fails(error);
}

int ListFolder(const std::string& folder, std::vector<TFolderEntry>* entries) {
  namespace fs = std::filesystem;
  if (const auto fault = DueFault(TFileStep::ListFolder, folder)) return Refuse(*fault);
  std::error_code error;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  // Entries are appended to what the vector already holds, and those found before an error stay
  // there although -1 is returned.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    // An entry whose type cannot be read, perhaps because it has just vanished, is listed as
    // neither file nor folder and does not end the listing.
    std::error_code ignored;
    entries->push_back(
        {it->path().filename().string(), it->is_regular_file(ignored), it->is_directory(ignored)});
  }
  return Fails(error);
}

std::optional<std::string> FindFolderName(const std::string& folder,
                                          const std::function<bool(const char* name)>& visit) {
  if (const auto fault = DueFault(TFileStep::ListFolder, folder)) {
    Refuse(*fault);
    return std::nullopt;
  }
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    // The visitor sees names in the folder's own order, "." and ".." among them, and its first
    // true ends the search. The name is copied here because the entry's memory belongs to `dir`,
    // closed below.
    if (visit(entry->d_name)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

std::string FullPath(const std::string& path) {
  namespace fs = std::filesystem;
  if (const auto fault = DueFault(TFileStep::FullPath, path)) {
    Refuse(*fault);
    return {};
  }
  if (path.empty()) {  // as every call that takes a name
    errno = ENOENT;
    return {};
  }
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  // Links are resolved in the part of the path that exists and the rest is kept as text, so a file
  // still to be created gets a full path too.
  const fs::path full = error ? fs::path() : fs::weakly_canonical(absolute, error);
  if (Fails(error) != 0) return {};
  return full.lexically_normal().string();
}

int SetAttributeOf(int fd, const std::string& name, const std::string& value) {
  if (const auto fault = DueFault(TFileStep::Attribute, fd)) return Refuse(*fault);
  // Flags of 0 create the attribute or replace the one there.
  return ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
}

namespace {

// Reads an attribute through `get` (getxattr's shape: a buffer and its size,
// the size needed where the buffer is none), again while it grows between
// asking its size and reading it.
template <class Get>
int ReadAttribute(std::string* value, Get get) {
  for (;;) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return -1;
    value->resize(std::size_t(size));
    const ssize_t read = get(value->data(), value->size());
    if (read >= 0) {
      // The value may have shrunk since its size was asked, so the string is cut to what was
      // really read.
      value->resize(std::size_t(read));
      return 0;
    }
    // ERANGE means the value outgrew the buffer, so the size is asked again; other errors end the
    // call.
    if (errno != ERANGE) return -1;
  }
}

}  // namespace

int GetAttributeOf(int fd, const std::string& name, std::string* value) {
  if (const auto fault = DueFault(TFileStep::Attribute, fd)) return Refuse(*fault);
  return ReadAttribute(
      value, [&](char* bytes, std::size_t size) { return ::fgetxattr(fd, name.c_str(), bytes, size); });
}

int GetAttribute(const std::string& path, const std::string& name, std::string* value) {
  if (const auto fault = DueFault(TFileStep::Attribute, path)) return Refuse(*fault);
  return ReadAttribute(value, [&](char* bytes, std::size_t size) {
    return ::getxattr(path.c_str(), name.c_str(), bytes, size);
  });
}

int RemoveAttributeOf(int fd, const std::string& name) {
  if (const auto fault = DueFault(TFileStep::Attribute, fd)) return Refuse(*fault);
  return ::fremovexattr(fd, name.c_str());
}

bool AttributesUnavailable(int error) { return error == EOPNOTSUPP; }  // ENOTSUP too: the same number

[[gnu::hot]] int LockRange(int fd, TLockKind kind, std::int64_t start, std::int64_t length,
                           std::chrono::milliseconds wait) {
  if (const auto fault = DueFault(TFileStep::Lock, fd)) return Refuse(*fault);
  // Zeroed because the F_OFD calls require l_pid to be 0. These locks belong to the open file
  // description, not the process, so two separate opens conflict even within one program. A length
  // of 0 reaches to the end of the file, however far it grows.
  struct flock range {};
  range.l_type = kind == TLockKind::Shared ? F_RDLCK : kind == TLockKind::Exclusive ? F_WRLCK : F_UNLCK;
  range.l_whence = SEEK_SET;
  range.l_start = start;
  range.l_len = length;
  // No lock call waits with a bound, so a held lock is asked for again after
  // pauses that grow from a tenth of a millisecond to ten. The clock is read
  // only once the lock is found held.
  std::optional<std::chrono::steady_clock::time_point> deadline;
  auto pause = std::chrono::microseconds(100);
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) return -1;
    const auto now = std::chrono::steady_clock::now();
    // Set once, at the first refusal, so later rounds count down to the same moment.
    if (!deadline) deadline = LockWaitEnd(wait);
    if (now >= *deadline) {
      errno = EBUSY;
      return -1;
    }
    // The sleep is cut to the time left, so the lock is asked for once more around the deadline
    // before EBUSY is returned. Pauses run 100, 200, 400 microseconds and so on up to 10000.
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, *deadline - now));
    pause = std::min(pause * 2, std::chrono::microseconds(10000));
  }
}

bool LocksUnavailable(int error) { return error == ENOLCK || error == EOPNOTSUPP; }

// The bound of the call under way on this thread (zero: none), and its
// deadline, set at its first wait: a call that never waits reads no clock.
// One small object, so that a step finds both with one look-up of the
// thread's block; the library keeps the loader's default model for it, so
// that a program can still load it late.
struct TCallBound {
  std::chrono::milliseconds bound{0};
  std::optional<std::chrono::steady_clock::time_point> deadline;
};

namespace {
thread_local TCallBound callBound;
}  // namespace

// Only the outermost bound on a thread takes effect; a nested one keeps a null pointer and changes
// nothing, at its end too. The pointer is to this thread's block, so the object must end on the
// thread that made it.
[[gnu::hot]] TLockWaitBound::TLockWaitBound(std::chrono::milliseconds bound) : outermost_(&callBound) {
  if (outermost_->bound.count() == 0)
    outermost_->bound = bound;
  else
    outermost_ = nullptr;
}

[[gnu::hot]] TLockWaitBound::~TLockWaitBound() {
  if (outermost_) *outermost_ = TCallBound{};
}

std::chrono::steady_clock::time_point LockWaitEnd(std::chrono::milliseconds wait) {
  const auto now = std::chrono::steady_clock::now();
  TCallBound& current = callBound;
  if (current.bound.count() == 0) return now + wait;
  // The call's deadline starts at its first wait and is shared by later ones. With a bound of 5 s
  // and waits of 2 s, a wait beginning 4 s after the first ends at 5 s, not 6.
  if (!current.deadline) current.deadline = now + current.bound;
  return std::min(now + wait, *current.deadline);
}

// Plans are kept in the order they are made, and that position is the index PlannedFaultFired
// takes. Counting starts with the next matching call.
void PlanFileFault(const TFileFault& fault) {
  TSeam& seam = Seam();
  std::lock_guard<std::mutex> hold(seam.lock);
  seam.planned.push_back({fault, 0});
  armed.store(true);
}

// Recorded paths are kept, since descriptors may still be open and a later plan has to find them.
void ClearFileFaults() {
  TSeam& seam = Seam();
  std::lock_guard<std::mutex> hold(seam.lock);
  seam.planned.clear();
  seam.fired = 0;
  armed.store(false);
}

int FiredFileFaults() {
  TSeam& seam = Seam();
  std::lock_guard<std::mutex> hold(seam.lock);
  return seam.fired;
}

bool PlannedFaultFired(std::size_t index) {
  TSeam& seam = Seam();
  std::lock_guard<std::mutex> hold(seam.lock);
  // An index with no plan behind it, as after ClearFileFaults, reads as not fired.
  return index < seam.planned.size() && seam.planned[index].fired;
}

}  // namespace vxfile
