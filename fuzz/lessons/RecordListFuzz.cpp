// The record-number lists of a lesson record, from arbitrary memo text:
// every number read lies inside the table.
#include <string_view>

#include "fuzz/FuzzTargets.h"
#include "lessons/app/vocabulary/VocabularyItems.h"

VX_FUZZ_TARGET(RecordList)(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::int32_t record : lessons::ReadRecordList(text, 50))
    if (record < 1 || record > 50) __builtin_trap();
  return 0;
}
