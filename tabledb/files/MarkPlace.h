// Where the mark of a step under way on a table (an insert's, a whole
// rewrite's) stands: beside the table file itself (through a symbolic link,
// beside its target), under the table's name and the mark's suffix, cut to
// fit with a digest (SideFileName). A table of more names than one is
// written in place, and each name's folder would hold a mark of its own:
// the table file records the place of its mark instead (an extended
// attribute), so that a writer through any name finds the one mark while
// the record stands.
#pragma once

#include <string>

struct TMarkPlace {
  const char* Record;  // the extended attribute's name
  const char* Suffix;  // of the mark's name beside the table file
};

// How a step takes a record that cannot be set.
enum class TPlaceRecord {
  // The record is forced to disk with the table file, and a record that
  // cannot be set refuses the step: a mark only one name finds would be
  // finished by no one else.
  Synced,
  // A file system that keeps no record takes none, and none is needed:
  // there no table is written in place (KeptCopy.h), so it has one name for
  // the writer.
  WhereKept,
};

// The table file a mark goes beside: a symbolic link resolved to its
// target.
std::string TableTarget(const std::string& TableFileName);
// The place the table file records, or the one beside it.
std::string MarkNameOf(const std::string& TableFileName, const TMarkPlace& Place);
// Records the mark's place on a table file of more names than one (a table
// of one name needs no record: its mark is beside that name); false (errno
// kept) where it cannot, as How says.
bool RecordMarkPlace(const std::string& TableFileName, const TMarkPlace& Place, TPlaceRecord How);
// Takes the record away, where there is one.
void ForgetMarkPlace(const std::string& TableFileName, const TMarkPlace& Place);
