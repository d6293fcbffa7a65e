// DEX strips for the tests: cells of solid colours side by side with an
// alpha plane that leaves the first columns of every cell transparent.
#pragma once

#include <vector>

#include "graphics/formats/DexImage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/Streams.h"
#include "testsupport/graphics/PackedDibBuilder.h"

// colors: one 0x00RRGGBB per cell; cells are cell x cell pixels.
inline std::vector<BYTE> SolidCellStrip(const std::vector<DWORD>& colors, LONG cell,
                                        LONG transparentColumns) {
  const LONG width = cell * LONG(colors.size());
  std::vector<BYTE> color = BuildPackedDib({width, cell, 24});
  std::vector<BYTE> alpha = BuildPackedDib({width, cell, 8});
  const LONG colorRow = (width * 3 + 3) / 4 * 4;
  const LONG alphaRow = (width + 3) / 4 * 4;
  for (LONG y = 0; y < cell; ++y) {
    for (LONG x = 0; x < width; ++x) {
      const DWORD rgb = colors[std::size_t(x / cell)];
      BYTE* pixel = color.data() + 40 + y * colorRow + x * 3;
      pixel[0] = BYTE(rgb);
      pixel[1] = BYTE(rgb >> 8);
      pixel[2] = BYTE(rgb >> 16);
      alpha[40 + 1024 + std::size_t(y * alphaRow + x)] = x % cell < transparentColumns ? 0 : 255;
    }
  }
  // The alpha plane's colour table is the grey ramp.
  for (int i = 0; i < 256; ++i) {
    BYTE* entry = alpha.data() + 40 + i * 4;
    entry[0] = entry[1] = entry[2] = BYTE(i);
  }
  const HGLOBAL colorBlock = ToBlock(color);
  const HGLOBAL alphaBlock = ToBlock(alpha);
  TMemoryStream stream;
  SaveDibExToStream(&stream, colorBlock, alphaBlock);
  GlobalFree(colorBlock);
  GlobalFree(alphaBlock);
  const BYTE* bytes = stream.Memory();
  return std::vector<BYTE>(bytes, bytes + stream.Size());
}
