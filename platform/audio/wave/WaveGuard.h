// The checks of the wave reader, which the format chunk's reader shares.
#pragma once

#include "platform/files/ReadRefusal.h"

// The one that refused an image or file is LastRefusal<TWaveGuard>().
enum class TWaveGuard {
  None,
  Open,    // no file of that name, or no image to read
  Form,    // no RIFF WAVE form
  Format,  // no "fmt " chunk, or one shorter than 16 bytes
  Layout,  // a format without channels, rate or block align
  Data,    // no "data" chunk
  Cut,     // a chunk runs past the end of its form or of the file
};

// What the wave reader throws where a check refuses; its public reads
// record it and answer with nothing.
using EWaveFormat = EReadRefusal<TWaveGuard>;
