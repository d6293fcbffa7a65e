/*
 * Counts requests in one shared record before trying malloc, so failed ones count too; the array
 * form forwards to the single form and is counted once.
 */
#include "testsupport/CountedHeap.h"

#include <cstdlib>
#include <new>

namespace {
vxtest::THeapRequests requests;
}

void* operator new(std::size_t size) {
  ++requests.Blocks;
  requests.Bytes += size;
  // A request for 0 bytes still needs a non-null block.
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace vxtest {

THeapRequests HeapRequests() { return requests; }

}  // namespace vxtest
