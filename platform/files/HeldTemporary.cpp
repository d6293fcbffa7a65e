#include "platform/files/HeldTemporary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"

namespace {

// How many temporaries of one file can stand at once: a whole replacement
// and a kept copy each, of a few writers at a time, and what killed ones
// left until the next writer removes it.
constexpr int kNames = 8;
constexpr char kSignature[] = "user.velmorax9.temporary";

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string TemporaryName(const std::string& target, int which) {
  return SideFileName(target, ".vx9temp" + std::to_string(which) + "~");
}

// The temporary's own name and its file's: a copy under another name does
// not carry its own, and another file's temporary names that file.
std::string SignatureOf(const std::string& path, const std::string& target) {
  return NameOf(path) + "/" + NameOf(target);
}

enum class TSigned { Yes, NotKept, Failed };

// A signature that cannot be written where the file system keeps them
// makes no temporary: unsigned, it could never be removed.
TSigned Sign(int fd, const std::string& path, const std::string& target) {
  if (vxfile::SetAttributeOf(fd, kSignature, SignatureOf(path, target)) == 0) return TSigned::Yes;
  return vxfile::AttributesUnavailable(errno) ? TSigned::NotKept : TSigned::Failed;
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
// temporary unheld, which no remover can take either. Where the file system
// keeps no signature, a file without a name keeps none until it is
// committed (Name): a killed writer leaves nothing. The names are tried
// from one picked at random, so that writers at once seldom meet.
bool THeldTemporary::MakeBeside(const std::string& target, mode_t mode) {
  Remove();
  target_ = target;
  static std::atomic<unsigned> counter{0};
  const unsigned first = counter.fetch_add(1) + unsigned(::getpid());
  bool unnamedFirst = true;
  for (int attempt = 0; attempt < 4 * kNames; ++attempt) {
    const std::string path = TemporaryName(target, int((first + unsigned(attempt)) % kNames));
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
    const TSigned signature = Sign(fd, path, target);
    if (signature == TSigned::Failed) {
      const int error = errno;
      if (!unnamedFirst) vxfile::Unlink(path);
      vxfile::Close(fd);
      errno = error;
      return false;
    }
    const bool locked =
        vxfile::LockRange(fd, vxfile::TLockKind::Exclusive, 0, 0, std::chrono::milliseconds(0)) == 0;
    const bool taken = !locked && errno == EBUSY;
    if (unnamedFirst && signature == TSigned::NotKept) {
      path_ = path;
      holder_ = fd;
      held_ = locked;
      unnamed_ = true;
      return true;
    }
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

bool THeldTemporary::Name() {
  if (!unnamed_) return true;
  for (int which = 0; which < kNames; ++which) {
    const std::string path = TemporaryName(target_, which);
    if (GiveName(holder_, path) == 0) {
      path_ = path;
      unnamed_ = false;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

int THeldTemporary::OpenAgain() const { return vxfile::OpenAgain(holder_, vxfile::TOpen::ReadWrite); }

void THeldTemporary::Remove() {
  if (holder_ >= 0 && !unnamed_) vxfile::Unlink(path_);
  LetGo();
}

void THeldTemporary::Committed() {
  if (holder_ >= 0) vxfile::RemoveAttributeOf(holder_, kSignature);
  LetGo();
}

void THeldTemporary::LetGo() {
  if (holder_ >= 0) vxfile::Close(holder_);
  holder_ = -1;
  held_ = false;
  unnamed_ = false;
  path_.clear();
}

std::vector<std::string> TemporaryNamesOf(const std::string& target) {
  std::vector<std::string> names;
  for (int which = 0; which < kNames; ++which) names.push_back(TemporaryName(target, which));
  return names;
}

bool IsTemporaryName(const std::string& name, const std::string& target) {
  for (const std::string& path : TemporaryNamesOf(target))
    if (NameOf(path) == name) return true;
  return false;
}

std::vector<std::string> TemporaryNamesBeside(const std::string& target) {
  std::vector<std::string> names = TemporaryNamesOf(target);
  std::erase_if(names, [](const std::string& path) {
    vxfile::TFileFacts facts;
    return vxfile::StatNoFollow(path, &facts) != 0;
  });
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

bool IsSignedTemporary(int fd, const std::string& path, const std::string& target) {
  std::string signature;
  if (vxfile::GetAttributeOf(fd, kSignature, &signature) != 0) return false;
  if (!target.empty()) return signature == SignatureOf(path, target);
  return signature.compare(0, NameOf(path).size() + 1, NameOf(path) + "/") == 0;
}

bool StillNamed(int fd, const std::string& path) {
  vxfile::TFileFacts byName, byHandle;
  if (vxfile::StatOf(fd, &byHandle) != 0 || vxfile::Stat(path, &byName) != 0) return false;
  if (byName.Id.Device == byHandle.Id.Device && byName.Id.Inode == byHandle.Id.Inode) return true;
  errno = ENOENT;
  return false;
}
