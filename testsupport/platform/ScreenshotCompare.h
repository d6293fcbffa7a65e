// Comparison of a drawn surface with a reference picture for screenshot tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gdi/bitmaps/Png.h"
#include "platform/gdi/dc/Surface.h"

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

// What comparing a surface with its committed reference found.
struct ReferenceComparison {
  // VX_UPDATE_REFERENCE=1 made the surface the reference.
  bool written = false;
  // Empty when the surface matches: at most one pixel in 200 differs.
  std::string failure;
};

// The reference `name` in the test's data folder (VX_TEST_DATA); a surface
// that does not match is saved in tempDir as "<name>-actual.png".
inline ReferenceComparison CompareWithReference(const Surface& surface, const std::string& name,
                                                const std::string& tempDir) {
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
  const int differing = DifferingPixels(surface, expected);
  if (differing == 0) return {};
  const std::string actual = tempDir + name + "-actual.png";
  SavePng(surface, actual);
  if (differing <= surface.width * surface.height / 200) return {};
  return {false, std::to_string(differing) + " pixels differ; actual saved as " + actual};
}
