// Replaces the executable's operator new and delete when linked into it:
// every block asked for is counted, with its bytes. A test that counts what
// the heap is asked for has an executable of its own.
#pragma once

#include <cstddef>

namespace vxtest {

struct THeapRequests {
  std::size_t Blocks = 0;
  std::size_t Bytes = 0;
};

// What operator new was asked for since the program started.
THeapRequests HeapRequests();

}  // namespace vxtest
