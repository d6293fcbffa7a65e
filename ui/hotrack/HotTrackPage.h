// The picture page block: a tall DEX picture with named rectangular hot
// regions, as the read-only pages of the lessons, the grammar texts and the
// help pages store it.
//
// On disk, little-endian:
//   header (14 bytes): 0 u32 signature 0x00EDBEDB, 4 eight bytes not read
//   (written 0), 12 u16 region count;
//   then the picture as a DEX image in buffer form;
//   then region-count records of 37 bytes: 0 four i32 Left, Top, Right,
//   Bottom (picture pixels, right and bottom exclusive), 16 the ID as
//   8-bit characters ended by a NUL or by the 21st byte.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "platform/base/WinTypes.h"
#include "platform/files/ReadRefusal.h"

constexpr DWORD DIBTRACK_SIGNATURE = 0x00EDBEDB;
constexpr SIZE_T kDibTrackHeaderSize = 14;
constexpr SIZE_T kDibTrackRegionSize = 37;
constexpr SIZE_T kDibTrackIdSize = 21;

struct TDibTrackRegion {
  RECT Rect{};
  std::string ID;
};

struct TDibTrackPage {
  std::unique_ptr<TDibBaseObj> Picture;
  std::vector<TDibTrackRegion> Regions;
};

enum class TDibTrackResult { Ok, WrongSignature, Truncated, BadPicture };
// The checks of the page readers; the one that refused a page is
// LastRefusal<TDibTrackGuard>().
enum class TDibTrackGuard {
  None,
  Header,     // no block, or fewer bytes than the header (Truncated)
  Signature,  // not 0x00EDBEDB (WrongSignature)
  Picture,    // the DEX picture does not read (BadPicture)
  Cut,        // the regions run past the end of the block (Truncated)
};

// Reads a whole page from the size bytes at bytes; page changes only on Ok.
// Every region must lie inside the block; bytes after the last are ignored.
TDibTrackResult ReadDibTrackPage(const BYTE* bytes, SIZE_T size, TDibTrackPage& page);
// Reads a global block, bounded by its GlobalSize.
TDibTrackResult ReadDibTrackBlock(HGLOBAL block, TDibTrackPage& page);

// The page's bytes; empty when the picture cannot be written. IDs longer
// than 21 characters are cut.
std::vector<BYTE> WriteDibTrackPage(TDibBaseObj* picture, const std::vector<TDibTrackRegion>& regions);
// The same in a new moveable global block that belongs to the caller; 0 on
// failure.
HGLOBAL WriteDibTrackBlock(TDibBaseObj* picture, const std::vector<TDibTrackRegion>& regions);

// The first region containing the point, in list order; null when none.
const TDibTrackRegion* DibTrackRegionAt(const std::vector<TDibTrackRegion>& regions, int x, int y);
