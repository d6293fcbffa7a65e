// Writes character files in the exact layout the character reader takes,
// from plain descriptions. For tests, fuzz seeds and benchmarks only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/files/SceneWriter.h"

namespace vxscene::writer {

struct TCharacterFrame {
  std::int32_t Duration = 1, DX = 0, DY = 0;
  TBytes Dex;  // a DEX picture
};

struct TCharacterGesture {
  std::string Name;
  std::uint8_t LoopMode = 0;
  std::string EntryName, ExitName;
  std::uint8_t Reversible = 0;
  std::vector<TCharacterFrame> Frames;
  TBytes Wave;  // a wave file image, or none
};

struct TCharacterDescription {
  std::int32_t Version = 0x10000;
  std::int32_t FrameWidth = 8, FrameHeight = 8;
  std::vector<TCharacterGesture> Gestures;
};

// The class fields of a character object record (version 3/4).
struct TCharacterFields {
  std::string FileName, Pose = "RestPose";
  std::int16_t Boundary = 640;
  std::uint8_t Fast = 0;
  std::int16_t Gravity = 0;
  std::uint8_t Reserved = 0, EnableIdle = 0, EnableGoing = 0, EnableGuide = 0;
  std::vector<std::string> IdleGestures;
  std::int16_t IdleInterval = 40, LeftBound = 20, RightBound = 440;
  std::string GoLeftName = "GoLeft", GoRightName = "GoRight", SpeakingName = "Speaking";
  std::int16_t RepeatTime = 3;
  std::string GuideList;
  std::int16_t GuideInterval = 800;
  std::uint8_t EnableRegion = 0;
  struct TRegion {
    std::int32_t Left, Top, Right, Bottom;
    std::string Script;
  };
  std::vector<TRegion> HotRegions;
};
TBytes CharacterData(const TCharacterFields& fields);

// An 8-bit frame filled with one palette index (palette entry i is grey i),
// with an alpha plane of one value.
TBytes SolidFrameDex(int width, int height, std::uint8_t index, std::uint8_t alpha = 255);

// The directory follows the header; gestures follow in their order.
TBytes WriteCharacter(const TCharacterDescription& character);

}  // namespace vxscene::writer
