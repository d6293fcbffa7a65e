// BMP files. The first byte picks the reader: even, the DIB library's file
// readers; odd, TBitmap::LoadFromStream. The rest is the file.
#include <memory>

#include "fuzz/FuzzTargets.h"
#include "graphics/dib/DibObj.h"
#include "graphics/formats/BmpFile.h"
#include "platform/base/GlobalMemory.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"

namespace {

// These readers take a path rather than bytes, so the input goes through a temporary file that all
// three open in turn.
void ReadAsFile(const std::uint8_t* data, std::size_t size) {
  const std::string path = vxfuzz::WriteTempFile("picture.bmp", data, size);
  BitmapFileValid(path.c_str());
  const HGLOBAL block = LoadDIBFile(path.c_str());
  // A block that was loaded belongs to this function, and 0 means there is none to free.
  if (block != 0) GlobalFree(block);
  std::unique_ptr<TDibBaseObj> picture(CreateDibFromFile(path.c_str()));
  // Asks for the last pixel of row 0; the width test keeps the column from becoming -1.
  if (picture && picture->Width > 0) picture->GetPixelEx(picture->Width - 1, 0);
}

void ReadIntoBitmap(const std::uint8_t* data, std::size_t size) {
  TMemoryStream stream;
  if (size > 0) stream.WriteBuffer(data, std::int32_t(size));
  // Writing leaves the position at the end, so without this the load would start past the data.
  stream.SetPosition(0);
  TBitmap bitmap;
  try {
    bitmap.LoadFromStream(stream);
  } catch (const EStreamError&) {
  } catch (const Exception&) {
  }
  // Reached after a refused load too, since the handlers swallow the exception: whatever the
  // bitmap then holds must still give its last pixel.
  if (!bitmap.Empty()) bitmap.Canvas()->Pixels(bitmap.Width() - 1, bitmap.Height() - 1);
}

}  // namespace

VX_FUZZ_TARGET(Bmp)(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  if (input.Byte() & 1) {
    ReadIntoBitmap(input.Rest(), input.RestSize());
  } else {
    ReadAsFile(input.Rest(), input.RestSize());
  }
  return 0;
}
