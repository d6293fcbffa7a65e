// Comparison of a drawn surface with its committed reference picture, the
// one way every screenshot test compares: each use states how far the
// drawing may stray.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>

#include "platform/gdi/bitmaps/Png.h"
#include "platform/gdi/dc/Surface.h"

// How far a drawn surface may stray from its reference.
struct ReferenceTolerance {
  // A pixel differs when one of its colour channels is further off than this.
  int channel;
  // How many pixels in a thousand may differ.
  int differingPerMille;
};

// Drawn by our own code alone: every pixel as in the reference.
inline constexpr ReferenceTolerance kExactPixels{0, 0};
// Text through the font rasteriser: its versions move glyph edges by a grey
// level or two, so channels within 24 and one pixel in 200 beyond that.
inline constexpr ReferenceTolerance kTextEdges{24, 5};

// Pixels of two surfaces of one size with a colour channel further apart
// than `channel`.
inline int DifferingPixels(const Surface& a, const Surface& b, int channel) {
  int differing = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift = 0; shift <= 16; shift += 8) {
      const int d = int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF);
      if (d > channel || d < -channel) {
        ++differing;
        break;
      }
    }
  }
  return differing;
}

// What comparing a surface with its committed reference found.
struct ReferenceComparison {
  // VX_UPDATE_REFERENCE=1 made the surface the reference.
  bool written = false;
  // Empty when the surface matches within the tolerance.
  std::string failure;
};

// The reference `name` in the test's data folder (VX_TEST_DATA); a surface
// that differs at all is saved in tempDir as "<name>-actual.png".
inline ReferenceComparison CompareWithReference(const Surface& surface, const std::string& name,
                                                const std::string& tempDir, ReferenceTolerance tolerance) {
  const char* data = std::getenv("VX_TEST_DATA");
  if (data == nullptr) return {false, "VX_TEST_DATA is not set"};
  const std::string reference = std::string(data) + "/" + name + ".png";
  const char* update = std::getenv("VX_UPDATE_REFERENCE");
  if (update != nullptr && std::string(update) == "1") {
    if (!SavePng(surface, reference)) return {false, "cannot write " + reference};
    return {true, "reference written to " + reference};
  }
  Surface expected;
  if (!LoadPng(reference, expected)) return {false, "cannot read " + reference};
  if (expected.width != surface.width || expected.height != surface.height)
    return {false, reference + " has another size"};
  const int differing = DifferingPixels(surface, expected, tolerance.channel);
  if (differing == 0) return {};
  const std::string actual = tempDir + name + "-actual.png";
  SavePng(surface, actual);
  if (std::size_t(differing) * 1000 <=
      std::size_t(surface.width) * std::size_t(surface.height) * std::size_t(tolerance.differingPerMille))
    return {};
  return {false, std::to_string(differing) + " pixels differ; actual saved as " + actual};
}
