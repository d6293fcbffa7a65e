// The back ends that take mixed sound from the mixer.
#pragma once

#include <memory>

namespace vxaudio {

class Mixer;

class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
};

// A sound card through SDL; null when there is none.
std::unique_ptr<OutputDevice> OpenSdlOutput(Mixer& mixer);
// Consumes sound at the output rate on the clock, silently: in virtual time
// at every advance, in real time from a thread of its own.
std::unique_ptr<OutputDevice> OpenSilentOutput(Mixer& mixer);

}  // namespace vxaudio
