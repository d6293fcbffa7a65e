// The wave player library's exports, by name and by ordinal (1 to 5).
#pragma once

#include "platform/base/WinTypes.h"

// 1 on success or when already initialised, 0 on failure.
BOOL KRInitialize(HWND window);
void UnInitialize();
// 1 when the block's wave plays; 0 when not initialised or nothing plays
// (no block, or a block that holds no playable wave).
BOOL KRPlaySound(HGLOBAL block, HWND window);
// The same for a wave file; `loop` not 0 repeats it.
BOOL KRPlayFile(const char* fileName, BOOL loop, HWND window);
// Slot 0 the sound slot, any other the file slot; nothing for an idle slot.
void KRPause(int slot, BOOL pause);
