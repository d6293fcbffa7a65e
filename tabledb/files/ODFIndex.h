// Index files: a second order of a table's records, as a list of record
// numbers usually sorted by one key field.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/files/ReadRefusal.h"
#include "tabledb/files/KeyTexts.h"
#include "tabledb/streams/TableFiles.h"

class TBlockCache;
class TStream;

constexpr int kIndexHeaderSize = 15;

// The first 15 bytes: key field name (NUL-terminated, 11 bytes) and the
// entry count (signed 32-bit). Entry n lies at 15 + 4 x (n - 1).
struct TODFIndexHeader {
  char KeyField[11] = {};
  std::int32_t Count = 0;
};

// The checks that refuse an index file when it is read; the one that refused
// is LastRefusal<TODFIndexGuard>().
enum class TODFIndexGuard {
  None,
  Open,    // the file cannot be opened or read
  Header,  // fewer bytes than the header
  Count,   // a negative count, or more entries than the file holds
};

class TODFIndex final {
 public:
  // Opens the file for reading and writing, or for reading only when it
  // cannot be written. A file that cannot be read, or whose count does not
  // match its size, gives an index without stream and entries. Cache (may
  // be null) is the block cache of the index's table.
  explicit TODFIndex(const std::string& FileName, TStreamOpener Opener = OpenFileStream,
                     std::shared_ptr<TBlockCache> Cache = nullptr);
  // The same over a copy of the whole file in memory; no file stays open.
  static std::unique_ptr<TODFIndex> CreateInMemory(const std::string& FileName,
                                                   TStreamOpener Opener = OpenFileStream);
  virtual ~TODFIndex();

  TODFIndexHeader Header;
  std::int32_t Current = 0;
  std::unique_ptr<TStream> Stream;
  // What searches of the table read through this index: a cache of the
  // records' keys, which changes nothing a reader of the index sees.
  mutable TKeyTexts KeyTexts;

  // Current := Current + Delta clamped to 0..Count - 1; the record number
  // there (0 for an index without entries).
  virtual std::int32_t Skip(std::int32_t Delta);
  // The record number of entry N (1-based); -1 outside 1..Count.
  std::int32_t RecordOf(std::int32_t N);
  std::string KeyField() const;
  std::int32_t Count() const { return Header.Count; }
  bool Writable() const { return writable_; }

  // Keeps the index in step with a record inserted into the table at
  // physical place RecordNo: later records move one on, and the new record
  // becomes entry Position. The file is replaced as a whole; False (nothing
  // changed) when it cannot be written.
  bool InsertRecord(std::int32_t Position, std::int32_t RecordNo);

  // Every entry in order; none when one cannot be read.
  std::optional<std::vector<std::int32_t>> Entries();
  // Replaces the file with these entries under the same key field and reads
  // it again; False (nothing changed) when it cannot be written.
  bool Rewrite(const std::vector<std::int32_t>& Entries);
  // Orders Records records by their keys, whatever the file says, in the
  // order Build gives them, built once, when an entry is first needed; the
  // file is let go. (An index out of step with its table that cannot be
  // rewritten is read so: searches through it find every key, and an open
  // that never reads through it pays nothing.)
  void FollowKeyOrder(std::int32_t Records, std::function<std::vector<std::int32_t>()> Build);
  // Whether the entries are those of FollowKeyOrder, not the file's.
  bool FollowsTable() const { return followsTable_; }
  // Reads the file at the index's name again (another writer may have
  // replaced it).
  void Reload();
  // Whether the file at the index's name is another, or was written, since
  // it was read (or the index followed the table).
  bool ChangedOnDisk() const;
  const std::string& FileName() const { return fileName_; }

 private:
  TODFIndex(const std::string& FileName, TStreamOpener Opener, bool InMemory,
            std::shared_ptr<TBlockCache> Cache);
  void Load();
  // Each throws the check that refused the file.
  void Attach();
  void ReadHeader();
  std::vector<BYTE> FileBytes(const std::vector<std::int32_t>& Entries) const;
  // Which file is at the name, how long, written when; zero when none.
  struct TLook {
    std::uint64_t Device = 0, Inode = 0;
    std::int64_t Size = -1, Modified = 0;
    bool operator==(const TLook&) const = default;
  };
  TLook LookAtName() const;

  std::string fileName_;
  TStreamOpener opener_;
  std::shared_ptr<TBlockCache> cache_;
  bool inMemory_ = false;
  bool writable_ = false;
  bool followsTable_ = false;
  std::function<std::vector<std::int32_t>()> buildOrder_;
  std::vector<std::int32_t> keyOrder_;
  TLook read_;
};
