// Character files and character object records from arbitrary bytes. The
// first byte picks: 0 a character file, read and then played through every
// gesture, drawn at two scales and hit-tested; otherwise a scene image whose
// character records are read, stepped and drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzTargets.h"
#include "graphics/dib/DibObj.h"
#include "scenes/characters/CharacterObj.h"
#include "scenes/characters/DibCharacter.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/files/SceneFile.h"

namespace {

// Ticks each gesture is played for.
constexpr int kTicks = 12;

void PlayEveryGesture(vxscene::TDibCharacter& character, TDibBaseObj& buffer) {
  for (std::size_t i = 0; i < character.Directory.size(); ++i) {
    const std::string name = character.Directory[i].Name;
    character.Switch(name, i % 2 == 1);
    for (int tick = 0; tick < kTicks; ++tick) {
      character.Update();
      character.Scale = tick % 2 ? 100 : 150;
      character.Draw(buffer);
      character.AlphaAt(tick, tick);
    }
  }
}

void ReadFile(const std::uint8_t* data, std::size_t size) {
  const std::string path = vxfuzz::WriteTempFile("figure.chr", data, size);
  vxscene::TDibCharacter character;
  character.PlayWave = [](const void*, SIZE_T, DWORD) { return TRUE; };
  if (!character.LoadFromFile(path)) return;
  TDib24Bits buffer;
  buffer.SetSize(64, 48);
  PlayEveryGesture(character, buffer);
}

void ReadScene(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (vxscene::RegisterCharacterObjects(), true);
  (void)registered;
  vxscene::TDibAnimator scene;
  scene.SetViewSize(64, 48);
  if (!vxscene::ReadSceneImage(scene, data, size)) return;
  for (int frame = 0; frame < 3; ++frame) {
    scene.Step();
    scene.Draw();
  }
}

}  // namespace

VX_FUZZ_TARGET(CharacterFile)(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  if (input.Byte() == 0)
    ReadFile(input.Rest(), input.RestSize());
  else
    ReadScene(input.Rest(), input.RestSize());
  return 0;
}
