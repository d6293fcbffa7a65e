// The advisory lock under which a shared table is written. It is an
// open-file-description lock on a descriptor of the table's own, so two table
// objects of one process exclude each other as two processes do. A writer
// waits for another at most kTableLockWait (one stopped inside a step must
// not stop every other writer), then its step fails with EBUSY; one call of
// the table waits that long in all (vxfile::TLockWaitBound), not per wait.
//
// A write step holds the whole file. A batch of steps holds the bytes behind
// the header from its first step to its last, and the header's bytes only
// during each step: readers, who read the header under a shared hold of its
// bytes, never wait longer than one step. The same descriptor tells whether
// the file is still the one at the table's name (another writer may have
// replaced it) and reads the header past every buffer.
//
// Where the file system has no locks (ENOLCK, EOPNOTSUPP), the lock goes on
// without them, as the table's design shares tables: every hold is had at
// once, and Locking() turns false so that what is safe only under a lock is
// not done.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/files/FileCalls.h"

class TFileStream;

inline constexpr std::chrono::milliseconds kTableLockWait{4000};

using TFileId = vxfile::TFileId;

// What one look at an open file tells: which file, under how many names
// (none once another writer replaced it), and how long; and when it last
// changed (ns of the wall clock), which every write moves, the looker's own
// too: two looks find the same file as it was whatever that time.
struct TFileLook {
  TFileId File;
  std::uint64_t Links = 0;
  std::int64_t Size = -1;
  std::int64_t ChangedAt = 0;
  bool operator==(const TFileLook& Other) const {
    return File == Other.File && Links == Other.Links && Size == Other.Size;
  }
};

// Empty when the descriptor is not open.
TFileId FileIdOf(int Descriptor);
// Empty when there is no file at the name.
TFileId FileIdAt(const std::string& Path);

class TTableLock final {
 public:
  // The file's first HeaderBytes bytes are its header.
  explicit TTableLock(int HeaderBytes);
  ~TTableLock();
  TTableLock(const TTableLock&) = delete;
  TTableLock& operator=(const TTableLock&) = delete;

  // Opens the file at Path for reading and writing (the lock needs it);
  // false, with nothing open, when it cannot.
  bool Open(const std::string& Path);
  // Opens the file at Path and holds its lock, going on to the file that
  // took its place while this one waited; false, with nothing open, when
  // it cannot.
  bool HoldFileAt(const std::string& Path);
  // Opens the file now at the name and takes there what is held here (the
  // old file's holds go); false, with nothing open, when it cannot.
  bool MoveToName();
  void Close();
  bool IsOpen() const { return descriptor_ >= 0; }

  // Nested holds share one lock: the first waits for it, the last lets it go.
  bool Hold();
  // As Hold, without waiting: false when another holds the file now.
  bool TryHold();
  void Release();
  // False once the file system refused locks on this file.
  bool Locking() const { return !withoutLocks_; }
  // Holds not yet released; 0 when no step is under way.
  int Holds() const { return holds_; }
  // A batch keeps other writers out between its steps; batches nest.
  // Another object of this thread that steps on the same file ends the
  // batch (waiting for it would hold the thread for the whole bound).
  bool HoldBatch();
  void ReleaseBatch();
  bool InBatch() const { return batches_ > 0; }
  // Whether letting go of one hold or batch lets the file go.
  bool LastHold() const { return holds_ + batches_ == 1; }

  // Lets the lock go for a moment, so that a writer who needs it to end its
  // step has it, then waits for it again; the holds stay.
  bool StepAside();

  // Goes on with File, open on the file that took this one's place, whose
  // whole range it already holds; the holds carry over.
  void TakeOver(std::unique_ptr<TFileStream> File, const std::string& Path);

  // Whether the name still leads to the file this lock was opened on.
  bool StillAtItsName() const;
  TFileId File() const { return file_; }
  // False when the file cannot be looked at.
  bool Look(TFileLook& Look) const;
  bool ReadAt(void* Bytes, std::size_t Size, std::int64_t Offset) const;
  // Forces the file's writes to disk.
  bool Sync() const;
  // The file's change time brought past Past (ns of the wall clock): see
  // MarkChangedPast.
  bool MarkChangedPast(std::int64_t Past) const;

  // Reads the header of the file at Path under a shared hold of its bytes,
  // through Read, which is told the file held: the file at Path while the
  // hold stands, since every replacement of a table is made under a hold of
  // the file it replaces (a hold had on a file a rename replaced meanwhile
  // is let go and taken on the file now at Path). False (errno kept) when
  // the hold cannot be had, the file cannot be opened or looked at for it,
  // or Read fails. Where no file is at Path (the caller's stream is no file
  // another process can write: Read is told of no file), and on a file
  // system without locks, it is read without the hold.
  static bool ReadHeaderHeld(const std::string& Path, int HeaderBytes,
                             const std::function<bool(const TFileId& Held)>& Read);

 private:
  // Read at every step: kept beside the stream that owns it.
  int Descriptor() const { return descriptor_; }
  bool SetLock(vxfile::TLockKind Kind, std::int64_t Start, std::int64_t Length,
               std::chrono::milliseconds Wait = kTableLockWait) const;
  void TakeBatchesOfTheFile();

  int headerBytes_;
  std::unique_ptr<TFileStream> stream_;
  int descriptor_ = -1;
  std::string path_;
  TFileId file_;
  int holds_ = 0;
  int batches_ = 0;
  mutable bool withoutLocks_ = false;
};
