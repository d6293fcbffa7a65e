// JPEG pictures handed on as global memory blocks.
#pragma once

#include "graphics/formats/JpegImage.h"
#include "platform/base/WinTypes.h"

// A new moveable zero-initialised block holding the bytes of the picture's
// JPEG file (the caller frees it); 0 when the image is null or empty or the
// block cannot be had.
HGLOBAL JPEGToGlobalMem(const TJpegImage* Image);
// The byte size of the picture's JPEG file; 0 for no image.
int JPEGStreamSize(const TJpegImage* Image);
