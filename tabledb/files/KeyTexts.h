// The key texts a search through an index compares, kept in memory while no
// table file is written: the entries every search passes first (the upper
// levels of its bisection) are compared without reading their records
// again, so that a look-up in a table too big for the block cache reads
// only the records of the last levels.
//
// A search's probes form a tree: the first probe is node 1, and the probes
// after node N are 2N (the key lies before it) and 2N + 1 (after it). The
// entry at a node depends only on the node and the index's count, so the
// texts are kept by node, as many levels as fit in kMaxBytes, in bulk
// memory had when the first text is kept (pages untouched cost nothing).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/BulkMemory.h"

class TKeyTexts final {
 public:
  // The texts' bytes kept at most for an index, unless told otherwise.
  static constexpr std::size_t kMaxBytes = 64 << 20;

  explicit TKeyTexts(std::size_t MaxBytes = kMaxBytes) : maxBytes_(MaxBytes) {}

  // The text of the probe at Node in a search through Count entries, read at
  // write generation Generation; null when none is kept.
  const char* Find(std::uint64_t Node, std::int32_t Count, std::uint64_t Generation) const;
  // Keeps Text (NUL-terminated, shorter than SlotSize) as the probe at Node
  // in a search through Count entries, read at Generation; a node below the
  // levels kept is not kept.
  void Keep(std::uint64_t Node, std::int32_t Count, std::uint64_t Generation, std::size_t SlotSize,
            const char* Text);
  // Forgets every text (the index's entries changed).
  void Clear();
  // The levels of the search kept for Count entries of SlotSize bytes.
  int LevelsFor(std::int32_t Count, std::size_t SlotSize) const;

 private:
  char* Slot(std::uint64_t Node) const {
    return reinterpret_cast<char*>(texts_.Bytes()) + (Node - 1) * (slotSize_ + 1);
  }
  void Allocate(std::int32_t Count, std::size_t SlotSize);

  std::size_t maxBytes_;
  std::int32_t count_ = 0;
  std::size_t slotSize_ = 0;
  // Nodes 1 .. nodes_ - 1 have a slot.
  std::uint64_t nodes_ = 0;
  // Each slot is a stamp and the text: a text is current when its stamp is
  // stamp_, and stamp_ moves on when the write generation does, so that
  // every text is dropped at once (zero: never kept).
  std::uint64_t generation_ = 0;
  unsigned char stamp_ = 1;
  TBulkMemory texts_;
};
