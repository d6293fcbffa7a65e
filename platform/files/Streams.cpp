/*
 * Moves bytes between memory, files and other streams through the virtual Read, Write and Seek
 * that a derived stream supplies. The base class builds its all-or-throw transfers, its size query
 * and its chunked copy on them. Both derived streams keep a position of their own: the memory
 * stream indexes its vector with it, and the file stream hands it to positioned reads and writes,
 * so the descriptor's own offset does not decide where data lands.
 */
#include "platform/files/Streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileReplacement.h"

void TStream::ReadBuffer(void* buffer, std::int32_t count) {
  // Read is called once, not in a loop: a short count throws, with the bytes that did arrive
  // already in the buffer and the position past them.
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

// Marked hot: every table write step runs it (why: docs/architecture.md, tables).
[[gnu::hot]] void TStream::WriteBuffer(const void* buffer, std::int32_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

std::int64_t TStream::Size() {
  // Finding the end moves the position, so it is saved and put back: at 3 of 10 bytes the answer
  // is 10 and the next read still starts at 3.
  const std::int64_t position = Position();
  const std::int64_t size = Seek(0, soEnd);
  Seek(position, soBeginning);
  return size;
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  constexpr std::int32_t kChunk = 64 * 1024;
  std::vector<BYTE> chunk(kChunk);
  std::int64_t left = count;
  while (left > 0) {
    // A copy of 150000 bytes goes as 65536, 65536 and 18928. A source that ends early throws from
    // ReadBuffer, with the earlier chunks already written.
    const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(left, kChunk));
    source.ReadBuffer(chunk.data(), n);
    WriteBuffer(chunk.data(), n);
    left -= n;
  }
  return count;
}

std::int32_t TMemoryStream::Read(void* buffer, std::int32_t count) {
  if (count <= 0 || position_ >= static_cast<std::int64_t>(data_.size())) return 0;
  const auto n = static_cast<std::int32_t>(
      std::min<std::int64_t>(count, static_cast<std::int64_t>(data_.size()) - position_));
  std::memcpy(buffer, data_.data() + position_, n);
  position_ += n;
  return n;
}

std::int32_t TMemoryStream::Write(const void* buffer, std::int32_t count) {
  if (count <= 0) return 0;
  const std::int64_t end = position_ + count;
  // Seek may have left the position past the end; the gap is then filled with zeros. With 4 bytes
  // held and the position at 6, writing 2 grows the data to 8 and bytes 4 and 5 are 0.
  if (end > static_cast<std::int64_t>(data_.size())) data_.resize(static_cast<std::size_t>(end));
  std::memcpy(data_.data() + position_, buffer, count);
  position_ = end;
  return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  switch (origin) {
    case soBeginning:
      position_ = offset;
      break;
    case soCurrent:
      position_ += offset;
      break;
    case soEnd:
      position_ = static_cast<std::int64_t>(data_.size()) + offset;
      break;
  }
  // A place before the start becomes 0 here, where the file stream answers -1 and stays put.
  if (position_ < 0) position_ = 0;
  return position_;
}

void TMemoryStream::SetSize(std::int64_t size) {
  data_.resize(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
  position_ = std::min<std::int64_t>(position_, static_cast<std::int64_t>(data_.size()));
}

void TMemoryStream::Clear() {
  data_.clear();
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  source.SetPosition(0);
  const std::int64_t size = source.Size();
  SetSize(size);
  source.ReadBuffer(data_.data(), static_cast<std::int32_t>(size));
  position_ = 0;
}

void TMemoryStream::SaveToStream(TStream& target) {
  target.WriteBuffer(data_.data(), static_cast<std::int32_t>(data_.size()));
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const std::string& fileName) {
  TFileReplacement file(fileName);
  SaveToStream(file.Stream());
  // A write that throws leaves the function before this call, so a partly written replacement is
  // not committed.
  file.Commit();
}

TFileStream::TFileStream(const std::string& fileName, WORD mode) : fileName_(LocalPath(fileName)) {
  if (mode == fmCreate) {
    fd_ = vxfile::Open(fileName_, vxfile::TOpen::ReadWrite | vxfile::TOpen::Create | vxfile::TOpen::Truncate,
                       0644);
    if (fd_ < 0) throw EFCreateError("Cannot create file \"" + fileName + "\"");
    return;
  }
  vxfile::TOpen how = vxfile::TOpen::Read;
  // The low two bits hold the access mode and the share modes start at 0x10, so fmOpenReadWrite |
  // fmShareDenyWrite, 0x0022, masks to 2. fmCreate would mask to 3, which is why it is compared
  // whole above.
  if ((mode & 3) == fmOpenWrite) how = vxfile::TOpen::Write;
  if ((mode & 3) == fmOpenReadWrite) how = vxfile::TOpen::ReadWrite;
  fd_ = vxfile::Open(fileName_, how);
  if (fd_ < 0) throw EFOpenError("Cannot open file \"" + fileName + "\"");
}

TFileStream::TFileStream(int handle, std::string fileName) : fileName_(std::move(fileName)), fd_(handle) {}

TFileStream::~TFileStream() {
  if (fd_ >= 0) vxfile::Close(fd_);
}

bool TFileStream::Close() {
  if (fd_ < 0) return true;
  // The member is emptied before the close, so the destructor does not close the same number again
  // even when this close reports a failure.
  const int fd = std::exchange(fd_, -1);
  return vxfile::Close(fd) == 0;
}

std::int32_t TFileStream::Read(void* buffer, std::int32_t count) {
  if (count <= 0 || fd_ < 0) return 0;
  const ssize_t done = vxfile::ReadAt(fd_, buffer, size_t(count), position_);
  if (done <= 0) return 0;
  position_ += done;
  return static_cast<std::int32_t>(done);
}

[[gnu::hot]] std::int32_t TFileStream::Write(const void* buffer, std::int32_t count) {
  if (count <= 0 || fd_ < 0) return 0;
  const ssize_t done = vxfile::WriteAt(fd_, buffer, size_t(count), position_);
  position_ += done;
  return static_cast<std::int32_t>(done);
}

[[gnu::hot]] std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  std::int64_t target = offset;
  if (origin == soCurrent) target += position_;
  if (origin == soEnd) {
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0) return -1;
    target += end;
  }
  if (target < 0) return -1;
  position_ = target;
  return position_;
}

void TFileStream::SetSize(std::int64_t size) {
  if (vxfile::Truncate(fd_, size) != 0) throw EWriteError("Cannot set the size of \"" + fileName_ + "\"");
  if (Position() > size) Seek(size, soBeginning);
}
