// The readable sources of the content builder: the first byte picks the
// parser (schema, rows, pictures, music), the rest is its text. A source
// fault is the parsers' failure result.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ContentSources.h"
#include "FuzzSupport.h"

namespace {

void Parse(std::uint8_t parser, std::string_view text) {
  switch (parser % 4) {
    case 0: contentbuild::ParseSchema(text, "fuzz"); break;
    case 1: contentbuild::ParseRows(text, "fuzz"); break;
    case 2: contentbuild::ParsePictures(text, "fuzz"); break;
    default: contentbuild::ParseMusic(text, "fuzz"); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  const std::uint8_t parser = input.Byte();
  try {
    Parse(parser, {reinterpret_cast<const char*>(input.Rest()), input.RestSize()});
  } catch (const contentbuild::TSourceError&) {
  }
  return 0;
}
