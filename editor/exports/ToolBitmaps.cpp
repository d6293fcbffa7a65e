/*
 * Turns a bitmap, or a picture resource, into the colour strip or the mask of a tool bar.
 * LoadToolBitmap decodes the resource, draws it into a plain bitmap and passes that to
 * ToolBitmapFrom, which builds the result pixel by pixel in a second bitmap. The plain bitmap is
 * deleted on the way out; the result is the caller's.
 */
#include "editor/exports/ToolBitmaps.h"

#include <memory>

#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/Selection.h"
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
  const TMemoryDC from(screen);
  const TMemoryDC to(screen);
  // Compatible with the screen and not with `to`: a new memory DC holds a monochrome bitmap, and
  // one made to match it would lose the colours.
  const HBITMAP result = CreateCompatibleBitmap(screen, info.bmWidth, info.bmHeight);
  ReleaseDC(0, screen);
  // Declared after the DCs, so both selections are destroyed before them.
  const TSelection fromSelected(from.get(), source);
  const TSelection toSelected(to.get(), result);
  for (int y = 0; y < info.bmHeight; ++y) {
    for (int x = 0; x < info.bmWidth; ++x) {
      const COLORREF c = GetPixel(from.get(), x, y);
      const bool clear = c == kToolTransparent;
      SetPixel(to.get(), x, y, mask ? (clear ? 0xFFFFFF : 0) : (clear ? 0 : c));
    }
  }
  return result;
}

namespace {

// The picture's own colours, its alpha plane left aside; 0 for an empty
// picture.
HBITMAP PlainBitmapOf(TDibBaseObj& picture) {
  if (picture.Handle == 0 || picture.Width <= 0 || picture.Height <= 0) return 0;
  const HDC screen = GetDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, picture.Width, picture.Height);
  const TMemoryDC dc(screen);
  ReleaseDC(0, screen);
  const TSelection selected(dc.get(), bitmap);
  picture.DrawPart(dc.get(), 0, 0, picture.Width, picture.Height, 0, 0, picture.Width, picture.Height);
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
