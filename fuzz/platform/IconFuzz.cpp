// Icon and cursor resources: the first byte picks the reader (bit 0: a
// group directory or an image; bit 1: of an icon or of a cursor). An image
// that makes an icon or a cursor is drawn.
#include "fuzz/FuzzTargets.h"
#include "platform/windows/resources/Cursors.h"
#include "platform/windows/resources/Icons.h"
#include "testsupport/platform/DibCanvas.h"

VX_FUZZ_TARGET(Icon)(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  const BYTE mode = input.Byte();
  const bool image = mode & 1, cursor = mode & 2;
  const BYTE* bytes = input.Rest();
  const DWORD length = DWORD(input.RestSize());
  if (!image) {
    vxwin::NearestGroupImage(bytes, length, cursor ? vxwin::kCursorGroup : vxwin::kIconGroup);
    return 0;
  }
  const HICON icon = cursor ? vxwin::CursorFromImage(bytes, length) : vxwin::IconFromImage(bytes, length);
  if (icon == 0) return 0;
  {
    DibCanvas canvas(40, 40);
    DrawIconEx(canvas.dc(), 1, 1, icon, 0, 0, 0, 0, DI_NORMAL);
  }
  if (cursor) {
    DestroyCursor(icon);
  } else {
    DestroyIcon(icon);
  }
  return 0;
}
