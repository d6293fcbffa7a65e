/*
 * Fills a temporary beside the target, then renames it over the target. The constructor finds the
 * target, checks that it may be written and opens the temporary; the caller writes to the stream;
 * PutInPlace does the rest for both commits. Failures leave as stream exceptions with the reason
 * in errno, which ReplaceFileWith turns into false.
 */
#include "platform/base/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <random>

#include "platform/base/FileCalls.h"
#include "platform/base/FileNames.h"

namespace {

// "a/b" gives "a"; "/a" gives "/", where the plain cut would be empty.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a chain of symbolic links ends: the file a write through the link
// changes.
std::string LinkTarget(std::string path) {
  // The limit ends links that form a circle. A path that does not exist is returned too, so a
  // dangling link leads to the file it names.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char link[PATH_MAX];
    const ssize_t size = ::readlink(path.c_str(), link, sizeof link - 1);
    if (size <= 0) return path;
    const std::string next(link, std::size_t(size));
    // A relative link counts from the link's own folder: "/a/b" pointing to "c" gives "/a/c".
    path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
  }
  return path;
}

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 random(std::random_device{}() ^ unsigned(::getpid()));
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix = ".";
  unsigned mixed = random() ^ (counter.fetch_add(1) * 2654435761u);
  for (int i = 0; i < 8; ++i, mixed /= 36) suffix += kLetters[mixed % 36];
  return suffix + "~";
}

// The new file takes the old one's permissions and, where the process may
// give it, its owner.
void KeepAttributes(int fd, const struct stat& old) {
  ::fchmod(fd, old.st_mode & 07777);
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Only a privileged process gives files away; the owner is then ours.
  }
}

}  // namespace

TFileReplacement::TFileReplacement(const std::string& fileName) : target_(LinkTarget(LocalPath(fileName))) {
  struct stat old;
  const bool exists = vxfile::Stat(target_, &old) == 0;
  // Renaming asks for write access to the folder only, so without this check a read-only file
  // would be replaced.
  if (exists && (S_ISDIR(old.st_mode) || ::access(target_.c_str(), W_OK) != 0))
    Refuse(fileName, S_ISDIR(old.st_mode) ? EISDIR : errno);
  int fd = -1;
  // O_EXCL refuses a name already in use; only that failure is worth another name.
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary_ = target_ + UniqueSuffix();
    fd = vxfile::Open(temporary_, O_RDWR | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    temporary_.clear();
    Refuse(fileName, errno);
  }
  if (exists) KeepAttributes(fd, old);
  stream_ = std::make_unique<TFileStream>(fd, temporary_);
}

TFileReplacement::~TFileReplacement() {
  if (!committed_) RemoveTemporary();
}

void TFileReplacement::Commit() { PutInPlace(true); }

std::unique_ptr<TFileStream> TFileReplacement::CommitAndKeep() {
  PutInPlace(false);
  return std::move(stream_);
}

void TFileReplacement::PutInPlace(bool closeFirst) {
  // Refuses a second commit, and a stream that was closed or handed over.
  if (committed_ || !stream_ || stream_->Handle() < 0) {
    error_ = EBADF;
    Fail("commit");
  }
  // The contents must reach the disk before the name points to them, or a crash could leave the
  // target cut short.
  if (vxfile::Sync(stream_->Handle()) != 0) Fail("sync");
  if (closeFirst && !stream_->Close()) Fail("close");
  if (vxfile::Rename(temporary_, target_) != 0) Fail("rename");
  // Set before the folder's sync: the temporary name is gone by now, so the destructor has nothing
  // to remove even if that sync fails.
  committed_ = true;
  if (vxfile::SyncFolder(FolderOf(target_)) != 0) Fail("sync the folder of");
}

void TFileReplacement::Refuse(const std::string& fileName, int error) {
  error_ = error;
  // When the constructor throws, no object is left to ask, so errno carries the reason.
  errno = error;
  throw EFCreateError("Cannot create file \"" + fileName + "\"");
}

void TFileReplacement::Fail(const char* step) {
  if (error_ == 0) error_ = errno;
  errno = error_;
  throw EWriteError(std::string("Cannot ") + step + " \"" + target_ + "\"");
}

void TFileReplacement::RemoveTemporary() {
  if (temporary_.empty()) return;
  stream_.reset();
  vxfile::Unlink(temporary_);
}

bool ReplaceFileWith(const std::string& fileName, const std::function<bool(TStream&)>& fill) {
  int error = 0;
  try {
    TFileReplacement file(fileName);
    try {
      // Keeps an older errno from being taken for the reason when fill returns false.
      errno = 0;
      if (fill(file.Stream())) {
        file.Commit();
        return true;
      }
      error = errno != 0 ? errno : EIO;
    } catch (const EStreamError&) {
      error = file.Error() != 0 ? file.Error() : errno != 0 ? errno : EIO;
    }
  } catch (const EStreamError&) {
    error = errno;
  }
  // Set last, because removing the temporary on the way out may change errno.
  errno = error;
  return false;
}
