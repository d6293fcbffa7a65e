#include "tabledb/streams/TableLock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/base/FileCalls.h"

TTableLock::~TTableLock() { Close(); }

bool TTableLock::Open(const std::string& Path) {
  Close();
  fd_ = vxfile::Open(Path, O_RDWR);
  if (fd_ < 0) return false;
  path_ = Path;
  file_ = FileIdOf(fd_);
  return true;
}

void TTableLock::Close() {
  if (fd_ >= 0) vxfile::Close(fd_);
  fd_ = -1;
  file_ = TFileId();
  holds_ = 0;
}

bool TTableLock::SetLock(short Type) const { return vxfile::LockRange(fd_, Type, 0, 0, kTableLockWait) == 0; }

bool TTableLock::Hold() {
  if (fd_ < 0) return false;
  if (holds_ == 0 && !SetLock(F_WRLCK)) return false;
  ++holds_;
  return true;
}

void TTableLock::Release() {
  if (holds_ > 0 && --holds_ == 0 && fd_ >= 0) SetLock(F_UNLCK);
}

bool TTableLock::StillAtItsName() const {
  struct stat named;
  return fd_ >= 0 && vxfile::Stat(path_, &named) == 0 && file_ == TFileId{named.st_dev, named.st_ino};
}

TFileId FileIdOf(int Descriptor) {
  struct stat opened;
  return Descriptor >= 0 && vxfile::StatOf(Descriptor, &opened) == 0 ? TFileId{opened.st_dev, opened.st_ino}
                                                                     : TFileId{};
}

bool TTableLock::ReadAt(void* Bytes, std::size_t Size, off_t Offset) const {
  return vxfile::ReadAt(fd_, Bytes, Size, Offset) == ssize_t(Size);
}

std::int64_t TTableLock::Size() const {
  struct stat info;
  return fd_ >= 0 && vxfile::StatOf(fd_, &info) == 0 ? std::int64_t(info.st_size) : -1;
}

bool TTableLock::Sync() const { return fd_ >= 0 && vxfile::Sync(fd_) == 0; }
