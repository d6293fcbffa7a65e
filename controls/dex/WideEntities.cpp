/*
 * Scans a wide string from the front for one character, up to the length UlstrlenW reports.
 */
#include "controls/dex/WideEntities.h"

#include "foundation/widetext/UnicodeFunctions.h"

const char16_t* StrScanW(const char16_t* Text, char16_t C) {
  if (Text == nullptr) return nullptr;
  const int length = UlstrlenW(Text);
  for (int i = 0; i < length; ++i) {
    if (Text[i] == C) return Text + i;
  }
  return nullptr;
}
