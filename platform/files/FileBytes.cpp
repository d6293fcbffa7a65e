/*
 * Reads and writes whole files, turning failures into an empty optional or false. Plain reads go
 * through a TFileStream; reads of files that may be written in place go through a THeldFile and
 * then its descriptor. Writes hand their bytes to ReplaceFileWith. The size is checked before a
 * buffer is allocated or a count is narrowed to 32 bits.
 */
#include "platform/files/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileReplacement.h"
#include "platform/files/HeldFile.h"

namespace {

std::optional<std::vector<BYTE>> ReadOpenFile(int fd, std::int64_t limit) {
  vxfile::TFileFacts info;
  // The smaller of the two limits wins, so a caller passing a huge limit is still held to
  // kMaxFileBytes.
  if (vxfile::StatOf(fd, &info) != 0 || !info.IsFile || info.Size > std::min(limit, kMaxFileBytes))
    return std::nullopt;
  try {
    std::vector<BYTE> bytes(static_cast<std::size_t>(info.Size));
    // A short count means the file shrank after its size was taken or the read failed; partial
    // bytes are not returned.
    if (vxfile::ReadAt(fd, bytes.data(), bytes.size(), 0) != std::ptrdiff_t(bytes.size()))
      return std::nullopt;
    return bytes;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::vector<BYTE>> ReadFileBytes(const std::string& path, std::int64_t limit) {
  try {
    TFileStream file(path, fmOpenRead | fmShareDenyWrite);
    const std::int64_t size = file.Size();
    if (size < 0 || size > std::min(limit, kMaxFileBytes)) return std::nullopt;
    std::vector<BYTE> bytes(static_cast<std::size_t>(size));
    // The narrowing is exact because the size was checked against kMaxFileBytes, which is
    // INT32_MAX.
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

bool WriteFileText(const std::string& path, std::string_view text, TNameCase naming) {
  return WriteFileBytes(path, reinterpret_cast<const BYTE*>(text.data()), text.size(), naming);
}

bool WriteFileBytes(const std::string& path, const BYTE* bytes, std::size_t size, TNameCase naming) {
  // Checked before the replacement starts, since the count is narrowed to 32 bits inside it.
  if (size > std::uint64_t(kMaxFileBytes)) {
    errno = EFBIG;
    return false;
  }
  return ReplaceFileWith(
      path,
      [&](TStream& file) {
        file.WriteBuffer(bytes, std::int32_t(size));
        return true;
      },
      TFileHold::Take, naming);
}

std::optional<std::vector<BYTE>> ReadFileBytesWhole(const std::string& path, std::int64_t limit,
                                                    TKeptCopyCheck& left) {
  THeldFile file;
  if (!file.Take(path, THeldFile::TUse::Read, left)) return std::nullopt;
  // The bytes are copied out while `file` is still alive; its descriptor must not be used once
  // this function returns.
  return ReadOpenFile(file.Stream().Handle(), limit);
}
