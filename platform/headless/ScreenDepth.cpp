/*
 * Passes the depth straight on to the platform's global function.
 */
#include "platform/headless/ScreenDepth.h"

#include "platform/gdi/dc/SurfaceDC.h"

namespace vxheadless {

void SetScreenBitsPerPixel(int bits) { ::SetScreenBitsPerPixel(bits); }

}  // namespace vxheadless
