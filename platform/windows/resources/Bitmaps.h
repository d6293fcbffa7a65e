// Bitmaps built into a module as RT_BITMAP resources: packed DIBs (a
// BITMAPINFOHEADER, its colour table, the rows) loaded as device bitmaps.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/windows/window/UserTypes.h"

namespace vxwin {

constexpr int kBitmapResourceType = 2;

}  // namespace vxwin

inline LPCWSTR RT_BITMAP = MAKEINTRESOURCEW(vxwin::kBitmapResourceType);

// A new bitmap the caller deletes; 0 when the module (0: the program)
// holds no such bitmap or its bytes do not hold a sound DIB.
HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name);
HBITMAP LoadBitmapA(HINSTANCE module, const char* name);
