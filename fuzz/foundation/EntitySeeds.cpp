/*
 * Gives the entity reader well-formed decimal references beside an empty, a hexadecimal, an
 * unterminated, an oversized and a zero one.
 */
#include <cstring>

#include "fuzz/FuzzTargets.h"

VX_FUZZ_SEEDS(Entity)() {
  static const char* const kTexts[] = {"Vi&#7879;t Nam", "&#65;&#66;C &#;&#x41; & #12",
                                       "&#99999999999;&#0;end"};
  Seeds seeds;
  int n = 0;
  for (const char* text : kTexts)
    seeds.emplace_back("entity" + std::to_string(++n), Bytes(text, text + std::strlen(text)));
  return seeds;
}
