// The key texts of an index's entries as searches read them from the
// table, kept while no table file is written: the entries every search
// passes (the middle ones first) are compared in memory, without reading
// their records again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TKeyTexts final {
 public:
  // Past this many bytes of texts an index keeps none.
  static constexpr std::size_t kMaxBytes = 16 << 20;

  // The text of entry N (1-based) read at write generation Generation;
  // null when none is kept.
  const char* Find(std::int32_t N, std::uint64_t Generation) const;
  // Keeps Text (NUL-terminated, shorter than SlotSize) as entry N of an
  // index of Count entries, read at Generation.
  void Keep(std::int32_t N, std::int32_t Count, std::uint64_t Generation, std::size_t SlotSize,
            const char* Text);
  // Forgets every text (the index's entries changed).
  void Clear();

 private:
  std::size_t slotSize_ = 0;
  // For each entry, the generation its text was read at (0: none).
  std::vector<std::uint64_t> generations_;
  std::unique_ptr<char[]> texts_;
};
