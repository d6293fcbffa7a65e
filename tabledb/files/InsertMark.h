// The mark of an insert under way: a small file beside the table, named
// after it, holding the names of the indexes inserts rewrite (a line each).
// It is in place, and on disk, before the first of table and index is
// replaced, and the insert's name leaves it after the second, as a journal
// would; inserts are made under the table's lock, so a writer that finds a
// name there while it holds the lock finds the trace of an insert that
// ended half-way, and rebuilds that index. The inserter holds the mark (a
// lock on it) from its writing to the insert's end: a writer that reaches
// the new table between its taking the name and the inserter's locking it
// finds the mark held, and lets the inserter end first.
#pragma once

#include <string>

// "<table's file name>.inserting" (a symbolic link's target's); for a name
// too long to take the suffix, the name cut short with a digest of it
// (SideFileName). A table with more than one name records on its file the
// place its first inserter put the mark, beside the name it wrote through,
// and every writer through any name takes that place while the record
// stands (it goes with the mark).
std::string InsertMarkName(const std::string& TableFileName);
// Whether a name holds a control character (a line break): no mark can
// hold it.
bool HasControlCharacter(const std::string& Name);
// False (errno kept, the mark as it was) when the mark cannot be written;
// EINVAL for a name holding a control character.
bool MarkInsert(const std::string& TableFileName, const std::string& IndexFileName);
// Whether the mark names the index at IndexFileName.
bool MarkNamesIndex(const std::string& TableFileName, const std::string& IndexFileName);
// The mark without that name; no mark once no name is left.
void ClearInsertMark(const std::string& TableFileName, const std::string& IndexFileName);

// Whether an insert into the table is under way: its mark is there and held.
bool InsertUnderWay(const std::string& TableFileName);

// The inserter's hold of its mark, let go when it ends.
class TInsertHold final {
 public:
  TInsertHold() = default;
  ~TInsertHold();
  TInsertHold(const TInsertHold&) = delete;
  TInsertHold& operator=(const TInsertHold&) = delete;
  // Holds the mark just written; false (errno kept) when it cannot.
  bool Take(const std::string& TableFileName);

 private:
  int descriptor_ = -1;
};
