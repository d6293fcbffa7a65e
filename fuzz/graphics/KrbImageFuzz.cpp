// KRB pictures of the image library, from a memory block or a file (the
// first byte picks), locked and drawn as a caller would.
#include <algorithm>

#include "fuzz/FuzzTargets.h"
#include "platform/base/GlobalMemory.h"
#include "support/image/KRImage.h"

VX_FUZZ_TARGET(KrbImage)(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  constexpr DWORD kKrb = 2;
  HIMAGEOBJ image = 0;
  if (input.Byte() & 1) {
    image = CreateImageFromFile(vxfuzz::WriteTempFile("picture.krb", input.Rest(), input.RestSize()).c_str(),
                                kKrb);
  } else {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, input.RestSize() + 1);
    std::copy_n(input.Rest(), input.RestSize(), static_cast<std::uint8_t*>(GlobalLock(block)));
    GlobalUnlock(block);
    image = CreateImageFromHandle(block, kKrb);
    GlobalFree(block);
  }
  if (const auto* pixels = static_cast<const std::uint32_t*>(LockData(image))) {
    const std::size_t count = std::size_t(GetImageWidth(image)) * std::size_t(GetImageHeight(image));
    volatile std::uint32_t last = pixels[count - 1];
    (void)last;
  }
  const HDC dc = CreateCompatibleDC(0);
  const RECT rect{0, 0, 8, 8};
  DrawImage1(dc, image, &rect);
  DeleteDC(dc);
  DeleteImage(image);
  return 0;
}
