// A file held by one user for as long as it reads the file, or reads and
// then replaces it (FileReplacement.h): readers share the hold, a writer
// holds the file alone. Before the file is used, every kept copy that a
// killed in-place writer left beside it (KeptCopy.h) is put back, and a
// live in-place writer is waited for, so that no one reads the mix of an
// unfinished write or writes on top of it.
//
// A writer waiting for the hold may find, once it has it, that another
// writer replaced the file meanwhile: it goes on to the file now at the
// name, so that what it reads under its hold is the file it replaces, and
// two writers that each read, change and replace the file lose nothing of
// each other's.
//
// Where the file system has no locks, the file is used unheld as long as no
// kept copy stands: none can be put back safely there.
#pragma once

#include <memory>
#include <string>

#include "platform/files/KeptCopy.h"
#include "platform/files/Streams.h"

class THeldFile final {
 public:
  enum class TUse { Read, Replace };

  // Opens the file at `path` (its link's target) and holds it, within
  // kInPlaceWriteWait in all; false, with nothing open and errno set, when
  // the file cannot be opened (for writing too, to replace it) or held, or
  // a kept copy stands that cannot be put back: `left` then names it and
  // says why.
  bool Take(const std::string& path, TUse use, TKeptCopyCheck& left);
  // The held file, read and written through its stream: a writer replaces
  // it with TFileHold::HeldByCaller.
  TFileStream& Stream() { return *stream_; }
  // The file held: the link's target for a symbolic link.
  const std::string& Target() const { return target_; }
  // Lets go of the file: closing it ends the hold.
  void Close() { stream_.reset(); }

 private:
  bool Open(bool writer);
  bool StillAtItsName() const;
  bool Refuse(TKeptCopyCheck& left, TKeptCopyCheck why);

  std::unique_ptr<TFileStream> stream_;
  std::string target_;
};
