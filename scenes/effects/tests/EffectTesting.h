// Small fixtures of the effect tests: pictures whose pixels are digits, the
// back buffer read back as rows of digits, and a checksum of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {

// An 8-bit picture from rows of digits: '.' or '0' is the transparent index
// 0, '1'..'9' the indexes 1..9 (grey 1..9).
inline std::unique_ptr<TDib8Bits> DigitPicture(const std::vector<std::string>& rows) {
  return MakePicture8(int(rows[0].size()), int(rows.size()), [&](int x, int y) {
    const char c = rows[std::size_t(y)][std::size_t(x)];
    return BYTE(c == '.' ? 0 : c - '0');
  });
}

// Back-buffer rows top .. top + height - 1, columns 0 .. width - 1: '.' for
// black, else the digit of the grey level (levels above 9 as '#').
inline std::vector<std::string> DigitRows(const TTestScene& t, int width, int height, int top = 0) {
  std::vector<std::string> rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const COLORREF pixel = t.Pixel(x, y) & 0xFF;
      row += pixel == 0 ? '.' : pixel <= 9 ? char('0' + pixel) : '#';
    }
    rows.push_back(row);
  }
  return rows;
}

inline void ClearBuffer(TTestScene& t) {
  TDib24Bits* buffer = t.Scene.BackBuffer();
  buffer->Bar(0, 0, buffer->Width - 1, buffer->Height - 1, 0);
}

// FNV-1a over the pixel rows of the back buffer.
inline std::uint32_t BufferChecksum(const TTestScene& t) {
  const TDib24Bits* buffer = t.Scene.BackBuffer();
  std::uint32_t hash = 2166136261u;
  for (int y = 0; y < buffer->Height; ++y) {
    const BYTE* row = buffer->RowAddress(y);
    for (int i = 0; i < buffer->Width * 3; ++i) hash = (hash ^ row[i]) * 16777619u;
  }
  return hash;
}

// An object of class T on a picture of the scene, sized to the picture.
template <typename T>
T* OnPicture(TTestScene& t, std::unique_ptr<TDibBaseObj> picture) {
  auto object = std::make_unique<T>();
  object->DibID = std::int16_t(t.AddPicture(std::move(picture)));
  object->TakePicture(t.Scene.GetDib(object->DibID));
  return t.Add(std::move(object));
}

}  // namespace vxscene::testing
