/*
 * Draws pictures on off-screen surfaces and packs them into one library file. Each picture goes
 * through a bitmap file in the work folder; the paths are gathered in a list file, one a line, and
 * the library is made from that list. The first failure ends the build.
 */
#include "tools/contentbuild/PictureBuild.h"

#include "graphics/device/ColorGradients.h"
#include "graphics/device/DeviceBitmaps.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/formats/PictureLibrary.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/TextEncodings.h"
#include "platform/files/FileBytes.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Text.h"
#include "tools/drawing/DrawSurface.h"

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
  DrawArialText(dc, {0, 0, Picture.Width, Picture.Band}, Utf8ToUtf16(Picture.Title), 16, true,
                RGB(255, 255, 255), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  for (const TPictureText& heading : Picture.Headings)
    DrawArialText(dc, {heading.X, heading.Y, Picture.Width, Picture.Height}, Utf8ToUtf16(heading.Text), 13,
                  true, RGB(20, 50, 110), DT_LEFT | DT_TOP | DT_SINGLELINE);
  return surface.PackedDib();
}

bool BuildPictureLibrary(const std::vector<TPictureSource>& Pictures, const std::string& LibraryFile,
                         const std::string& WorkFolder) {
  // The item number names the bitmap file, so two pictures with the same item would overwrite each
  // other; the list itself follows the order of the vector.
  const std::string listFile = WorkFolder + "/pictures.lst";
  std::string list;
  for (const TPictureSource& picture : Pictures) {
    const std::string bmpFile = WorkFolder + "/picture" + std::to_string(picture.Item) + ".bmp";
    const HGLOBAL dib = DrawPicture(picture);
    const bool saved = dib != 0 && SaveDibToBitmap(bmpFile.c_str(), dib);
    // The block belongs to this loop and is freed before the result is tested, so a failed save
    // does not leak it.
    if (dib != 0) GlobalFree(dib);
    if (!saved) return false;
    list += bmpFile + "\n";
  }
  // The steps run left to right and stop at the first failure; the last one reads the count back
  // from the finished library.
  return WriteFileText(listFile, list) && CreateArrayDibFile(listFile.c_str(), LibraryFile.c_str()) != 0 &&
         LibDibCount(LibraryFile.c_str()) == Pictures.size();
}

}  // namespace contentbuild
