// A row scaled to the nearest pixel: each target pixel takes the source
// pixel at its column's offset, worked out once for the whole drawing.
#pragma once

#include <cstdint>

// Target[k] = Source[Offsets[k]] for k in [0, Count). Eight pixels a step:
// the loads of a step do not wait on its stores.
template <typename Pixel>
void PickNearest(const Pixel* Source, const std::int32_t* Offsets, Pixel* Target, int Count) {
  constexpr int kStep = 8;
  int k = 0;
  for (; k + kStep <= Count; k += kStep) {
    Pixel picked[kStep];
    for (int i = 0; i < kStep; ++i) picked[i] = Source[Offsets[k + i]];
    for (int i = 0; i < kStep; ++i) Target[k + i] = picked[i];
  }
  for (; k < Count; ++k) Target[k] = Source[Offsets[k]];
}
