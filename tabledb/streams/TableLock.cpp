#include "tabledb/streams/TableLock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/files/FileCalls.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/Streams.h"

namespace {

// How often a writer follows the table to a new file, when other writers go
// on replacing it, before it gives up.
constexpr int kMoveAttempts = 100;

// The locks of this thread that hold a batch between its steps.
thread_local std::vector<TTableLock*> batchHolders;

}  // namespace

TTableLock::TTableLock(int HeaderBytes) : headerBytes_(HeaderBytes) {}

TTableLock::~TTableLock() = default;

bool TTableLock::Open(const std::string& Path) {
  Close();
  try {
    stream_ = std::make_unique<TFileStream>(Path, fmOpenReadWrite);
  } catch (const EStreamError&) {
    return false;
  }
  descriptor_ = stream_->Handle();
  path_ = Path;
  file_ = FileIdOf(Descriptor());
  if (file_ == TFileId()) Close();
  return IsOpen();
}

bool TTableLock::HoldFileAt(const std::string& Path) {
  if (!Open(Path) || !Hold()) {
    Close();
    return false;
  }
  for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
    if (StillAtItsName()) return true;
    if (!MoveToName()) return false;
  }
  Close();
  return false;
}

bool TTableLock::MoveToName() {
  const int holds = holds_, batches = batches_;
  const std::string path = path_;
  if (!Open(path)) return false;
  if (holds == 0 && batches == 0) return true;
  if (!SetLock(vxfile::TLockKind::Exclusive, holds > 0 ? 0 : headerBytes_, 0)) {
    Close();
    return false;
  }
  holds_ = holds;
  batches_ = batches;
  if (batches > 0) batchHolders.push_back(this);
  return true;
}

void TTableLock::Close() {
  std::erase(batchHolders, this);
  stream_.reset();
  descriptor_ = -1;
  file_ = TFileId();
  holds_ = 0;
  batches_ = 0;
}

// Marked hot: every table write step runs it (why: docs/architecture.md, tables).
[[gnu::hot]] bool TTableLock::SetLock(vxfile::TLockKind Kind, std::int64_t Start, std::int64_t Length,
                                      std::chrono::milliseconds Wait) const {
  if (withoutLocks_ || vxfile::LockRange(Descriptor(), Kind, Start, Length, Wait) == 0) return true;
  withoutLocks_ = vxfile::LocksUnavailable(errno);
  return withoutLocks_;
}

// A step inside a batch adds the header's bytes to the batch's range.
[[gnu::hot]] bool TTableLock::Hold() {
  if (!IsOpen()) return false;
  if (holds_ == 0 && batches_ == 0 && !batchHolders.empty()) TakeBatchesOfTheFile();
  if (holds_ == 0 && !SetLock(vxfile::TLockKind::Exclusive, 0, batches_ > 0 ? headerBytes_ : 0)) return false;
  ++holds_;
  return true;
}

// Another object of this thread that holds a batch of the same file between
// its steps lets it go: it would keep this one waiting, in the same thread,
// for the whole bound. Its next step takes the lock as any step does.
void TTableLock::TakeBatchesOfTheFile() {
  std::erase_if(batchHolders, [&](TTableLock* other) {
    if (other == this || other->file_ != file_ || other->holds_ > 0) return false;
    other->SetLock(vxfile::TLockKind::None, other->headerBytes_, 0);
    other->batches_ = 0;
    return true;
  });
}

bool TTableLock::TryHold() {
  if (!IsOpen()) return false;
  if (holds_ == 0 && !SetLock(vxfile::TLockKind::Exclusive, 0, 0, std::chrono::milliseconds(0))) return false;
  ++holds_;
  return true;
}

[[gnu::hot]] void TTableLock::Release() {
  if (holds_ > 0 && --holds_ == 0 && IsOpen())
    SetLock(vxfile::TLockKind::None, 0, batches_ > 0 ? headerBytes_ : 0);
}

bool TTableLock::HoldBatch() {
  if (!IsOpen()) return false;
  if (batches_ == 0 && holds_ == 0) {
    if (!batchHolders.empty()) TakeBatchesOfTheFile();
    if (!SetLock(vxfile::TLockKind::Exclusive, headerBytes_, 0)) return false;
  }
  if (batches_++ == 0) batchHolders.push_back(this);
  return true;
}

// A batch that ends inside a step leaves the whole range to the step.
void TTableLock::ReleaseBatch() {
  if (batches_ == 0 || --batches_ > 0) return;
  std::erase(batchHolders, this);
  if (holds_ == 0 && IsOpen()) SetLock(vxfile::TLockKind::None, headerBytes_, 0);
}

bool TTableLock::StepAside() {
  const std::int64_t start = holds_ > 0 ? 0 : headerBytes_;
  SetLock(vxfile::TLockKind::None, start, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return SetLock(vxfile::TLockKind::Exclusive, start, 0);
}

void TTableLock::TakeOver(std::unique_ptr<TFileStream> File, const std::string& Path) {
  stream_ = std::move(File);
  descriptor_ = stream_ ? stream_->Handle() : -1;
  path_ = Path;
  file_ = FileIdOf(Descriptor());
}

bool TTableLock::StillAtItsName() const { return IsOpen() && FileIdAt(path_) == file_; }

TFileId FileIdOf(int Descriptor) {
  vxfile::TFileFacts opened;
  return Descriptor >= 0 && vxfile::StatOf(Descriptor, &opened) == 0 ? opened.Id : TFileId{};
}

TFileId FileIdAt(const std::string& Path) {
  vxfile::TFileFacts named;
  return vxfile::Stat(Path, &named) == 0 ? named.Id : TFileId{};
}

[[gnu::hot]] bool TTableLock::Look(TFileLook& Look) const {
  vxfile::TFileFacts info;
  if (!IsOpen() || vxfile::StatOf(Descriptor(), &info) != 0) return false;
  Look = {info.Id, info.Links, info.Size, info.ChangedNs};
  return true;
}

bool TTableLock::ReadAt(void* Bytes, std::size_t Size, std::int64_t Offset) const {
  return vxfile::ReadAt(Descriptor(), Bytes, Size, Offset) == std::ptrdiff_t(Size);
}

bool TTableLock::Sync() const { return IsOpen() && vxfile::Sync(Descriptor()) == 0; }

bool TTableLock::MarkChangedPast(std::int64_t Past) const {
  return IsOpen() && ::MarkChangedPast(Descriptor(), Past);
}

// Closing the descriptor lets the hold go. A hold is proved only once it
// is had: the file at the name before it may have been replaced while the
// hold waited (lock, then look).
bool TTableLock::ReadHeaderHeld(const std::string& Path, int HeaderBytes,
                                const std::function<bool(const TFileId& Held)>& Read) {
  struct TDescriptor {
    int fd;
    ~TDescriptor() {
      if (fd >= 0) vxfile::Close(fd);
    }
  };
  for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
    const TDescriptor held{vxfile::Open(Path, vxfile::TOpen::Read)};
    // No file at the name: what the caller reads is no file another process
    // can write. Any other failure refuses: nothing is read unheld.
    if (held.fd < 0) return errno == ENOENT && Read(TFileId());
    const bool hold =
        vxfile::LockRange(held.fd, vxfile::TLockKind::Shared, 0, HeaderBytes, kTableLockWait) == 0 ||
        vxfile::LocksUnavailable(errno);
    if (!hold) return false;
    vxfile::TFileFacts file;
    if (vxfile::StatOf(held.fd, &file) != 0) return false;
    if (FileIdAt(Path) == file.Id) return Read(file.Id);
  }
  errno = EBUSY;
  return false;
}
