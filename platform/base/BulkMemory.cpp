/*
 * Takes zeroed memory from the kernel with mmap, one mapping per object. Sizes from 2 MiB up go on
 * huge page bounds, smaller ones on the system's page size. mapped_ holds the rounded length,
 * which munmap needs, while size_ stays as asked. Moving hands all three fields over and leaves
 * the source empty.
 */
#include "platform/base/BulkMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <utility>

namespace {

// A mapping of huge pages starts and ends on their bounds, so that none of
// it is left to small pages; smaller memory takes small pages only.
constexpr std::size_t kHugePage = 2 << 20;

std::size_t RoundUp(std::size_t Size, std::size_t Unit) { return (Size + Unit - 1) / Unit * Unit; }

void* MapAligned(std::size_t Mapped) {
  // One huge page extra makes sure an aligned stretch of Mapped bytes lies inside. For 4 MiB
  // mapped at address 5 MiB, the 6 MiB reserved end at 11; 6 to 10 is kept and 1 MiB is unmapped
  // at each end.
  const std::size_t reserved = Mapped + kHugePage;
  void* memory = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  const auto first = reinterpret_cast<std::uintptr_t>(memory);
  const std::uintptr_t aligned = RoundUp(first, kHugePage);
  if (aligned > first) ::munmap(memory, aligned - first);
  if (first + reserved > aligned + Mapped)
    ::munmap(reinterpret_cast<void*>(aligned + Mapped), first + reserved - (aligned + Mapped));
  ::madvise(reinterpret_cast<void*>(aligned), Mapped, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

}  // namespace

TBulkMemory::TBulkMemory(std::size_t Size, TReady Ready) : size_(Size) {
  // mmap refuses a length of zero, so an empty object holds no mapping.
  if (Size == 0) return;
  const bool huge = Size >= kHugePage;
  mapped_ = RoundUp(Size, huge ? kHugePage : std::size_t(::sysconf(_SC_PAGESIZE)));
  void* memory = huge ? MapAligned(mapped_)
                      : ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == nullptr || memory == MAP_FAILED) throw std::bad_alloc();
  bytes_ = static_cast<BYTE*>(memory);
#ifdef MADV_POPULATE_WRITE
  // Older systems put each page in place at its first touch.
  if (Ready == TReady::kAtOnce) ::madvise(bytes_, mapped_, MADV_POPULATE_WRITE);
#else
  (void)Ready;
#endif
}

TBulkMemory::~TBulkMemory() { Release(); }

TBulkMemory::TBulkMemory(TBulkMemory&& Other) noexcept
    : bytes_(std::exchange(Other.bytes_, nullptr)),
      size_(std::exchange(Other.size_, 0)),
      mapped_(std::exchange(Other.mapped_, 0)) {}

TBulkMemory& TBulkMemory::operator=(TBulkMemory&& Other) noexcept {
  // Without this test a self-move would unmap the bytes it is to keep.
  if (this != &Other) {
    Release();
    bytes_ = std::exchange(Other.bytes_, nullptr);
    size_ = std::exchange(Other.size_, 0);
    mapped_ = std::exchange(Other.mapped_, 0);
  }
  return *this;
}

void TBulkMemory::Release() {
  if (bytes_ != nullptr) ::munmap(bytes_, mapped_);
  bytes_ = nullptr;
  size_ = mapped_ = 0;
}
