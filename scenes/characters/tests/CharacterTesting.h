// Shared pieces of the character tests: small figures written to files.
#pragma once

#include <string>
#include <vector>

#include "scenes/characters/CharacterFile.h"
#include "scenes/characters/CharacterWriter.h"
#include "testsupport/TempFolder.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {

// A gesture of `frames` 4 x 4 frames, frame k filled with index 10 + k,
// each lasting `duration` ticks and moving the figure by (dx, dy).
writer::TCharacterGesture Gesture(const std::string& name, std::uint8_t loopMode, int frames,
                                  std::int32_t duration = 1, std::int32_t dx = 0, std::int32_t dy = 0);
// A one-frame "RestPose" (index 5) and the gestures after it.
writer::TCharacterDescription Figure(std::vector<writer::TCharacterGesture> gestures = {});
// Writes the bytes to a file of the folder and gives its path.
std::string WriteFile(const TTempFolder& folder, const std::string& name, const writer::TBytes& bytes);

}  // namespace vxscene::testing
