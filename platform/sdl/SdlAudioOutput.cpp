#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace vxsdl {
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes each configuration it fails to open to standard error, eight
// lines at every start on a machine without sound; SDL loads it by name
// when it tries the driver, and gets the library loaded here, whose error
// handler is set once to drop them. Without sound the program says so
// itself, once (NoSoundDevice).
void QuietenAlsa() {
  static const bool quiet = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return false;
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    const auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    return setHandler != nullptr && setHandler(IgnoreAlsaError) == 0;
  }();
  static_cast<void>(quiet);
}

void NoSoundDevice() {
  static std::atomic<bool> said{false};
  if (!said.exchange(true))
    std::fprintf(stderr, "No sound device (%s): going on without sound.\n", SDL_GetError());
}

class SdlAudioOutput final : public vxwin::AudioOutput {
 public:
  explicit SdlAudioOutput(const vxwin::AudioSource& source) : source_(source) {}
  ~SdlAudioOutput() override;

  // SDL converts from 16-bit stereo at the source's rate to whatever the device takes.
  bool Open() {
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = int(source_.rate);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = Pull;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
  }

 private:
  static void Pull(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioOutput*>(self)->source_.render(reinterpret_cast<std::int16_t*>(stream),
                                                       std::size_t(bytes) / 4);
  }

  const vxwin::AudioSource source_;
  SDL_AudioDeviceID device_ = 0;
};

struct OpenOutputs {
  std::mutex mutex;
  std::vector<SdlAudioOutput*> list;
};

// Never destroyed: the mixer, which holds an output, may outlive any other static.
OpenOutputs& TheOpenOutputs() {
  static OpenOutputs* outputs = new OpenOutputs;
  return *outputs;
}

SdlAudioOutput::~SdlAudioOutput() {
  OpenOutputs& open = TheOpenOutputs();
  std::lock_guard<std::mutex> guard(open.mutex);
  Close();
  open.list.erase(std::remove(open.list.begin(), open.list.end(), this), open.list.end());
}

}  // namespace

std::unique_ptr<vxwin::AudioOutput> OpenSdlAudioOutput(const vxwin::AudioSource& source) {
  auto output = std::make_unique<SdlAudioOutput>(source);
  if (!output->Open()) {
    NoSoundDevice();
    return nullptr;
  }
  OpenOutputs& open = TheOpenOutputs();
  std::lock_guard<std::mutex> guard(open.mutex);
  open.list.push_back(output.get());
  return output;
}

void CloseSdlAudioOutputs() {
  OpenOutputs& open = TheOpenOutputs();
  std::lock_guard<std::mutex> guard(open.mutex);
  for (SdlAudioOutput* output : open.list) output->Close();
  open.list.clear();
}

}  // namespace vxsdl
