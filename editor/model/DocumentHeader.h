// The 23-byte header of a document image (files, host blocks, undo
// snapshots and, reduced, the private clipboard block). Little-endian:
//   0 u16 tag, 2 u32 text bytes (with the terminator), 6 u32 attribute
//   bytes, 10 u16 character formats, 12 u16 paragraph formats, 14 u32
//   23 + 84 × character formats + 722 × paragraph formats (not read), 18
//   u32 objects, 22 u8 1 when a link table follows the attribute runs.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

namespace vxedit {

constexpr std::size_t kDocHeaderSize = 23;

struct TDocFileHeader {
  WORD Tag = 0;
  DWORD TextBytes = 0;
  DWORD AttrBytes = 0;
  WORD FontCount = 0;
  WORD ParagraphCount = 0;
  DWORD ObjectCount = 0;
  BYTE HasLinks = 0;
};

// Field 14 is made from the two counts.
void WriteDocHeader(const TDocFileHeader& header, BYTE* out);
// `image` holds at least kDocHeaderSize bytes.
TDocFileHeader ReadDocHeader(const BYTE* image);

}  // namespace vxedit
