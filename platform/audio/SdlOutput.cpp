/*
 * Opens the default SDL playback device as 16-bit stereo and lets SDL's audio thread pull frames
 * from the given mixer, which therefore has to outlive the returned object.
 */
#include <SDL.h>

#include "Mixer.h"
#include "OutputDevices.h"

namespace vxaudio {
namespace {

class SdlOutput final : public OutputDevice {
 public:
  explicit SdlOutput(SDL_AudioDeviceID device) : device_(device) {}
  ~SdlOutput() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  SDL_AudioDeviceID device_;
};

void Pull(void* mixer, Uint8* stream, int bytes) {
  static_cast<Mixer*>(mixer)->Render(reinterpret_cast<std::int16_t*>(stream), std::size_t(bytes) / 4);
}

}  // namespace

std::unique_ptr<OutputDevice> OpenSdlOutput(Mixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec wanted{};
  wanted.freq = int(kOutputRate);
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = Pull;
  wanted.userdata = &mixer;
  SDL_AudioSpec obtained{};
  // Allowing no format changes makes SDL convert for the hardware, so Pull can count on 4 bytes a
  // frame: 4096 bytes are 1024 frames.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::make_unique<SdlOutput>(device);
}

}  // namespace vxaudio
