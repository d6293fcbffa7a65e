#include "editor/exports/ToolBitmaps.h"

#include <memory>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/ResourcePictures.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/painting/Painting.h"

namespace vxedit {

HBITMAP ToolBitmapFrom(HBITMAP source, bool mask) {
  if (source == 0) return 0;
  BITMAP info{};
  if (GetObjectW(source, sizeof info, &info) == 0) return 0;
  const HDC screen = GetDC(0);
  const HDC from = CreateCompatibleDC(screen);
  const HDC to = CreateCompatibleDC(screen);
  const HBITMAP result = CreateCompatibleBitmap(screen, info.bmWidth, info.bmHeight);
  ReleaseDC(0, screen);
  const HGDIOBJ oldFrom = SelectObject(from, source);
  const HGDIOBJ oldTo = SelectObject(to, result);
  for (int y = 0; y < info.bmHeight; ++y) {
    for (int x = 0; x < info.bmWidth; ++x) {
      const COLORREF c = GetPixel(from, x, y);
      const bool clear = c == kToolTransparent;
      SetPixel(to, x, y, mask ? (clear ? 0xFFFFFF : 0) : (clear ? 0 : c));
    }
  }
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  return result;
}

namespace {

// The picture's own colours, its alpha plane left aside; 0 for an empty
// picture.
HBITMAP PlainBitmapOf(TDibBaseObj& picture) {
  if (picture.Handle == 0 || picture.Width <= 0 || picture.Height <= 0) return 0;
  const HDC screen = GetDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, picture.Width, picture.Height);
  const HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(0, screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  picture.DrawPart(dc, 0, 0, picture.Width, picture.Height, 0, 0, picture.Width, picture.Height);
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

}  // namespace

HBITMAP LoadToolBitmap(HINSTANCE module, const char* name, bool mask) {
  const std::unique_ptr<TDibBaseObj> picture(LoadDexFromResource(module, name));
  if (picture == nullptr) return 0;
  const HBITMAP source = PlainBitmapOf(*picture);
  if (source == 0) return 0;
  const HBITMAP result = ToolBitmapFrom(source, mask);
  DeleteObject(source);
  return result;
}

}  // namespace vxedit
