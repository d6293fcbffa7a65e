#include "platform/files/KeptCopy.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"

namespace {

// The mark after the kept bytes: 8 bytes of signature, then u64 the kept
// length, u64 the device and u64 the inode of the file copied.
constexpr char kMarkSignature[8] = {'V', 'X', 'K', 'E', 'P', 'T', '1', 0};
constexpr std::size_t kMarkSize = 32;
// The record on the file itself, where every name of it reaches: the full
// path of its kept copy, while one stands.
constexpr char kRecord[] = "user.velmorax9.kept";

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

// Whether the copy open on `copy` marks the file open on `file` as the one
// it copies.
bool MarkNames(int copy, int file) {
  const std::optional<TMark> mark = ReadMark(copy);
  vxfile::TFileFacts info;
  return mark && vxfile::StatOf(file, &info) == 0 && std::uint64_t(info.Id.Device) == mark->device &&
         std::uint64_t(info.Id.Inode) == mark->inode;
}

// The file's record of its kept copy; empty, errno 0, where none stands (or
// the file system keeps no records, where no copy is ever made); empty with
// errno when it cannot be read.
std::string RecordOf(const std::function<int(std::string*)>& read) {
  std::string recorded;
  if (read(&recorded) == 0 && !recorded.empty()) return recorded;
  if (errno == ENODATA || errno == ENOENT || vxfile::AttributesUnavailable(errno)) errno = 0;
  return {};
}

std::string RecordAt(const std::string& target) {
  return RecordOf([&](std::string* value) { return vxfile::GetAttribute(target, kRecord, value); });
}

std::string RecordOn(int file) {
  return RecordOf([&](std::string* value) { return vxfile::GetAttributeOf(file, kRecord, value); });
}

// Puts the copy open on `copy`, at `path`, back over the file open for
// writing on `file` and takes it away, the record first: a kill after the
// write back leaves the record to write the same bytes back again, and one
// after the record went leaves an unrecorded copy, which the next writer
// removes. The errno that stopped it, or 0.
int PutBack(const TDescriptor& copy, const std::string& path, int file) {
  const std::optional<TMark> mark = ReadMark(copy.fd);
  if (!mark || !WriteBack(copy.fd, file, std::int64_t(mark->size))) return errno != 0 ? errno : EIO;
  vxfile::RemoveAttributeOf(file, kRecord);
  return Unmark(copy.fd, path) ? 0 : errno;
}

std::int64_t Nanoseconds(const struct timespec& at) {
  return std::int64_t(at.tv_sec) * 1'000'000'000 + at.tv_nsec;
}

std::int64_t ClockNow(clockid_t clock) {
  struct timespec now;
  ::clock_gettime(clock, &now);
  return Nanoseconds(now);
}

// Whether this machine's kernel stamps the file's times from its own clock,
// as on the local file systems named here; a network file system's times
// come from its server's clock, which this machine's may not follow.
bool TimesFromThisClock(const std::string& path) {
  struct statfs info;
  if (::statfs(path.c_str(), &info) != 0) return false;
  switch (info.f_type) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
}

// How far past the moment an in-place writer took the lock the file's change
// time is brought: a setting back of the clock by less than this escapes the
// watch's look at the clock's lead.
constexpr std::int64_t kChangeMargin = 1'000'000;  // ns

// Brings the change time of the file open on `file` past `after` plus the
// margin: touched again, on a file system of coarse times, until its clock
// has moved on that far.
bool MarkChangedAfter(int file, std::int64_t after) {
  const auto end = std::chrono::steady_clock::now() + kInPlaceWriteWait;
  for (;;) {
    vxfile::TFileFacts info;
    if (vxfile::TouchOf(file) != 0 || vxfile::StatOf(file, &info) != 0) return false;
    if (info.ChangedNs > after + kChangeMargin) return true;
    if (std::chrono::steady_clock::now() >= end) {
      errno = ETIMEDOUT;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

bool MarkChangedPast(int file, std::int64_t past) {
  vxfile::TFileFacts info;
  if (vxfile::StatOf(file, &info) != 0) return false;
  return info.ChangedNs > past || MarkChangedAfter(file, past - kChangeMargin);
}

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
// with its mark is whole whenever the file was touched, and the record goes
// on the file, forced to disk, only after the copy's name is: the record
// names a whole copy from the moment it can be read. Whoever may write the
// file may put the copy back: it takes the file's permissions and group, as
// far as this process may give them.
bool TKeptCopy::Make(int file, const std::string& target) {
  if (TimesFromThisClock(target) && !MarkChangedAfter(file, ClockNow(CLOCK_REALTIME))) return false;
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
  vxfile::ChownOf(copy, ~0u, info.Group);
  ::fchmod(copy, info.Permissions & 0666);
  const std::string recorded = vxfile::FullPath(copy_.Path());
  if (CopyFileBytes(file, copy, size_) && vxfile::Sync(copy) == 0 &&
      WriteMark(copy, {std::uint64_t(size_), std::uint64_t(info.Id.Device), std::uint64_t(info.Id.Inode)}) &&
      vxfile::Sync(copy) == 0 && vxfile::SyncFolder(FolderOf(copy_.Path())) == 0 && !recorded.empty() &&
      Record(file, recorded)) {
    file_ = file;
    return true;
  }
  const int error = errno;
  copy_.Remove();
  errno = error;
  return false;
}

// A record that is written but not forced to disk is taken back: the copy
// it names is about to go.
bool TKeptCopy::Record(int file, const std::string& recorded) {
  if (vxfile::SetAttributeOf(file, kRecord, recorded) != 0) return false;
  if (vxfile::Sync(file) == 0) return true;
  const int error = errno;
  vxfile::RemoveAttributeOf(file, kRecord);
  errno = error;
  return false;
}

bool TKeptCopy::PutBack(int file) { return WriteBack(copy_.Handle(), file, size_); }

// The record goes first: a record names a whole copy, or a copy that is
// gone (which no opener takes for one).
void TKeptCopy::Drop() {
  if (copy_.Handle() >= 0) {
    vxfile::RemoveAttributeOf(file_, kRecord);
    Unmark(copy_.Handle(), copy_.Path());
  }
  copy_.LetGo();
  file_ = -1;
}

std::string KeptCopyBeside(const std::string& target) {
  const std::string recorded = RecordAt(LinkTargetOf(target));
  if (recorded.empty()) return {};
  const TDescriptor copy(recorded);
  return copy.fd >= 0 && IsSignedTemporary(copy.fd, recorded) && IsKeptCopyOf(copy.fd, LinkTargetOf(target))
             ? recorded
             : std::string();
}

bool IsRecordedKeptCopy(int copy, const std::string& target) {
  const std::string recorded = KeptCopyBeside(target);
  vxfile::TFileFacts byRecord, byHandle;
  return !recorded.empty() && vxfile::Stat(recorded, &byRecord) == 0 &&
         vxfile::StatOf(copy, &byHandle) == 0 && byRecord.Id == byHandle.Id;
}

// The record is read before the file's lock is waited for, so that a file
// system without locks still opens where no copy stands, and again under
// the lock: its writer may have dropped the copy meanwhile. A record that
// names no signed, marked copy of this file (its copy gone, or a file of the
// user's put at its name) is no journal: whoever may write the file takes
// it away.
TKeptCopyCheck RestoreKeptCopies(const std::string& target, TFileHold hold, std::chrono::milliseconds wait) {
  const std::string file = LinkTargetOf(target);
  const std::string first = RecordAt(file);
  if (first.empty()) return errno == 0 ? TKeptCopyCheck{} : TKeptCopyCheck{false, first, errno};
  const TDescriptor held(file);
  if (held.fd < 0) return {false, first, errno};
  if (hold == TFileHold::Take && !held.Lock(wait)) return {false, first, errno};
  const std::string path = RecordOn(held.fd);
  if (path.empty()) return errno == 0 ? TKeptCopyCheck{} : TKeptCopyCheck{false, first, errno};
  const TDescriptor copy(path);
  if (copy.fd < 0 && errno != ENOENT && errno != ELOOP) return {false, path, errno};
  if (copy.fd >= 0 && !copy.Lock(std::chrono::milliseconds(0))) return {false, path, errno};
  const bool journal = copy.fd >= 0 && StillNamed(copy.fd, path) && IsSignedTemporary(copy.fd, path) &&
                       MarkNames(copy.fd, held.fd);
  if (journal && !held.writable) return {false, path, EACCES};
  if (!journal) {
    vxfile::RemoveAttributeOf(held.fd, kRecord);
    return {};
  }
  if (const int error = PutBack(copy, path, held.fd); error != 0) return {false, path, error};
  TKeptCopyCheck check;
  check.Restored = 1;
  return check;
}

bool TKeptCopyCheck::FileUsable() const { return Clear || vxfile::LocksUnavailable(Error); }

// Marked hot: every table write step runs it (why: docs/architecture.md, tables).
// Read steady clock first, the lead is never taken for more than it was at
// the end of a hold; read wall clock first, never for less than it is now.
[[gnu::hot]] TClockReading TClockReading::Now() {
  const std::int64_t steady = ClockNow(CLOCK_MONOTONIC), wall = ClockNow(CLOCK_REALTIME);
  return {wall, wall - steady};
}

[[gnu::hot]] bool TKeptCopyWatch::Quiet(std::int64_t changed) const {
  if (!clearSeen_ || !quietSince_ || changed > quietSince_->Wall) return false;
  const std::int64_t wall = ClockNow(CLOCK_REALTIME), lead = wall - ClockNow(CLOCK_MONOTONIC);
  return lead > quietSince_->WallPastSteady - kChangeMargin;
}

TKeptCopyCheck TKeptCopyWatch::Restore(const std::string& target, TFileHold hold,
                                       std::chrono::milliseconds wait) {
  quietSince_.reset();
  const TKeptCopyCheck check = RestoreKeptCopies(target, hold, wait);
  clearSeen_ = check.Clear && TimesFromThisClock(target);
  return check;
}

[[gnu::hot]] void TKeptCopyWatch::HoldEnds() {
  if (clearSeen_) quietSince_ = TClockReading::Now();
}

bool IsKeptCopyOf(int copy, const std::string& target) {
  const std::optional<TMark> mark = ReadMark(copy);
  vxfile::TFileFacts info;
  return mark && vxfile::Stat(target, &info) == 0 && std::uint64_t(info.Id.Device) == mark->device &&
         std::uint64_t(info.Id.Inode) == mark->inode;
}
