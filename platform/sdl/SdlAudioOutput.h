// Sound through SDL's audio device, the SDL back end's output.
#pragma once

#include <memory>

#include "platform/windows/backend/BackEnd.h"

namespace vxsdl {

// Null when SDL has no audio device here; the first time, says so on
// standard error.
std::unique_ptr<vxwin::AudioOutput> OpenSdlAudioOutput(const vxwin::AudioSource& source);
// Closes the device of every output still open, before SDL quits; they take
// no more sound.
void CloseSdlAudioOutputs();

}  // namespace vxsdl
