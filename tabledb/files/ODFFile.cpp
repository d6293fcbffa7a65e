#include "tabledb/files/ODFFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/base/ByteCursor.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/FileNames.h"
#include "platform/base/FileReads.h"
#include "platform/base/FileReplacement.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Streams.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/ODFIndex.h"
#include "tabledb/files/OpenTables.h"
#include "tabledb/files/TableWriter.h"
#include "tabledb/formula/Formula.h"
#include "tabledb/streams/BufferedStream.h"
#include "tabledb/streams/StreamGap.h"
#include "tabledb/values/OdfStrings.h"

namespace {

// Zero bytes behind every record buffer, never written to the file, so that
// a typed access to a field narrower than its type stays inside the buffer.
constexpr std::size_t kBufferPadding = 16;
// How often a writer opens the table again, when other writers go on
// replacing it, before it gives up.
constexpr int kReopenAttempts = 100;
// Appended records written in one piece once this many bytes of them wait.
constexpr std::size_t kAppendBatchBytes = 64 * 1024;

std::string AbsolutePath(const std::string& name) {
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return name;
  char folder[4096];
  if (::getcwd(folder, sizeof folder) == nullptr) return name;
  return std::string(folder) + "/" + name;
}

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

void TODFHeader::Write(BYTE* Bytes) const {
  std::memcpy(Bytes, Signature, sizeof Signature);
  le::Put32(Bytes + 13, static_cast<DWORD>(DeletedCount));
  le::Put16(Bytes + 17, Reserved17);
  le::Put32(Bytes + 19, static_cast<DWORD>(RecordCountField));
  le::Put16(Bytes + 23, HeaderSize);
  le::Put16(Bytes + 25, RecordSize);
  Bytes[27] = Reserved27;
}

TODFFile::TODFFile(const char* FileName_, WORD Mode, TStreamOpener Opener) : opener_(std::move(Opener)) {
  TRefusal<TODFGuard>::Clear();
  const bool opened = RefusedAsFalse<TODFGuard>([&] {
    Open(FileName_, Mode);
    return true;
  });
  if (!opened) {
    OpenState = ODF_OPEN_FAILED;
    Stream.reset();
    lock_.Close();
    Fields.Clear();
    RecordBuffer.clear();
    SavedRecord.clear();
    return;
  }
  char alias[16];
  std::snprintf(alias, sizeof alias, "A%d", int(RegisterTable(this)));
  AliasName = alias;
}

void TODFFile::Open(const char* Name, WORD Mode) {
  FileName = AbsolutePath(Name == nullptr ? "" : Name);
  if (Name == nullptr || *Name == '\0' || FileName.size() > kMaxFileNameLength)
    throw ETableRefusal("no name, or a name too long", TODFGuard::Name);
  MemoFileName = MemoFileNameOf(FileName);
  OpenState = ODF_OPEN_OK;
  // Deny-none is always added; a table that asks for another sharing then
  // carries two and cannot be opened.
  const WORD mode = Mode | fmShareDenyNone;
  if ((mode & 0x70) != fmShareDenyNone)
    throw ETableRefusal("a sharing other than deny-none", TODFGuard::Sharing);
  cache_ = std::make_shared<TBlockCache>();
  OpenMode = Mode;
  if (OpenedForWriting()) {
    if (!Reopen()) throw ETableRefusal("the file cannot be opened", TODFGuard::Open);
    knownFile_ = lock_.File();
  } else {
    std::unique_ptr<TStream> file = opener_(FileName, mode);
    if (!file) throw ETableRefusal("the file cannot be opened", TODFGuard::Open);
    Stream = std::make_unique<TBufferedStream>(std::move(file), cache_, TBlockCache::kData);
  }
  TTableReads reads(*Stream, TODFGuard::Open);
  ReadHeader(reads);
  ReadFields(reads);
  if (HasMemoFields(Fields) && !FileExists(MemoFileName)) OpenState = ODF_OPEN_NO_MEMO;
  // A count beyond the records the file holds (a torn header write) is
  // taken down to what is there.
  const std::int64_t available = (reads.Size() - Header.HeaderSize) / Header.RecordSize;
  cutShort_ = Header.RecordCountField > available;
  Header.RecordCountField =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(Header.RecordCountField, 0, available));
  if (Header.RecordCountField > 0 && ReadPhysical(1)) PhysicalRecNo = 1;
  SavedRecord = RecordBuffer;
  LogicalRecNo = PhysicalRecNo;
}

// The signature, then sizes that fit the file; a legacy header is converted
// in memory.
void TODFFile::ReadHeader(TTableReads& File) {
  BYTE bytes[kODFHeaderSize];
  File.Read(0, bytes, kODFHeaderSize, TODFGuard::Header);
  std::copy(bytes, bytes + kODFHeaderSize, fileHeader_);
  const bool legacy = SignatureIsLegacy(bytes);
  if (!legacy && !SignatureIsCurrent(bytes)) throw ETableRefusal("neither signature", TODFGuard::Signature);
  Header.Read(bytes);
  if (legacy) {
    std::memcpy(Header.Signature, ODF_SIGNATURE, sizeof ODF_SIGNATURE);
    Header.DeletedCount = 0;
    Header.Reserved17 = 0;
  }
  if (Header.HeaderSize < kODFHeaderSize)
    throw ETableRefusal("a header below its size", TODFGuard::HeaderSize);
  File.Need(0, Header.HeaderSize, TODFGuard::HeaderSize);
  if (Header.RecordSize < 1) throw ETableRefusal("records of no bytes", TODFGuard::RecordSize);
}

// Every field must lie inside the record, behind the deleted flag.
void TODFFile::ReadFields(TTableReads& File) {
  RecordBuffer.assign(Header.RecordSize + kBufferPadding, 0);
  const int count = (Header.HeaderSize - kODFHeaderSize) / kFieldDescSize;
  std::vector<BYTE> bytes(static_cast<std::size_t>(count) * kFieldDescSize);
  File.Read(kODFHeaderSize, bytes.data(), static_cast<std::int32_t>(bytes.size()), TODFGuard::HeaderSize);
  TByteCursor<ETableRefusal, TODFGuard::HeaderSize> descriptors(bytes.data(), bytes.size());
  for (int i = 0; i < count; ++i) {
    const BYTE* descriptor = descriptors.Bytes(kFieldDescSize);
    TODFFieldDesc desc;
    desc.Read(descriptor);
    if (desc.Offset < 1 || desc.Offset > Header.RecordSize - desc.Width)
      throw ETableRefusal("a field outside the record", TODFGuard::Field);
    Fields.Add(new TStructItem(descriptor, RecordBuffer.data()));
  }
}

TODFFile::~TODFFile() { Close(); }

bool TODFFile::Close() {
  if (closed_) return true;
  closed_ = true;
  const bool written = Flush();
  Index.reset();
  Stream.reset();
  lock_.Close();
  OpenState = ODF_OPEN_FAILED;
  UnregisterTable(this);
  return written;
}

// Holds the table's lock from a write step's start to its end; steps nest.
class TODFFile::TWriteStep final {
 public:
  explicit TWriteStep(TODFFile& Table) : table_(Table), held_(Table.BeginWriteStep()) {}
  ~TWriteStep() {
    if (held_) table_.lock_.Release();
  }
  TWriteStep(const TWriteStep&) = delete;
  TWriteStep& operator=(const TWriteStep&) = delete;
  explicit operator bool() const { return held_; }

 private:
  TODFFile& table_;
  bool held_;
};

// The outermost step waits for the lock, then makes sure it writes into the
// file now at the table's name and knows the count that file holds.
bool TODFFile::BeginWriteStep() {
  if (!lock_.IsOpen() && !Reopen()) return false;
  if (!lock_.Hold()) return false;
  if (lock_.Holds() > 1) return true;
  for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
    if (lock_.StillAtItsName()) {
      // Only a file rebuilt with a gap takes another's place.
      const bool replaced = !(lock_.File() == knownFile_);
      const std::int32_t known = le::GetI32(fileHeader_ + 19);
      RefreshHeader();
      if (replaced) moved_ += std::max(0, le::GetI32(fileHeader_ + 19) - known);
      knownFile_ = lock_.File();
      return true;
    }
    if (!Reopen() || !lock_.Hold()) return false;
  }
  lock_.Release();
  return false;
}

// Opens the file at the table's name, for writing and with its lock; the
// stream and the lock are on the same file.
bool TODFFile::Reopen() {
  const std::string path = LocalPath(FileName);
  for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
    if (!lock_.Open(path)) return false;
    std::unique_ptr<TStream> file = opener_(FileName, OpenMode | fmShareDenyNone);
    if (!file) break;
    if (!lock_.StillAtItsName()) continue;
    Stream = std::make_unique<TBufferedStream>(std::move(file), cache_, TBlockCache::kData);
    return true;
  }
  lock_.Close();
  return false;
}

// Under the lock: the header as the file holds it now, which another writer
// may have changed. Records collected for appending go behind the file's
// records, the current one moving with them; the deleted count keeps this
// object's own changes.
void TODFFile::RefreshHeader() {
  BYTE bytes[kODFHeaderSize];
  if (!lock_.ReadAt(bytes, kODFHeaderSize, 0) || std::equal(bytes, bytes + kODFHeaderSize, fileHeader_))
    return;
  TBufferedStream::FilesChangedElsewhere();
  TODFHeader file, known;
  file.Read(bytes);
  known.Read(fileHeader_);
  const std::int64_t available = (lock_.Size() - Header.HeaderSize) / Header.RecordSize;
  const auto count = static_cast<std::int32_t>(std::clamp<std::int64_t>(file.RecordCountField, 0, available));
  const auto pending = static_cast<std::int32_t>(appended_.size() / Header.RecordSize);
  if (pending > 0) {
    const std::int32_t shift = count - fileCount_;
    if (PhysicalRecNo >= appendedFirst_) PhysicalRecNo += shift;
    if (LogicalRecNo >= appendedFirst_) LogicalRecNo += shift;
    appendedFirst_ += shift;
    fileCount_ = count;
  }
  Header.RecordCountField = count + pending;
  Header.DeletedCount += file.DeletedCount - known.DeletedCount;
  std::copy(bytes, bytes + kODFHeaderSize, fileHeader_);
}

TStructItem* TODFFile::FindField(const char* Name) const {
  const std::int32_t index = FieldIndex(Name);
  return index < 0 ? nullptr : Fields.Item(index);
}

std::int32_t TODFFile::FieldIndex(const char* Name) const {
  std::int32_t index = 0;
  for (TItemNode* node = Fields.First; node != nullptr; node = node->Next, ++index) {
    if (OdfSameText(static_cast<TStructItem*>(node)->FieldName(), Name)) return index;
  }
  return -1;
}

std::int64_t TODFFile::RecordOffset(std::int32_t RecNo) const {
  return Header.HeaderSize + std::int64_t(RecNo - 1) * Header.RecordSize;
}

// The collected appends go out before the file is read.
bool TODFFile::ReadPhysical(std::int32_t RecNo) {
  const bool read =
      WriteAppended() && RefusedAsFalse<TODFGuard>([&] {
        TTableReads records(*Stream, TODFGuard::Open, RecordOffset(Header.RecordCountField + 1));
        records.Read(RecordOffset(RecNo), RecordBuffer.data(), Header.RecordSize, TODFGuard::Open);
        return true;
      });
  if (!read) std::fill(RecordBuffer.begin(), RecordBuffer.end(), 0);
  return read;
}

// Under the lock: the current record's place in the file now. Another
// writer's inserts move it on by at most as many places as they added, and
// it is the first from its old place on that still holds what was read
// there; 0 when none does, because another writer changed it meanwhile
// (writing over that change would lose it).
std::int32_t TODFFile::CurrentRecordNow() {
  std::vector<BYTE> bytes(Header.RecordSize);
  const std::int32_t last = std::min(PhysicalRecNo + moved_, Header.RecordCountField);
  for (std::int32_t n = PhysicalRecNo; n <= last; ++n) {
    if (lock_.ReadAt(bytes.data(), bytes.size(), RecordOffset(n)) &&
        std::equal(bytes.begin(), bytes.end(), SavedRecord.begin())) {
      moved_ = 0;
      return n;
    }
  }
  return 0;
}

bool TODFFile::WriteRecordsAt(std::int32_t RecNo, const BYTE* Bytes, std::int32_t Records) {
  try {
    Stream->SetPosition(RecordOffset(RecNo));
    Stream->WriteBuffer(Bytes, Records * Header.RecordSize);
    return true;
  } catch (const EStreamError&) {
    return false;
  }
}

// Only the bytes that differ from the file's header are written, the record
// count last and from its high byte down: a write cut short leaves a count
// no smaller than before, and opening takes a count down to the records the
// file holds, so no record written before is ever lost.
bool TODFFile::WriteHeader() {
  BYTE bytes[kODFHeaderSize];
  Header.Write(bytes);
  try {
    WriteChangedHeaderBytes(bytes, 0, 19);
    WriteChangedHeaderBytes(bytes, 23, kODFHeaderSize);
    for (int i = 22; i >= 19; --i) WriteChangedHeaderBytes(bytes, i, i + 1);
    return true;
  } catch (const EStreamError&) {
    return false;
  }
}

void TODFFile::WriteChangedHeaderBytes(const BYTE* Bytes, int From, int To) {
  if (std::equal(Bytes + From, Bytes + To, fileHeader_ + From)) return;
  Stream->SetPosition(From);
  Stream->WriteBuffer(Bytes + From, To - From);
  std::copy(Bytes + From, Bytes + To, fileHeader_ + From);
}

void TODFFile::ClearBuffers() {
  std::fill(RecordBuffer.begin(), RecordBuffer.end(), 0);
  SavedRecord = RecordBuffer;
}

bool TODFFile::RecordChanged() const {
  return IsOpen() && PhysicalRecNo >= 1 && PhysicalRecNo <= Header.RecordCountField &&
         !std::equal(RecordBuffer.begin(), RecordBuffer.begin() + Header.RecordSize, SavedRecord.begin());
}

bool TODFFile::PostRecord() {
  if (!RecordChanged()) return true;
  if (Appended(PhysicalRecNo)) {
    std::copy_n(RecordBuffer.begin(), Header.RecordSize,
                appended_.begin() + std::ptrdiff_t(PhysicalRecNo - appendedFirst_) * Header.RecordSize);
    SavedRecord = RecordBuffer;
    return true;
  }
  // A table opened for reading keeps its changes in memory only.
  if (OpenedForWriting()) {
    TWriteStep step(*this);
    const std::int32_t current = step ? CurrentRecordNow() : 0;
    if (current == 0) return false;
    PhysicalRecNo = current;
    if (!WriteRecordsAt(PhysicalRecNo, RecordBuffer.data(), 1)) {
      // A write cut short leaves no half-changed record behind.
      WriteRecordsAt(PhysicalRecNo, SavedRecord.data(), 1);
      return false;
    }
  }
  SavedRecord = RecordBuffer;
  return true;
}

void TODFFile::MoveTo(std::int32_t N) {
  LogicalRecNo = N;
  moved_ = 0;
  const std::int32_t physical = Index ? Index->RecordOf(N) : N;
  if (physical < 1 || physical > Header.RecordCountField) {
    PhysicalRecNo = 0;
    return;
  }
  PhysicalRecNo = ReadPhysical(physical) ? physical : 0;
  SavedRecord = RecordBuffer;
}

bool TODFFile::GotoRecord(std::int32_t N) {
  if (!IsOpen() || N <= 0 || N > Header.RecordCountField || N == LogicalRecNo) return true;
  if (!PostRecord() || !WriteAppended()) return false;
  MoveTo(N);
  return true;
}

void TODFFile::ReadRecord(std::int32_t N) {
  if (IsOpen()) MoveTo(N);
}

std::int32_t TODFFile::RecNo() const { return IsOpen() ? LogicalRecNo : 0; }

std::int32_t TODFFile::RecordCount() const {
  if (!IsOpen()) return 0;
  return Index ? Index->Count() : Header.RecordCountField;
}

bool TODFFile::Flush() {
  if (!IsOpen() || !OpenedForWriting()) return true;
  TWriteStep step(*this);
  const bool posted = PostRecord();
  const bool appended = WriteAppended();
  const bool header = WriteHeader();
  return step && header && posted && appended && (!DurableFlush || lock_.Sync());
}

void TODFFile::SetDeleted(bool Flag) {
  if (!IsOpen() || (RecordBuffer[0] != 0) == Flag) return;
  RecordBuffer[0] = Flag ? 1 : 0;
  Header.DeletedCount += Flag ? 1 : -1;
}

bool TODFFile::Deleted() const { return IsOpen() && RecordBuffer[0] != 0; }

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
  const std::size_t slash = FileName.find_last_of("/\\");
  std::string name = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

bool TODFFile::Appended(std::int32_t RecNo) const { return !appended_.empty() && RecNo >= appendedFirst_; }

bool TODFFile::AppendBlank() {
  if (!IsOpen() || !OpenedForWriting() || !PostRecord()) return false;
  if (appended_.empty()) {
    fileCount_ = Header.RecordCountField;
    appendedFirst_ = fileCount_ + 1;
  }
  appended_.resize(appended_.size() + Header.RecordSize, 0);
  ++Header.RecordCountField;
  ClearBuffers();
  PhysicalRecNo = LogicalRecNo = Header.RecordCountField;
  return appended_.size() < kAppendBatchBytes || WriteAppended();
}

bool TODFFile::WriteAppended() {
  if (appended_.empty()) return true;
  TWriteStep step(*this);
  const std::int64_t size = lock_.Size();
  BYTE header[kODFHeaderSize];
  std::copy(fileHeader_, fileHeader_ + kODFHeaderSize, header);
  const auto records = static_cast<std::int32_t>(appended_.size() / Header.RecordSize);
  const bool written = step && WriteRecordsAt(appendedFirst_, appended_.data(), records) && WriteHeader();
  appended_.clear();
  if (!written) {
    if (step) TakeBack(size, header);
    Header.RecordCountField = fileCount_;
    if (PhysicalRecNo > fileCount_) {
      PhysicalRecNo = LogicalRecNo = 0;
      ClearBuffers();
    }
  }
  return written;
}

// After an append that failed, the file goes back to its size and header
// before it, as far as it can still be written.
void TODFFile::TakeBack(std::int64_t Size, const BYTE* FileHeader) {
  try {
    WriteChangedHeaderBytes(FileHeader, 0, kODFHeaderSize);
    if (Size >= 0) Stream->SetSize(Size);
  } catch (const EStreamError&) {
  }
}

bool TODFFile::CopyWithGap(TStream& Target, std::int32_t At) {
  Stream->SetPosition(0);
  Target.CopyFrom(*Stream, RecordOffset(Header.RecordCountField + 1));
  if (!StreamInsertGap(Target, RecordOffset(At), Header.RecordSize)) return false;
  TODFHeader grown = Header;
  ++grown.RecordCountField;
  BYTE bytes[kODFHeaderSize];
  grown.Write(bytes);
  Target.SetPosition(0);
  Target.WriteBuffer(bytes, kODFHeaderSize);
  return true;
}

// The table is rebuilt beside itself with the gap and then put in place;
// the index goes first, so that a process ended between the two leaves an
// index longer than its table, which opening finds and rebuilds. A failure
// puts back what was changed.
bool TODFFile::InsertBlank() {
  if (!IsOpen() || !OpenedForWriting() || !PostRecord() || !WriteAppended()) return false;
  if (Index && !Index->Writable()) return false;
  TWriteStep step(*this);
  if (!step) return false;
  // What other writers changed is read from the file, not from buffers.
  TBufferedStream::FilesChangedElsewhere();
  std::optional<std::vector<std::int32_t>> entries;
  if (Index) {
    Index->Reload();
    if (!IndexInStep() && !RebuildIndex()) return false;
    entries = Index->Entries();
    if (!entries) return false;
  }
  const bool onRecord = PhysicalRecNo >= 1 && PhysicalRecNo <= Header.RecordCountField;
  const std::int32_t current = onRecord ? CurrentRecordNow() : 0;
  if (onRecord && current == 0) return false;
  const std::int32_t at = onRecord ? current : std::clamp(PhysicalRecNo, 1, Header.RecordCountField + 1);
  const std::int32_t position = Index ? std::clamp(LogicalRecNo, 1, Index->Count() + 1) : 0;
  auto indexed = [&] { return !Index || Index->InsertRecord(position, at); };
  auto undoIndex = [&] {
    if (Index) Index->Rewrite(*entries);
  };
  if (!ReplaceWithGap(at, indexed, undoIndex)) return false;
  const bool reopened = Reopen();
  ++Header.RecordCountField;
  Header.Write(fileHeader_);
  ClearBuffers();
  // The blank record is current, also where there was none, so that what is
  // written into it reaches the file.
  PhysicalRecNo = at;
  if (LogicalRecNo < 1) LogicalRecNo = Index ? position : at;
  return reopened;
}

// Writes the table with the gap beside itself; Indexed runs between the
// writing and the rename (False stops there), Undo after a rename that
// failed. A rename reported as failed that took place all the same (the
// folder could not be forced to disk) is reverted with the old bytes.
bool TODFFile::ReplaceWithGap(std::int32_t At, const std::function<bool()>& Indexed,
                              const std::function<void()>& Undo) {
  try {
    TFileReplacement table(FileName);
    if (!CopyWithGap(table.Stream(), At) || !Indexed()) return false;
    try {
      const TFileId rebuilt = FileIdOf(table.Stream().Handle());
      table.Commit();
      // What this object knows of is the file it put in place, even when
      // another writer replaces it before it is opened again.
      knownFile_ = rebuilt;
      return true;
    } catch (const EStreamError&) {
      const int error = errno;
      if (!lock_.StillAtItsName())
        ReplaceFileWith(FileName, [&](TStream& target) {
          Stream->SetPosition(0);
          target.CopyFrom(*Stream, Stream->Size());
          return true;
        });
      Undo();
      errno = error;
      return false;
    }
  } catch (const EStreamError&) {
    return false;
  }
}

bool TODFFile::IndexInStep() const { return Index->Count() <= Header.RecordCountField; }

std::vector<std::int32_t> TODFFile::KeyOrder() {
  const std::vector<BYTE> record = RecordBuffer, saved = SavedRecord;
  const TStructItem* keyField = FindField(Index->KeyField().c_str());
  std::vector<std::pair<std::string, std::int32_t>> keys;
  char text[kFieldTextSize];
  for (std::int32_t n = 1; n <= Header.RecordCountField; ++n) {
    text[0] = '\0';
    if (keyField != nullptr && ReadPhysical(n)) FieldToText(*keyField, text);
    keys.emplace_back(text, n);
  }
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
    return std::strcmp(a.first.c_str(), b.first.c_str()) < 0;
  });
  RecordBuffer = record;
  SavedRecord = saved;
  std::vector<std::int32_t> order;
  for (const auto& key : keys) order.push_back(key.second);
  return order;
}

// The caller holds the lock.
bool TODFFile::RebuildIndex() { return OpenedForWriting() && Index->Rewrite(KeyOrder()); }

bool TODFFile::SetIndex(const char* IndexFileName, bool InMemory) {
  if (!IsOpen()) return true;
  PostRecord();
  Index.reset();
  const std::string name = IndexFileName == nullptr ? std::string() : IndexFileName;
  Index = InMemory ? TODFIndex::CreateInMemory(name, opener_)
                   : std::make_unique<TODFIndex>(name, opener_, cache_);
  bool written = true;
  if (!IndexInStep() && OpenedForWriting()) {
    TWriteStep step(*this);
    Index->Reload();
    written = step && (IndexInStep() || RebuildIndex());
  }
  if (!IndexInStep()) Index->Adopt(KeyOrder());
  ReadRecord(1);
  return written;
}

// A binary search through the index, moving to each entry it probes; the
// search stands where those moves leave it. An entry's key text comes from
// those the index keeps when it was read at the same write generation, and
// then the move there is skipped; otherwise the record is read and its text
// kept. The first move away from the current record takes its changes to
// the file, so the texts are read after that.
std::int32_t TODFFile::Seek(const char* Key) {
  if (!IsOpen() || !Index || Key == nullptr || *Key == '\0') return 0;
  const TStructItem* keyField = FindField(Index->KeyField().c_str());
  if (keyField == nullptr ||
      (keyField->Desc.FieldType != ODF_FT_STRING && keyField->Desc.FieldType != ODF_FT_CHAR))
    return 0;
  const std::int32_t count = RecordCount();
  const std::size_t slotSize = std::size_t(std::min<int>(keyField->Desc.Width, kFieldTextSize - 1)) + 1;
  // Set at the first move: whether the changes reached the file, and the
  // generation the texts are read at then.
  std::optional<bool> posted;
  std::uint64_t generation = 0;
  std::int32_t at = LogicalRecNo;
  // Whether the table stands as the moves of the search would leave it.
  bool inStep = true;
  std::int32_t lo = 1, hi = count, cmp = -1, mid = 0;
  char text[kFieldTextSize];
  while (lo <= hi && cmp != 0) {
    mid = lo + (hi - lo) / 2;
    const std::int32_t from = at;
    const char* probe = nullptr;
    if (mid != from) {
      if (!posted) {
        posted = PostRecord() && WriteAppended();
        generation = TBufferedStream::WriteGeneration();
      }
      if (*posted) probe = Index->KeyTexts.Find(mid, generation);
    }
    if (probe != nullptr) {
      at = mid;
      inStep = false;
    } else {
      MoveForSearch(mid, from, inStep);
      at = LogicalRecNo;
      inStep = true;
      text[0] = '\0';
      FieldToText(*keyField, text);
      probe = text;
      if (mid != from && posted.value_or(false) && LogicalRecNo == mid && PhysicalRecNo != 0 &&
          TBufferedStream::WriteGeneration() == generation)
        Index->KeyTexts.Keep(mid, count, generation, slotSize, text);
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
  if (inStep || LogicalRecNo != target) {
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
  if (!InStep && LogicalRecNo == N) {
    MoveTo(N);
    return;
  }
  GotoRecord(N);
  if (!InStep && !(LogicalRecNo == N && PhysicalRecNo != 0)) {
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

HGLOBAL TODFFile::ReadMemoValue(const TODFMemoRef& Ref, std::int32_t* Count) {
  std::unique_ptr<TStream> file = opener_(MemoFileName, fmOpenRead);
  if (!file) throw EReadRefusal<TMemoGuard>("no memo file", TMemoGuard::Open);
  TBufferedStream memo(std::move(file), cache_, TBlockCache::kMemo);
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
