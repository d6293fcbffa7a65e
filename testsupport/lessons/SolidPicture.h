// The picture the exercises' blobs carry in their tests: one colour all over.
#pragma once

#include <memory>

#include "graphics/dib/DibObj.h"
#include "graphics/exports/DibObjectExports.h"

inline std::unique_ptr<TDibBaseObj> Picture(int width, int height, COLORREF color) {
  std::unique_ptr<TDibBaseObj> picture(CreateDibObject(24));
  dibSetAttributes(picture.get(), width, height);
  dibBar(picture.get(), 0, 0, width - 1, height - 1, color);
  return picture;
}
