/*
 * Makes ten seeds: each of the target's five calls over an 8-bit and a 24-bit picture, with the
 * call's values in front of the packed DIB.
 */
#include <algorithm>
#include <iterator>

#include "fuzz/FuzzTargets.h"
#include "fuzz/graphics/SeedPictures.h"

namespace {

// Each call over the picture, at full size and stretched.
vxfuzz::Bytes CallOf(std::uint8_t kind, const vxfuzz::Bytes& packedDib) {
  const std::uint8_t values[] = {0, 0, 12, 8, 0, 0, 6, 4, kind, 0, 0, 4, 0};
  vxfuzz::Bytes bytes(std::size(values) + packedDib.size());
  // The inner copy returns the position after the 13 values, where the DIB starts.
  std::copy(packedDib.begin(), packedDib.end(),
            std::copy(std::begin(values), std::end(values), bytes.begin()));
  return bytes;
}

}  // namespace

VX_FUZZ_SEEDS(DibInfo)() {
  Seeds seeds;
  const Bytes eight = PackedDibOf(*Picture(8, 6, 4));
  const Bytes twentyFour = PackedDibOf(*Picture(24, 6, 4));
  for (std::uint8_t kind = 0; kind < 5; ++kind) {
    seeds.emplace_back("call" + std::to_string(kind) + "-8bit", CallOf(kind, eight));
    seeds.emplace_back("call" + std::to_string(kind) + "-24bit", CallOf(kind, twentyFour));
  }
  return seeds;
}
