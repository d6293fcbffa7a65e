// The reference numbers scripts hold for what their functions make:
// pictures, global memory blocks and arrays. Each lives in one checked
// table that owns it until the script frees it through the command of its
// kind; a stale, made-up or other-kind number finds nothing. Numbers start
// far above the object handles, so no number names both.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"

class TDibBaseObj;

namespace vxscene::script {

// Elements of an array: byte elements keep the low 8 bits of what is
// written. Elements start at 0.
struct TScriptArray {
  std::uint8_t Kind = 0;  // 0 byte, 1 32-bit integer
  std::vector<std::int32_t> Elements;
  // 0 outside 0..count-1.
  std::int32_t Get(std::int64_t index) const {
    return std::uint64_t(index) < Elements.size() ? Elements[std::size_t(index)] : 0;
  }
  // Nothing outside 0..count-1.
  void Set(std::int64_t index, std::int32_t value) {
    if (std::uint64_t(index) >= Elements.size()) return;
    Elements[std::size_t(index)] = Kind == 0 ? std::int32_t(std::uint8_t(value)) : value;
  }
};

enum class TArrayKind : std::uint8_t { Bytes = 0, Integers = 1 };
// The elements of all live arrays together take at most this many bytes,
// four to an element of either kind.
constexpr std::int64_t kMaxArrayBytes = std::int64_t(1) << 26;

std::uint32_t AddPictureReference(std::unique_ptr<TDibBaseObj> picture);
// Takes the block; 0 for a null block.
std::uint32_t AddBlockReference(HGLOBAL block);
// 0 when count is not positive or the elements would take the live
// arrays' past kMaxArrayBytes.
std::uint32_t AddArrayReference(TArrayKind kind, std::int64_t count);
// Frees the arrays made in the top-level run of that number (see
// TopLevelRunUnderWay) that are still live.
void FreeArraysMadeInRun(std::uint64_t run);
// One number for each object handle, for the picture the object shows now:
// the number finds what shown gives (null once the object is gone). FreeDib
// leaves it alone.
std::uint32_t ObjectPictureReference(std::uint32_t object, std::function<TDibBaseObj*()> shown);

TDibBaseObj* FindPicture(std::uint32_t reference);
TScriptArray* FindArray(std::uint32_t reference);

// Counts the arrays freed; from 1.
inline std::atomic<std::uint64_t> arraysFreed{1};
// Where an array number was last found, while no array has been freed
// since: a statement or an expression that reads or writes elements
// finds its array at once, without the lock of the table.
struct TArrayCache {
  std::uint32_t Reference = 0;
  std::uint64_t FreedBefore = 0;
  TScriptArray* Array = nullptr;
};
TScriptArray* FindArrayAgain(std::uint32_t reference, TArrayCache& cache);
inline TScriptArray* FindArray(std::uint32_t reference, TArrayCache& cache) {
  if (cache.Reference == reference && cache.FreedBefore == arraysFreed.load(std::memory_order_relaxed))
    return cache.Array;
  return FindArrayAgain(reference, cache);
}
HGLOBAL FindBlock(std::uint32_t reference);

// Each frees only a live number of its own kind; false otherwise.
bool FreePictureReference(std::uint32_t reference);
bool FreeBlockReference(std::uint32_t reference);
bool FreeArrayReference(std::uint32_t reference);
// The picture leaves the table (its number finds nothing); null for
// anything but a picture the table owns.
std::unique_ptr<TDibBaseObj> TakePicture(std::uint32_t reference);

}  // namespace vxscene::script
