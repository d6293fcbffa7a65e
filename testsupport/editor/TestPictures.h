// Picture files for the picture dialogs' tests: BMP and JPEG files of a
// size in one colour.
#pragma once

#include <string>
#include <vector>

#include "graphics/formats/BmpFile.h"
#include "graphics/formats/JpegImage.h"
#include "platform/files/FileBytes.h"
#include "testsupport/TempFolder.h"
#include "testsupport/graphics/PackedDibBuilder.h"

namespace vxedit {

// A 24-bit packed DIB in one colour (red, green, blue).
inline HGLOBAL FilledPicture(int width, int height, BYTE red, BYTE green, BYTE blue) {
  std::vector<BYTE> bytes = BuildPackedDib({width, height, 24});
  const LONG rowBytes = SpecRowBytes({width, height, 24});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* bgr = bytes.data() + 40 + y * rowBytes + 3 * x;
      bgr[0] = blue;
      bgr[1] = green;
      bgr[2] = red;
    }
  return ToBlock(bytes);
}

inline void WriteBmp(const std::string& path, int width, int height, BYTE red = 200, BYTE green = 40,
                     BYTE blue = 40) {
  const HGLOBAL picture = FilledPicture(width, height, red, green, blue);
  SaveDibToBitmap(path.c_str(), picture);
  GlobalFree(picture);
}

inline void WriteJpeg(const std::string& path, int width, int height, BYTE red = 40, BYTE green = 80,
                      BYTE blue = 200) {
  const HGLOBAL picture = FilledPicture(width, height, red, green, blue);
  const std::vector<BYTE> jpeg = EncodeJpeg(picture, 90);
  GlobalFree(picture);
  WriteFileBytes(path, jpeg.data(), jpeg.size());
}

inline void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  WriteFileBytes(path, bytes.data(), bytes.size());
}

// The first `count` bytes of the file.
inline std::vector<BYTE> HeadOf(const std::string& path, std::size_t count) {
  std::vector<BYTE> bytes = *ReadFileBytes(path, kMaxFileBytes);
  bytes.resize(std::min(count, bytes.size()));
  return bytes;
}

}  // namespace vxedit
