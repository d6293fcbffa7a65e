// Pictures decoded into 32-bit ARGB bitmaps: device-independent bitmaps
// (opaque) and PNG files held in memory (with their alpha).
#pragma once

#include <memory>
#include <span>

#include "platform/imaging/ArgbBitmap.h"

// Null when the header is not one the platform draws, or the bits are
// shorter than it says.
std::unique_ptr<TArgbBitmap> ArgbBitmapFromDib(const BITMAPINFO* info, std::span<const BYTE> bits);

bool IsPngSignature(std::span<const BYTE> bytes);
// Null when the bytes are no PNG picture that can be read whole.
std::unique_ptr<TArgbBitmap> ArgbBitmapFromPng(std::span<const BYTE> bytes);
