#include "tabledb/files/ODFFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileReads.h"
#include "platform/files/FileReplacement.h"
#include "platform/files/Streams.h"
#include "tabledb/files/InsertMark.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/ODFIndex.h"
#include "tabledb/files/OpenTables.h"
#include "tabledb/files/RewriteMark.h"
#include "tabledb/files/TableWriter.h"
#include "tabledb/formula/Formula.h"
#include "tabledb/streams/BufferedStream.h"
#include "tabledb/values/OdfStrings.h"

namespace {

// Whether a stream opened on the file Opened reads another file than the one
// now held at the table's name (none is told of a stream or a name that is
// no file of the system's).
bool StreamReplaced(const TFileId& Opened, const TFileId& Held) {
  return Opened != TFileId() && Held != TFileId() && Opened != Held;
}

// How often an open reads the header, each time after putting back a kept
// copy or finishing a rewrite it found under the header's hold.
constexpr int kOpenLooks = 3;

// Zero bytes behind every record buffer, never written to the file, so that
// a typed access to a field narrower than its type stays inside the buffer.
constexpr std::size_t kBufferPadding = 16;

using ETableRefusal = EReadRefusal<TODFGuard>;

bool SignatureIsCurrent(const BYTE* bytes) {
  return std::memcmp(bytes, ODF_SIGNATURE, sizeof ODF_SIGNATURE) == 0;
}

bool SignatureIsLegacy(const BYTE* bytes) {
  return std::memcmp(bytes, ODF_SIGNATURE_LEGACY, sizeof ODF_SIGNATURE_LEGACY) == 0;
}

}  // namespace

void TODFHeader::Read(const BYTE* Bytes) {
  std::memcpy(Signature, Bytes, sizeof Signature);
  DeletedCount = le::GetI32(Bytes + 13);
  Reserved17 = le::Get16(Bytes + 17);
  RecordCountField = le::GetI32(Bytes + 19);
  HeaderSize = le::Get16(Bytes + 23);
  RecordSize = le::Get16(Bytes + 25);
  Reserved27 = Bytes[27];
}

[[gnu::hot]] void TODFHeader::Write(BYTE* Bytes) const {
  std::memcpy(Bytes, Signature, sizeof Signature);
  le::Put32(Bytes + 13, static_cast<DWORD>(DeletedCount));
  le::Put16(Bytes + 17, Reserved17);
  le::Put32(Bytes + 19, static_cast<DWORD>(RecordCountField));
  le::Put16(Bytes + 23, HeaderSize);
  le::Put16(Bytes + 25, RecordSize);
  Bytes[27] = Reserved27;
}

TODFFile::TODFFile(const char* FileName_, WORD Mode, TStreamOpener Opener) : opener_(std::move(Opener)) {
  const vxfile::TLockWaitBound bound(kTableLockWait);
  TRefusal<TODFGuard>::Clear();
  const bool opened = RefusedAsFalse<TODFGuard>([&] {
    Open(FileName_, Mode);
    return true;
  });
  if (!opened) {
    openState_ = ODF_OPEN_FAILED;
    stream_.reset();
    memo_.reset();
    lock_.Close();
    fields_.Clear();
    recordBuffer_.clear();
    savedRecord_.clear();
    return;
  }
  char alias[16];
  std::snprintf(alias, sizeof alias, "A%d", int(RegisterTable(this)));
  AliasName = alias;
}

// The open, as TableProtocol.md lays it out: a dead in-place writer's kept
// copy is put back before anything is read, the file is opened, a writer
// removes what killed writers left (under the whole file's hold, had at
// once or not at all), and the size, the header and (for a writer) the
// file's identity are read under one hold of the header's bytes, so that
// the count is cut only to a size the header was written for.
void TODFFile::Open(const char* Name, WORD Mode) {
  fileName_ = AbsoluteFileName(Name == nullptr ? "" : Name);
  if (Name == nullptr || *Name == '\0' || fileName_.size() > kMaxFilePathLength ||
      fileName_.size() - fileName_.rfind('/') - 1 > kMaxFileNameLength)
    throw ETableRefusal("no name, or a name too long", TODFGuard::Name);
  memoFileName_ = MemoFileNameOf(fileName_);
  openState_ = ODF_OPEN_OK;
  // Deny-none is always added; a table that asks for another sharing then
  // carries two and cannot be opened.
  const WORD mode = Mode | fmShareDenyNone;
  if ((mode & 0x70) != fmShareDenyNone)
    throw ETableRefusal("a sharing other than deny-none", TODFGuard::Sharing);
  cache_ = std::make_shared<TBlockCache>();
  openMode_ = Mode;
  PutBackKeptCopyBeforeOpen();
  FinishRewriteBeforeOpen();
  TFileId opened = OpenTableStream();
  if (OpenedForWriting()) RemoveLeftFiles();
  std::int64_t size = -1;
  // An in-place writer that made its kept copy after the look above and
  // died in the middle of its write leaves a torn table, and a rewriter that
  // wrote its mark after it and died between its renames the old table
  // beside the new memo file, which the header's hold no longer keeps out:
  // either found under the hold is mended and the header read again (a few
  // times at the most: where the file system has no locks they stay, and
  // the table is read as it is). A live rewriter holds the table for both
  // its renames, so under the hold the file at the name and the memo file
  // beside it are one pair: a stream opened on a file a rewrite replaced
  // since is opened again there, so that the notes the object reads are its
  // records' own.
  const std::string path = LocalPath(fileName_);
  for (int look = 1;; ++look) {
    bool torn = false;
    if (!TTableLock::ReadHeaderHeld(path, kODFHeaderSize, [&](const TFileId& held) {
          torn = look < kOpenLooks && (!KeptCopyBeside(path).empty() || RewriteMarked(path));
          if (torn) return true;
          if (StreamReplaced(opened, held)) opened = OpenTableStream();
          if (StreamReplaced(opened, held)) {
            errno = ESTALE;
            return false;
          }
          if (OpenedForWriting() && !lock_.Look(known_)) return false;
          TTableReads reads = OpenedForWriting() ? TTableReads(*stream_, TODFGuard::Open, known_.Size)
                                                 : TTableReads(*stream_, TODFGuard::Open);
          size = reads.Size();
          ReadHeader(reads);
          TTableReads fields(*stream_, TODFGuard::Open, header_.HeaderSize);
          ReadFields(fields);
          OpenMemoFile();
          return true;
        }))
      throw ETableRefusal("the header cannot be read whole", TODFGuard::Open);
    if (!torn) break;
    PutBackKeptCopyBeforeOpen();
    FinishRewriteBeforeOpen();
  }
  if (HasMemoFields(fields_) && !FileExists(memoFileName_)) openState_ = ODF_OPEN_NO_MEMO;
  // A count beyond the records the file holds (a torn header write, a copy
  // cut short) is taken down to what is there.
  const std::int32_t count = CountHeld(header_.RecordCountField, size);
  cutShort_ = header_.RecordCountField > count;
  header_.RecordCountField = count;
  if (header_.RecordCountField > 0 && ReadPhysical(1)) physicalRecNo_ = 1;
  savedRecord_ = recordBuffer_;
  logicalRecNo_ = physicalRecNo_;
}

// Opens the stream on the file at the table's name, a writer's with its
// lock on the same file (Reopen); the file it reads, where it is one of the
// system's files (a test's stream may be none).
TFileId TODFFile::OpenTableStream() {
  if (OpenedForWriting()) {
    if (!Reopen()) throw ETableRefusal("the file cannot be opened", TODFGuard::Open);
    return lock_.File();
  }
  std::unique_ptr<TStream> file = opener_(fileName_, openMode_ | fmShareDenyNone);
  if (!file) throw ETableRefusal("the file cannot be opened", TODFGuard::Open);
  const auto* systemFile = dynamic_cast<const TFileStream*>(file.get());
  const TFileId opened = systemFile ? FileIdOf(systemFile->Handle()) : TFileId();
  stream_ = std::make_unique<TBufferedStream>(std::move(file), cache_, TBlockCache::kData);
  return opened;
}

// A dead in-place writer's kept copy is put back before anything of the
// table is read, under the whole file's hold, which waits (within the
// bound) for a live in-place writer: no opener, a reader neither, reads a
// torn table. One that cannot be put back refuses the open. Where the file
// system has no locks nothing is put back: no writer's death can be told.
void TODFFile::PutBackKeptCopyBeforeOpen() {
  const TKeptCopyCheck kept = RestoreKeptCopies(LocalPath(fileName_), TFileHold::Take, kTableLockWait);
  if (kept.FileUsable()) return;
  keptCopyInTheWay_ = kept.Copy;
  errno = kept.Error;
  throw ETableRefusal("a kept copy that cannot be put back: " + kept.Copy, TODFGuard::KeptCopy);
}

// A whole rewrite killed between its memo file's rename and the table's is
// finished before anything of the table is read, under the table's hold:
// no opener reads the new memo file beside the old table. Most tables have
// no mark, which one look at its name tells.
void TODFFile::FinishRewriteBeforeOpen() {
  const std::string path = LocalPath(fileName_);
  if (!RewriteMarked(path)) return;
  TTableLock hold(kODFHeaderSize);
  if (!HoldTableFinished(hold, path))
    throw ETableRefusal("a rewrite that cannot be finished", TODFGuard::Open);
}

// What killed writers left beside the table, its memo file and its insert
// and rewrite marks goes (a dead writer's kept copy was put back before),
// only under the whole file's hold: what a live writer holds, or writes
// under the hold, stays. Where the hold is not had at once, another writer
// is at work and the next open removes them; where the file system has no
// locks, nothing proves a writer dead, and nothing is removed. A lock that
// fails otherwise fails the open. The temporaries a rewrite's mark names
// are the journal of a rewriter killed since the open began: they are put
// in place first (the header's hold then finds the new table at the name),
// and where they cannot be, nothing is removed. Both only while the file
// held is the one at the name: the hold of a file another writer replaced
// since keeps out no writer of the table now there, who may be finishing
// the same rewrite.
void TODFFile::RemoveLeftFiles() {
  if (!lock_.TryHold()) {
    if (errno == EBUSY) return;
    throw ETableRefusal("the file cannot be locked", TODFGuard::Open);
  }
  if (lock_.Locking() && lock_.StillAtItsName() &&
      FinishRewrite(LocalPath(fileName_)) != TRewriteEnd::Refused)
    for (const std::string& file :
         {fileName_, memoFileName_, InsertMarkName(fileName_), RewriteMarkName(fileName_)})
      RemoveLeftTemporaries(file);
  lock_.Release();
}

// Marked hot: every table write step runs it (why: docs/architecture.md, tables).
[[gnu::hot]] std::int32_t TODFFile::CountHeld(std::int32_t Count, std::int64_t Size) const {
  const std::int64_t available = std::max<std::int64_t>(0, Size - header_.HeaderSize) / header_.RecordSize;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(Count, 0, available));
}

// The signature, then sizes that fit the file; a legacy header is converted
// in memory.
void TODFFile::ReadHeader(TTableReads& File) {
  BYTE bytes[kODFHeaderSize];
  File.Read(0, bytes, kODFHeaderSize, TODFGuard::Header);
  std::copy(bytes, bytes + kODFHeaderSize, fileHeader_);
  const bool legacy = SignatureIsLegacy(bytes);
  if (!legacy && !SignatureIsCurrent(bytes)) throw ETableRefusal("neither signature", TODFGuard::Signature);
  header_.Read(bytes);
  if (legacy) {
    std::memcpy(header_.Signature, ODF_SIGNATURE, sizeof ODF_SIGNATURE);
    header_.DeletedCount = 0;
    header_.Reserved17 = 0;
  }
  if (header_.HeaderSize < kODFHeaderSize)
    throw ETableRefusal("a header below its size", TODFGuard::HeaderSize);
  File.Need(0, header_.HeaderSize, TODFGuard::HeaderSize);
  if (header_.RecordSize < 1) throw ETableRefusal("records of no bytes", TODFGuard::RecordSize);
}

// Every field must lie inside the record, behind the deleted flag.
void TODFFile::ReadFields(TTableReads& File) {
  fields_.Clear();
  recordBuffer_.assign(header_.RecordSize + kBufferPadding, 0);
  const int count = (header_.HeaderSize - kODFHeaderSize) / kFieldDescSize;
  std::vector<BYTE> bytes(static_cast<std::size_t>(count) * kFieldDescSize);
  File.Read(kODFHeaderSize, bytes.data(), static_cast<std::int32_t>(bytes.size()), TODFGuard::HeaderSize);
  TByteCursor<ETableRefusal, TODFGuard::HeaderSize> descriptors(bytes.data(), bytes.size());
  for (int i = 0; i < count; ++i) {
    const BYTE* descriptor = descriptors.Bytes(kFieldDescSize);
    TODFFieldDesc desc;
    desc.Read(descriptor);
    if (desc.Offset < 1 || desc.Offset > header_.RecordSize - desc.Width)
      throw ETableRefusal("a field outside the record", TODFGuard::Field);
    fields_.Add(new TStructItem(descriptor, recordBuffer_.data()));
  }
  fieldBytes_ = std::move(bytes);
}

TODFFile::~TODFFile() { Close(); }

TStructItem* TODFFile::FindField(const char* Name) const {
  const std::int32_t index = FieldIndex(Name);
  return index < 0 ? nullptr : fields_.Item(index);
}

std::int32_t TODFFile::FieldIndex(const char* Name) const {
  std::int32_t index = 0;
  for (TItemNode* node = fields_.First; node != nullptr; node = node->Next, ++index) {
    if (OdfSameText(static_cast<TStructItem*>(node)->FieldName(), Name)) return index;
  }
  return -1;
}

[[gnu::hot]] std::int64_t TODFFile::RecordOffset(std::int32_t RecNo) const {
  return header_.HeaderSize + std::int64_t(RecNo - 1) * header_.RecordSize;
}

// The collected appends go out before the file is read.
bool TODFFile::ReadPhysical(std::int32_t RecNo) {
  const bool read =
      WriteAppended() && RefusedAsFalse<TODFGuard>([&] {
        TTableReads records(*stream_, TODFGuard::Open, RecordOffset(header_.RecordCountField + 1));
        records.Read(RecordOffset(RecNo), recordBuffer_.data(), header_.RecordSize, TODFGuard::Open);
        return true;
      });
  if (!read) std::fill(recordBuffer_.begin(), recordBuffer_.end(), 0);
  return read;
}

void TODFFile::MoveTo(std::int32_t N) {
  logicalRecNo_ = N;
  moved_ = 0;
  indexReloaded_ = false;
  const std::int32_t physical = index_ ? index_->RecordOf(N) : N;
  if (physical < 1 || physical > header_.RecordCountField) {
    physicalRecNo_ = 0;
    return;
  }
  physicalRecNo_ = ReadPhysical(physical) ? physical : 0;
  savedRecord_ = recordBuffer_;
}

// On a table open for writing, a move through the index takes the lock
// first, so that an index another writer changed is read again before it is
// followed (steps nest: the moves of a search pay for it once).
bool TODFFile::GotoRecord(std::int32_t N) {
  if (!IsOpen() || N <= 0 || N > header_.RecordCountField || N == logicalRecNo_) return true;
  const vxfile::TLockWaitBound bound(kTableLockWait);
  std::optional<TWriteStep> step;
  if (index_ && OpenedForWriting() && !step.emplace(*this)) {
    DropChange(0);
    return false;
  }
  if (!PostRecord() || !WriteAppended()) return false;
  MoveTo(N);
  return true;
}

void TODFFile::ReadRecord(std::int32_t N) {
  if (!IsOpen()) return;
  const vxfile::TLockWaitBound bound(kTableLockWait);
  std::optional<TWriteStep> step;
  if (index_ && OpenedForWriting()) step.emplace(*this);
  MoveTo(N);
}

std::int32_t TODFFile::RecNo() const { return IsOpen() ? logicalRecNo_ : 0; }

std::int32_t TODFFile::RecordCount() const {
  if (!IsOpen()) return 0;
  return index_ ? index_->Count() : header_.RecordCountField;
}

void TODFFile::SetDeleted(bool Flag) {
  if (!IsOpen() || (recordBuffer_[0] != 0) == Flag) return;
  recordBuffer_[0] = Flag ? 1 : 0;
  header_.DeletedCount += Flag ? 1 : -1;
}

bool TODFFile::Deleted() const { return IsOpen() && recordBuffer_[0] != 0; }

BYTE* TODFFile::FieldData(const char* FieldName) const {
  if (!IsOpen()) return nullptr;
  const TStructItem* item = FindField(FieldName);
  return item == nullptr ? nullptr : item->Value;
}

const TStructItem* TODFFile::FieldOfType(const char* FieldName, BYTE FieldType) const {
  if (!IsOpen()) return nullptr;
  const TStructItem* item = FindField(FieldName);
  return item != nullptr && item->Desc.FieldType == FieldType ? item : nullptr;
}

char* TODFFile::FieldAsString(const char* FieldName) const {
  const TStructItem* item = FieldOfType(FieldName, ODF_FT_STRING);
  return item == nullptr ? nullptr : item->AsString();
}

std::u16string TODFFile::FieldAsWideString(const char* FieldName) const {
  const TStructItem* item = FieldOfType(FieldName, ODF_FT_WIDESTRING);
  std::u16string text;
  if (item == nullptr) return text;
  for (int unit = 0; unit + 1 < item->Desc.Width / 2; ++unit) {
    const auto c = static_cast<char16_t>(le::Get16(item->Value + 2 * unit));
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

BYTE TODFFile::FieldAsByte(const char* FieldName) const {
  const BYTE* value = FieldData(FieldName);
  return value == nullptr ? 0 : value[0];
}

std::int16_t TODFFile::FieldAsSmallint(const char* FieldName) const {
  const BYTE* value = FieldData(FieldName);
  return value == nullptr ? 0 : le::GetI16(value);
}

BYTE* TODFFile::FieldMemoRef(const char* FieldName) const {
  const TStructItem* item = FieldOfType(FieldName, ODF_FT_MEMO);
  return item == nullptr ? nullptr : item->AsMemo();
}

std::string TODFFile::TableName() const {
  const std::size_t slash = fileName_.find_last_of("/\\");
  std::string name = slash == std::string::npos ? fileName_ : fileName_.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

// A binary search through the index, moving to each entry it probes; the
// search stands where those moves leave it. A probe's key text comes from
// those the index keeps (by the probe's place in the search, see
// KeyTexts.h) when it was read at the same write generation, and then the
// move there is skipped; otherwise the record is read and its text kept.
// The first move away from the current record takes its changes to the
// file, so the texts are read after that.
std::int32_t TODFFile::Seek(const char* Key) {
  if (!IsOpen() || !index_ || Key == nullptr || *Key == '\0') return 0;
  const vxfile::TLockWaitBound bound(kTableLockWait);
  std::optional<TWriteStep> step;
  if (OpenedForWriting() && !step.emplace(*this)) {
    DropChange(0);
    return 0;
  }
  const TStructItem* keyField = FindField(index_->KeyField().c_str());
  if (keyField == nullptr ||
      (keyField->Desc.FieldType != ODF_FT_STRING && keyField->Desc.FieldType != ODF_FT_CHAR))
    return 0;
  const std::int32_t count = RecordCount();
  const std::size_t slotSize = std::size_t(std::min<int>(keyField->Desc.Width, kFieldTextSize - 1)) + 1;
  // Set at the first move: whether the changes reached the file, and the
  // generation the texts are read at then.
  std::optional<bool> posted;
  std::uint64_t generation = 0;
  std::int32_t at = logicalRecNo_;
  // Whether the table stands as the moves of the search would leave it.
  bool inStep = true;
  std::int32_t lo = 1, hi = count, cmp = -1, mid = 0;
  std::uint64_t node = 1;
  char text[kFieldTextSize];
  for (; lo <= hi && cmp != 0; node = 2 * node + (cmp < 0 ? 1 : 0)) {
    mid = lo + (hi - lo) / 2;
    const std::int32_t from = at;
    const char* probe = nullptr;
    if (mid != from) {
      if (!posted) {
        posted = PostRecord() && WriteAppended();
        generation = TBufferedStream::WriteGeneration();
      }
      if (*posted) probe = index_->KeyTexts.Find(node, count, generation);
    }
    if (probe != nullptr) {
      at = mid;
      inStep = false;
    } else {
      MoveForSearch(mid, from, inStep);
      at = logicalRecNo_;
      inStep = true;
      text[0] = '\0';
      FieldToText(*keyField, text);
      probe = text;
      if (mid != from && posted.value_or(false) && logicalRecNo_ == mid && physicalRecNo_ != 0 &&
          TBufferedStream::WriteGeneration() == generation)
        index_->KeyTexts.Keep(node, count, generation, slotSize, text);
    }
    if (OnStrComp) {
      cmp = 0;
      OnStrComp(this, probe, Key, cmp);
    } else {
      cmp = std::strcmp(probe, Key);
    }
    if (cmp < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  const std::int32_t target = cmp == 0 ? mid : RecordCount();
  if (inStep || logicalRecNo_ != target) {
    GotoRecord(target);
  } else {
    // From where the search stands, the move here reads the record.
    MoveTo(target);
  }
  return cmp == 0 ? mid : 0;
}

// The search's move from entry From to entry N. Out of step, the table
// stands elsewhere (the moves whose texts were kept were skipped): the
// record a move reads is the same from anywhere, and where the move is
// refused or reads nothing, the table is first put where the search stands.
void TODFFile::MoveForSearch(std::int32_t N, std::int32_t From, bool InStep) {
  if (!InStep && logicalRecNo_ == N) {
    MoveTo(N);
    return;
  }
  GotoRecord(N);
  if (!InStep && !(logicalRecNo_ == N && physicalRecNo_ != 0)) {
    MoveTo(From);
    GotoRecord(N);
  }
}

HGLOBAL TODFFile::GetMemoData(const char* FieldName, std::int32_t* Count) {
  TRefusal<TMemoGuard>::Clear();
  const TStructItem* field = FieldOfType(FieldName, ODF_FT_MEMO);
  if (field == nullptr) return 0;
  if (Count != nullptr) *Count = 0;
  const TODFMemoRef ref = TODFMemoRef::Read(field->AsMemo());
  if (ref.Kind == ODF_MEMO_NONE || ref.Start == 0 || ref.Size < 1) return 0;
  return RefusedAs<TMemoGuard>(HGLOBAL(0), [&] { return ReadMemoValue(ref, Count); });
}

// The memo file is the one opened with the table file this object reads
// (under the header's hold, or a write step's when it moved to a new file):
// a rewrite replaces both, and the notes read are the records' own.
// Only a table with memo fields looks for its memo file: a name that is not
// there is looked for in any case, which reads the whole folder.
void TODFFile::OpenMemoFile() {
  std::unique_ptr<TStream> file =
      HasMemoFields(fields_) && FileExists(memoFileName_) ? opener_(memoFileName_, fmOpenRead) : nullptr;
  memo_ = file ? std::make_unique<TBufferedStream>(std::move(file), cache_, TBlockCache::kMemo) : nullptr;
}

HGLOBAL TODFFile::ReadMemoValue(const TODFMemoRef& Ref, std::int32_t* Count) {
  if (!memo_) throw EReadRefusal<TMemoGuard>("no memo file", TMemoGuard::Open);
  TStream& memo = *memo_;
  TFileReads<TMemoGuard>(memo, TMemoGuard::Open).Need(0, Ref.Size, TMemoGuard::Size);
  const HGLOBAL block = GlobalAlloc(GHND, static_cast<SIZE_T>(Ref.Size));
  if (block == 0) return 0;
  const std::int32_t read = ReadMemoBlocks(memo, static_cast<BYTE*>(GlobalLock(block)), Ref.Start, Ref.Size);
  GlobalUnlock(block);
  if (read < 0) {
    GlobalFree(block);
    return 0;
  }
  if (Count != nullptr) *Count = read;
  return block;
}

std::int32_t TODFFile::Find(const char* FormulaText) {
  if (!IsOpen()) return 0;
  FindPosition = 1;
  FindFormula = ParseFormula(this, FormulaText == nullptr ? std::string() : std::string(FormulaText));
  if (RecordCount() < 1) return 0;
  GotoRecord(1);
  long double number = 0;
  std::string text;
  const BYTE kind = EvalFormula(*FindFormula, number, text);
  if (kind != kFormulaNumber && kind != kFormulaBoolean) return 0;
  while (!(number > 0) && FindPosition < RecordCount()) {
    ++FindPosition;
    GotoRecord(FindPosition);
    const BYTE next = EvalFormula(*FindFormula, number, text);
    if (next != kFormulaNumber && next != kFormulaBoolean) number = 0;
  }
  return number > 0 ? FindPosition : 0;
}
