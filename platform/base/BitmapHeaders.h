// Field-by-field reading and writing of the bitmap file and info headers.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

// Reads 40 bytes at p; false when fewer than 40 bytes are available.
bool ReadBitmapInfoHeader(const void* p, std::size_t available, BITMAPINFOHEADER& out);
void WriteBitmapInfoHeader(void* p, const BITMAPINFOHEADER& h);

// Reads 14 bytes at p; false when fewer than 14 bytes are available.
bool ReadBitmapFileHeader(const void* p, std::size_t available, BITMAPFILEHEADER& out);
void WriteBitmapFileHeader(void* p, const BITMAPFILEHEADER& h);
