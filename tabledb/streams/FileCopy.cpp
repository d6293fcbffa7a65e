/*
 * Serves reads and seeks out of one block of memory sized at construction; Read and Seek share
 * position_, which only they move.
 */
#include "tabledb/streams/FileCopy.h"

#include <algorithm>
#include <cstring>

TFileCopy::TFileCopy(std::int64_t Size)
    : memory_(std::size_t(std::max<std::int64_t>(Size, 0)), TBulkMemory::TReady::kAtOnce) {}

std::int32_t TFileCopy::Read(void* Buffer, std::int32_t Count) {
  const auto size = std::int64_t(memory_.Size());
  // Seek may leave position_ past the end, so this test keeps the subtraction below above zero.
  if (Count <= 0 || position_ >= size) return 0;
  const auto n = std::int32_t(std::min<std::int64_t>(Count, size - position_));
  std::memcpy(Buffer, memory_.Bytes() + position_, std::size_t(n));
  position_ += n;
  return n;
}

std::int32_t TFileCopy::Write(const void*, std::int32_t) { return 0; }

std::int64_t TFileCopy::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  const std::int64_t base = Origin == soCurrent ? position_
                            : Origin == soEnd   ? std::int64_t(memory_.Size())
                                                : 0;
  // A refused seek leaves position_ where it was; a target past the end is accepted.
  if (base + Offset < 0) return -1;
  position_ = base + Offset;
  return position_;
}

void TFileCopy::SetSize(std::int64_t Size) {
  if (Size != std::int64_t(memory_.Size())) throw EWriteError("a copy of a file keeps its size");
}
