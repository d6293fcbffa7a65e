// DIB objects made from packed-DIB blocks read from files and libraries.
#pragma once

#include "platform/base/WinTypes.h"

class TDibBaseObj;

// Null for bit count 0 (the blocks, if any, are freed). 8 makes a TDib8Bits,
// any other count a TDib24Bits, which takes Color; a depth the object refuses
// leaves it empty. Alpha (may be 0) becomes the alpha plane when it is an
// 8-bit picture of the object's size; every block not taken is freed.
TDibBaseObj* MakeDibObject(DWORD BitCount, HGLOBAL Color, HGLOBAL Alpha);
