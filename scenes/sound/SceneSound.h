// The library-wide DirectSound object of the scenes and the library's sound
// exports.
#pragma once

#include <cstdint>

#include "scenes/sound/DXSound.h"

// Null until DAWaveInitialize has made one.
TDXSound* SceneSound();

// Frees an earlier DirectSound object and makes one for the window:
// -1 when made, 0 otherwise.
std::int32_t DAWaveInitialize(HWND window);
// Plays the wave image of the block once, without owner or manager. The
// buffer is freed once it has ended (at the next DAPlaySound or manager
// poll) or with the DirectSound object.
void DAPlaySound(HGLOBAL wave, std::int32_t unused);
void DAWaveUnInitialize();
void DAPlayFile(std::int32_t unused1, std::int32_t unused2, std::int32_t unused3);
// 4 in the high word, 1 in the low word.
std::uint32_t DAGetSysVersion();
