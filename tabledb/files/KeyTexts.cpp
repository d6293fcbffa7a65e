#include "tabledb/files/KeyTexts.h"

#include <cstring>
#include <new>

int TKeyTexts::LevelsFor(std::int32_t Count, std::size_t SlotSize) const {
  int levels = 0;
  // Levels 1 .. L hold 2^L - 1 probes; a search through Count entries has
  // no more than Count of them.
  while (levels < 31 && (std::uint64_t(1) << levels) - 1 < std::uint64_t(Count) &&
         ((std::uint64_t(1) << (levels + 1)) - 1) * (SlotSize + 1) <= maxBytes_)
    ++levels;
  return levels;
}

const char* TKeyTexts::Find(std::uint64_t Node, std::int32_t Count, std::uint64_t Generation) const {
  if (Node < 1 || Node >= nodes_ || Count != count_ || Generation != generation_) return nullptr;
  const char* slot = Slot(Node);
  return static_cast<unsigned char>(slot[0]) == stamp_ ? slot + 1 : nullptr;
}

void TKeyTexts::Keep(std::uint64_t Node, std::int32_t Count, std::uint64_t Generation, std::size_t SlotSize,
                     const char* Text) {
  if (Node < 1 || Count < 1 || Generation == 0 || std::strlen(Text) >= SlotSize) return;
  // Once the stamps run out, fresh memory stands for every slot unkept:
  // nothing is wiped page by page.
  const bool stampsUsed = Generation != generation_ && stamp_ == 255;
  if (Count != count_ || SlotSize != slotSize_ || stampsUsed) Allocate(Count, SlotSize);
  if (Node >= nodes_) return;
  if (Generation != generation_) {
    generation_ = Generation;
    ++stamp_;
  }
  char* slot = Slot(Node);
  slot[0] = static_cast<char>(stamp_);
  std::strcpy(slot + 1, Text);
}

void TKeyTexts::Allocate(std::int32_t Count, std::size_t SlotSize) {
  Clear();
  const std::uint64_t nodes = std::uint64_t(1) << LevelsFor(Count, SlotSize);
  if (nodes < 2) return;
  try {
    texts_ = TBulkMemory((nodes - 1) * (SlotSize + 1), TBulkMemory::TReady::kWhenTouched);
  } catch (const std::bad_alloc&) {
    // Searches then read every record they probe.
    return;
  }
  count_ = Count;
  slotSize_ = SlotSize;
  nodes_ = nodes;
}

void TKeyTexts::Clear() {
  texts_ = TBulkMemory();
  count_ = 0;
  slotSize_ = 0;
  nodes_ = 0;
  generation_ = 0;
  stamp_ = 1;
}
