// Memory for what the table engine keeps of a file, up to tens of megabytes
// (an index copied whole, the key texts of its searches): one mapping, zero
// until written, in huge pages where the system has them and the size is
// worth it, so that it is had in a few faults rather than one a page and
// read at random without missing the processor's address cache each time.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

class TBulkMemory final {
 public:
  // When the pages are put in place: at the first touch of each, or all at
  // once (for memory about to be filled whole).
  enum class TReady { kWhenTouched, kAtOnce };

  TBulkMemory() = default;
  // Throws std::bad_alloc when the system gives none.
  TBulkMemory(std::size_t Size, TReady Ready);
  ~TBulkMemory();
  TBulkMemory(TBulkMemory&& Other) noexcept;
  TBulkMemory& operator=(TBulkMemory&& Other) noexcept;

  BYTE* Bytes() const { return bytes_; }
  std::size_t Size() const { return size_; }

 private:
  void Release();

  BYTE* bytes_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_ = 0;
};
