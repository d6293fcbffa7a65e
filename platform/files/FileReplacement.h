// A file written whole: the new bytes go into a uniquely named temporary in
// the file's folder, which is forced to disk and renamed over the file, and
// the folder is forced to disk after it. Whatever fails on the way (a write,
// a full disk, the sync, the close, the rename, the process killed), the file
// is left byte for byte as it was; readers only ever see the old file or the
// new one, whole.
//
// The temporary is signed and held while it is written (HeldTemporary.h),
// and each replacement first removes the temporaries of the file that no
// live writer holds: one that a killed writer left goes at the file's next
// save. A folder that takes no new file is not written in.
//
// Where a rename would change what the file is (a second hard link to it, an
// owner or a group the writer cannot give the new file), the new bytes are
// written into the file in place instead, under a write lock over the whole
// file, once a complete copy of its old bytes has been forced to disk beside
// it and recorded on the file (KeptCopy.h); a write that fails puts the old
// bytes back, and the copy goes after. Where the file keeps no record (no
// extended attributes), it is not written in place.
//
// A file that is a symbolic link is replaced where the link points, and keeps
// its permissions; a file that cannot be written is refused, as opening it
// for writing would be.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/files/FileNames.h"
#include "platform/files/HeldTemporary.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/Streams.h"

class TFileReplacement final {
 public:
  // Throws EFCreateError when the temporary cannot be made or the file may
  // not be written (Error() tells why). A caller that holds the write lock
  // over the whole file already (a table's write step) says so: the
  // in-place route would wait for it otherwise.
  explicit TFileReplacement(const std::string& fileName, TFileHold hold = TFileHold::Take,
                            TNameCase naming = TNameCase::AnySpelling);
  // Removes the temporary unless a commit succeeded.
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  // The new file's contents are written here, from position 0.
  TFileStream& Stream() { return *stream_; }

  // Puts the new file in place. Throws EWriteError on failure, the file then
  // as it was (a failing sync of the folder after the rename leaves the new
  // file in place and still throws: it may not survive a crash).
  void Commit();
  // As Commit, but hands back a stream open on the file now in place, at the
  // position the writing reached.
  std::unique_ptr<TFileStream> CommitAndKeep();

  // The errno of the step that failed; 0 while nothing has.
  int Error() const { return error_; }
  // The file that is replaced: the link's target for a symbolic link.
  const std::string& Target() const { return target_; }
  // Whether the commit writes the file in place.
  bool InPlace() const { return inPlace_; }

 private:
  [[noreturn]] void Refuse(const std::string& fileName, int error);
  [[noreturn]] void Fail(const char* step);
  void MakeTemporary(const std::string& fileName);
  void Rename(bool closeFirst);
  void WriteInPlace(bool keep);

  std::string target_;
  TFileHold hold_;
  THeldTemporary temporary_;
  std::unique_ptr<TFileStream> stream_;
  bool inPlace_ = false;
  bool committed_ = false;
  int error_ = 0;
};

// Writes the file whole through `fill`, which writes the new contents and
// says whether it could. False (errno kept, the file as it was) when fill
// fails or throws a stream error, or any step of the replacement fails; on
// success errno is as it was before.
bool ReplaceFileWith(const std::string& fileName, const std::function<bool(TStream&)>& fill,
                     TFileHold hold = TFileHold::Take, TNameCase naming = TNameCase::AnySpelling);

// Removes the temporaries beside the file (its link's target) that are
// provably this program's own, signed for it, and that no live writer
// holds; a user's file of a like name stays, and so does the kept copy the
// file records, which its next opener puts back (RestoreKeptCopies,
// KeptCopy.h). The names a temporary of the file may take are looked up
// one by one (where the file stands under another letter case than
// `fileName`'s, those of that spelling stay for the file's next save). Only
// a writer calls this: a reader writes nothing but a restore.
void RemoveLeftTemporaries(const std::string& fileName);
