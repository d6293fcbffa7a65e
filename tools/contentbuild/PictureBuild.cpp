#include "tools/contentbuild/PictureBuild.h"

#include <fstream>

#include "graphics/formats/BmpFile.h"
#include "graphics/device/ColorGradients.h"
#include "tools/drawing/DrawSurface.h"
#include "graphics/device/DeviceBitmaps.h"
#include "platform/gdi/Gdi.h"
#include "platform/base/GlobalMemory.h"
#include "graphics/formats/PictureLibrary.h"

namespace contentbuild {

HGLOBAL DrawPicture(const TPictureSource& Picture) {
  const TDrawSurface surface(Picture.Width, Picture.Height);
  if (!surface.Valid()) return 0;
  const HDC dc = surface.Dc();
  VColorGradient(dc, Picture.BandTop, Picture.BandBottom, 0, 0, Picture.Width, Picture.Band);
  VColorGradient(dc, Picture.BodyTop, Picture.BodyBottom, 0, Picture.Band, Picture.Width, Picture.Height);
  const HBRUSH frame = CreateSolidBrush(ChangeColorLight(Picture.BodyBottom, -60));
  const RECT whole{0, 0, Picture.Width, Picture.Height};
  FrameRect(dc, &whole, frame);
  DeleteObject(frame);
  return surface.PackedDib();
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
