#include "PictureBuild.h"

#include <fstream>

#include "BmpFile.h"
#include "ColorGradients.h"
#include "DeviceBitmaps.h"
#include "Gdi.h"
#include "GlobalMemory.h"
#include "PictureLibrary.h"

namespace contentbuild {

HGLOBAL DrawPicture(const TPictureSource& Picture) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = Picture.Width;
  info.bmiHeader.biHeight = Picture.Height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  const HDC dc = CreateCompatibleDC(0);
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  if (bitmap == 0) {
    DeleteDC(dc);
    return 0;
  }
  const HGDIOBJ old = SelectObject(dc, bitmap);
  VColorGradient(dc, Picture.BandTop, Picture.BandBottom, 0, 0, Picture.Width, Picture.Band);
  VColorGradient(dc, Picture.BodyTop, Picture.BodyBottom, 0, Picture.Band, Picture.Width, Picture.Height);
  const HBRUSH frame = CreateSolidBrush(ChangeColorLight(Picture.BodyBottom, -60));
  const RECT whole{0, 0, Picture.Width, Picture.Height};
  FrameRect(dc, &whole, frame);
  DeleteObject(frame);
  SelectObject(dc, old);
  const HGLOBAL dib = BitmapToDIB(dc, bitmap, 0);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return dib;
}

bool BuildPictureLibrary(const std::vector<TPictureSource>& Pictures, const std::string& LibraryFile,
                         const std::string& WorkFolder) {
  const std::string listFile = WorkFolder + "/pictures.lst";
  std::ofstream list(listFile, std::ios::trunc);
  for (const TPictureSource& picture : Pictures) {
    const std::string bmpFile = WorkFolder + "/picture" + std::to_string(picture.Item) + ".bmp";
    const HGLOBAL dib = DrawPicture(picture);
    const bool saved = dib != 0 && SaveDibToBitmap(bmpFile.c_str(), dib);
    if (dib != 0) GlobalFree(dib);
    if (!saved) return false;
    list << bmpFile << "\n";
  }
  list.close();
  return !list.fail() && CreateArrayDibFile(listFile.c_str(), LibraryFile.c_str()) != 0 &&
         LibDibCount(LibraryFile.c_str()) == Pictures.size();
}

}  // namespace contentbuild
