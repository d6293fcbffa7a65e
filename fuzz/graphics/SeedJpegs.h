// JPEG files for the seeds, encoded with the JPEG library from a picture of
// the project's DIB objects (the project itself writes no JPEG).
#pragma once

#include "fuzz/FuzzSupport.h"

namespace vxfuzz {

enum class JpegKind { kBaseline, kProgressive, kGray };
Bytes JpegOf(JpegKind kind);

}  // namespace vxfuzz
