// 8-bit text with "&#" character entities, as wide text.
#include "foundation/widetext/UnicodeFunctions.h"
#include "fuzz/FuzzTargets.h"

VX_FUZZ_TARGET(Entity)(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  EntityStrToWide(std::string(reinterpret_cast<const char*>(data), size), text);
  return 0;
}
