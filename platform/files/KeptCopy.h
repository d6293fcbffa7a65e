// A complete copy of a file's bytes, made before the file is written in
// place and put back if that write fails. It is one of the file's held
// temporaries (HeldTemporary.h), beside the file or else in the user's
// cache folder, forced to disk and then closed by a mark: its length and
// the identity of the file it copies. A copy that a writer killed in the
// middle of its write left behind is complete only with the mark, and is
// then put back by the next writer of the file (PutBackLeftCopy).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/files/HeldTemporary.h"

class TKeptCopy final {
 public:
  // Copies the file open on `file` (for reading and writing), which is
  // `target`; false, errno kept and nothing left, when the copy cannot be
  // made whole and forced to disk.
  bool Make(int file, const std::string& target);
  // Writes the kept bytes back over `file` and cuts it to their length,
  // forced to disk. The copy stays until dropped.
  bool PutBack(int file);
  // Removes the copy, unmarked first so that a name that cannot be removed
  // is no copy to put back.
  void Drop();
  // Leaves the copy for the next writer of the file: it holds the only
  // whole bytes of the file.
  void Leave() { copy_.LetGo(); }

 private:
  THeldTemporary copy_;
  std::int64_t size_ = 0;
};

// Copies `size` bytes from the start of one open file to the start of
// another; false, errno kept, when a read or a write fails or the source is
// shorter.
bool CopyFileBytes(int from, int to, std::int64_t size);

// `copy` is a left temporary of `target`, held by the caller. When it is a
// complete copy of the file now at `target`'s name, its bytes are put back
// over the file. False only when such a copy could not be put back, so that
// it must stay.
bool PutBackLeftCopy(int copy, const std::string& target);
