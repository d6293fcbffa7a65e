// Reading a section of a document image (a format table, the link table,
// the objects): a record that does not fit in the image throws
// ESectionFormat, and each section reader answers false for it where it is
// called, with nothing added and the offset where it was.
#pragma once

#include "platform/files/ByteCursor.h"
#include "platform/files/ReadRefusal.h"

namespace vxedit {

// The checks of the section readers; the one that refused a section is
// LastRefusal<TSectionGuard>().
enum class TSectionGuard {
  None,
  Cut,     // a count or record runs past the end of the image
  Empty,   // a format table without records
  Object,  // an object's data that does not read
};

using ESectionFormat = EReadRefusal<TSectionGuard>;
using TSectionCursor = TByteCursor<ESectionFormat, TSectionGuard::Cut>;

}  // namespace vxedit
