// Stored records of a format table, read from an image block.
#pragma once

#include <cstddef>

#include "foundation/lists/LinkList.h"
#include "platform/base/WinTypes.h"

namespace vxedit {

// Appends `count` records of `recordSize` bytes from `offset`, each made
// into a node by `make`. False when there are none (a document always has
// its first format, which layout falls back on) or they do not fit in
// `size` bytes: then nothing is added and `offset` stays.
template <typename Make>
bool ReadRecordTable(TLinkList& table, const BYTE* image, std::size_t size, std::size_t& offset,
                     std::size_t count, std::size_t recordSize, Make make) {
  if (count == 0 || offset > size || count > (size - offset) / recordSize) return false;
  for (std::size_t i = 0; i < count; ++i) {
    table.Add(make(image + offset));
    offset += recordSize;
  }
  return true;
}

}  // namespace vxedit
