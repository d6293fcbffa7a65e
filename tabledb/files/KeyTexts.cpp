#include "tabledb/files/KeyTexts.h"

#include <cstring>

const char* TKeyTexts::Find(std::int32_t N, std::uint64_t Generation) const {
  if (N < 1 || std::size_t(N) > generations_.size() || generations_[std::size_t(N - 1)] != Generation)
    return nullptr;
  return texts_.get() + std::size_t(N - 1) * slotSize_;
}

void TKeyTexts::Keep(std::int32_t N, std::int32_t Count, std::uint64_t Generation, std::size_t SlotSize,
                     const char* Text) {
  if (N < 1 || N > Count || Generation == 0 || std::strlen(Text) >= SlotSize) return;
  if (generations_.size() != std::size_t(Count) || slotSize_ != SlotSize) {
    Clear();
    if (std::size_t(Count) * SlotSize > kMaxBytes) return;
    generations_.assign(std::size_t(Count), 0);
    texts_ = std::make_unique_for_overwrite<char[]>(std::size_t(Count) * SlotSize);
    slotSize_ = SlotSize;
  }
  std::strcpy(texts_.get() + std::size_t(N - 1) * slotSize_, Text);
  generations_[std::size_t(N - 1)] = Generation;
}

void TKeyTexts::Clear() {
  generations_.clear();
  texts_.reset();
  slotSize_ = 0;
}
