#include "platform/files/HeldTemporary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <random>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"

namespace {

constexpr std::size_t kRandomLetters = 8;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
// "." before the letters, "~" after them.
constexpr std::size_t kAddedToStem = kRandomLetters + 2;
constexpr char kSignature[] = "user.velmorax9.temporary";

// Letters no other temporary of this process has had (a counter), nor
// likely another process's (a seed drawn once, and the process's id, read
// at each call so that a forked child draws apart from its parent).
std::string RandomLetters() {
  static const std::uint64_t seed = (std::uint64_t(std::random_device{}()) << 32) | std::random_device{}();
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t mixed =
      seed ^ (std::uint64_t(::getpid()) << 40) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
  mixed ^= mixed >> 31;
  std::string letters;
  for (std::size_t i = 0; i < kRandomLetters; ++i, mixed /= 36) letters += kLetters[mixed % 36];
  return letters;
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The temporary's own name is its signature: a copy under another name
// does not carry it.
void Sign(int fd, const std::string& path) {
  const std::string name = NameOf(path);
  ::fsetxattr(fd, kSignature, name.data(), name.size(), 0);
}

// Whether an open of a file without a name failed for want of them in the
// file system (or the kernel, which then takes the flag for a folder's).
bool NoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Gives the file without a name open on `fd` the name `path`; EEXIST when
// the name is taken. Through the process's own view of its descriptors;
// where that is not mounted, through the descriptor itself, which only a
// privileged process may do.
int GiveName(int fd, const std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  if (errno != ENOENT) return -1;
  return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
}

}  // namespace

THeldTemporary::~THeldTemporary() { Remove(); }

// A temporary takes its name only once it is signed and held, so that a
// writer killed before leaves nothing a remover could not prove its own.
// Where the file system makes no file without a name, or cannot give one
// its name, the file is made under its name and signed at once (a kill in
// between leaves an empty file no remover takes). A remover that took such
// a new name's lock first is about to remove it: the writer lets it and
// takes another name. A file system without these locks leaves the
// temporary unheld, which no remover can take either.
bool THeldTemporary::MakeBeside(const std::string& target, mode_t mode) {
  Remove();
  const std::string stem = TemporaryStemOf(target);
  bool unnamedFirst = true;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = stem + "." + RandomLetters() + "~";
    int fd = unnamedFirst ? vxfile::OpenUnnamed(path, vxfile::TOpen::ReadWrite, mode) : -1;
    if (fd < 0 && unnamedFirst) {
      if (!NoUnnamedFiles(errno)) return false;
      unnamedFirst = false;
    }
    if (!unnamedFirst)
      fd = vxfile::Open(path, vxfile::TOpen::ReadWrite | vxfile::TOpen::Create | vxfile::TOpen::Exclusive,
                        mode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    Sign(fd, path);
    const bool locked =
        vxfile::LockRange(fd, vxfile::TLockKind::Exclusive, 0, 0, std::chrono::milliseconds(0)) == 0;
    const bool taken = !locked && errno == EBUSY;
    if (unnamedFirst && !taken && GiveName(fd, path) != 0) {
      if (errno != EEXIST) unnamedFirst = false;
      vxfile::Close(fd);
      continue;
    }
    if (!taken && StillNamed(fd, path)) {
      path_ = path;
      holder_ = fd;
      held_ = locked;
      return true;
    }
    if (taken || errno == ENOENT) {  // a remover's, or removed already
      vxfile::Close(fd);
      continue;
    }
    const int error = errno;
    vxfile::Unlink(path);
    vxfile::Close(fd);
    errno = error;
    return false;
  }
  errno = EEXIST;
  return false;
}

void THeldTemporary::Remove() {
  if (holder_ >= 0) vxfile::Unlink(path_);
  LetGo();
}

void THeldTemporary::Committed() {
  if (holder_ >= 0) ::fremovexattr(holder_, kSignature);
  LetGo();
}

void THeldTemporary::LetGo() {
  if (holder_ >= 0) vxfile::Close(holder_);
  holder_ = -1;
  held_ = false;
  path_.clear();
}

std::string TemporaryStemOf(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string name = CutNameToFit(NameOf(target), NAME_MAX - kAddedToStem);
  return folder == "/" ? "/" + name : folder + "/" + name;
}

bool IsTemporaryName(const std::string& name, const std::string& target) {
  const std::string prefix = NameOf(TemporaryStemOf(target)) + ".";
  if (name.size() != prefix.size() + kRandomLetters + 1 || name.compare(0, prefix.size(), prefix) != 0 ||
      name.back() != '~')
    return false;
  const std::string_view letters = std::string_view(name).substr(prefix.size(), kRandomLetters);
  return letters.find_first_not_of(kLetters) == std::string_view::npos;
}

std::vector<std::string> TemporaryNamesBeside(const std::string& target) {
  std::vector<std::string> names;
  std::error_code unreadable;
  for (std::filesystem::directory_iterator entry(FolderOf(target), unreadable), end;
       !unreadable && entry != end; entry.increment(unreadable)) {
    if (IsTemporaryName(entry->path().filename().string(), target)) names.push_back(entry->path().string());
  }
  return names;
}

int TakeLeftTemporary(const std::string& path) {
  using namespace std::chrono_literals;
  const int fd =
      vxfile::Open(path, vxfile::TOpen::ReadWrite | vxfile::TOpen::NonBlocking | vxfile::TOpen::NoFollow);
  if (fd < 0) return -1;
  if (vxfile::LockRange(fd, vxfile::TLockKind::Exclusive, 0, 0, 0ms) != 0 || !StillNamed(fd, path)) {
    vxfile::Close(fd);
    return -1;
  }
  return fd;
}

bool IsSignedTemporary(int fd, const std::string& path) {
  const std::string name = NameOf(path);
  std::string value(name.size() + 1, '\0');
  const ssize_t size = ::fgetxattr(fd, kSignature, value.data(), value.size());
  return size == ssize_t(name.size()) && value.compare(0, name.size(), name) == 0;
}

bool StillNamed(int fd, const std::string& path) {
  vxfile::TFileFacts byName, byHandle;
  if (vxfile::StatOf(fd, &byHandle) != 0 || vxfile::Stat(path, &byName) != 0) return false;
  if (byName.Id.Device == byHandle.Id.Device && byName.Id.Inode == byHandle.Id.Inode) return true;
  errno = ENOENT;
  return false;
}
