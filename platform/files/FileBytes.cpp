#include "platform/files/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <new>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileReplacement.h"

namespace {

std::optional<std::vector<BYTE>> ReadOpenFile(int fd, std::int64_t limit) {
  vxfile::TFileFacts info;
  if (vxfile::StatOf(fd, &info) != 0 || !info.IsFile || info.Size > std::min(limit, kMaxFileBytes))
    return std::nullopt;
  try {
    std::vector<BYTE> bytes(static_cast<std::size_t>(info.Size));
    if (vxfile::ReadAt(fd, bytes.data(), bytes.size(), 0) != std::ptrdiff_t(bytes.size()))
      return std::nullopt;
    return bytes;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

struct TOpenFile {
  int fd;
  ~TOpenFile() { Close(); }
  void Close() {
    if (fd >= 0) vxfile::Close(fd);
    fd = -1;
  }
};

}  // namespace

std::optional<std::vector<BYTE>> ReadFileBytes(const std::string& path, std::int64_t limit) {
  try {
    TFileStream file(path, fmOpenRead | fmShareDenyWrite);
    const std::int64_t size = file.Size();
    if (size < 0 || size > std::min(limit, kMaxFileBytes)) return std::nullopt;
    std::vector<BYTE> bytes(static_cast<std::size_t>(size));
    if (file.Read(bytes.data(), std::int32_t(size)) != std::int32_t(size)) return std::nullopt;
    return bytes;
  } catch (const EStreamError&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::optional<std::string> ReadFileText(const std::string& path, std::int64_t limit) {
  const std::optional<std::vector<BYTE>> bytes = ReadFileBytes(path, limit);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool WriteFileText(const std::string& path, std::string_view text) {
  return WriteFileBytes(path, reinterpret_cast<const BYTE*>(text.data()), text.size());
}

bool WriteFileBytes(const std::string& path, const BYTE* bytes, std::size_t size) {
  if (size > std::uint64_t(kMaxFileBytes)) {
    errno = EFBIG;
    return false;
  }
  return ReplaceFileWith(path, [&](TStream& file) {
    file.WriteBuffer(bytes, std::int32_t(size));
    return true;
  });
}

// A writer killed between the restore and the hold leaves a copy again: a
// few rounds, within the one wait, settle it.
std::optional<std::vector<BYTE>> ReadFileBytesWhole(const std::string& path, std::int64_t limit,
                                                    TKeptCopyCheck& left) {
  using namespace std::chrono;
  const std::string target = LinkTargetOf(LocalPath(path));
  const steady_clock::time_point deadline = steady_clock::now() + kInPlaceWriteWait;
  const auto remaining = [&] {
    return std::max(milliseconds(0), duration_cast<milliseconds>(deadline - steady_clock::now()));
  };
  left = {};
  for (int round = 0; round < 3; ++round) {
    TOpenFile file{vxfile::Open(target, vxfile::TOpen::Read)};
    if (file.fd < 0) return std::nullopt;
    // Where the file system has no locks, a copy that stands is refused
    // below: it cannot be put back safely.
    if (vxfile::LockRange(file.fd, vxfile::TLockKind::Shared, 0, 0, remaining()) != 0 && errno != ENOLCK) {
      left = {false, KeptCopyBeside(target), errno};
      return std::nullopt;
    }
    if (KeptCopyBeside(target).empty()) return ReadOpenFile(file.fd, limit);
    file.Close();
    left = RestoreKeptCopies(target, TFileHold::Take, remaining());
    if (!left.Clear) return std::nullopt;
  }
  left = {false, KeptCopyBeside(target), EBUSY};
  return std::nullopt;
}
