// Seeds of the text exercise targets: a kind's sample block as the bytes
// of its UTF-16 text with the NUL, the same cut in half, and without the
// NUL (the block's end ends the text).
#pragma once

#include <string_view>

#include "fuzz/FuzzSupport.h"

namespace vxfuzz {

inline Seeds TextSeeds(std::u16string_view sample) {
  Bytes whole;
  for (char16_t c : sample) {
    whole.push_back(std::uint8_t(c & 0xFF));
    whole.push_back(std::uint8_t(c >> 8));
  }
  const Bytes unterminated = whole;
  whole.insert(whole.end(), {0, 0});
  return {{"sample", whole},
          {"cut", Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2))},
          {"unterminated", unterminated}};
}

}  // namespace vxfuzz
