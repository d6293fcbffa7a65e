// Feeds any text to the parsers of the content sources.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ContentSources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    contentbuild::ParseSchema(text, "fuzz");
  } catch (const contentbuild::TSourceError&) {
  }
  try {
    contentbuild::ParseRows(text, "fuzz");
  } catch (const contentbuild::TSourceError&) {
  }
  try {
    contentbuild::ParsePictures(text, "fuzz");
  } catch (const contentbuild::TSourceError&) {
  }
  try {
    contentbuild::ParseMusic(text, "fuzz");
  } catch (const contentbuild::TSourceError&) {
  }
  return 0;
}
