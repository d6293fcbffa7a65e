#include "tabledb/files/InsertMark.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/files/FileBytes.h"
#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "tabledb/files/MarkPlace.h"
#include "tabledb/streams/TableLock.h"

namespace {

// A mark holds a few file names.
constexpr std::int64_t kMarkBytes = 64 * 1024;
// Where a table has other names, the place of its mark is recorded on the
// table file itself, so that a writer through any name finds the one mark.
constexpr TMarkPlace kInsertMarkPlace{"user.velmorax9.inserting", ".inserting"};

// Most tables have no mark: a look at the name tells, without opening it.
std::vector<std::string> MarkedNames(const std::string& TableFileName) {
  std::vector<std::string> names;
  const std::string mark = InsertMarkName(TableFileName);
  vxfile::TFileFacts info;
  if (vxfile::Stat(mark, &info) != 0) return names;
  std::istringstream text(ReadFileText(mark, kMarkBytes).value_or(""));
  for (std::string name; std::getline(text, name);)
    if (!name.empty()) names.push_back(name);
  return names;
}

bool WriteMark(const std::string& TableFileName, const std::vector<std::string>& Names) {
  std::string text;
  for (const std::string& name : Names) text += name + "\n";
  return WriteFileText(InsertMarkName(TableFileName), text, TNameCase::AsWritten);
}

// The same index under another spelling, or through a link, is the same.
bool SameIndex(const std::string& Marked, const std::string& Index) {
  if (Marked == Index) return true;
  const TFileId file = FileIdAt(Index);
  return file != TFileId() && FileIdAt(Marked) == file;
}

}  // namespace

std::string InsertMarkName(const std::string& TableFileName) {
  return MarkNameOf(TableFileName, kInsertMarkPlace);
}

bool HasControlCharacter(const std::string& Name) {
  return std::any_of(Name.begin(), Name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool MarkInsert(const std::string& TableFileName, const std::string& IndexFileName) {
  if (HasControlCharacter(IndexFileName)) {
    errno = EINVAL;
    return false;
  }
  std::vector<std::string> names = MarkedNames(TableFileName);
  const std::string index = LocalPath(IndexFileName);
  if (std::find(names.begin(), names.end(), index) == names.end()) names.push_back(index);
  return RecordMarkPlace(TableFileName, kInsertMarkPlace, TPlaceRecord::WhereKept) &&
         WriteMark(TableFileName, names);
}

bool MarkNamesIndex(const std::string& TableFileName, const std::string& IndexFileName) {
  const std::string index = LocalPath(IndexFileName);
  const std::vector<std::string> names = MarkedNames(TableFileName);
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return SameIndex(name, index); });
}

// A mark the folder does not yet hold as removed comes back after a crash,
// where it costs a rebuild of an index that was whole.
void ClearInsertMark(const std::string& TableFileName, const std::string& IndexFileName) {
  const std::string index = LocalPath(IndexFileName);
  std::vector<std::string> names = MarkedNames(TableFileName);
  std::erase_if(names, [&](const std::string& name) { return SameIndex(name, index); });
  if (names.empty()) {
    vxfile::Unlink(InsertMarkName(TableFileName));
    ForgetMarkPlace(TableFileName, kInsertMarkPlace);
  } else
    WriteMark(TableFileName, names);
}

bool InsertUnderWay(const std::string& TableFileName) {
  using namespace std::chrono_literals;
  const std::string name = InsertMarkName(TableFileName);
  vxfile::TFileFacts info;
  if (vxfile::Stat(name, &info) != 0) return false;
  const int mark = vxfile::Open(name, vxfile::TOpen::ReadWrite);
  if (mark < 0) return false;
  const bool held = vxfile::LockRange(mark, vxfile::TLockKind::Exclusive, 0, 0, 0ms) != 0 && errno == EBUSY;
  vxfile::Close(mark);
  return held;
}

TInsertHold::~TInsertHold() {
  if (descriptor_ >= 0) vxfile::Close(descriptor_);
}

// Another writer that looks whether the insert is under way holds the mark
// only for that look.
bool TInsertHold::Take(const std::string& TableFileName) {
  descriptor_ = vxfile::Open(InsertMarkName(TableFileName), vxfile::TOpen::ReadWrite);
  if (descriptor_ < 0) return false;
  return vxfile::LockRange(descriptor_, vxfile::TLockKind::Exclusive, 0, 0, kTableLockWait) == 0;
}
