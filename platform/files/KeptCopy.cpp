#include "platform/files/KeptCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"

namespace {

// The mark after the kept bytes: 8 bytes of signature, then u64 the kept
// length, u64 the device and u64 the inode of the file copied.
constexpr char kMarkSignature[8] = {'V', 'X', 'K', 'E', 'P', 'T', '1', 0};
constexpr std::size_t kMarkSize = 32;

struct TMark {
  std::uint64_t size = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

void Put64(std::uint8_t* at, std::uint64_t value) {
  le::Put32(at, std::uint32_t(value));
  le::Put32(at + 4, std::uint32_t(value >> 32));
}

std::uint64_t Get64(const std::uint8_t* at) { return le::Get32(at) | std::uint64_t(le::Get32(at + 4)) << 32; }

bool WriteMark(int copy, const TMark& mark) {
  std::uint8_t bytes[kMarkSize];
  std::memcpy(bytes, kMarkSignature, sizeof kMarkSignature);
  Put64(bytes + 8, mark.size);
  Put64(bytes + 16, mark.device);
  Put64(bytes + 24, mark.inode);
  return vxfile::WriteAt(copy, bytes, kMarkSize, std::int64_t(mark.size)) == std::ptrdiff_t(kMarkSize);
}

// The mark of a complete copy; nothing for a copy cut short or a temporary
// of another kind.
std::optional<TMark> ReadMark(int copy) {
  vxfile::TFileFacts info;
  if (vxfile::StatOf(copy, &info) != 0 || !info.IsFile || info.Size < std::int64_t(kMarkSize))
    return std::nullopt;
  std::uint8_t bytes[kMarkSize];
  if (vxfile::ReadAt(copy, bytes, kMarkSize, info.Size - std::int64_t(kMarkSize)) !=
          std::ptrdiff_t(kMarkSize) ||
      std::memcmp(bytes, kMarkSignature, sizeof kMarkSignature) != 0)
    return std::nullopt;
  const TMark mark{Get64(bytes + 8), Get64(bytes + 16), Get64(bytes + 24)};
  if (mark.size != std::uint64_t(info.Size) - kMarkSize) return std::nullopt;
  return mark;
}

// The kept bytes over the file, the file cut to their length, on disk.
bool WriteBack(int copy, int file, std::int64_t size) {
  return CopyFileBytes(copy, file, size) && vxfile::Truncate(file, std::int64_t(size)) == 0 &&
         vxfile::Sync(file) == 0;
}

// The copy is no copy once unmarked, and gone once its folder is on disk:
// a copy that came back after a crash would undo what was written since.
bool Unmark(int copy, const std::string& path) {
  const bool cut = vxfile::Truncate(copy, 0) == 0 && vxfile::Sync(copy) == 0;
  const bool removed = vxfile::Unlink(path) == 0 && vxfile::SyncFolder(FolderOf(path)) == 0;
  return cut || removed;
}

struct TDescriptor {
  int fd = -1;
  bool writable = false;
  TDescriptor() = default;
  // Open for writing where it may be, else for reading.
  explicit TDescriptor(const std::string& path) {
    // A name of a copy's shape may be anything of the user's: a pipe or a
    // link is opened without waiting and without following it.
    fd = vxfile::Open(path, vxfile::TOpen::ReadWrite | vxfile::TOpen::NonBlocking | vxfile::TOpen::NoFollow);
    writable = fd >= 0;
    if (fd < 0 && errno == EACCES)
      fd = vxfile::Open(path, vxfile::TOpen::Read | vxfile::TOpen::NonBlocking | vxfile::TOpen::NoFollow);
  }
  ~TDescriptor() {
    if (fd >= 0) vxfile::Close(fd);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  // A reader's hold is shared, and enough to wait for a writer.
  bool Lock(std::chrono::milliseconds wait) const {
    return vxfile::LockRange(fd, writable ? vxfile::TLockKind::Exclusive : vxfile::TLockKind::Shared, 0, 0,
                             wait) == 0;
  }
};

// Puts the copy open on `copy` back over `target` (through `file` when it
// is open for writing) and takes it away; the errno that stopped it, or 0.
int PutBack(const TDescriptor& copy, const std::string& path, const std::string& target, int file) {
  const std::optional<TMark> mark = ReadMark(copy.fd);
  TDescriptor opened;
  if (file < 0) {
    opened.fd = vxfile::Open(target, vxfile::TOpen::Write);
    if (opened.fd < 0) return errno;
    file = opened.fd;
  }
  if (!mark || !WriteBack(copy.fd, file, std::int64_t(mark->size))) return errno != 0 ? errno : EIO;
  return Unmark(copy.fd, path) ? 0 : errno;
}

}  // namespace

bool CopyFileBytes(int from, int to, std::int64_t size) {
  std::vector<std::uint8_t> buffer(std::size_t(std::min<std::int64_t>(size, 1 << 20)));
  for (std::int64_t at = 0; at < size;) {
    const std::size_t part = std::size_t(std::min<std::int64_t>(size - at, std::int64_t(buffer.size())));
    const ssize_t read = vxfile::ReadAt(from, buffer.data(), part, std::int64_t(at));
    if (read != std::ptrdiff_t(part)) {
      if (read >= 0) errno = EIO;
      return false;
    }
    if (vxfile::WriteAt(to, buffer.data(), part, std::int64_t(at)) != std::ptrdiff_t(part)) return false;
    at += std::int64_t(part);
  }
  return true;
}

// The bytes are forced to disk before the mark is written, so that a copy
// with its mark is whole whenever the file was touched. Whoever may write
// the file may put the copy back: it takes the file's permissions.
bool TKeptCopy::Make(int file, const std::string& target) {
  vxfile::TFileFacts info;
  if (vxfile::StatOf(file, &info) != 0) return false;
  if (!copy_.MakeBeside(target, info.Permissions & 0666)) return false;
  if (!copy_.Held()) {
    // Unheld, it would look left by a killed writer to every opener.
    copy_.Remove();
    errno = ENOLCK;
    return false;
  }
  size_ = info.Size;
  const int copy = copy_.Handle();
  if (CopyFileBytes(file, copy, size_) && vxfile::Sync(copy) == 0 &&
      WriteMark(copy, {std::uint64_t(size_), std::uint64_t(info.Id.Device), std::uint64_t(info.Id.Inode)}) &&
      vxfile::Sync(copy) == 0 && vxfile::SyncFolder(FolderOf(copy_.Path())) == 0)
    return true;
  const int error = errno;
  copy_.Remove();
  errno = error;
  return false;
}

bool TKeptCopy::PutBack(int file) { return WriteBack(copy_.Handle(), file, size_); }

void TKeptCopy::Drop() {
  if (copy_.Handle() >= 0) Unmark(copy_.Handle(), copy_.Path());
  copy_.LetGo();
}

std::string KeptCopyBeside(const std::string& target) {
  for (const std::string& path : TemporaryNamesBeside(target)) {
    const TDescriptor copy(path);
    if (copy.fd >= 0 && IsKeptCopyOf(copy.fd, target)) return path;
  }
  return {};
}

// A copy is found before the file's lock is waited for, so that a file
// system without locks still opens where no copy stands; after the wait, a
// copy its writer dropped meanwhile is no longer there to put back.
TKeptCopyCheck RestoreKeptCopies(const std::string& target, TFileHold hold, std::chrono::milliseconds wait) {
  const std::string first = KeptCopyBeside(target);
  if (first.empty()) return {};
  std::optional<TDescriptor> file;
  if (hold == TFileHold::Take) {
    file.emplace(target);
    if (file->fd < 0) return {false, first, errno};
    if (!file->Lock(wait)) return {false, first, errno};
  }
  const int writer = file && file->writable ? file->fd : -1;
  TKeptCopyCheck check;
  for (const std::string& path : TemporaryNamesBeside(target)) {
    const TDescriptor copy(path);
    if (copy.fd < 0 || !IsKeptCopyOf(copy.fd, target)) continue;
    if (!copy.Lock(std::chrono::milliseconds(0))) return {false, path, errno};
    if (!StillNamed(copy.fd, path) || !IsKeptCopyOf(copy.fd, target)) continue;
    if (file && !file->writable) return {false, path, EACCES};
    if (const int error = PutBack(copy, path, target, writer); error != 0) return {false, path, error};
    ++check.Restored;
  }
  return check;
}

bool TKeptCopyCheck::FileUsable() const { return Clear || vxfile::LocksUnavailable(Error); }

// A folder whose names changed within a coarse clock's tick of the look
// may change again without its time moving.
TKeptCopyCheck TKeptCopyWatch::Restore(const std::string& target, TFileHold hold,
                                       std::chrono::milliseconds wait) {
  constexpr std::int64_t kSettled = 2'000'000'000;  // ns
  vxfile::TFileFacts folder;
  const bool looked = vxfile::Stat(FolderOf(target), &folder) == 0;
  const std::int64_t modified = folder.ModifiedNs;
  if (looked && clearSeen_ && std::uint64_t(folder.Id.Device) == device_ &&
      std::uint64_t(folder.Id.Inode) == inode_ && modified == modified_)
    return {};
  const TKeptCopyCheck check = RestoreKeptCopies(target, hold, wait);
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t at = std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  clearSeen_ = looked && check.Clear && at - modified > kSettled;
  device_ = std::uint64_t(folder.Id.Device);
  inode_ = std::uint64_t(folder.Id.Inode);
  modified_ = modified;
  return check;
}

bool IsKeptCopyOf(int copy, const std::string& target) {
  const std::optional<TMark> mark = ReadMark(copy);
  vxfile::TFileFacts info;
  return mark && vxfile::Stat(target, &info) == 0 && std::uint64_t(info.Id.Device) == mark->device &&
         std::uint64_t(info.Id.Inode) == mark->inode;
}

bool IsKeptCopy(int copy) { return ReadMark(copy).has_value(); }
