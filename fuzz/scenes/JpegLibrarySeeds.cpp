// JPEG library files built by the scene tests' library maker from JPEG
// pictures of the project's DIB objects; one of each signature, one whose
// stated count runs past its entries.
#include "fuzz/FuzzTargets.h"
#include "fuzz/graphics/SeedJpegs.h"
#include "testsupport/scenes/SceneTesting.h"

VX_FUZZ_SEEDS(JpegLibrary)() {
  using vxscene::testing::JpegLibraryImage;
  const std::vector<vxscene::testing::TJpegEntry> entries{{"apple", JpegOf(JpegKind::kBaseline)},
                                                          {"gray", JpegOf(JpegKind::kGray)}};
  return {{"two.jpl", JpegLibraryImage(entries)},
          {"progressive.jpl", JpegLibraryImage({{"banana", JpegOf(JpegKind::kProgressive)}}, "RLJL")},
          {"short-count.jpl", JpegLibraryImage(entries, "QRJL", 3)}};
}
