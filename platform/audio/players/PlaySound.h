// The system's simple sound call: one sound at a time for the process, from
// a wave file or a wave image in memory, waited for or not.
#pragma once

#include "platform/base/WinTypes.h"

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_MEMORY = 0x0004;
constexpr DWORD SND_LOOP = 0x0008;
constexpr DWORD SND_NOSTOP = 0x0010;
constexpr DWORD SND_PURGE = 0x0040;
constexpr DWORD SND_NOWAIT = 0x00002000;
constexpr DWORD SND_FILENAME = 0x00020000;

// `sound` null stops the current sound. Otherwise it names a wave file
// ('\' and any letter case accepted); SND_MEMORY is refused here, because a
// pointer alone does not say how many bytes may be read: see
// PlaySoundMemory. Without SND_ASYNC the call returns when the sound has
// ended or was stopped; SND_LOOP (with SND_ASYNC) repeats it until stopped;
// SND_NOSTOP leaves a playing sound alone and fails. There is no default
// sound: a sound that cannot be played gives FALSE.
BOOL PlaySoundA(const char* sound, HMODULE module, DWORD flags);
// The same for a wave file image of `size` bytes in memory; SND_MEMORY is
// implied.
BOOL PlaySoundMemory(const void* image, SIZE_T size, DWORD flags);
