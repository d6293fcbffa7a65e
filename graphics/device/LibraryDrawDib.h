// The graphics library's one DrawDib handle, through which DIB objects are
// drawn on device contexts. The platform layer carries the DrawDib calls
// itself, so the handle is opened when the library starts and closed when it
// ends; 0 when DrawDibOpen failed.
#pragma once

#include "platform/gdi/bitmaps/DrawDib.h"

extern HDRAWDIB LibraryDrawDib;
