// A scene's frame compared with its committed reference picture,
// "<name>.png" in the test's data folder (VX_TEST_DATA), pixel for pixel:
// frames are drawn by the scene player alone. VX_UPDATE_REFERENCE=1 writes
// the frame as the reference and skips the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/bitmaps/Png.h"
#include "scenes/core/DibAnimator.h"
#include "testsupport/TempFolder.h"
#include "testsupport/platform/ScreenshotCompare.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {

inline void ExpectFrameMatchesReference(const TDibAnimator& scene, const std::string& name) {
  TTempFolder folder;
  const std::string saved = folder.Path(name + ".png");
  ASSERT_TRUE(scene.SaveFramePng(saved));
  Surface frame;
  ASSERT_TRUE(LoadPng(saved, frame));
  const ReferenceComparison result = CompareWithReference(frame, name, ::testing::TempDir(), kExactPixels);
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

}  // namespace vxscene::testing
