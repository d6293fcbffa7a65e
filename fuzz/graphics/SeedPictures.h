// Pictures for the seeds of the picture targets, drawn and written by the
// project's own DIB objects and writers.
#pragma once

#include <memory>

#include "fuzz/FuzzSupport.h"
#include "graphics/dib/DibObj.h"

namespace vxfuzz {

// A small picture of 8 or 24 bits a pixel with a few shapes on it.
std::unique_ptr<TDibBaseObj> Picture(int bitCount, LONG width, LONG height);
// The picture as a BMP file image and as the packed DIB inside it.
Bytes BmpImage(TDibBaseObj& picture);
Bytes PackedDibOf(TDibBaseObj& picture);
// The picture as a DEX image, with an alpha plane when given.
Bytes DexImage(TDibBaseObj& picture, TDibBaseObj* alpha);
// The whole file a writer of the project made under a temporary name.
Bytes ReadWholeFile(const std::string& path);

}  // namespace vxfuzz
