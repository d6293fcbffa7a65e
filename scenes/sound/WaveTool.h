// Wave conversion for scene sounds: any wave file image the content holds,
// compressed or not, becomes a PCM wave file image that a sound buffer takes.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/base/WinTypes.h"

// The image is walked chunk by chunk within its bounds. The result is
// "RIFF", size, "WAVE", "fmt " of 18 bytes (PCM with the source's channels
// and rate; 8 bits for 8-bit PCM, else 16), "data" with the converted
// whole blocks. Nothing when the image has no usable "fmt " or "data" chunk
// (a block align of 0, a data chunk cut short) or cannot be converted.
std::optional<std::vector<BYTE>> ConvertWaveToPcm(const void* image, std::size_t size);
