// Icon resources: the first byte picks the reader (even, an RT_GROUP_ICON
// directory; odd, an RT_ICON image, drawn when it makes an icon).
#include "DibCanvas.h"
#include "FuzzSupport.h"
#include "Icons.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  const bool image = input.Byte() & 1;
  const BYTE* bytes = input.Rest();
  const DWORD length = DWORD(input.RestSize());
  if (!image) {
    vxwin::NearestImage(bytes, length);
    return 0;
  }
  const HICON icon = vxwin::IconFromImage(bytes, length);
  if (icon == 0) return 0;
  {
    DibCanvas canvas(40, 40);
    DrawIconEx(canvas.dc(), 1, 1, icon, 0, 0, 0, 0, DI_NORMAL);
  }
  DestroyIcon(icon);
  return 0;
}
