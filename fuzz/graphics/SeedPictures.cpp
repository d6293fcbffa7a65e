/*
 * Draws the small pictures behind the picture seeds and turns them into BMP, packed DIB and DEX
 * bytes. A BMP write or file read that fails gives empty bytes, not an error.
 */
#include "fuzz/graphics/SeedPictures.h"

#include "graphics/formats/BmpFile.h"
#include "graphics/formats/DexImage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/FileBytes.h"
#include "platform/files/Streams.h"

namespace vxfuzz {

std::unique_ptr<TDibBaseObj> Picture(int bitCount, LONG width, LONG height) {
  std::unique_ptr<TDibBaseObj> picture;
  // Any bit count other than 8 gives a 24-bit picture.
  if (bitCount == 8) {
    picture = std::make_unique<TDib8Bits>();
  } else {
    picture = std::make_unique<TDib24Bits>();
  }
  picture->SetSize(width, height);
  picture->Bar(0, 0, width - 1, height - 1, RGB(255, 255, 255));
  picture->Bar(1, 1, width / 2, height / 2, RGB(200, 30, 30));
  // A diagonal that starts again at row 0 after each height columns, so height must not be 0. The
  // blue value wraps at a byte: column 13 gives 260, stored as 4.
  for (LONG x = 0; x < width; ++x) picture->PutPixel(x, x % height, RGB(0, 0, BYTE(x * 20)));
  return picture;
}

Bytes BmpImage(TDibBaseObj& picture) {
  TMemoryStream stream;
  if (!WriteBitmapImage(stream, picture.Handle)) return {};
  return Bytes(stream.Memory(), stream.Memory() + stream.Size());
}

Bytes PackedDibOf(TDibBaseObj& picture) {
  const Bytes file = BmpImage(picture);
  // A BMP file is a 14-byte file header with the packed DIB behind it.
  return file.size() > 14 ? Bytes(file.begin() + 14, file.end()) : Bytes{};
}

Bytes DexImage(TDibBaseObj& picture, TDibBaseObj* alpha) {
  const HGLOBAL alphaBlock = alpha != nullptr ? alpha->Handle : HGLOBAL(0);
  Bytes bytes(GetDEXSize(picture.Handle, alphaBlock));
  // The buffer is sized by GetDEXSize first, then cut to the length the writer reports.
  bytes.resize(SaveDibExToBuffer(bytes.data(), bytes.size(), picture.Handle, alphaBlock));
  return bytes;
}

Bytes ReadWholeFile(const std::string& path) { return ReadFileBytes(path, kMaxFileBytes).value_or(Bytes{}); }

}  // namespace vxfuzz
