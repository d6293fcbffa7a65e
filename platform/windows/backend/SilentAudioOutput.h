// The sound output of the base back end: no device, sound consumed as the
// clock goes, in virtual time at every advance and in real time from a
// thread of its own, so that buffers play and notify on time in tests.
#pragma once

#include <memory>

#include "platform/windows/backend/BackEnd.h"

namespace vxwin {

std::unique_ptr<AudioOutput> OpenSilentAudioOutput(const AudioSource& source);

}  // namespace vxwin
