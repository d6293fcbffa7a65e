// Pictures of the image library loaded by mode (only the low byte counts):
// 0 the pictures the system decodes (BMP, JPEG and PNG), 1 TGA, 2 KRB; any
// other mode loads nothing.
#pragma once

#include <memory>
#include <span>

#include "platform/base/GlobalMemory.h"
#include "platform/imaging/ArgbBitmap.h"

std::unique_ptr<TArgbBitmap> DecodeImage(std::span<const BYTE> bytes, DWORD mode);
std::unique_ptr<TArgbBitmap> LoadImageFile(const char* fileName, DWORD mode);
// Mode 0 takes the block over and frees it, whether the picture loads or
// not; the other modes copy what they need and leave the block to the
// caller.
std::unique_ptr<TArgbBitmap> LoadImageBlock(HGLOBAL block, DWORD mode);
