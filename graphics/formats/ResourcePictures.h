// Pictures built into modules as resources: BITMAP resources (bare packed
// DIBs) and "DEXBITMAP" resources (DEX images).
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/modules/Modules.h"

class TDibBaseObj;

// A copy of the module's BITMAP resource in a new fixed block; 0 when the
// module has no such resource. Name may be an integer id (MAKEINTRESOURCEA).
HGLOBAL LoadResDIB(HMODULE Module, const char* Name);
// The same from the graphics library's own module, in a moveable
// zero-initialised block.
HGLOBAL GetDibPattern(const char* Name);
// A new DIB object from the module's "DEXBITMAP" resource, with its alpha
// plane when that is 8-bit and of the picture's size. Null when the module
// has no such resource; an empty TDib24Bits when the image cannot be read.
TDibBaseObj* LoadDexFromResource(HMODULE Module, const char* Name);
