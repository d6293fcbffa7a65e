// Global memory blocks: the exchange form of pictures, sounds and other blobs
// between units and libraries. A handle is a 32-bit value from a checked
// table; every function gives its failure result for an unknown handle.
#pragma once

#include "platform/base/WinTypes.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// 0 when the block cannot be had.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Resizes in place of the handle: the same handle on success, 0 on failure
// (the block is then unchanged). A locked block moves only with GMEM_MOVEABLE.
HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
// Null for an unknown handle. Each lock adds one to the lock count.
void* GlobalLock(HGLOBAL block);
// TRUE while the block stays locked after this call.
BOOL GlobalUnlock(HGLOBAL block);
// 0 on success; the handle itself when it names no block.
HGLOBAL GlobalFree(HGLOBAL block);
// The exact size asked for; 0 for an unknown handle.
SIZE_T GlobalSize(HGLOBAL block);
// The lock count in the low byte, as GlobalFlags reports it.
UINT GlobalFlags(HGLOBAL block);
