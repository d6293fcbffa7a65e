// The screen's colour depth as the headless back end reports it, so that
// tests see the 4-, 8- and 24-bit screens whose pickers differ.
#pragma once

namespace vxheadless {

// BITSPIXEL of window and screen device contexts from now on; 32 at start.
void SetScreenBitsPerPixel(int bits);

}  // namespace vxheadless
