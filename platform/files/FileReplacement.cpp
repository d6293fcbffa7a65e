#include "platform/files/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/KeptCopy.h"

namespace {

// Where a chain of symbolic links ends: the file a write through the link
// changes.
std::string LinkTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char link[PATH_MAX];
    const ssize_t size = ::readlink(path.c_str(), link, sizeof link - 1);
    if (size <= 0) return path;
    const std::string next(link, std::size_t(size));
    path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
  }
  return path;
}

// The new file takes the old one's permissions and its owner and group;
// false when it cannot take them (only a privileged process gives a file
// away, and only to a group it belongs to).
bool KeepAttributes(int fd, const struct stat& old) {
  ::fchmod(fd, old.st_mode & 07777);
  return vxfile::ChownOf(fd, old.st_uid, old.st_gid) == 0;
}

// A folder that refuses new names to this process, where the file itself
// may still be written.
bool TakesNoTemporary(int error) { return error == EACCES || error == EPERM; }

void RemoveIfLeft(const std::string& path, const std::string& target) {
  const int fd = TakeLeftTemporary(path);
  if (fd < 0) return;
  if (PutBackLeftCopy(fd, target)) vxfile::Unlink(path);
  vxfile::Close(fd);
}

}  // namespace

TFileReplacement::TFileReplacement(const std::string& fileName) : target_(LinkTarget(LocalPath(fileName))) {
  RemoveLeftTemporaries(target_);
  struct stat old;
  const bool exists = vxfile::Stat(target_, &old) == 0;
  if (!exists && errno != ENOENT) Refuse(fileName, errno);
  if (exists && (S_ISDIR(old.st_mode) || ::access(target_.c_str(), W_OK) != 0))
    Refuse(fileName, S_ISDIR(old.st_mode) ? EISDIR : errno);
  inPlace_ = exists && old.st_nlink > 1;
  MakeTemporary(fileName, exists);
  if (exists && !inPlace_ && !KeepAttributes(temporary_.Handle(), old)) {
    inPlace_ = true;
    ::fchmod(temporary_.Handle(), 0600);
  }
  const int fd = vxfile::Open(temporary_.Path(), O_RDWR);
  if (fd < 0) Refuse(fileName, errno);
  stream_ = std::make_unique<TFileStream>(fd, temporary_.Path());
}

// A temporary that is only read back into the file in place is the user's
// own; one renamed over the file is made as a new file would be.
void TFileReplacement::MakeTemporary(const std::string& fileName, bool exists) {
  if (temporary_.MakeBeside(target_, inPlace_ ? 0600 : 0666)) return;
  if (!exists || !TakesNoTemporary(errno)) Refuse(fileName, errno);
  inPlace_ = true;
  if (!temporary_.MakeInCache(target_, 0600)) Refuse(fileName, errno);
}

// The stream goes first, then the temporary, unless it was let go.
TFileReplacement::~TFileReplacement() = default;

void TFileReplacement::Commit() {
  if (inPlace_)
    WriteInPlace(false);
  else
    Rename(true);
}

std::unique_ptr<TFileStream> TFileReplacement::CommitAndKeep() {
  if (inPlace_)
    WriteInPlace(true);
  else
    Rename(false);
  return std::move(stream_);
}

void TFileReplacement::Rename(bool closeFirst) {
  if (committed_ || !stream_ || stream_->Handle() < 0) {
    error_ = EBADF;
    Fail("commit");
  }
  if (vxfile::Sync(stream_->Handle()) != 0) Fail("sync");
  if (closeFirst && !stream_->Close()) Fail("close");
  if (vxfile::Rename(temporary_.Path(), target_) != 0) Fail("rename");
  committed_ = true;
  temporary_.LetGo();
  if (vxfile::SyncFolder(FolderOf(target_)) != 0) Fail("sync the folder of");
}

// The new bytes are read back from the temporary; until the file holds all
// of them, a complete copy of its old bytes is on disk to put back.
void TFileReplacement::WriteInPlace(bool keep) {
  struct stat written;
  if (committed_ || !stream_ || stream_->Handle() < 0) {
    error_ = EBADF;
    Fail("commit");
  }
  if (vxfile::StatOf(stream_->Handle(), &written) != 0) Fail("read back");
  const int file = vxfile::Open(target_, O_RDWR);
  if (file < 0) Fail("open");
  TKeptCopy kept;
  if (!kept.Make(file, target_)) {
    error_ = errno;
    vxfile::Close(file);
    Fail("keep a copy of");
  }
  if (!CopyFileBytes(stream_->Handle(), file, written.st_size) ||
      vxfile::Truncate(file, written.st_size) != 0 || vxfile::Sync(file) != 0) {
    error_ = errno;
    if (kept.PutBack(file))
      kept.Drop();
    else
      kept.Leave();
    vxfile::Close(file);
    Fail("write");
  }
  committed_ = true;
  kept.Drop();
  const std::int64_t position = stream_->Position();
  stream_.reset();
  temporary_.Remove();
  if (!keep) {
    vxfile::Close(file);  // what it could report, the sync has reported
    return;
  }
  stream_ = std::make_unique<TFileStream>(file, target_);
  stream_->SetPosition(position);
}

void TFileReplacement::Refuse(const std::string& fileName, int error) {
  error_ = error;
  errno = error;
  throw EFCreateError("Cannot create file \"" + fileName + "\"");
}

void TFileReplacement::Fail(const char* step) {
  if (error_ == 0) error_ = errno;
  errno = error_;
  throw EWriteError(std::string("Cannot ") + step + " \"" + target_ + "\"");
}

bool ReplaceFileWith(const std::string& fileName, const std::function<bool(TStream&)>& fill) {
  int error = 0;
  try {
    TFileReplacement file(fileName);
    try {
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
  errno = error;
  return false;
}

void RemoveLeftTemporaries(const std::string& fileName) {
  const std::string target = LinkTarget(LocalPath(fileName));
  for (const TTemporaryPlace& place : TemporaryPlacesOf(target)) {
    std::error_code unreadable;
    for (std::filesystem::directory_iterator entry(place.folder, unreadable), end;
         !unreadable && entry != end; entry.increment(unreadable)) {
      if (IsTemporaryName(entry->path().filename().string(), place))
        RemoveIfLeft(entry->path().string(), target);
    }
  }
}
