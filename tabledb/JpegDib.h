// Decoding the bytes of a JPEG file into a 24-bit packed DIB.
#pragma once

#include "WinTypes.h"

// A new moveable block holding the packed DIB (40-byte header, bottom-up
// BGR rows padded to 4 bytes); 0 when the bytes are no JPEG the decoder can
// read, are damaged, or the picture is larger than 2^28 bytes.
HGLOBAL JpegToPackedDib(const BYTE* Bytes, SIZE_T Length);
