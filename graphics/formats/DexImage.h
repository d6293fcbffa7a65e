// DEX images: a 24-byte header, then a packed colour DIB and optionally a
// packed 8-bit alpha DIB of the same size, each block a zlib stream (or, in
// the raw version, stored as it is).
#pragma once

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/files/ReadRefusal.h"
#include "platform/files/Streams.h"

class TDibBaseObj;

// 0A DE 00 00: readers compare all four bytes.
constexpr DWORD DEX_SIGNATURE = 0x0000DE0A;
constexpr DWORD DEX_VERSION_RAW = 0x00010000;
constexpr DWORD DEX_VERSION_ZLIB = 0x00020000;
constexpr DWORD kDexHeaderSize = 24;

// On disk, little-endian:
//   0 u32 signature, 4 u32 version, 8 u32 total size (24 + both blocks),
//   12 u16 bit count of the colour DIB, 14 u32 colour block size,
//   18 i32 alpha block size (0: no alpha block), 22 u16 header size (24).
struct TDexHeader {
  DWORD Signature = DEX_SIGNATURE;
  DWORD Version = DEX_VERSION_ZLIB;
  DWORD TotalSize = 0;
  WORD BitCount = 0;
  DWORD ColorSize = 0;
  LONG AlphaSize = 0;
  WORD HeaderSize = kDexHeaderSize;
};

TDexHeader ReadDexHeader(const BYTE* Bytes);
void WriteDexHeader(BYTE* Bytes, const TDexHeader& Header);
// Signature and header size as every reader demands them.
bool DexHeaderIsValid(const TDexHeader& Header);

// Writers. Color and Alpha are packed-DIB blocks (Alpha may be 0); they are
// only read. Each block is deflated at level 9.
// The total size written at the stream's position, 0 when writing failed.
DWORD SaveDibExToStream(TStream* Stream, HGLOBAL Color, HGLOBAL Alpha);
bool SaveDibExFile(const char* FileName, HGLOBAL Color, HGLOBAL Alpha);
// The total size written into Buffer; 0 when the image does not fit in
// Capacity bytes or a block is not a sound packed DIB.
DWORD SaveDibExToBuffer(BYTE* Buffer, SIZE_T Capacity, HGLOBAL Color, HGLOBAL Alpha);
// Room for SaveDibExToBuffer, enough even when the blocks do not compress;
// 0 when a block is not a sound packed DIB.
DWORD GetDEXSize(HGLOBAL Color, HGLOBAL Alpha);

// A whole DEX image of the raw version, holding the colour picture as it is
// and no alpha block; empty when the block is not a sound packed DIB.
std::vector<BYTE> EncodeRawDex(HGLOBAL Color);

// The checks of the readers, in the order they run.
enum class TDexGuard {
  None,
  Header,      // fewer bytes than the header
  Signature,   // signature or header size
  ColorCut,    // the colour block past the end
  ColorBlock,  // the colour block does not unpack into a sound packed DIB
  ColorDepth,  // the colour picture's depth is not the header's
  AlphaCut,    // the alpha block past the end
  AlphaBlock,  // the alpha block does not unpack into a sound packed DIB
  AlphaShape,  // the alpha picture is not 8-bit or not the picture's size
};

// Readers. On success Color and Alpha receive new blocks (Alpha 0 without an
// alpha block) that belong to the caller, and the result is the bit count.
// On any fault (wrong header, truncated data, damaged stream, a block that is
// not a sound packed DIB, an alpha plane that is not 8-bit or not the
// picture's size) the result is 0 and both are 0.
// The check that refused an image is LastRefusal<TDexGuard>().
DWORD LoadDibExFromStream(TStream* Stream, HGLOBAL& Color, HGLOBAL& Alpha);
// Throws EFOpenError when the file cannot be opened.
DWORD LoadDibExFile(const char* FileName, HGLOBAL& Color, HGLOBAL& Alpha);
// Reads from the Length bytes at Pointer; on success moves Pointer past the
// image and takes its bytes off Length, so that images stored back to back
// are read by calling again. On failure both stay as they were.
DWORD LoadDibExFromBuffer(const BYTE*& Pointer, SIZE_T& Length, HGLOBAL& Color, HGLOBAL& Alpha);

// New DIB objects with their alpha plane; null when the image cannot be read.
// DibObjectFromDex throws EFOpenError when the file cannot be opened.
TDibBaseObj* DibObjectFromDex(const char* FileName);
TDibBaseObj* DibObjectFromBuffer(const BYTE* Pointer, SIZE_T Length);
// The same from the image at Pointer, moving Pointer and Length past it as
// LoadDibExFromBuffer does; null, both as they were, when no image reads
// there or the object made of it holds no picture.
TDibBaseObj* TakeDibObjectFromBuffer(const BYTE*& Pointer, SIZE_T& Length);
// The same from the image at a reader's cursor, which moves past it; a
// refusal by `Refused` when none reads there.
template <class Cursor, class Guard>
std::unique_ptr<TDibBaseObj> TakeDibObjectAt(Cursor& In, Guard Refused) {
  const BYTE* at = In.Bytes(0);
  SIZE_T left = In.Left();
  std::unique_ptr<TDibBaseObj> picture(TakeDibObjectFromBuffer(at, left));
  if (!picture) throw EReadRefusal<Guard>("no DEX picture", Refused);
  In.Skip(In.Left() - left);
  return picture;
}
