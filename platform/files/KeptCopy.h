// A complete copy of a file's bytes, made before the file is written in
// place and put back if that write fails: the file's journal. It is one of
// the held temporaries (HeldTemporary.h) of the name its writer writes
// through (a symbolic link's target); a file whose folder takes no new file
// is not written in place at all. The copy is forced to disk and then
// closed by a mark: its length and the identity of the file it copies.
//
// A file may have other names (a second hard link, in another folder too),
// so the copy is found through the file, not beside one of its names: while
// it stands, the file carries a record, an extended attribute naming the
// copy's full path, set and forced to disk before the first write in place
// and taken away after the last. Where the file system keeps no extended
// attributes no record can be made, and the file is not written in place
// (EOPNOTSUPP), nothing written.
//
// An in-place writer holds a write lock over the whole file from before it
// makes the copy until the copy is gone, and holds the copy itself; a
// recorded copy, signed and marked for the file, that no one holds was left
// by a writer killed in the middle of its write, and the file's next opener
// or writer, through whichever name, under the file's lock, puts it back
// before the file is used (RestoreKeptCopies).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/HeldTemporary.h"

// The longest one call waits, in all, for another writer's in-place write.
inline constexpr std::chrono::milliseconds kInPlaceWriteWait{4000};

// The wall clock, and how far it runs ahead of the steady clock: that lead
// shrinks only when the wall clock is set back.
struct TClockReading {
  std::int64_t Wall = 0, WallPastSteady = 0;  // ns
  static TClockReading Now();
};

// Who holds the write lock over the file while its kept copies are dealt
// with: the call itself, or its caller (a table's write step).
enum class TFileHold { Take, HeldByCaller };

class TKeptCopy final {
 public:
  // Copies the file open on `file` (for reading and writing), which is
  // `target`, held by the caller, and records the copy on the file; false,
  // errno kept and nothing left, when the copy cannot be made whole and
  // forced to disk beside the file, or held, or recorded. The file is
  // marked changed first (TKeptCopyWatch).
  bool Make(int file, const std::string& target);
  // Writes the kept bytes back over `file` and cuts it to their length,
  // forced to disk. The copy stays until dropped.
  bool PutBack(int file);
  // Removes the file's record, then the copy, unmarked first so that a name
  // that cannot be removed is no copy to put back.
  void Drop();
  // Leaves the copy for the next opener of the file: it holds the only
  // whole bytes of the file.
  void Leave() { copy_.LetGo(); }

 private:
  bool Record(int file, const std::string& recorded);

  THeldTemporary copy_;
  std::int64_t size_ = 0;
  int file_ = -1;  // the caller's, while the copy stands
};

// Copies `size` bytes from the start of one open file to the start of
// another; false, errno kept, when a read or a write fails or the source is
// shorter.
bool CopyFileBytes(int from, int to, std::int64_t size);

// Makes sure the change time of the file open on `file` is past `past` (ns
// of the wall clock), touching it again, on a file system of coarse times,
// until its clock has moved on: a writer that changes a file without
// changing its size marks it so past the moment it took the lock, for
// TKeptCopyWatch's callers to see the change. False, errno kept, when the
// file cannot be looked at or touched.
bool MarkChangedPast(int file, std::int64_t past);

// What an opener or a writer finds of a file's kept copies.
struct TKeptCopyCheck {
  // No kept copy of the file stands: none was there, or each was put back.
  bool Clear = true;
  // Else the copy that stands, and why: EBUSY while its writer still writes
  // (past the wait), EACCES (or another errno) when it cannot be put back,
  // ENOLCK where the file system has no locks, so that it is not safe to.
  std::string Copy;
  int Error = 0;
  // How many copies were put back: the file's bytes changed under the
  // caller, who reads again what it knew of them.
  int Restored = 0;
  // Whether the file may be used: no copy stands, or the file system has no
  // locks, where no copy is put back and the file is used as it is.
  bool FileUsable() const;
};

// Puts back the kept copy the file at `target` (a symbolic link's target)
// records, where its writer is gone, under the write lock over the whole
// file: taken here (waiting at most `wait` for an in-place writer that holds
// it), or held by the caller. A copy whose writer still holds it, or that
// cannot be put back (no write permission, no locks), is reported, and the
// file must not be read: it may be torn. A file without a record costs one
// look at it, whatever else stands in its folder.
TKeptCopyCheck RestoreKeptCopies(const std::string& target, TFileHold hold,
                                 std::chrono::milliseconds wait = kInPlaceWriteWait);

// RestoreKeptCopies for a caller that holds the file's write lock at every
// step and looks at the file there anyway (a table's write steps). Every
// in-place writer marks the file changed later than the moment it took the
// lock before its copy can stand (TKeptCopy::Make), and the caller tells when
// its hold ends (HoldEnds); so where the file's change time is no later than
// the end of the caller's last hold, and the look under that hold found no
// copy, no in-place writer has come since, and the folder is not read.
// Where the file system's times are not stamped by this machine's clock (a
// network file system), or the clock was set back, the folder is read at
// every step.
class TKeptCopyWatch final {
 public:
  // Whether no in-place writer can have come since the caller's last hold:
  // `changed` is the file's change time (ns of the wall clock) as the
  // caller's look under its hold now found it.
  bool Quiet(std::int64_t changed) const;
  // Where it is not quiet: RestoreKeptCopies, the watch learning from it.
  TKeptCopyCheck Restore(const std::string& target, TFileHold hold,
                         std::chrono::milliseconds wait = kInPlaceWriteWait);
  // The caller's hold ends: told after its last write under the hold and
  // before it lets go.
  void HoldEnds();

 private:
  // The last look found no copy, on a file system whose times this
  // machine's clock stamps.
  bool clearSeen_ = false;
  // The clock when the hold after that look ended; none before it ends.
  std::optional<TClockReading> quietSince_;
};

// The complete kept copy of `target` that the file records, written by a
// live writer or left by a dead one, wherever it stands (beside another name
// of the file, too); empty when there is none.
std::string KeptCopyBeside(const std::string& target);
// Whether the file open on `copy` is a complete kept copy of `target`, the
// file now at that name, by its mark.
bool IsKeptCopyOf(int copy, const std::string& target);
// Whether it is the copy the file at `target` records: a journal, which no
// one removes but the file's restore or its writer.
bool IsRecordedKeptCopy(int copy, const std::string& target);
