// A row scaled to the nearest pixel: each target pixel takes the source
// pixel at its column's offset, worked out once for the whole drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/ProcessorPath.h"

// Target[k] = Source[Offsets[k]] for k in [0, Count). Eight pixels a step:
// the loads of a step do not wait on its stores. The reference the vector
// path of TNearestRow is checked against, and its loop where that has none.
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

// The same pick for every row of a drawing, prepared once. Target pixels go
// in groups (16 bytes; 4 four-byte pixels, 8 with AVX2); where a group's
// source pixels lie within as many consecutive source pixels, as they do
// wherever a row is enlarged, the group is one load of that window and one
// permute, on processors with SSSE3 (a byte shuffle) or AVX2 (a permute of
// four-byte pixels). Bytes without SSSE3 (SSE2): where a group's bytes are
// at most kRuns runs of consecutive source bytes, as an enlarged row of
// three-byte pixels gives (each repeated pixel starts a run), each run is
// one load from where it lies, masked into place. Four-byte pixels on SSE2:
// where each pixel of a group takes the window's pixel in its own lane or
// the lane before, as an enlarged row's do (each repeated pixel moves the
// rest up a lane), the window and a copy of it moved up a lane are masked
// together. Other groups and the rest of the row take the reference loop.
// Only pixels [0, SourceWidth) of a source row are read.
template <typename Pixel>
class TNearestRow final {
 public:
  // Every offset lies in [0, SourceWidth).
  TNearestRow(const std::int32_t* Offsets, int Count, int SourceWidth);

  // Count pixels of Target from the source row.
  void Pick(const Pixel* Source, Pixel* Target) const;

  static constexpr int kRuns = 3;

 private:
  void PrepareWindows(int SourceWidth);
  void PrepareShifts(int SourceWidth);
  void PrepareRuns(int SourceWidth);

  std::vector<std::int32_t> Offsets_;
  // The processor path the row was prepared on, and the pixels a group
  // takes there.
  ProcessorPath::TPath Path_;
  int Group_ = 0;
  // For each whole group: where its window starts, or -1 when its pixels do
  // not fit in one; empty when the processor has no vector path.
  std::vector<std::int32_t> Windows_;
  // For each whole group, Group_ entries: each target pixel's place in the
  // group's window, as the group's permute reads it (for the byte shuffle of
  // four-byte pixels, the four byte places of the pixel).
  std::vector<Pixel> Places_;
  // Bytes on SSE2, for each whole group whose window is not -1: where each
  // of its kRuns loads starts in the source row, and kRuns masks of Group_
  // bytes, set where the load gives the target byte.
  std::vector<std::int32_t> RunStarts_;
  std::vector<std::uint8_t> RunMasks_;
  // Four-byte pixels on SSE2, for each whole group whose window is not -1:
  // bit k set where pixel k is the window's pixel k - 1, clear where it is
  // its pixel k.
  std::vector<std::uint8_t> Shifts_;
};

extern template class TNearestRow<std::uint8_t>;
extern template class TNearestRow<std::uint32_t>;
