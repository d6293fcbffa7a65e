/*
 * Finds, sets and removes the attribute on a table file that says where its mark stands. Each
 * lookup starts by resolving the given name to its link target, so a symbolic link and its target
 * lead to the same place. MarkNameOf prefers a recorded place to the derived one, and
 * RecordMarkPlace stores what MarkNameOf returns, so a later writer through another name repeats
 * the first place instead of replacing it.
 */
#include "tabledb/files/MarkPlace.h"

#include <cerrno>
#include <functional>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"

namespace {

// Runs `change` on a descriptor of the table file open for writing; errno
// as the change left it.
bool OnTableFile(const std::string& Table, const std::function<bool(int)>& change) {
  const int file = vxfile::Open(Table, vxfile::TOpen::Write);
  if (file < 0) return false;
  const bool changed = change(file);
  // Closing the file may change errno, and callers report the error of the change itself.
  const int error = errno;
  vxfile::Close(file);
  errno = error;
  return changed;
}

}  // namespace

std::string TableTarget(const std::string& TableFileName) { return LinkTargetOf(LocalPath(TableFileName)); }

std::string MarkNameOf(const std::string& TableFileName, const TMarkPlace& Place) {
  const std::string target = TableTarget(TableFileName);
  std::string recorded;
  if (vxfile::GetAttribute(target, Place.Record, &recorded) == 0 && !recorded.empty()) return recorded;
  return SideFileName(target, Place.Suffix);
}

bool RecordMarkPlace(const std::string& TableFileName, const TMarkPlace& Place, TPlaceRecord How) {
  const std::string table = TableTarget(TableFileName);
  vxfile::TFileFacts info;
  if (vxfile::Stat(table, &info) != 0 || info.Links < 2) return true;
  const std::string mark = MarkNameOf(table, Place);
  return OnTableFile(table, [&](int file) {
    if (How == TPlaceRecord::Synced)
      return vxfile::SetAttributeOf(file, Place.Record, mark) == 0 && vxfile::Sync(file) == 0;
    // Under WhereKept, a file system without attributes counts as success; other errors still
    // refuse the step.
    return vxfile::SetAttributeOf(file, Place.Record, mark) == 0 || vxfile::AttributesUnavailable(errno) ||
           errno == ENODATA;
  });
}

void ForgetMarkPlace(const std::string& TableFileName, const TMarkPlace& Place) {
  const std::string table = TableTarget(TableFileName);
  std::string recorded;
  // Looking first spares opening the table for writing when it holds no record.
  if (vxfile::GetAttribute(table, Place.Record, &recorded) != 0) return;
  OnTableFile(table, [&](int file) { return vxfile::RemoveAttributeOf(file, Place.Record) == 0; });
}
