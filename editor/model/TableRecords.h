// Stored records of a format table, read from an image block.
#pragma once

#include <cstddef>

#include "editor/model/SectionCursor.h"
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
  return RefusedAsFalse<TSectionGuard>([&] {
    TSectionCursor in(image, size, offset);
    if (count == 0) throw ESectionFormat("a format table without records", TSectionGuard::Empty);
    in.NeedEach(count, recordSize, TSectionGuard::Cut);
    for (std::size_t i = 0; i < count; ++i) table.Add(make(in.Bytes(recordSize)));
    offset = in.Position();
    return true;
  });
}

}  // namespace vxedit
