// The index attached to a table: opened, kept in step with the table, and
// rewritten only when it is this table's own.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileReads.h"
#include "platform/files/FileReplacement.h"
#include "platform/vcl/core/SysUtils.h"
#include "tabledb/files/InsertMark.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/ODFIndex.h"

namespace {

// Tables of one shape and like keys (two classes' results) read alike
// through each other's index: an index named after another table beside it
// ("results.idx" beside "results.odf") is that table's.
bool NamedAfterAnotherTable(const std::string& Index, const TFileId& Table) {
  const TFileId named = FileIdAt(LocalPath(ChangeFileExt(Index, ".odf")));
  return named != TFileId() && !(named == Table);
}

// Keys compare as searches compare them.
int CompareKeys(TODFFile& Table, const std::string& A, const std::string& B) {
  if (!Table.OnStrComp) return std::strcmp(A.c_str(), B.c_str());
  std::int32_t result = 0;
  Table.OnStrComp(&Table, A.c_str(), B.c_str(), result);
  return int(result);
}

// The field an index's key names; none for an empty name.
const TStructItem* KeyFieldOf(const TODFFile& Table, const std::string& Key) {
  return Key.empty() ? nullptr : Table.FindField(Key.c_str());
}

// An index named after this table ("words.idx" beside "words.odf").
bool NamedAfterTable(const std::string& Index, const TFileId& Table) {
  return FileIdAt(LocalPath(ChangeFileExt(Index, ".odf"))) == Table;
}

// Whether every entry leads to a record of its own, and the records' keys,
// read in the index's order, never fall (blank keys aside: an insert puts
// its blank record where it is asked to, not where its key sorts) and, for
// an index whose name does not prove it this table's (Named false), rise at
// least once: blank or equal keys prove nothing. An insert cut short
// between table and index put a blank record at its place and moved the
// records from there on one further: the entries are then also read one
// record on from one of the table's blank records.
bool EntriesInKeyOrder(const std::vector<std::int32_t>& Entries, std::int32_t Records, bool CutInsert,
                       bool Named, const std::function<std::string(std::int32_t)>& KeyOf,
                       const std::function<int(const std::string&, const std::string&)>& Compare) {
  std::vector<bool> led(std::size_t(Records) + 1, false);
  for (const std::int32_t record : Entries) {
    if (led[std::size_t(record)]) return false;
    led[std::size_t(record)] = true;
  }
  std::vector<std::optional<std::string>> keys(std::size_t(Records) + 1);
  const auto keyOf = [&](std::int32_t record) -> const std::string& {
    std::optional<std::string>& key = keys[std::size_t(record)];
    if (!key) key = KeyOf(record);
    return *key;
  };
  const auto inOrderFrom = [&](std::int32_t at) {
    const std::string* last = nullptr;
    bool rose = Named;
    for (const std::int32_t record : Entries) {
      const std::int32_t read = record < at ? record : record + 1;
      if (read > Records) return false;
      const std::string& key = keyOf(read);
      if (key.empty()) continue;
      if (last != nullptr) {
        const int order = Compare(*last, key);
        if (order > 0) return false;
        rose = rose || order < 0;
      }
      last = &key;
    }
    return rose;
  };
  if (inOrderFrom(Records + 1)) return true;
  for (std::int32_t at = 1; CutInsert && at <= Records; ++at)
    if (keyOf(at).empty() && inOrderFrom(at)) return true;
  return false;
}

}  // namespace

std::string TODFFile::KeyTextInFile(const TStructItem& KeyField, std::int32_t N, std::int32_t Records) {
  char text[kFieldTextSize] = {};
  const bool read = RefusedAsFalse<TODFGuard>([&] {
    TFileReads<TODFGuard> file(*stream_, TODFGuard::Open, RecordOffset(Records + 1));
    file.Read(RecordOffset(N), recordBuffer_.data(), header_.RecordSize, TODFGuard::Open);
    return true;
  });
  if (read) FieldToText(KeyField, text);
  return text;
}

bool TODFFile::SetIndex(const char* IndexFileName, bool InMemory) {
  if (!IsOpen()) return true;
  const vxfile::TLockWaitBound bound(kTableLockWait);
  // The insert mark keeps an index's name on a line of its own.
  if (IndexFileName != nullptr && HasControlCharacter(IndexFileName)) {
    errno = EINVAL;
    return false;
  }
  PostRecord();
  WriteAppended();
  index_.reset();
  // A writer reads the index under the lock, so that no insert is half-way;
  // one that cannot have the lock writes nothing to the index.
  std::optional<TWriteStep> step;
  if (OpenedForWriting()) step.emplace(*this);
  const bool held = step && *step;
  const std::string name = IndexFileName == nullptr ? std::string() : IndexFileName;
  indexFileName_ = name.empty() ? name : AbsoluteFileName(name);
  if (!name.empty() && OpenedForWriting()) RemoveLeftTemporaries(indexFileName_);
  index_ = InMemory ? TODFIndex::CreateInMemory(indexFileName_, opener_)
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
  if (!TableReplaced && !index_->ChangedOnDisk() &&
      !(TableChanged && MarkNamesIndex(fileName_, indexFileName_)))
    return;
  index_->Reload();
  KeepIndexInStep(true);
  indexReloaded_ = true;
}

// An index longer than the table (the original's trace of a table cut
// short), or one an insert ended half-way left, is rebuilt where this object
// may write it and it is this table's; otherwise it is read through the
// records' key order, built once, when first needed (a reader after a killed
// insert finds every key). False when it is out of step and was not
// rebuilt.
bool TODFFile::KeepIndexInStep(bool MayRewrite) {
  const bool marked = MarkNamesIndex(fileName_, indexFileName_);
  if (!marked && index_->Count() <= FileRecords()) return true;
  if (MayRewrite && OpenedForWriting() && index_->Writable() && IndexOfThisTable() && RebuildIndex()) {
    if (marked) ClearInsertMark(fileName_, indexFileName_);
    return true;
  }
  index_->FollowKeyOrder(FileRecords(), [this] { return KeyOrder(); });
  return false;
}

// A file rewritten as this table's index must have read as an index of
// this table: not the table's own file nor its memo file nor named after
// another table, its key field named and one of the table's, every entry
// one of its records, and the records its entries lead to, read in its
// order, distinct and in the order searches compare keys in, every entry
// read (an index is a few bytes a record). Where two tables of the same key
// field and count are both in key order, an index named after neither
// cannot be told to be one's rather than the other's: its entries are
// record numbers only.
bool TODFFile::IndexOfThisTable() {
  const TFileId index = FileIdAt(LocalPath(indexFileName_));
  const TStructItem* keyField = KeyFieldOf(*this, index_->KeyField());
  if (index == TFileId() || index == lock_.File() ||
      (HasMemoFields(fields_) && index == FileIdAt(LocalPath(memoFileName_))) || keyField == nullptr ||
      NamedAfterAnotherTable(indexFileName_, lock_.File()))
    return false;
  const std::optional<std::vector<std::int32_t>> entries = index_->Entries();
  const std::int32_t records = FileRecords();
  if (!entries || !std::all_of(entries->begin(), entries->end(),
                               [&](std::int32_t record) { return record >= 1 && record <= records; }))
    return false;
  const std::vector<BYTE> record = recordBuffer_, saved = savedRecord_;
  const auto keyOf = [&](std::int32_t n) { return KeyTextInFile(*keyField, n, records); };
  const auto compare = [&](const std::string& a, const std::string& b) { return CompareKeys(*this, a, b); };
  // An insert cut short moved the records from its place on one, and left
  // the index as it was: an entry from there on leads to the record before
  // the one it meant.
  const bool cutInsert =
      std::int64_t(entries->size()) + 1 == records || MarkNamesIndex(fileName_, indexFileName_);
  // A stale index (the trace of a table cut short) is judged by the entries
  // the table still has room for.
  const std::vector<std::int32_t> judged(entries->begin(),
                                         entries->begin() + std::min<std::int64_t>(entries->size(), records));
  const bool ordered = EntriesInKeyOrder(judged, records, cutInsert,
                                         NamedAfterTable(indexFileName_, lock_.File()), keyOf, compare);
  recordBuffer_ = record;
  savedRecord_ = saved;
  return ordered;
}

std::vector<std::int32_t> TODFFile::KeyOrder() {
  const std::vector<BYTE> record = recordBuffer_, saved = savedRecord_;
  const TStructItem* keyField = KeyFieldOf(*this, index_->KeyField());
  const std::int32_t records = FileRecords();
  std::vector<std::string> keys;
  std::vector<std::int32_t> order;
  keys.reserve(std::size_t(records));
  order.reserve(std::size_t(records));
  for (std::int32_t n = 1; n <= records; ++n) {
    keys.push_back(keyField != nullptr ? KeyTextInFile(*keyField, n, records) : std::string());
    order.push_back(n);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    return CompareKeys(*this, keys[std::size_t(a - 1)], keys[std::size_t(b - 1)]) < 0;
  });
  recordBuffer_ = record;
  savedRecord_ = saved;
  return order;
}

// The caller holds the lock.
bool TODFFile::RebuildIndex() { return index_->Rewrite(KeyOrder()); }
