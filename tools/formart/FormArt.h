// The program's own form pictures, drawn with the project's drawing and
// fonts: the bars of the main window, the state strips of its picture
// buttons, the scroll-bar arrows and the screens' background, each a DEX
// image (colour and, for buttons, an alpha plane) named as the forms load it.
#pragma once

#include <string>
#include <vector>

#include "WinTypes.h"

namespace formart {

struct TFormPicture {
  std::string Name;
  std::vector<BYTE> Dex;
};

// Every picture, in a fixed order.
std::vector<TFormPicture> DrawFormPictures();

// C++ source declaring each picture as a "DEXBITMAP" resource of the module
// that links it, and `FormPictureCount`, which the program calls so that the
// unit is linked.
std::string ResourceSource(const std::vector<TFormPicture>& Pictures);

}  // namespace formart
