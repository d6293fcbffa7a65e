// Feeds any text to the parsers of the content sources.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "ContentSources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::function<void()> parsers[] = {
      [&] { contentbuild::ParseSchema(text, "fuzz"); },
      [&] { contentbuild::ParseRows(text, "fuzz"); },
      [&] { contentbuild::ParsePictures(text, "fuzz"); },
      [&] { contentbuild::ParseMusic(text, "fuzz"); },
  };
  for (const auto& parse : parsers) {
    try {
      parse();
    } catch (const contentbuild::TSourceError&) {
    }
  }
  return 0;
}
