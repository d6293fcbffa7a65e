// Builds a new table file and its memo file from scratch: the writer of the
// content builder and of tests that need whole tables. (The engine itself
// only changes records of existing tables.)
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"
#include "tabledb/streams/TableLock.h"

struct TFieldDef {
  std::string Name;  // at most 10 characters
  BYTE Type = 0;     // ODF_FT_...
  BYTE Width = 0;
  BYTE Decimals = 0;
};

// A table as one read of it found it, taken under the table's hold: which
// file was at its name, and its bytes (a digest of them). A rewrite built
// from what it read saves only while the table is still so (SaveToFile).
struct TTableState {
  TFileId File;  // empty: no file at the name
  std::int64_t Size = -1;
  std::uint64_t Digest = 0;
  bool operator==(const TTableState&) const = default;
};

// The table at FileName now, taken before its records are read for a
// rewrite; nullopt when it cannot be read (or its hold had in time).
std::optional<TTableState> ReadTableState(const std::string& FileName);

// Faults of the caller (a name too long, an unknown field, a value of the
// wrong type, a record beyond 65535 bytes) throw std::invalid_argument.
class TTableWriter final {
 public:
  // Values lie in file order from offset 1 on (byte 0 is the deleted flag).
  explicit TTableWriter(std::vector<TFieldDef> Fields);

  // Appends a blank record; the setters write into the last one.
  TTableWriter& AddRecord();
  // Cut to Width - 1 bytes and a NUL.
  TTableWriter& SetString(std::string_view Field, std::string_view Text);
  // Cut to (Width - 2) / 2 units and a NUL.
  TTableWriter& SetWideString(std::string_view Field, std::u16string_view Text);
  // Byte, word, smallint and integer fields.
  TTableWriter& SetNumber(std::string_view Field, std::int32_t Value);
  // Appends the value to the memo file as one block and points the field at
  // it. The reference's size counts the block with its 12-byte header, as
  // the memo files this system reads were written. An empty value leaves
  // the field without a value.
  TTableWriter& SetMemo(std::string_view Field, BYTE Kind, std::span<const BYTE> Value);

  int RecordCount() const { return static_cast<int>(records_.size()); }
  bool HasMemoFields() const;
  std::vector<BYTE> TableBytes() const;
  // A 16-byte zero preamble (offset 0 means "no value"), then the blocks.
  const std::vector<BYTE>& MemoBytes() const { return memo_; }
  // The table, and beside it (last letter of the name made "m") the memo
  // file when there are memo fields, as one write step of the table (see
  // ODFFile.h): both change or, on a failure, neither; false (errno kept)
  // when a file cannot be written.
  bool SaveToFile(const std::string& FileName) const;
  // As SaveToFile, for a rewrite built from the table as ReadAs found it
  // (one read-modify-write): refused with ESTALE, nothing written, when
  // the table changed since (another file at its name, other bytes), so
  // that nothing another writer committed meanwhile is lost.
  bool SaveToFile(const std::string& FileName, const TTableState& ReadAs) const;

 private:
  struct TPlacedField {
    TFieldDef Def;
    int Offset = 0;
  };
  BYTE* ValueOf(std::string_view Field, std::initializer_list<BYTE> Types, TPlacedField*& Placed);
  // Under the table's lock, with ReadAs where the rewrite was built from
  // what it read.
  bool Save(const std::string& FileName, const TTableState* ReadAs) const;
  // The memo file and the table, the caller holding the table at Name on
  // Lock (not open where there is none) since HeldFrom (ns of the wall
  // clock).
  bool SaveHeld(const std::string& Name, const TTableLock& Lock, std::int64_t HeldFrom) const;

  std::vector<TPlacedField> fields_;
  int recordSize_ = 1;
  std::vector<std::vector<BYTE>> records_;
  std::vector<BYTE> memo_;
};

// The memo file of a table file: its name with the last character "m".
std::string MemoFileNameOf(const std::string& TableFileName);
