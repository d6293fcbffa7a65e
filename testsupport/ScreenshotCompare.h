// Comparison of a drawn surface with a reference picture for screenshot tests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Surface.h"

// Pixels whose channels differ by more than a little; font rasterisers of
// slightly different versions move edges by a grey level or two.
inline int DifferingPixels(const Surface& a, const Surface& b) {
  int differing = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift = 0; shift <= 16; shift += 8) {
      const int d = int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF);
      if (d > 24 || d < -24) {
        ++differing;
        break;
      }
    }
  }
  return differing;
}
