// The program's own form pictures, drawn with the project's drawing and
// fonts: the bars of the main window, the state strips of its picture
// buttons, the scroll-bar arrows and the screens' background, each a DEX
// image (colour and, for buttons, an alpha plane) named as the forms load it;
// and the five tool cursors, 32 x 32 with their hot spots.
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace formart {

struct TFormPicture {
  std::string Name;
  std::vector<BYTE> Dex;
};

// A cursor: the name of its group and the bytes of its one image.
struct TToolCursor {
  std::string Name;
  std::vector<BYTE> Image;
};

// Every picture, in a fixed order.
std::vector<TFormPicture> DrawFormPictures();
// The editor library's pictures: its two tool strips and its about picture.
std::vector<TFormPicture> DrawEditorPictures();
// The equation library's pictures: the formula editor's about picture.
std::vector<TFormPicture> DrawEquationPictures();
// The tool cursors as RT_CURSOR images: the hot spot (16-bit x, y), a
// bottom-up 24-bit DIB of twice the height, then its transparency mask.
std::vector<TToolCursor> DrawToolCursors();

// C++ source declaring each picture as a "DEXBITMAP" resource of the module
// that links it, each cursor as an RT_GROUP_CURSOR of its name naming an
// RT_CURSOR image, and a function named CountFunction, which the program
// calls so that the unit is linked.
std::string ResourceSource(const std::vector<TFormPicture>& Pictures, const std::vector<TToolCursor>& Cursors,
                           const std::string& CountFunction);

}  // namespace formart
