// Writes character files in the exact layout the character reader takes,
// from plain descriptions. For tests, fuzz seeds and benchmarks only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SceneWriter.h"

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

// An 8-bit frame filled with one palette index (palette entry i is grey i),
// with an alpha plane of one value.
TBytes SolidFrameDex(int width, int height, std::uint8_t index, std::uint8_t alpha = 255);

// The directory follows the header; gestures follow in their order.
TBytes WriteCharacter(const TCharacterDescription& character);

}  // namespace vxscene::writer
