// Character files written by the character writer (a figure with looping,
// reversible and entry gestures and a wave), and scenes holding character
// records.
#include "fuzz/FuzzTargets.h"
#include "fuzz/scenes/SeedScenes.h"
#include "scenes/characters/CharacterWriter.h"
#include "testsupport/scenes/SceneTesting.h"

namespace {

namespace w = vxscene::writer;

// Builds frames of 6 by 5, the frame size Figure sets. Frame k gets the value 20 + k, so the
// frames differ, and frame 0 alone gets 0 as the last argument: three frames give (20, 0), (21,
// 255), (22, 255). The same dx goes into each frame.
w::TCharacterGesture Gesture(const char* name, std::uint8_t loopMode, int frames, std::int32_t dx = 0) {
  w::TCharacterGesture gesture;
  gesture.Name = name;
  gesture.LoopMode = loopMode;
  for (int k = 0; k < frames; ++k)
    gesture.Frames.push_back(
        {2, dx, 0, w::SolidFrameDex(6, 5, std::uint8_t(20 + k), std::uint8_t(k ? 255 : 0))});
  return gesture;
}

w::TBytes Figure() {
  w::TCharacterDescription figure;
  figure.FrameWidth = 6;
  figure.FrameHeight = 5;
  w::TCharacterGesture raise = Gesture("Raise", 0, 2);
  // Raise and Wave refer to each other by name, so renaming either one means changing the other's
  // link too.
  raise.ExitName = "Wave";
  w::TCharacterGesture wave = Gesture("Wave", 1, 3);
  wave.EntryName = "Raise";
  wave.Reversible = 1;
  wave.Wave = vxscene::testing::SilentWave(10);
  figure.Gestures = {Gesture("RestPose", 2, 2), raise, wave, Gesture("GoRight", 2, 2, 3)};
  return w::WriteCharacter(figure);
}

}  // namespace

VX_FUZZ_SEEDS(CharacterFile)() {
  w::TCharacterFields fields;
  fields.FileName = "figure.chr";
  fields.EnableIdle = fields.EnableGoing = fields.EnableGuide = 1;
  fields.IdleGestures = {"Wave"};
  fields.GuideList = "0,1,x";
  fields.HotRegions = {{0, 0, 6, 5, "X := 1"}};
  const Bytes scene =
      SceneSeed(vxscene::SCENE_VERSION4, {SceneObject(29, 0xFFFF, "Figure", w::CharacterData(fields))});
  // The leading byte tells the two kinds of input apart: 0 before a character file, 1 before a
  // scene.
  return {{"figure.chr", Prefixed(0, Figure())}, {"scene.dad", Prefixed(1, scene)}};
}
