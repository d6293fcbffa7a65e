// The tool-bar strips of the library: a bitmap with its transparent colour
// (exactly magenta) made black, and its mask (magenta white, all else black).
#pragma once

#include "platform/base/WinTypes.h"

namespace vxedit {

constexpr COLORREF kToolTransparent = 0xFF00FF;

// A new bitmap made from `source`; the caller owns it. 0 for no source.
HBITMAP ToolBitmapFrom(HBITMAP source, bool mask);
// The module's "DEXBITMAP" picture of that name, made so; 0 when the module
// holds none or it cannot be read.
HBITMAP LoadToolBitmap(HINSTANCE module, const char* name, bool mask);

}  // namespace vxedit
