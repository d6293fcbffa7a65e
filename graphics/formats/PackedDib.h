// Packed-DIB blocks handed between units: checked before their bytes are
// used (see PackedDibCheck.h for what a sound block is).
#pragma once

#include <span>

#include "graphics/formats/PackedDibCheck.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WinTypes.h"

// The layout of a caller's block, which stays as it is; false when the block
// is not a sound packed DIB.
bool PackedDibLayout(HGLOBAL Block, TPackedDibLayout& Layout);
// Header, colour table and pixel rows: the bytes the picture occupies,
// without the spare rows a DIB object's block carries.
std::size_t PictureSize(const TPackedDibLayout& Layout);

// Takes a block in: the block, prepared for use, or 0 when it is not sound
// (it is then freed).
HGLOBAL TakePackedDib(HGLOBAL Block);

// A new block (GHND unless other flags are given) holding a copy of the
// bytes; 0 when it cannot be had.
HGLOBAL BlockOfBytes(std::span<const BYTE> Bytes, UINT Flags = GMEM_MOVEABLE | GMEM_ZEROINIT);

// Copies the 40-byte header of the block to Dest; nothing for an unknown
// block or one shorter than 40 bytes.
void GetDIBObj(HGLOBAL Block, BYTE* Dest);
