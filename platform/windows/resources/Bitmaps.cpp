/*
 * Makes a 32-bit bitmap from a packed DIB in a module's resources: the block is checked before any
 * bitmap exists, then its rows are converted into a new one.
 */
#include "platform/windows/resources/Bitmaps.h"

#include <string>

#include "platform/base/TextEncodings.h"
#include "platform/gdi/bitmaps/DibInfoBlock.h"
#include "platform/modules/Resources.h"

HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name) {
  if (name == nullptr) return 0;
  DWORD size = 0;
  const BYTE* bytes = ResourceBytes(module, name, RT_BITMAP, &size);
  DibInfoBlock dib;
  if (bytes == nullptr || !dib.Read(bytes, size, DIB_RGB_COLORS) || dib.ImageSize() > size - dib.InfoSize())
    return 0;
  const BITMAPINFOHEADER& header = dib.Info()->bmiHeader;
  // A negative biHeight marks top-down rows, so -16 gives a bitmap 16 high; SetDIBits still gets
  // the signed header.
  const LONG height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  const HBITMAP bitmap = CreateBitmap(header.biWidth, height, 1, 32, nullptr);
  if (bitmap != 0 &&
      SetDIBits(0, bitmap, 0, UINT(height), bytes + dib.InfoSize(), dib.Info(), DIB_RGB_COLORS) == 0) {
    DeleteObject(bitmap);
    return 0;
  }
  return bitmap;
}

// An integer id travels in the pointer itself and must not be read as text.
HBITMAP LoadBitmapA(HINSTANCE module, const char* name) {
  if (name == nullptr || IS_INTRESOURCE(name)) return LoadBitmapW(module, reinterpret_cast<LPCWSTR>(name));
  const std::u16string wide = WidenBytes(name);
  return LoadBitmapW(module, wide.c_str());
}
