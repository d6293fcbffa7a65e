/*
 * Keeps one process-wide DirectSound object in a function-local static, which the initialize
 * export replaces, the uninitialize export drops and DAPlaySound adds its buffers to. Exceptions
 * stop at the exports that use the object and become 0 or silence.
 */
#include "scenes/sound/SceneSound.h"

#include <memory>

#include "platform/base/GlobalMemory.h"
#include "scenes/sound/WaveTool.h"

namespace {

std::unique_ptr<TDXSound>& Sound() {
  static std::unique_ptr<TDXSound> sound;
  return sound;
}

}  // namespace

TDXSound* SceneSound() { return Sound().get(); }

std::int32_t DAWaveInitialize(HWND window) {
  try {
    // The earlier object goes first, so a failed Create leaves none.
    Sound().reset();
    Sound() = TDXSound::Create(window);
    return Sound() ? -1 : 0;
  } catch (...) {
    return 0;
  }
}

void DAPlaySound(HGLOBAL wave, std::int32_t) {
  try {
    TDXSound* sound = SceneSound();
    const void* image = GlobalLock(wave);
    if (sound == nullptr || image == nullptr) {
      if (image != nullptr) GlobalUnlock(wave);
      return;
    }
    // The converter reads the locked memory itself, so the block is unlocked only afterwards.
    const auto pcm = ConvertWaveToPcm(image, GlobalSize(wave));
    GlobalUnlock(wave);
    sound->FreeEndedLooseBuffers();
    TDirectSoundBuffer* buffer = pcm ? sound->AddBuffer(*pcm) : nullptr;
    if (buffer != nullptr && buffer->Play(false)) buffer->Started = 1;
  } catch (...) {
  }
}

void DAWaveUnInitialize() {
  try {
    Sound().reset();
  } catch (...) {
  }
}

void DAPlayFile(std::int32_t, std::int32_t, std::int32_t) {}

std::uint32_t DAGetSysVersion() { return (4u << 16) | 1u; }
