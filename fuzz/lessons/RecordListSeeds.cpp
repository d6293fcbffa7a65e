/*
 * Number lists with mixed separators, values on both sides of the target's limits 1 and 50, a
 * number too long for 64 bits, and an empty text.
 */
#include <cstring>

#include "fuzz/FuzzTargets.h"

VX_FUZZ_SEEDS(RecordList)() {
  static const char* const kTexts[] = {"12, 13 14;15", "0 51 50 1", "99999999999999999999999 7", ""};
  Seeds seeds;
  int n = 0;
  for (const char* text : kTexts)
    seeds.emplace_back("list" + std::to_string(++n), Bytes(text, text + std::strlen(text)));
  return seeds;
}
