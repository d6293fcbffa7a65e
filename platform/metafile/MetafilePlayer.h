// Playback of metafile bytes with what it did counted, for the handles'
// calls, the VCL picture and tests.
#pragma once

#include <cstddef>

#include "platform/files/ReadRefusal.h"
#include "platform/metafile/Metafiles.h"

struct PlaybackCounts {
  int drawn = 0;    // records acted upon
  int skipped = 0;  // records passed over: kinds not drawn here, refused by a check, or
                    // following the play's share of refused records
};

// The checks of the two players; the one that refused a metafile, or else
// the one that passed over its last refused record, is
// LastRefusal<TMetafileGuard>().
enum class TMetafileGuard {
  None,
  Header,      // no header of the kind, or one naming more bytes than there
               // are: nothing is played
  RecordSize,  // a record's size under its own header, not whole, or past
               // the end: playing stops, refused
  Cut,         // a record's fields run past its end
  Objects,     // an object-table entry that is not there, not free or past
               // the table, or an object that cannot be made
  Dib,         // a record's picture is not a sound DIB within the record
  Text,        // a text that does not lie within its record
  Counts,      // a poly-polygon's counts do not add up to its point total
  Restore,     // a restore of a save the metafile did not make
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
