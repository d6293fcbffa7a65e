// The advisory lock under which a shared table is written. It is an
// open-file-description lock on a descriptor of the table's own, so two table
// objects of one process exclude each other as two processes do; readers
// take no lock and wait for no writer. A writer waits for another at most
// kTableLockWait (one stopped inside a step must not stop every other
// writer), then its step fails with EBUSY. The same descriptor tells whether the
// file is still the one at the table's name (another writer may have
// replaced it) and reads the header past every buffer.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::chrono::milliseconds kTableLockWait{4000};

// Which file a descriptor is open on, whatever its name now.
struct TFileId {
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const TFileId&) const = default;
};

// Empty when the descriptor is not open.
TFileId FileIdOf(int Descriptor);

class TTableLock final {
 public:
  TTableLock() = default;
  ~TTableLock();
  TTableLock(const TTableLock&) = delete;
  TTableLock& operator=(const TTableLock&) = delete;

  // Opens the file at Path for reading and writing (the lock needs it);
  // false, with nothing open, when it cannot.
  bool Open(const std::string& Path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Nested holds share one lock: the first waits for it, the last lets it go.
  bool Hold();
  void Release();
  // Holds not yet released; 0 when the lock is free.
  int Holds() const { return holds_; }

  // Whether the name still leads to the file this lock was opened on.
  bool StillAtItsName() const;
  TFileId File() const { return file_; }
  bool ReadAt(void* Bytes, std::size_t Size, off_t Offset) const;
  // The file's size; -1 when it cannot be had.
  std::int64_t Size() const;
  // Forces the file's writes to disk.
  bool Sync() const;

 private:
  bool SetLock(short Type) const;

  int fd_ = -1;
  std::string path_;
  TFileId file_;
  int holds_ = 0;
};
