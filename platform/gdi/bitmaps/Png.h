// PNG files of surfaces: what screenshots are saved as and compared with.
#pragma once

#include <string>

#include "platform/gdi/dc/Surface.h"

// Writes an 8-bit RGB PNG; false when the file cannot be written.
bool SavePng(const Surface& surface, const std::string& path);
// Reads a PNG of any colour type into `out` (alpha dropped); on failure
// false and `out` untouched.
bool LoadPng(const std::string& path, Surface& out);
