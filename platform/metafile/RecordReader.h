// The fields of one metafile record, read in order and never past the
// record's end: a field that would leave it throws Cut, and the player
// passes the record over. The players' other checks throw their own guard
// the same way; a record's handler answers false only for drawing that did
// not happen.
#pragma once

#include "platform/files/ByteCursor.h"
#include "platform/files/ReadRefusal.h"
#include "platform/metafile/MetafilePlayer.h"

using EMetafileFormat = EReadRefusal<TMetafileGuard>;
using RecordReader = TByteCursor<EMetafileFormat, TMetafileGuard::Cut>;

// A check of a record's contents: throws `guard` unless it holds.
inline void Require(bool holds, TMetafileGuard guard, const char* what) {
  if (!holds) throw EMetafileFormat(what, guard);
}
