#include "platform/files/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/KeptCopy.h"

namespace {

// The new file takes the old one's permissions and its owner and group;
// false when it cannot take them (only a privileged process gives a file
// away, and only to a group it belongs to).
bool KeepAttributes(int fd, const vxfile::TFileFacts& old) {
  ::fchmod(fd, old.Permissions);
  return vxfile::ChownOf(fd, old.Owner, old.Group) == 0;
}

// Only a temporary whose signature names it and this file goes. The kept
// copy the file records stays: it is the file's journal, put back under the
// file's lock by its next opener.
void RemoveIfLeft(const std::string& path, const std::string& target) {
  const int fd = TakeLeftTemporary(path);
  if (fd < 0) return;
  if (IsSignedTemporary(fd, path, target) && !IsRecordedKeptCopy(fd, target)) vxfile::Unlink(path);
  vxfile::Close(fd);
}

}  // namespace

TFileReplacement::TFileReplacement(const std::string& fileName, TFileHold hold, TNameCase naming)
    : target_(LinkTargetOf(LocalPath(fileName, naming))), hold_(hold) {
  RemoveLeftTemporaries(target_);
  vxfile::TFileFacts old;
  const bool exists = vxfile::Stat(target_, &old) == 0;
  if (!exists && errno != ENOENT) Refuse(fileName, errno);
  if (exists && (old.IsFolder || vxfile::Access(target_, vxfile::TAccess::Write) != 0))
    Refuse(fileName, old.IsFolder ? EISDIR : errno);
  inPlace_ = exists && old.Links > 1;
  MakeTemporary(fileName);
  if (exists && !inPlace_ && !KeepAttributes(temporary_.Handle(), old)) {
    inPlace_ = true;
    ::fchmod(temporary_.Handle(), 0600);
  }
  const int fd = temporary_.OpenAgain();
  if (fd < 0) Refuse(fileName, errno);
  stream_ = std::make_unique<TFileStream>(fd, temporary_.Path());
}

// A temporary that is only read back into the file in place is the user's
// own; one renamed over the file is made as a new file would be. A folder
// that takes no new file takes no kept copy either: the file cannot be
// written in place safely, and is not written.
void TFileReplacement::MakeTemporary(const std::string& fileName) {
  if (!temporary_.MakeBeside(target_, inPlace_ ? 0600 : 0666)) Refuse(fileName, errno);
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
  if (!temporary_.Name() || vxfile::Rename(temporary_.Path(), target_) != 0) Fail("rename");
  committed_ = true;
  temporary_.Committed();
  if (vxfile::SyncFolder(FolderOf(target_)) != 0) Fail("sync the folder of");
}

// The new bytes are read back from the temporary; until the file holds all
// of them, a complete copy of its old bytes is on disk to put back, and the
// file is held against other in-place writers and the readers who honour
// them. A copy a killed writer left is put back first: a copy of torn bytes
// would keep nothing.
void TFileReplacement::WriteInPlace(bool keep) {
  vxfile::TFileFacts written;
  if (committed_ || !stream_ || stream_->Handle() < 0) {
    error_ = EBADF;
    Fail("commit");
  }
  if (vxfile::StatOf(stream_->Handle(), &written) != 0) Fail("read back");
  const int file = vxfile::Open(target_, vxfile::TOpen::ReadWrite);
  if (file < 0) Fail("open");
  TKeptCopy kept;
  const auto refuse = [&](const char* step) {
    error_ = errno;
    vxfile::Close(file);
    Fail(step);
  };
  // The hold goes with the descriptor.
  if (hold_ == TFileHold::Take &&
      vxfile::LockRange(file, vxfile::TLockKind::Exclusive, 0, 0, kInPlaceWriteWait) != 0)
    refuse("wait for the other writer of");
  if (const TKeptCopyCheck left = RestoreKeptCopies(target_, TFileHold::HeldByCaller); !left.Clear) {
    errno = left.Error;
    refuse("put back the kept copy of");
  }
  if (!kept.Make(file, target_)) refuse("keep a copy of");
  if (!CopyFileBytes(stream_->Handle(), file, written.Size) || vxfile::Truncate(file, written.Size) != 0 ||
      vxfile::Sync(file) != 0) {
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
  if (hold_ == TFileHold::Take)
    vxfile::LockRange(file, vxfile::TLockKind::None, 0, 0, std::chrono::milliseconds(0));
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

bool ReplaceFileWith(const std::string& fileName, const std::function<bool(TStream&)>& fill, TFileHold hold,
                     TNameCase naming) {
  const int before = errno;
  int error = 0;
  try {
    TFileReplacement file(fileName, hold, naming);
    try {
      errno = 0;
      if (fill(file.Stream())) {
        file.Commit();
        errno = before;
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
  const std::string target = LinkTargetOf(LocalPathAsNamed(fileName));
  for (const std::string& path : TemporaryNamesBeside(target)) RemoveIfLeft(path, target);
}
