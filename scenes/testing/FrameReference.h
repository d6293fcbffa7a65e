// A scene's frame compared pixel for pixel with its committed reference
// picture, "<name>.png" in the test's data folder (VX_TEST_DATA).
// VX_UPDATE_REFERENCE=1 writes the frame as the reference and skips the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gdi/bitmaps/Png.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/testing/SceneTesting.h"

namespace vxscene::testing {

inline void ExpectFrameMatchesReference(const TDibAnimator& scene, const std::string& name) {
  TTempFolder folder;
  const std::string actual = folder.Path(name + ".png");
  ASSERT_TRUE(scene.SaveFramePng(actual));
  Surface frame;
  ASSERT_TRUE(LoadPng(actual, frame));
  const char* data = std::getenv("VX_TEST_DATA");
  ASSERT_NE(data, nullptr);
  const std::string reference = std::string(data) + "/" + name + ".png";
  const char* update = std::getenv("VX_UPDATE_REFERENCE");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(scene.SaveFramePng(reference));
    GTEST_SKIP() << "reference written to " << reference;
  }
  Surface expected;
  ASSERT_TRUE(LoadPng(reference, expected)) << reference;
  EXPECT_EQ(frame.pixels, expected.pixels);
}

}  // namespace vxscene::testing
