// The index attached to a table: opened, kept in step with the table, and
// rewritten only when it is this table's own.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileReplacement.h"
#include "tabledb/files/InsertMark.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/ODFIndex.h"

bool TODFFile::SetIndex(const char* IndexFileName, bool InMemory) {
  if (!IsOpen()) return true;
  const vxfile::TLockWaitBound bound(kTableLockWait);
  PostRecord();
  WriteAppended();
  Index.reset();
  // A writer reads the index under the lock, so that no insert is half-way;
  // one that cannot have the lock writes nothing to the index.
  std::optional<TWriteStep> step;
  if (OpenedForWriting()) step.emplace(*this);
  const bool held = step && *step;
  const std::string name = IndexFileName == nullptr ? std::string() : IndexFileName;
  indexFileName_ = name.empty() ? name : AbsoluteFileName(name);
  if (!name.empty()) RemoveLeftTemporaries(indexFileName_);
  Index = InMemory ? TODFIndex::CreateInMemory(indexFileName_, opener_)
                   : std::make_unique<TODFIndex>(indexFileName_, opener_, cache_);
  const bool inStep = KeepIndexInStep(held);
  ReadRecord(1);
  return (held || !step) && inStep;
}

// After another writer's step: an index changed on disk, one beside a
// table another writer replaced (an insert, perhaps ended half-way), or one
// named by the mark of an insert that ended half-way (a table written in
// place changes without being replaced) is read again and kept in step. The
// lock is held.
void TODFFile::CatchUpIndex(bool TableReplaced, bool TableChanged) {
  if (!TableReplaced && !Index->ChangedOnDisk() &&
      !(TableChanged && MarkNamesIndex(FileName, indexFileName_)))
    return;
  Index->Reload();
  KeepIndexInStep(true);
  indexReloaded_ = true;
}

// An index longer than the table (the original's trace of a table cut
// short), or one an insert ended half-way left, is rebuilt where this object
// may write it and it is this table's; otherwise it is read in the table's
// record order. False when it is out of step and was not rebuilt.
bool TODFFile::KeepIndexInStep(bool MayRewrite) {
  const bool marked = MarkNamesIndex(FileName, indexFileName_);
  if (!marked && Index->Count() <= FileRecords()) return true;
  if (MayRewrite && OpenedForWriting() && Index->Writable() && IndexOfThisTable() && RebuildIndex()) {
    if (marked) ClearInsertMark(FileName, indexFileName_);
    return true;
  }
  Index->FollowTable(FileRecords());
  return false;
}

// A file rewritten as this table's index must have read as one: not the
// table's own file nor its memo file, its key field one of the table's,
// every entry one of its records.
bool TODFFile::IndexOfThisTable() {
  const TFileId index = FileIdAt(LocalPath(indexFileName_));
  if (index == TFileId() || index == lock_.File() || index == FileIdAt(LocalPath(MemoFileName)) ||
      FindField(Index->KeyField().c_str()) == nullptr)
    return false;
  const std::optional<std::vector<std::int32_t>> entries = Index->Entries();
  return entries && std::all_of(entries->begin(), entries->end(),
                                [&](std::int32_t record) { return record >= 1 && record <= FileRecords(); });
}

std::vector<std::int32_t> TODFFile::KeyOrder() {
  const std::vector<BYTE> record = RecordBuffer, saved = SavedRecord;
  const TStructItem* keyField = FindField(Index->KeyField().c_str());
  const std::int32_t records = FileRecords();
  std::vector<std::string> keys;
  std::vector<std::int32_t> order;
  keys.reserve(std::size_t(records));
  order.reserve(std::size_t(records));
  char text[kFieldTextSize];
  for (std::int32_t n = 1; n <= records; ++n) {
    text[0] = '\0';
    if (keyField != nullptr && ReadPhysical(n)) FieldToText(*keyField, text);
    keys.emplace_back(text);
    order.push_back(n);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    return std::strcmp(keys[std::size_t(a - 1)].c_str(), keys[std::size_t(b - 1)].c_str()) < 0;
  });
  RecordBuffer = record;
  SavedRecord = saved;
  return order;
}

// The caller holds the lock.
bool TODFFile::RebuildIndex() { return Index->Rewrite(KeyOrder()); }
