#include "tabledb/streams/FileCopy.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Where the system gives huge pages, the copy takes them: a copy of tens of
// megabytes is then a few faults. The mapping starts and ends on their
// bounds, so that none of it is left to small pages.
constexpr std::size_t kHugePage = 2 << 20;

std::size_t MappedSize(std::size_t Size) { return (Size + kHugePage - 1) / kHugePage * kHugePage; }

BYTE* MapPopulated(std::size_t Size) {
  const std::size_t mapped = MappedSize(Size), reserved = mapped + kHugePage;
  void* memory = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  const auto first = reinterpret_cast<std::uintptr_t>(memory);
  const std::uintptr_t aligned = (first + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > first) ::munmap(memory, aligned - first);
  if (first + reserved > aligned + mapped)
    ::munmap(reinterpret_cast<void*>(aligned + mapped), first + reserved - (aligned + mapped));
  auto* bytes = reinterpret_cast<BYTE*>(aligned);
  ::madvise(bytes, mapped, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  // Older systems fault the pages in as the copy reaches them.
  ::madvise(bytes, mapped, MADV_POPULATE_WRITE);
#endif
  return bytes;
}

}  // namespace

TFileCopy::TFileCopy(std::int64_t Size) : size_(std::size_t(std::max<std::int64_t>(Size, 0))) {
  if (size_ == 0) return;
  bytes_ = MapPopulated(size_);
  if (bytes_ == nullptr) throw std::bad_alloc();
}

TFileCopy::~TFileCopy() {
  if (bytes_ != nullptr) ::munmap(bytes_, MappedSize(size_));
}

std::int32_t TFileCopy::Read(void* Buffer, std::int32_t Count) {
  if (Count <= 0 || position_ >= std::int64_t(size_)) return 0;
  const auto n = std::int32_t(std::min<std::int64_t>(Count, std::int64_t(size_) - position_));
  std::memcpy(Buffer, bytes_ + position_, std::size_t(n));
  position_ += n;
  return n;
}

std::int32_t TFileCopy::Write(const void*, std::int32_t) { return 0; }

std::int64_t TFileCopy::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  const std::int64_t base = Origin == soCurrent ? position_ : Origin == soEnd ? std::int64_t(size_) : 0;
  if (base + Offset < 0) return -1;
  position_ = base + Offset;
  return position_;
}

void TFileCopy::SetSize(std::int64_t Size) {
  if (Size != std::int64_t(size_)) throw EWriteError("a copy of a file keeps its size");
}
