// The background pieces as wave files, synthesised from their notes.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"
#include "tools/contentbuild/ContentSources.h"

namespace contentbuild {

constexpr DWORD kMusicRate = 22050;

// A complete wave file image: 16-bit mono PCM at kMusicRate, each note a
// soft tone with its overtone, a quick rise and a decay.
std::vector<BYTE> SynthesizePiece(const TPieceSource& Piece);

}  // namespace contentbuild
