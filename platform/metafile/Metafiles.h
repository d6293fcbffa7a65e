// Windows metafiles (WMF) and enhanced metafiles (EMF): handles over their
// bytes and playback through this layer's own drawing calls. Records that
// are not drawn here are passed over; a record whose size leaves its block
// ends the playback with failure.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/gdi/Gdi.h"

using HMETAFILE = HANDLE;
using HENHMETAFILE = HANDLE;

// The first 88 bytes of an enhanced metafile, the EMR_HEADER record.
struct ENHMETAHEADER {
  DWORD iType = 0;       // 1
  DWORD nSize = 0;       // bytes of the header record
  RECT rclBounds;        // inclusive, in reference-device pixels
  RECT rclFrame;         // inclusive, in 0.01 mm
  DWORD dSignature = 0;  // " EMF"
  DWORD nVersion = 0;
  DWORD nBytes = 0;  // bytes of the whole metafile
  DWORD nRecords = 0;
  WORD nHandles = 0;  // entries of the object table, entry 0 included
  WORD sReserved = 0;
  DWORD nDescription = 0;
  DWORD offDescription = 0;
  DWORD nPalEntries = 0;
  SIZE szlDevice;       // the reference device in pixels
  SIZE szlMillimeters;  // and in millimetres
};
constexpr DWORD kEnhMetaHeaderSize = 88;
constexpr DWORD ENHMETA_SIGNATURE = 0x464D4520;

// The 22 bytes that precede a Windows metafile in a file: the picture's
// box in metafile units and how many of those make an inch.
struct PlaceableMetaHeader {
  short left = 0;
  short top = 0;
  short right = 0;
  short bottom = 0;
  WORD inch = 0;
};
constexpr DWORD kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;

// The metafile's bytes are copied; 0 when they do not start with a sound
// header or are shorter than it says.
HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* bytes);
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* bytes);
// With no buffer, the size; otherwise the bytes copied, 0 when `size` is
// too small or the handle unknown.
UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, void* bytes);
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* bytes);
// The 88 header bytes' fields; with no buffer, their size.
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);
BOOL DeleteMetaFile(HMETAFILE metafile);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);

// The records act on the DC's mapping as it stands; the DC's state is as
// before afterwards.
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile);
// The picture's frame fills `rect` (logical units of the DC).
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);

// A placeable header from the first 22 bytes; false without its key or
// when its checksum (the XOR of its first ten words) differs.
bool ReadPlaceableMetaHeader(const BYTE* bytes, std::size_t size, PlaceableMetaHeader& out);
std::vector<BYTE> PlaceableMetaHeaderBytes(const PlaceableMetaHeader& header);
