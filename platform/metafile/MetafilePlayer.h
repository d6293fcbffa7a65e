// Playback of metafile bytes with what it did counted, for the handles'
// calls, the VCL picture and tests.
#pragma once

#include <cstddef>

#include "platform/metafile/Metafiles.h"

struct PlaybackCounts {
  int drawn = 0;    // records acted upon
  int skipped = 0;  // records passed over: kinds not drawn here, or too short for their kind
};

// Whether the bytes start with a Windows metafile header whose size they hold.
bool IsWindowsMetafile(const BYTE* bytes, std::size_t size);
// The bytes a Windows metafile the check above passed says it holds.
std::size_t WindowsMetafileBytes(const BYTE* bytes);
// Whether they start with an enhanced metafile header whose size they hold.
bool IsEnhancedMetafile(const BYTE* bytes, std::size_t size);
// The header of an enhanced metafile the check above passed.
ENHMETAHEADER ReadEnhancedHeader(const BYTE* bytes);

// Windows metafile records. Without `box`, as PlayMetaFile; with it, the
// metafile's units of `box` fill `rect` (logical units of the DC).
bool PlayWindowsMetafile(HDC dc, const BYTE* bytes, std::size_t size, const PlaceableMetaHeader* box,
                         const RECT* rect, PlaybackCounts* counts = nullptr);
// Enhanced metafile records; the header's frame fills `rect`.
bool PlayEnhancedMetafile(HDC dc, const BYTE* bytes, std::size_t size, const RECT& rect,
                          PlaybackCounts* counts = nullptr);
