#include "tabledb/streams/BlockCache.h"

TBlockCache::TBlockCache(std::size_t CapacityBytes) : entries_(CapacityBytes / kBlockSize) {}

// The files start far apart, so that the first blocks of each (a memo's
// and an index's headers) do not meet the data file's.
std::size_t TBlockCache::PlaceOf(int Slot, std::int64_t Block) const {
  constexpr std::uint64_t kSlotSpacing = 0x9E3779B1;
  return std::size_t((std::uint64_t(Block) + std::uint64_t(Slot) * kSlotSpacing) % entries_.size());
}

std::shared_ptr<const TBlockCache::TBlock> TBlockCache::Find(int Slot, std::int64_t Block,
                                                             std::uint64_t Generation) const {
  if (entries_.empty()) return nullptr;
  const TEntry& entry = entries_[PlaceOf(Slot, Block)];
  if (entry.Slot != Slot || entry.Block != Block || entry.Generation != Generation) return nullptr;
  return entry.Bytes;
}

void TBlockCache::Store(int Slot, std::int64_t Block, std::uint64_t Generation,
                        std::shared_ptr<const TBlock> Bytes) {
  if (entries_.empty()) return;
  entries_[PlaceOf(Slot, Block)] = TEntry{Slot, Block, Generation, std::move(Bytes)};
}

std::shared_ptr<TBlockCache::TBlock> TBlockCache::Reusable(int Slot, std::int64_t Block) {
  if (entries_.empty()) return std::make_shared<TBlock>();
  TEntry& entry = entries_[PlaceOf(Slot, Block)];
  if (!entry.Bytes || entry.Bytes.use_count() != 1) return std::make_shared<TBlock>();
  // Made as a block to read into (below), kept read-only while shared.
  auto bytes = std::const_pointer_cast<TBlock>(std::move(entry.Bytes));
  entry = TEntry();
  return bytes;
}

void TBlockCache::Forget(int Slot) {
  for (TEntry& entry : entries_)
    if (entry.Slot == Slot) entry = TEntry();
}
