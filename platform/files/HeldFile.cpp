#include "platform/files/HeldFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"

namespace {

// How often one call opens the file again: a writer killed between a
// reader's restore and its hold leaves a copy again, and writers that go on
// replacing the file move the name on; a few rounds within the one wait
// settle either.
constexpr int kRounds = 100;

}  // namespace

bool THeldFile::Open(bool writer) {
  Close();
  const int fd = vxfile::Open(target_, writer ? vxfile::TOpen::ReadWrite : vxfile::TOpen::Read);
  if (fd < 0) return false;
  stream_ = std::make_unique<TFileStream>(fd, target_);
  return true;
}

bool THeldFile::StillAtItsName() const {
  vxfile::TFileFacts held, named;
  return vxfile::StatOf(stream_->Handle(), &held) == 0 && vxfile::Stat(target_, &named) == 0 &&
         held.Id == named.Id;
}

bool THeldFile::Refuse(TKeptCopyCheck& left, TKeptCopyCheck why) {
  Close();
  left = std::move(why);
  errno = left.Error;
  return false;
}

// A writer puts a copy back under its own hold; a reader's shared hold
// cannot, so it lets go, has the copy put back under the file's lock and
// holds the file again.
bool THeldFile::Take(const std::string& path, TUse use, TKeptCopyCheck& left) {
  using namespace std::chrono;
  const bool writer = use == TUse::Replace;
  const steady_clock::time_point deadline = steady_clock::now() + kInPlaceWriteWait;
  const auto remaining = [&] {
    return std::max(milliseconds(0), duration_cast<milliseconds>(deadline - steady_clock::now()));
  };
  target_ = LinkTargetOf(LocalPath(path));
  left = {};
  for (int round = 0; round < kRounds; ++round) {
    if (!Open(writer)) return false;
    const vxfile::TLockKind kind = writer ? vxfile::TLockKind::Exclusive : vxfile::TLockKind::Shared;
    const bool held = vxfile::LockRange(stream_->Handle(), kind, 0, 0, remaining()) == 0;
    const int lockError = errno;
    if (!held && !vxfile::LocksUnavailable(lockError))
      return Refuse(left, {false, KeptCopyBeside(target_), lockError});
    if (held && writer && !StillAtItsName()) continue;
    const std::string copy = KeptCopyBeside(target_);
    if (copy.empty()) return true;
    if (!held) return Refuse(left, {false, copy, lockError});
    if (!writer) Close();
    left = RestoreKeptCopies(target_, writer ? TFileHold::HeldByCaller : TFileHold::Take, remaining());
    if (!left.Clear) return Refuse(left, left);
    if (writer) return true;
  }
  return Refuse(left, {false, KeptCopyBeside(target_), EBUSY});
}
