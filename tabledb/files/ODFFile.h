// One open table file: its header, field list, current record, attached
// index and the state of the last search.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/files/FileReads.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/ReadRefusal.h"
#include "tabledb/files/RewriteMark.h"
#include "tabledb/files/StructItem.h"
#include "tabledb/streams/TableFiles.h"
#include "tabledb/streams/TableLock.h"

class TBlockCache;
class TStream;
class TODFFile;
class TODFIndex;
class TFormula;
struct TODFMemoRef;

constexpr char ODF_SIGNATURE[] = "Bremwick DBF";
constexpr char ODF_SIGNATURE_LEGACY[] = "RL Database File";

constexpr std::int32_t ODF_OPEN_OK = 0;
constexpr std::int32_t ODF_OPEN_FAILED = -1;
constexpr std::int32_t ODF_OPEN_NO_MEMO = -2;

constexpr int kODFHeaderSize = 28;
// The longest name of a table's own file, and of its whole path: what a
// folder entry and a path of this file system hold.
constexpr std::size_t kMaxFileNameLength = 255;
constexpr std::size_t kMaxFilePathLength = 4095;

// The 28 bytes at the start of a table file.
struct TODFHeader {
  char Signature[13] = {};            // 0: "Bremwick DBF" and a NUL
  std::int32_t DeletedCount = 0;      // 13: records whose deleted flag is set
  WORD Reserved17 = 0;                // 17: not read
  std::int32_t RecordCountField = 0;  // 19: records in the file
  WORD HeaderSize = 0;                // 23: 28 + 18 x fields; offset of record 1
  WORD RecordSize = 0;                // 25: bytes a record, deleted flag included
  BYTE Reserved27 = 0;                // 27: not read

  void Read(const BYTE* Bytes);
  void Write(BYTE* Bytes) const;

  // Where RecordCountField lies: it is written whole, in one write.
  static constexpr int kCountAt = 19;
  static constexpr int kCountEnd = 23;
};

// The checks that refuse a table file when it opens; the one that refused
// is LastRefusal<TODFGuard>().
enum class TODFGuard {
  None,
  Name,        // no name, or a name too long
  Sharing,     // a sharing other than deny-none asked for
  Open,        // the file cannot be opened or read
  Header,      // fewer bytes than the header
  Signature,   // neither signature
  HeaderSize,  // a header size below 28 or beyond the file
  RecordSize,  // records of no bytes
  Field,       // a field outside the record or on its deleted flag
  KeptCopy,    // a kept copy of the table that cannot be put back: it may be torn
};

// An index entry of a text key and of a number key, with the record the
// entry points at: what the two index events were made to hand over. The
// table keeps those events for its components and calls neither.
struct TIdxRec {
  std::string Key;
  std::int32_t RecNo = 0;
};
struct TIdxRecNum {
  double Key = 0;
  std::int32_t RecNo = 0;
};
using TStringIndexEvent = std::function<void(TODFFile* Sender, const std::string& FieldName, TIdxRec& Rec)>;
using TNumberIndexEvent =
    std::function<void(TODFFile* Sender, const std::string& FieldName, TIdxRecNum& Rec)>;
using TStrCompEvent =
    std::function<void(TODFFile* Sender, const char* st1, const char* st2, std::int32_t& FResult)>;
using TStrNearCompEvent = std::function<void(TODFFile* Sender, const char* st1, const char* st2,
                                             std::int32_t Len, std::int32_t& FResult)>;

class TODFFile final {
 public:
  // Never throws: the outcome is OpenState(), and the check that refused
  // the file is LastRefusal<TODFGuard>(). Every stream the table opens
  // comes from Opener.
  TODFFile(const char* FileName, WORD Mode, TStreamOpener Opener = OpenFileStream);
  // Closes the table; the result of writing what was left unwritten is lost
  // here, so a table that was written is closed through Close first.
  ~TODFFile();
  TODFFile(const TODFFile&) = delete;
  TODFFile& operator=(const TODFFile&) = delete;

  // The protocol's state (TableProtocol.md), read here and changed only by
  // the table's own steps. The current record's bytes are read through
  // Fields and FieldData, its logical number through RecNo; the stream is
  // not handed out, since a write through it would be under no hold.
  const TODFHeader& Header() const { return header_; }
  WORD OpenMode() const { return openMode_; }
  const std::string& FileName() const { return fileName_; }
  const std::string& MemoFileName() const { return memoFileName_; }
  const TODFIndex* Index() const { return index_.get(); }
  std::int32_t PhysicalRecNo() const { return physicalRecNo_; }
  const TODFStructure& Fields() const { return fields_; }
  std::int32_t OpenState() const { return openState_; }

  // The last Find's state, the table's alias ("A" and its slot among the
  // open tables) and the events the data components copy in, which callers
  // may set: keys are compared through OnStrComp when it is set.
  std::unique_ptr<TFormula> FindFormula;
  std::int32_t FindPosition = 0;
  std::string AliasName;
  TStringIndexEvent OnStringIndex;
  TNumberIndexEvent OnNumberIndex;
  TStrCompEvent OnStrComp;
  TStrNearCompEvent OnStrNearComp;

  // When set (as it is at first), Flush also forces the file to disk; when
  // clear, Flush hands what is waiting to the system only.
  bool DurableFlush = true;

  bool IsOpen() const { return openState_ == ODF_OPEN_OK; }
  // The kept copy that refused the open or the last write step (a dead
  // writer's this process may not put back, or a live writer's past the
  // wait), for the message; empty when none did.
  const std::string& KeptCopyInTheWay() const { return keptCopyInTheWay_; }
  // Access 2 (reading and writing) is what writing needs.
  bool OpenedForWriting() const { return (openMode_ & 3) == 2; }

  TStructItem* FindField(const char* Name) const;
  // 0-based position in the field list; -1 when there is no such field.
  std::int32_t FieldIndex(const char* Name) const;

  // The methods that write report failure with False; the table is then
  // still readable with every record written before, and the change a
  // refused step made is dropped (the record is read again), so nothing of
  // it is written later. Several table objects, in one process or several,
  // may write one table: each write step (a record, the collected appends,
  // an insert, Flush) holds the table's lock (one call waiting for it at
  // most kTableLockWait in all), writes behind the records the file holds then, and
  // writes into the file at the table's name, reopening it when another
  // writer replaced it. On a table open for writing, a move through an index
  // and Seek also take the lock first, so that an index another writer
  // changed is read again before it is followed. A record another writer
  // changed is read again; a change to it is refused only when this object
  // changed it too.
  bool PostRecord();
  // False (and no move) when the changed current record could not be written.
  bool GotoRecord(std::int32_t N);
  void ReadRecord(std::int32_t N);
  std::int32_t RecNo() const;
  std::int32_t RecordCount() const;
  // The file held fewer whole records than its header counted when it was
  // opened (a torn header write, a copy cut short), the size and the header
  // read under one hold: the count was taken down to what is there.
  bool CutShort() const { return cutShort_; }
  bool Flush();
  // Writes what is unwritten as Flush does, then closes the table; whether
  // it was all written. The table is closed either way.
  bool Close();
  void SetDeleted(bool Flag);
  bool Deleted() const;

  BYTE* FieldData(const char* FieldName) const;
  // Null unless the field is a string field.
  char* FieldAsString(const char* FieldName) const;
  // A copy of the wide text up to its NUL inside the field's width.
  std::u16string FieldAsWideString(const char* FieldName) const;
  // The bytes at the field's value, whatever its type.
  BYTE FieldAsByte(const char* FieldName) const;
  std::int16_t FieldAsSmallint(const char* FieldName) const;
  // Null unless the field is a memo field.
  BYTE* FieldMemoRef(const char* FieldName) const;
  std::string TableName() const;

  // Only on a table opened for reading and writing. Appended records are
  // collected and written in one piece followed by the new count: when
  // 64 KiB of them wait, on Flush, before the file is read and on close. A
  // failed write loses the records collected since the last one, none
  // before.
  bool AppendBlank();
  // Also keeps an attached index in step: table and index change together
  // or, on any failure, neither does, and a process ended between the two
  // leaves a mark beside the table (InsertMark.h) from which the next writer
  // rebuilds the index. The file is rebuilt beside itself and renamed into
  // place, so another table object open on the same file goes on reading
  // the old one until it next writes. False with an index that is not this
  // table's (see SetIndex) or is read in the table's record order.
  bool InsertBlank();
  // An index out of step with the table (more entries than the table has
  // records, or named by the mark of an insert that ended half-way) is
  // rebuilt in key order when the table is open for writing and the file
  // reads as this table's index: not the table's own file nor its memo file,
  // its key field one of the table's, every entry one of its records. An
  // index out of step that is not rebuilt is read in the table's record
  // order, at no cost, and nothing is written to it; False then.
  bool SetIndex(const char* IndexFileName, bool InMemory);
  std::int32_t Seek(const char* Key);
  // A new unlocked global memory block the caller frees; 0 when there is no
  // value, the memo file cannot be read, the reference's size is beyond the
  // memo file or its chain is broken (see ReadMemoBlocks). Count gets the
  // data bytes read whenever the field is a memo field.
  HGLOBAL GetMemoData(const char* FieldName, std::int32_t* Count = nullptr);
  std::int32_t Find(const char* FormulaText);

  // Holds the table's lock from its making to its end, so that the write
  // steps between (a Flush for each record, say) pay for it once. Other
  // writers, this process's other objects on the table among them, wait
  // meanwhile (at most kTableLockWait, then their steps fail); readers wait
  // no longer than one step. False when the lock could not be had: each step
  // then takes it as usual.
  class TWriteBatch;

 private:
  // GetMemoData's reading of a value it has a reference to; throws the
  // check that refused it.
  HGLOBAL ReadMemoValue(const TODFMemoRef& Ref, std::int32_t* Count);
  void OpenMemoFile();
  using TTableReads = TFileReads<TODFGuard>;
  // Each throws the check that refused the file.
  void Open(const char* Name, WORD Mode);
  TFileId OpenTableStream();
  void RemoveLeftFiles();
  void PutBackKeptCopyBeforeOpen();
  void FinishRewriteBeforeOpen();
  bool PutBackKeptCopyInStep(TFileLook& Look);
  TRewriteEnd FinishRewriteInStep();
  // Count taken down to the whole records a file of Size bytes holds.
  std::int32_t CountHeld(std::int32_t Count, std::int64_t Size) const;
  void ReadHeader(TTableReads& File);
  void ReadFields(TTableReads& File);
  class TWriteStep;
  bool BeginWriteStep();
  bool BeginBatch();
  bool BeginHold(bool Batch);
  void EndHold(bool Batch);
  bool CatchUp();
  bool Reopen();
  bool RefreshHeader(std::int64_t Size);
  bool SyncWritten();
  bool SameFields();
  // Records the file holds, the collected appends left out.
  std::int32_t FileRecords() const;
  // The index: reloaded when another writer changed it; kept in step.
  void CatchUpIndex(bool TableReplaced, bool TableChanged);
  bool KeepIndexInStep(bool MayRewrite);
  bool IndexOfThisTable();
  // The key text of record N as the file holds it, read past the appends the
  // table collected (which stay collected; records past Records are not
  // read); "" when it cannot be read. The record buffer is left holding it.
  std::string KeyTextInFile(const TStructItem& KeyField, std::int32_t N, std::int32_t Records);
  // Record numbers in the order of the index's key field.
  std::vector<std::int32_t> KeyOrder();
  bool RebuildIndex();
  bool ReplaceWithGap(std::int32_t At, std::int32_t Position);
  bool FollowNewTableLater();
  bool PutIndexInStep(std::int32_t Position, std::int32_t At);
  bool PutBackTable();
  // Where the current record is in the file now (0: cannot be told), and
  // whether another writer changed it.
  struct TPlace {
    std::int32_t At = 0;
    bool Changed = false;
  };
  TPlace FindCurrentRecord();
  std::int32_t LogicalOf(std::int32_t RecNo);
  void FollowCurrentRecord(std::int32_t At);
  void FollowUnchangedRecord();
  bool ReadFromFile(std::int32_t RecNo);
  void DropChange(std::int32_t At);
  void DropUnwritten();
  bool ReadPhysical(std::int32_t RecNo);
  void MoveTo(std::int32_t N);
  void MoveForSearch(std::int32_t N, std::int32_t From, bool InStep);
  bool CopyWithGap(TStream& Target, std::int32_t At);
  bool RecordChanged() const;
  // Whole records from record RecNo on, in one write.
  bool WriteRecordsAt(std::int32_t RecNo, const BYTE* Bytes, std::int32_t Records);
  bool WriteHeader();
  // Writes the collected records and the count; on failure the table goes
  // back to the records the file held.
  bool WriteAppended();
  // WriteAppended for a caller that holds a write step.
  bool WriteAppendedInStep();
  void ForgetAppended();
  void TakeBack(std::int64_t Size, const BYTE* FileHeader);
  bool Appended(std::int32_t RecNo) const;
  void WriteChangedHeaderBytes(const BYTE* Bytes, int From, int To);
  void WroteUpTo(std::int64_t End);
  void ClearBuffers();
  std::int64_t RecordOffset(std::int32_t RecNo) const;
  const TStructItem* FieldOfType(const char* FieldName, BYTE FieldType) const;

  TODFHeader header_;
  WORD openMode_ = 0;
  std::string fileName_;
  std::string memoFileName_;
  std::unique_ptr<TStream> stream_;
  std::vector<BYTE> recordBuffer_;
  std::vector<BYTE> savedRecord_;
  std::unique_ptr<TODFIndex> index_;
  std::int32_t physicalRecNo_ = 0;
  std::int32_t logicalRecNo_ = 0;
  TODFStructure fields_;
  std::int32_t openState_ = ODF_OPEN_OK;
  TStreamOpener opener_;
  std::shared_ptr<TBlockCache> cache_;
  // The memo file beside the table file this object reads; none where
  // there is none.
  std::unique_ptr<TStream> memo_;
  // Records [appendedFirst_, RecordCountField] not yet written; fileCount_
  // is the count the file holds meanwhile.
  std::vector<BYTE> appended_;
  std::int32_t appendedFirst_ = 0;
  std::int32_t fileCount_ = 0;
  bool cutShort_ = false;
  // The field descriptors as the file held them when it opened.
  std::vector<BYTE> fieldBytes_;
  // The 28 header bytes as the file holds them.
  BYTE fileHeader_[kODFHeaderSize] = {};
  // Whether fileHeader_ was read under the lock held now.
  bool headerRead_ = false;
  TTableLock lock_{kODFHeaderSize};
  // Places the current record may have moved on since it was read: records
  // other writers added since, any of which an insert may have put before
  // it.
  std::int32_t moved_ = 0;
  // The file as this object last saw it (and fileHeader_ tells of it): a
  // step that finds it so reads no more of it.
  TFileLook known_;
  // The file this object last found no insert under way in.
  TFileId checkedFile_;
  // Whether the next step looks at the file even inside a batch: a failed
  // insert may have left another file at the table's name (the old table
  // put back there).
  bool lookAgain_ = false;
  // The attached index's name, from the root; whether it was read again
  // since the current record's logical number was had.
  std::string indexFileName_;
  bool indexReloaded_ = false;
  bool closed_ = false;
  // A step reads the table's folder for kept copies only where the file
  // changed since this object's last hold ended.
  TKeptCopyWatch keptCopies_;
  std::string keptCopyInTheWay_;
  // Whether this object wrote to the file since it last forced it to disk.
  bool unsynced_ = false;
};

// Holds the table's lock from a write step's start to its end; steps nest.
class TODFFile::TWriteStep final {
 public:
  explicit TWriteStep(TODFFile& Table) : table_(Table), held_(Table.BeginWriteStep()) {}
  ~TWriteStep();
  TWriteStep(const TWriteStep&) = delete;
  TWriteStep& operator=(const TWriteStep&) = delete;
  explicit operator bool() const { return held_; }

 private:
  TODFFile& table_;
  bool held_;
};

class TODFFile::TWriteBatch final {
 public:
  explicit TWriteBatch(TODFFile& Table);
  ~TWriteBatch();
  TWriteBatch(const TWriteBatch&) = delete;
  TWriteBatch& operator=(const TWriteBatch&) = delete;
  explicit operator bool() const { return held_; }

 private:
  TODFFile& table_;
  bool held_;
};
