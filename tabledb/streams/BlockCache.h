// The blocks of a table's files kept in memory between reads: one cache a
// table, shared by the buffered streams over its data, memo and index
// files, bounded in size. Each block has one place (a file's consecutive
// blocks take consecutive places), so a look-up is one step and a block
// read later takes the place of one it meets there. A block is served only
// while no buffered stream has written since it was read (the same rule as
// a stream's own buffer), so a write anywhere makes every block read again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"

class TBlockCache final {
 public:
  // The files of a table that share its cache.
  enum TSlot { kData = 0, kMemo = 1, kIndex = 2 };

  static constexpr std::size_t kBlockSize = 4096;
  static constexpr std::size_t kDefaultCapacity = 8 << 20;

  // The bytes in the same allocation as their length, one step from the
  // place that finds them.
  struct TBlock {
    std::int32_t Length = 0;
    std::array<BYTE, kBlockSize> Bytes;
  };

  explicit TBlockCache(std::size_t CapacityBytes = kDefaultCapacity);

  // Block Block of the file in Slot when it was read at Generation, else null.
  std::shared_ptr<const TBlock> Find(int Slot, std::int64_t Block, std::uint64_t Generation) const;
  void Store(int Slot, std::int64_t Block, std::uint64_t Generation, std::shared_ptr<const TBlock> Bytes);
  // Memory to read block Block of the file in Slot into: that of the block
  // it will take the place of, when no stream holds that one any more, so
  // that look-ups past the cache do not allocate a block each.
  std::shared_ptr<TBlock> Reusable(int Slot, std::int64_t Block);
  // Drops the blocks of the file in Slot, when another file takes its place.
  void Forget(int Slot);

 private:
  struct TEntry {
    int Slot = -1;
    std::int64_t Block = -1;
    std::uint64_t Generation = 0;
    std::shared_ptr<const TBlock> Bytes;
  };
  std::size_t PlaceOf(int Slot, std::int64_t Block) const;

  std::vector<TEntry> entries_;
};
