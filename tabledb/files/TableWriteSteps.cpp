// The write steps of a table: each runs under the table's lock, catches up
// with what other writers did to the file, and writes only into the file at
// the table's name.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include "platform/base/ByteOrder.h"
#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileReplacement.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/Streams.h"
#include "tabledb/files/InsertMark.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/ODFIndex.h"
#include "tabledb/files/OpenTables.h"
#include "tabledb/files/RewriteMark.h"
#include "tabledb/streams/BufferedStream.h"
#include "tabledb/streams/StreamGap.h"

namespace {

// How often a writer opens the table again, when other writers go on
// replacing it, before it gives up.
constexpr int kReopenAttempts = 100;
// Appended records written in one piece once this many bytes of them wait.
constexpr std::size_t kAppendBatchBytes = 64 * 1024;

std::int32_t CountIn(const BYTE* HeaderBytes) { return le::GetI32(HeaderBytes + TODFHeader::kCountAt); }

// A step refused for what it found: errno says why.
bool RefusedFor(int Error) {
  errno = Error;
  return false;
}

}  // namespace

bool TODFFile::Close() {
  if (closed_) return true;
  const vxfile::TLockWaitBound bound(kTableLockWait);
  closed_ = true;
  const bool written = Flush();
  index_.reset();
  stream_.reset();
  memo_.reset();
  lock_.Close();
  openState_ = ODF_OPEN_FAILED;
  UnregisterTable(this);
  return written;
}

// Marked hot: every table write step runs it (why: docs/architecture.md, tables).
[[gnu::hot]] TODFFile::TWriteStep::~TWriteStep() {
  if (held_) table_.EndHold(false);
}

TODFFile::TWriteBatch::TWriteBatch(TODFFile& Table)
    : table_(Table), held_([&] {
        const vxfile::TLockWaitBound bound(kTableLockWait);
        return Table.BeginBatch();
      }()) {}

TODFFile::TWriteBatch::~TWriteBatch() {
  if (held_) table_.EndHold(true);
}

// The outermost hold waits for the lock, then catches up with the file;
// inside a batch, which caught up as it began, no other writer has written
// since, unless a failed insert of this object's put a file at the name.
[[gnu::hot]] bool TODFFile::BeginWriteStep() { return BeginHold(false); }

bool TODFFile::BeginBatch() { return IsOpen() && OpenedForWriting() && BeginHold(true); }

[[gnu::hot]] bool TODFFile::BeginHold(bool Batch) {
  if (!lock_.IsOpen() && !Reopen()) return false;
  const bool caughtUp = lock_.Holds() > 0 || (lock_.InBatch() && !lookAgain_);
  if (!(Batch ? lock_.HoldBatch() : lock_.Hold())) return false;
  if (caughtUp) return true;
  headerRead_ = false;
  if (CatchUp()) {
    lookAgain_ = false;
    return true;
  }
  EndHold(Batch);
  return false;
}

[[gnu::hot]] void TODFFile::EndHold(bool Batch) {
  if (lock_.LastHold()) keptCopies_.HoldEnds();
  if (Batch)
    lock_.ReleaseBatch();
  else
    lock_.Release();
}

// Under the lock: makes sure the step writes into the file now at the
// table's name and knows the count that file holds. A look at the open file
// that finds it as this object left it (the same file under as many names,
// none of them lost, as long) reads nothing more: no other writer added to
// it, replaced it or took it away since. (A writer that changes a table
// whole puts a new file at its name, so the old one loses that name.)
//
// A file this object holds for the first time may be one an inserter has
// just put in place and not yet locked: while that insert is under way,
// this object lets the lock go to it.
[[gnu::hot]] bool TODFFile::CatchUp() {
  // The wait for an insert under way is bounded from the first time one is
  // found.
  std::optional<std::chrono::steady_clock::time_point> deadline;
  for (int attempt = 0; attempt < kReopenAttempts;) {
    TFileLook look;
    if (!lock_.Look(look)) return false;
    const bool sameNames = look.File == known_.File && look.Links == known_.Links;
    if (look.Links > 0 && (sameNames || lock_.StillAtItsName())) {
      // Changed since this object's last hold ended, by whoever: what it
      // read before (its buffers, its current record) may be old, also where
      // the size did not move.
      const bool touched = !keptCopies_.Quiet(look.ChangedAt);
      if (touched && !PutBackKeptCopyInStep(look)) return false;
      if (touched) {
        const TRewriteEnd rewrite = FinishRewriteInStep();
        if (rewrite == TRewriteEnd::Refused) return false;
        // The files another writer's rewrite put in place are looked at
        // afresh.
        if (rewrite == TRewriteEnd::Finished) continue;
      }
      if (look.File != checkedFile_ && InsertUnderWay(fileName_)) {
        if (!deadline) deadline = vxfile::LockWaitEnd(kTableLockWait);
        if (std::chrono::steady_clock::now() >= *deadline || !lock_.StepAside()) {
          errno = EBUSY;
          return false;
        }
        continue;
      }
      checkedFile_ = look.File;
      // A whole record or more past the count (a killed append's bytes) may
      // be taken by another writer's append without the size moving: the
      // header is read again while the file holds one.
      const bool uncounted = known_.Size >= RecordOffset(CountIn(fileHeader_) + 2);
      const bool replaced = look.File != known_.File, changed = touched || !(look == known_) || uncounted;
      if (touched) TBufferedStream::FilesChangedElsewhere();
      if (changed) {
        const std::int32_t count = CountIn(fileHeader_);
        if ((replaced && !SameFields()) || !RefreshHeader(look.Size)) return false;
        // Records another writer added may have been inserted before the
        // current one, into a new file or (a table with a second name) in
        // place in this one, which an append cannot be told from.
        moved_ += std::max(0, CountIn(fileHeader_) - count);
        known_ = look;
      }
      if (index_) CatchUpIndex(replaced, changed);
      if (replaced || touched || indexReloaded_) FollowUnchangedRecord();
      return true;
    }
    if (!Reopen()) return false;
    // Another writer's rewrite replaced the memo file with the table.
    OpenMemoFile();
    ++attempt;
  }
  return false;
}

// Under the step hold, on the file at the table's name as the step's look
// found it, changed since this object's last hold ended: a dead in-place
// writer's torn write is put back from its kept copy. The file's bytes then
// changed under this object, which looks at it again and reads its header
// as for another writer's change. A copy that cannot be put back refuses
// the step, nothing written.
bool TODFFile::PutBackKeptCopyInStep(TFileLook& Look) {
  const TKeptCopyCheck kept = keptCopies_.Restore(LocalPath(fileName_), TFileHold::HeldByCaller);
  if (!kept.FileUsable()) {
    keptCopyInTheWay_ = kept.Copy;
    errno = kept.Error;
    return false;
  }
  keptCopyInTheWay_.clear();
  if (kept.Restored == 0) return true;
  TBufferedStream::FilesChangedElsewhere();
  known_.Size = -1;
  return lock_.Look(Look);
}

// Under the step hold: a rewrite killed between its memo file's rename and
// the table's is finished before the step reads or writes. The table at the
// name then changed under this object (another file, or the same written
// in place): buffers and the header are read again.
TRewriteEnd TODFFile::FinishRewriteInStep() {
  const TRewriteEnd rewrite = FinishRewrite(LocalPath(fileName_));
  if (rewrite == TRewriteEnd::Finished) {
    TBufferedStream::FilesChangedElsewhere();
    known_.Size = -1;
  }
  return rewrite;
}

// Opens the file at the table's name, for writing and with its lock (the
// holds of the file it had move with it); the stream and the lock are on
// the same file.
bool TODFFile::Reopen() {
  const std::string path = LocalPath(fileName_);
  for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
    if (!(lock_.IsOpen() ? lock_.MoveToName() : lock_.Open(path))) return false;
    std::unique_ptr<TStream> file = opener_(fileName_, openMode_ | fmShareDenyNone);
    if (!file) break;
    if (!lock_.StillAtItsName()) continue;
    stream_ = std::make_unique<TBufferedStream>(std::move(file), cache_, TBlockCache::kData);
    return true;
  }
  lock_.Close();
  return false;
}

// Under the lock: the header as the file of Size bytes holds it now, which
// another writer may have changed, both read under this hold. The count is
// taken from them whatever this object knew before (header bytes that did
// not change since it last read them may have been read beside a size that
// did). Records collected for appending go behind the file's records, the
// current one moving with them; the deleted count keeps this object's own
// changes.
bool TODFFile::RefreshHeader(std::int64_t Size) {
  BYTE bytes[kODFHeaderSize];
  if (!lock_.ReadAt(bytes, kODFHeaderSize, 0)) return false;
  headerRead_ = true;
  if (!std::equal(bytes, bytes + kODFHeaderSize, fileHeader_)) TBufferedStream::FilesChangedElsewhere();
  TODFHeader file, known;
  file.Read(bytes);
  known.Read(fileHeader_);
  // Written whole with other fields in the same file: nothing of this
  // object's fits it any more.
  if (file.HeaderSize != header_.HeaderSize || file.RecordSize != header_.RecordSize)
    return RefusedFor(ESTALE);
  const std::int32_t count = CountHeld(file.RecordCountField, Size);
  const auto pending = static_cast<std::int32_t>(appended_.size() / header_.RecordSize);
  if (pending > 0) {
    const std::int32_t shift = count - fileCount_;
    if (physicalRecNo_ >= appendedFirst_) physicalRecNo_ += shift;
    if (logicalRecNo_ >= appendedFirst_) logicalRecNo_ += shift;
    appendedFirst_ += shift;
    fileCount_ = count;
  }
  header_.RecordCountField = count + pending;
  header_.DeletedCount += file.DeletedCount - known.DeletedCount;
  std::copy(bytes, bytes + kODFHeaderSize, fileHeader_);
  return true;
}

// A table rewritten whole may hold other fields: this object's records
// would not fit it, so it writes nothing more to it. (RefreshHeader checks
// the sizes.)
bool TODFFile::SameFields() {
  std::vector<BYTE> fields(fieldBytes_.size());
  if (!lock_.ReadAt(fields.data(), fields.size(), kODFHeaderSize)) return false;
  return fields == fieldBytes_ || RefusedFor(ESTALE);
}

std::int32_t TODFFile::FileRecords() const {
  return appended_.empty() ? header_.RecordCountField : fileCount_;
}

// Under the lock. Another writer's inserts move the current record on by at
// most as many places as they added; it is a record from its old place on
// that still holds what was read there. Several such records (blank ones
// other writers inserted beside it) are told apart by their places in the
// index, which its inserts moved on as far; where that leaves more than one,
// or none, its place cannot be told. Where no record holds what was read,
// another writer changed it: in its place when nothing moved, at a place
// that cannot be told otherwise.
TODFFile::TPlace TODFFile::FindCurrentRecord() {
  std::vector<BYTE> bytes(header_.RecordSize);
  std::vector<std::int32_t> alike;
  const std::int32_t last = std::min(physicalRecNo_ + moved_, FileRecords());
  for (std::int32_t n = physicalRecNo_; n <= last; ++n) {
    if (lock_.ReadAt(bytes.data(), bytes.size(), RecordOffset(n)) &&
        std::equal(bytes.begin(), bytes.end(), savedRecord_.begin()))
      alike.push_back(n);
  }
  if (alike.size() > 1 && index_ && !index_->FollowsTable()) {
    std::erase_if(alike, [&](std::int32_t n) {
      const std::int32_t logical = LogicalOf(n);
      return logical < logicalRecNo_ || logical > logicalRecNo_ + moved_;
    });
    if (alike.size() != 1) return {0, false};
  }
  if (!alike.empty()) {
    moved_ = 0;
    return {alike.front(), false};
  }
  if (moved_ > 0 || physicalRecNo_ > FileRecords()) return {0, true};
  return {physicalRecNo_, true};
}

// The entry of the index that leads to record RecNo; 0 when none does.
std::int32_t TODFFile::LogicalOf(std::int32_t RecNo) {
  for (std::int32_t n = 1; n <= index_->Count(); ++n) {
    if (index_->RecordOf(n) == RecNo) return n;
  }
  return 0;
}

// The current record found at At: its logical number follows it, through
// the index when another writer changed that (inserts move records in the
// index's order that stay in their place in the file).
void TODFFile::FollowCurrentRecord(std::int32_t At) {
  if (At == physicalRecNo_ && !indexReloaded_) return;
  physicalRecNo_ = At;
  if (!index_) {
    logicalRecNo_ = At;
    return;
  }
  indexReloaded_ = false;
  if (const std::int32_t logical = LogicalOf(At)) logicalRecNo_ = logical;
}

// After another writer's insert, the current record, unchanged here, is
// found where it went, its logical number with it, and read again where
// that writer changed it. Where it cannot be found, its logical number is
// lost (the next move reads a record whatever its number), and a change to
// it is refused.
void TODFFile::FollowUnchangedRecord() {
  if (physicalRecNo_ < 1 || physicalRecNo_ > FileRecords() || RecordChanged()) return;
  const TPlace place = FindCurrentRecord();
  if (place.At == 0) {
    logicalRecNo_ = 0;
  } else if (!place.Changed || !ReadFromFile(place.At)) {
    FollowCurrentRecord(place.At);
  }
}

// The record as the file holds it, past every buffer, becomes the current
// one as read.
bool TODFFile::ReadFromFile(std::int32_t RecNo) {
  if (RecNo < 1 || RecNo > FileRecords() ||
      !lock_.ReadAt(recordBuffer_.data(), header_.RecordSize, RecordOffset(RecNo)))
    return false;
  FollowCurrentRecord(RecNo);
  savedRecord_ = recordBuffer_;
  return true;
}

// A refused change is dropped, its deleted count with it: the record is read
// again as the file holds it at At (or, where its place cannot be told, as
// it was last read), so that nothing of the change is written later.
void TODFFile::DropChange(std::int32_t At) {
  if (!RecordChanged()) return;
  if (recordBuffer_[0] != savedRecord_[0]) header_.DeletedCount += recordBuffer_[0] != 0 ? -1 : 1;
  if (At != 0 && ReadFromFile(At)) return;
  std::copy_n(savedRecord_.begin(), header_.RecordSize, recordBuffer_.begin());
}

// What waits to be written goes: the collected appends and the current
// record's change.
void TODFFile::DropUnwritten() {
  ForgetAppended();
  DropChange(0);
}

[[gnu::hot]] bool TODFFile::WriteRecordsAt(std::int32_t RecNo, const BYTE* Bytes, std::int32_t Records) {
  unsynced_ = true;
  try {
    stream_->SetPosition(RecordOffset(RecNo));
    stream_->WriteBuffer(Bytes, Records * header_.RecordSize);
    WroteUpTo(RecordOffset(RecNo + Records));
    return true;
  } catch (const EStreamError&) {
    return false;
  }
}

// The file's length as this object left it follows its own writes.
[[gnu::hot]] void TODFFile::WroteUpTo(std::int64_t End) { known_.Size = std::max(known_.Size, End); }

// Only the bytes that differ from the file's header are written, the record
// count last and whole, after the records it counts: a reader, who reads the
// header under the lock's shared hold of its bytes, sees records counted
// only once they are there. Bytes beside the count are written over what
// the file holds now (another writer may have changed the deleted count).
//
// No step removes records: a count below the one the file holds (as far as
// its records are there) is refused, nothing written.
[[gnu::hot]] bool TODFFile::WriteHeader() {
  BYTE bytes[kODFHeaderSize];
  header_.Write(bytes);
  if (std::memcmp(bytes, fileHeader_, kODFHeaderSize) == 0) return true;
  const auto differs = [&](int From, int To) {
    return !std::equal(bytes + From, bytes + To, fileHeader_ + From);
  };
  const bool besideCount = differs(0, TODFHeader::kCountAt) || differs(TODFHeader::kCountEnd, kODFHeaderSize);
  if (!headerRead_ && besideCount) {
    if (!RefreshHeader(known_.Size)) return false;
    header_.Write(bytes);
  }
  if (header_.RecordCountField < CountHeld(CountIn(fileHeader_), known_.Size)) {
    errno = ESTALE;
    return false;
  }
  try {
    if (besideCount) {
      WriteChangedHeaderBytes(bytes, 0, TODFHeader::kCountAt);
      WriteChangedHeaderBytes(bytes, TODFHeader::kCountEnd, kODFHeaderSize);
    }
    WriteChangedHeaderBytes(bytes, TODFHeader::kCountAt, TODFHeader::kCountEnd);
    return true;
  } catch (const EStreamError&) {
    return false;
  }
}

[[gnu::hot]] void TODFFile::WriteChangedHeaderBytes(const BYTE* Bytes, int From, int To) {
  if (std::equal(Bytes + From, Bytes + To, fileHeader_ + From)) return;
  unsynced_ = true;
  stream_->SetPosition(From);
  stream_->WriteBuffer(Bytes + From, To - From);
  std::copy(Bytes + From, Bytes + To, fileHeader_ + From);
}

[[gnu::hot]] void TODFFile::ClearBuffers() {
  std::fill(recordBuffer_.begin(), recordBuffer_.end(), 0);
  savedRecord_.assign(recordBuffer_.size(), 0);
}

[[gnu::hot]] bool TODFFile::RecordChanged() const {
  return IsOpen() && physicalRecNo_ >= 1 && physicalRecNo_ <= header_.RecordCountField &&
         !std::equal(recordBuffer_.begin(), recordBuffer_.begin() + header_.RecordSize, savedRecord_.begin());
}

[[gnu::hot]] bool TODFFile::PostRecord() {
  if (!RecordChanged()) return true;
  if (Appended(physicalRecNo_)) {
    std::copy_n(recordBuffer_.begin(), header_.RecordSize,
                appended_.begin() + std::ptrdiff_t(physicalRecNo_ - appendedFirst_) * header_.RecordSize);
    savedRecord_ = recordBuffer_;
    return true;
  }
  // A table opened for reading keeps its changes in memory only.
  if (!OpenedForWriting()) {
    savedRecord_ = recordBuffer_;
    return true;
  }
  const vxfile::TLockWaitBound bound(kTableLockWait);
  TWriteStep step(*this);
  const TPlace place = step ? FindCurrentRecord() : TPlace();
  if (place.At != 0 && !place.Changed) {
    FollowCurrentRecord(place.At);
    const std::int64_t heldFrom = TClockReading::Now().Wall;
    if (WriteRecordsAt(physicalRecNo_, recordBuffer_.data(), 1)) {
      savedRecord_ = recordBuffer_;
      // The size stays: others see the change by the file's change time
      // alone, which a file system of coarse times may not have moved past
      // the end of their last hold. The record is written whatever this
      // says.
      lock_.MarkChangedPast(heldFrom);
      return true;
    }
    // A write cut short leaves no half-changed record behind.
    const int error = errno;
    WriteRecordsAt(physicalRecNo_, savedRecord_.data(), 1);
    errno = error;
  } else if (step) {
    // Another writer changed the record, or moved it where it cannot be told.
    errno = ESTALE;
  }
  const int error = errno;
  DropChange(step ? place.At : 0);
  errno = error;
  return false;
}

[[gnu::hot]] bool TODFFile::Flush() {
  if (!IsOpen() || !OpenedForWriting()) return true;
  const vxfile::TLockWaitBound bound(kTableLockWait);
  TWriteStep step(*this);
  if (!step) {
    DropUnwritten();
    return false;
  }
  const bool posted = PostRecord();
  // Appends that were written wrote the header after them.
  const bool appending = !appended_.empty();
  const bool appended = WriteAppendedInStep();
  const bool header = (appending && appended) || WriteHeader();
  return header && posted && appended && (!DurableFlush || SyncWritten());
}

// Only what was written since the last sync is forced to disk: a table
// opened and closed with nothing written costs no sync.
bool TODFFile::SyncWritten() {
  if (!unsynced_) return true;
  if (!lock_.Sync()) return false;
  unsynced_ = false;
  return true;
}

[[gnu::hot]] bool TODFFile::Appended(std::int32_t RecNo) const {
  return !appended_.empty() && RecNo >= appendedFirst_;
}

[[gnu::hot]] bool TODFFile::AppendBlank() {
  const vxfile::TLockWaitBound bound(kTableLockWait);
  if (!IsOpen() || !OpenedForWriting()) return RefusedFor(EBADF);
  if (!PostRecord()) return false;
  if (appended_.empty()) {
    fileCount_ = header_.RecordCountField;
    appendedFirst_ = fileCount_ + 1;
  }
  appended_.resize(appended_.size() + header_.RecordSize, 0);
  ++header_.RecordCountField;
  ClearBuffers();
  physicalRecNo_ = logicalRecNo_ = header_.RecordCountField;
  return appended_.size() < kAppendBatchBytes || WriteAppended();
}

bool TODFFile::WriteAppended() {
  if (appended_.empty()) return true;
  TWriteStep step(*this);
  if (!step) {
    ForgetAppended();
    return false;
  }
  return WriteAppendedInStep();
}

// The step that appends one record and flushes it is the table's most
// frequent: a caller that holds the step already writes through here.
[[gnu::hot]] bool TODFFile::WriteAppendedInStep() {
  if (appended_.empty()) return true;
  const std::int64_t size = known_.Size;
  BYTE header[kODFHeaderSize];
  std::copy(fileHeader_, fileHeader_ + kODFHeaderSize, header);
  const auto records = static_cast<std::int32_t>(appended_.size() / header_.RecordSize);
  if (WriteRecordsAt(appendedFirst_, appended_.data(), records) && WriteHeader()) {
    appended_.clear();
    return true;
  }
  TakeBack(size, header);
  ForgetAppended();
  return false;
}

// The collected appends are given up: the table goes back to the records
// the file holds.
void TODFFile::ForgetAppended() {
  if (appended_.empty()) return;
  appended_.clear();
  header_.RecordCountField = fileCount_;
  if (physicalRecNo_ > fileCount_) {
    physicalRecNo_ = logicalRecNo_ = 0;
    ClearBuffers();
  }
}

// After an append that failed, the file goes back to its size and header
// before it (all 28 bytes, for a write cut short may have changed any),
// as far as it can still be written.
void TODFFile::TakeBack(std::int64_t Size, const BYTE* FileHeader) {
  unsynced_ = true;
  try {
    stream_->SetPosition(0);
    stream_->WriteBuffer(FileHeader, kODFHeaderSize);
    std::copy(FileHeader, FileHeader + kODFHeaderSize, fileHeader_);
    if (Size >= 0) {
      stream_->SetSize(Size);
      known_.Size = Size;
    }
  } catch (const EStreamError&) {
  }
}

bool TODFFile::CopyWithGap(TStream& Target, std::int32_t At) {
  stream_->SetPosition(0);
  Target.CopyFrom(*stream_, RecordOffset(header_.RecordCountField + 1));
  if (!StreamInsertGap(Target, RecordOffset(At), header_.RecordSize)) return false;
  TODFHeader grown = header_;
  ++grown.RecordCountField;
  BYTE bytes[kODFHeaderSize];
  grown.Write(bytes);
  Target.SetPosition(0);
  Target.WriteBuffer(bytes, kODFHeaderSize);
  return true;
}

// The table is rebuilt beside itself with the gap and put in place, then
// the index; a failure puts back what was changed. The current record,
// which another writer may have changed meanwhile, is read again, not
// refused: this object changed nothing in it.
bool TODFFile::InsertBlank() {
  if (!IsOpen() || !OpenedForWriting()) return RefusedFor(EBADF);
  const vxfile::TLockWaitBound bound(kTableLockWait);
  TWriteStep step(*this);
  if (!step || !PostRecord() || !WriteAppended()) return false;
  // An index out of step that could not be rebuilt, or one that is not this
  // table's.
  if (index_ && index_->FollowsTable()) return RefusedFor(ESTALE);
  if (index_ && (!index_->Writable() || !IndexOfThisTable())) return RefusedFor(EINVAL);
  // The table is copied as the file holds it, past what buffers kept.
  TBufferedStream::FilesChangedElsewhere();
  const bool onRecord = physicalRecNo_ >= 1 && physicalRecNo_ <= header_.RecordCountField;
  std::int32_t at = std::clamp(physicalRecNo_, 1, header_.RecordCountField + 1);
  if (onRecord) {
    const TPlace place = FindCurrentRecord();
    if (place.At == 0 || (place.Changed && !ReadFromFile(place.At))) return RefusedFor(ESTALE);
    FollowCurrentRecord(place.At);
    at = place.At;
  }
  const std::int32_t entries = index_ ? index_->Count() : 0;
  const std::int32_t position = index_ ? std::clamp(logicalRecNo_, 1, entries + 1) : 0;
  if (!ReplaceWithGap(at, position)) {
    lookAgain_ = true;
    return false;
  }
  ++header_.RecordCountField;
  header_.Write(fileHeader_);
  // An index that did not take the new entry (its mark stands, and the next
  // step rebuilds it) is read in the records' key order meanwhile.
  if (index_ && index_->Count() != entries + 1)
    index_->FollowKeyOrder(header_.RecordCountField, [this] { return KeyOrder(); });
  ClearBuffers();
  // The blank record is current, also where there was none, so that what is
  // written into it reaches the file.
  physicalRecNo_ = at;
  if (logicalRecNo_ < 1) logicalRecNo_ = index_ ? position : at;
  return true;
}

// Writes the table with the gap beside itself and puts it in place with
// the index's new entry at Position; the insert's mark stands while the two
// files are not yet both replaced. The new file is held against other
// writers until it takes the table's name (its temporary is held so), and
// this object takes its lock right after: a writer that opened the new file
// in between found the mark and rebuilt the index, which then holds the new
// record already. A file written in place is the one this object holds. A
// rename reported as failed that took place all the same (the folder could
// not be forced to disk) is reverted with the old bytes.
//
// False only with the files as they were: once the new table stands at the
// name and cannot be taken back, the insert took place and the step answers
// true, leaving what it could not end (the index's entry, this object's
// hold of the new file) to the next step, as after a kill.
bool TODFFile::ReplaceWithGap(std::int32_t At, std::int32_t Position) {
  std::unique_ptr<TFileStream> placed;
  TInsertHold hold;
  try {
    TFileReplacement table(fileName_, TFileHold::HeldByCaller);
    // Written in place, the table is safe only under the lock (a kept copy
    // that others restore and wait for).
    if (table.InPlace() && !lock_.Locking()) {
      errno = ENOLCK;
      return false;
    }
    if (!CopyWithGap(table.Stream(), At) || (index_ && !MarkInsert(fileName_, indexFileName_))) return false;
    if (index_ && !hold.Take(fileName_) && lock_.Locking()) {
      const int error = errno;
      ClearInsertMark(fileName_, indexFileName_);
      errno = error;
      return false;
    }
    try {
      placed = table.CommitAndKeep();
    } catch (const EStreamError&) {
      const int error = errno;
      // Where the old table cannot be put back, the insert stands, its mark
      // with it: the next step rebuilds the index.
      if (!lock_.StillAtItsName() && !PutBackTable()) return FollowNewTableLater();
      if (index_) ClearInsertMark(fileName_, indexFileName_);
      errno = error;
      return false;
    }
  } catch (const EStreamError&) {
    return false;
  }
  const bool inPlace = FileIdOf(placed->Handle()) == lock_.File();
  // Where the lock cannot be had, another writer may have written to the new
  // table already: it stays, and its mark, from which the next step rebuilds
  // the index.
  if (!inPlace &&
      vxfile::LockRange(placed->Handle(), vxfile::TLockKind::Exclusive, 0, 0, kTableLockWait) != 0 &&
      lock_.Locking())
    return FollowNewTableLater();
  if (index_ && !PutIndexInStep(Position, At)) {
    const int error = errno;
    // Where the table is not put back (a table written in place holds the
    // new record for good) the mark stays, and the next step of any writer
    // rebuilds the index.
    if (!inPlace && PutBackTable()) {
      ClearInsertMark(fileName_, indexFileName_);
      errno = error;
      return false;
    }
  }
  // From here on this object writes the file it put in place, even when
  // another writer replaces it before it writes again.
  if (!inPlace) lock_.TakeOver(std::move(placed), LocalPath(fileName_));
  placed.reset();
  checkedFile_ = lock_.File();
  TBufferedStream::FilesChangedElsewhere();
  std::unique_ptr<TStream> file = opener_(fileName_, openMode_ | fmShareDenyNone);
  moved_ = 0;
  if (!file || !lock_.Look(known_)) {
    // The next step opens the new table afresh.
    lock_.Close();
    return true;
  }
  // A writer that came in before this object held the new file (with no
  // mark to hold it off) may have written to it: the next step reads the
  // header again.
  known_.Size = -1;
  stream_ = std::make_unique<TBufferedStream>(std::move(file), cache_, TBlockCache::kData);
  return true;
}

// An insert whose new table stands at the name but is not held by this
// object: the next step finds the file it holds nameless and moves to the
// new one, as after another writer's replacement.
// Meanwhile it reads the new table, as a reader would.
bool TODFFile::FollowNewTableLater() {
  lookAgain_ = true;
  TBufferedStream::FilesChangedElsewhere();
  if (std::unique_ptr<TStream> file = opener_(fileName_, openMode_ | fmShareDenyNone))
    stream_ = std::make_unique<TBufferedStream>(std::move(file), cache_, TBlockCache::kData);
  return true;
}

// The index gets the new record's entry, and the mark goes; where a writer
// that came in before this object held the new file rebuilt the index (and
// took the mark away), the index is read again as it left it.
bool TODFFile::PutIndexInStep(std::int32_t Position, std::int32_t At) {
  if (!MarkNamesIndex(fileName_, indexFileName_)) {
    index_->Reload();
    indexReloaded_ = true;
    return true;
  }
  if (!index_->InsertRecord(Position, At)) return false;
  ClearInsertMark(fileName_, indexFileName_);
  return true;
}

// The table as this object's file still holds it goes back to its name.
bool TODFFile::PutBackTable() {
  return ReplaceFileWith(
      fileName_,
      [&](TStream& target) {
        stream_->SetPosition(0);
        target.CopyFrom(*stream_, stream_->Size());
        return true;
      },
      TFileHold::HeldByCaller);
}
