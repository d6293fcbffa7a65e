#include "platform/base/GlobalMemory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/base/HandleTable.h"

namespace {

struct FreeBytes {
  void operator()(BYTE* bytes) const { std::free(bytes); }
};
using Bytes = std::unique_ptr<BYTE[], FreeBytes>;

struct Block {
  Bytes data;
  SIZE_T size = 0;
  std::atomic<UINT> locks{0};
};

// Never destroyed: a library may release its objects when it is unloaded,
// after the program's own statics are gone.
HandleTable<Block>& Blocks() {
  static auto* const table = new HandleTable<Block>;
  return *table;
}

// Zero-sized blocks still get one byte so that a lock yields a valid pointer.
// A zeroed block comes from calloc, which takes large ones from pages that
// are zero already instead of clearing them.
Bytes Allocate(SIZE_T bytes, bool zero) {
  const SIZE_T real = bytes == 0 ? 1 : bytes;
  return Bytes(static_cast<BYTE*>(zero ? std::calloc(real, 1) : std::malloc(real)));
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  auto block = std::make_unique<Block>();
  block->data = Allocate(bytes, (flags & GMEM_ZEROINIT) != 0);
  if (!block->data) return 0;
  block->size = bytes;
  return Blocks().Add(std::move(block));
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags) {
  Block* block = Blocks().Find(handle);
  if (block == nullptr) return 0;
  if (flags & GMEM_MODIFY) return handle;
  if (block->locks > 0 && !(flags & GMEM_MOVEABLE) && bytes > block->size) return 0;
  auto data = Allocate(bytes, (flags & GMEM_ZEROINIT) != 0);
  if (!data) return 0;
  std::memcpy(data.get(), block->data.get(), bytes < block->size ? bytes : block->size);
  block->data = std::move(data);
  block->size = bytes;
  return handle;
}

void* GlobalLock(HGLOBAL handle) {
  Block* block = Blocks().Find(handle);
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->data.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  Block* block = Blocks().Find(handle);
  if (block == nullptr) return FALSE;
  UINT locks = block->locks.load();
  while (locks > 0 && !block->locks.compare_exchange_weak(locks, locks - 1)) {
  }
  return locks > 1 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) { return Blocks().Remove(handle) ? 0 : handle; }

SIZE_T GlobalSize(HGLOBAL handle) {
  Block* block = Blocks().Find(handle);
  return block == nullptr ? 0 : block->size;
}

UINT GlobalFlags(HGLOBAL handle) {
  Block* block = Blocks().Find(handle);
  return block == nullptr ? 0 : (block->locks.load() & 0xFF);
}
