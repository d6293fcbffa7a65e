/*
 * Builds small character figures in memory and puts encoded bytes on disk, so that tests can load
 * them the way any character file is loaded. Figure relies on Gesture for its rest pose, and
 * WriteFile expects bytes that the caller has already encoded.
 */
#include "scenes/characters/tests/CharacterTesting.h"
#include "testsupport/TempFolder.h"

#include <fstream>

namespace vxscene::testing {

writer::TCharacterGesture Gesture(const std::string& name, std::uint8_t loopMode, int frames,
                                  std::int32_t duration, std::int32_t dx, std::int32_t dy) {
  writer::TCharacterGesture gesture;
  gesture.Name = name;
  gesture.LoopMode = loopMode;
  for (int k = 0; k < frames; ++k)
    gesture.Frames.push_back({duration, dx, dy, writer::SolidFrameDex(4, 4, std::uint8_t(10 + k))});
  return gesture;
}

writer::TCharacterDescription Figure(std::vector<writer::TCharacterGesture> gestures) {
  writer::TCharacterDescription figure;
  figure.FrameWidth = figure.FrameHeight = 4;
  writer::TCharacterGesture rest = Gesture(kRestPose, 0, 1);
  // Gesture fills frame 0 with 10, so 5 tells the rest pose from the first frame of any gesture.
  rest.Frames[0].Dex = writer::SolidFrameDex(4, 4, 5);
  figure.Gestures.push_back(rest);
  for (auto& gesture : gestures) figure.Gestures.push_back(std::move(gesture));
  return figure;
}

std::string WriteFile(const TTempFolder& folder, const std::string& name, const writer::TBytes& bytes) {
  const std::string path = folder.Path(name);
  // The stream is a temporary: it is flushed and closed when this statement ends, before the
  // caller can open the path.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

}  // namespace vxscene::testing
