// The DC the metafile targets play onto: a memory DC on a 64 x 64 colour
// bitmap, made once per process.
#pragma once

#include "Gdi.h"

inline HDC PlayCanvas() {
  static const HDC dc = [] {
    const HDC memory = CreateCompatibleDC(0);
    SelectObject(memory, CreateBitmap(64, 64, 1, 32, nullptr));
    return memory;
  }();
  return dc;
}
