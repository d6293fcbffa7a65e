// The table engine against SQLite on the same data: 100,000 records of five
// fields (key text, title text, integer, real, boolean), both kept in files
// in a folder on disk beside the benchmarks (not a memory file system).
// Cases: a full scan reading every field; 10,000 look-ups by key through an
// index (SQLite with an index on the same column), SQLite both in one read
// transaction ("sqlite") and a transaction per statement
// ("sqlite-per-statement", its slow path), SQLite reading with a page cache
// larger than ours; appends at equal durability: each record handed
// to the system without fsync (SQLite: a transaction per record in WAL mode,
// synchronous OFF), ours once step by step and once in one write batch (the
// lock paid once, as a caller's open-write-close of the data component pays
// it); each record forced to disk (SQLite: a transaction per record in WAL
// mode, synchronous FULL; 1,000 records); and all records forced to disk
// once at the end (SQLite: one transaction). Scans and look-ups check that
// both sides read the same values, appends that both sides hold every
// record.
//
// What the sync at the end (the one Close makes of a table that was written)
// buys: when Flush or Close says the records were written, they survive a
// crash of the system or a power cut, not only of the program. Its cost is
// the difference between "append 100000 fsync at end" and "append 100000
// flushed at end without fsync" (DurableFlush clear, SQLite's one
// transaction at synchronous OFF): without it the records are the system's
// to lose until it writes its cache back.
//
// Look-ups as tables grow: 10,000 look-ups by key in tables of 10^4, 10^6
// and 10^7 records (made once into the bench data folder and used again by
// later runs), SQLite given as much cache as our table may keep (its block
// cache and the key texts its searches keep); and an index of 10^6 and 10^7
// entries read into memory against the bare read of its file.
//
// Apart from SQLite: opens and appends beside 100,000 other files against
// the same in an empty folder; a read-only open of a table of 2,000,000
// records whose index is stale, against ours opening the same table without
// an index and with an index in step; appends step by step against the bare system
// calls a step needs (its floor), the two files compared byte for byte; and
// the fsyncs of a table opened for writing and closed, with nothing written
// and with one record appended (a count, not a time).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/PeerComparison.h"
#include "platform/base/ByteOrder.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileCalls.h"
#include "platform/files/Streams.h"
#include "tabledb/files/KeyTexts.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/ODFIndex.h"
#include "tabledb/files/StructItem.h"
#include "tabledb/streams/BlockCache.h"

namespace {

constexpr int kRecords = 100000;
constexpr int kLookups = 10000;
constexpr int kSyncedRecords = 1000;

struct TRecordValues {
  std::string Key;
  std::string Title;
  std::int32_t Count;
  double Price;
  bool Flag;
};

// Record n (0-based) holds key number Order[n], so that the file is not in
// key order and the index has work to do.
struct TData {
  std::vector<int> Order;
  std::vector<std::string> LookupKeys;
  std::string Folder;

  TData() {
    Order.resize(kRecords);
    std::iota(Order.begin(), Order.end(), 0);
    std::mt19937 random(42);
    std::shuffle(Order.begin(), Order.end(), random);
    std::uniform_int_distribution<int> pick(0, kRecords - 1);
    for (int i = 0; i < kLookups; ++i) LookupKeys.push_back(KeyText(pick(random)));
    std::string pattern = VX_BENCH_DATA_DIR "/tabledb-XXXXXX";
    std::filesystem::create_directories(VX_BENCH_DATA_DIR);
    Folder = ::mkdtemp(pattern.data());
  }
  ~TData() { std::filesystem::remove_all(Folder); }

  static std::string KeyText(int key) {
    char text[16];
    std::snprintf(text, sizeof text, "K%07d", key);
    return text;
  }
  TRecordValues Values(int n) const {
    return {KeyText(Order[n]), "Title of record " + std::to_string(n), n * 7, n * 0.25, n % 3 == 0};
  }
  std::string Path(const char* name) const { return Folder + "/" + name; }
};

const TData& Data() {
  static const TData data;
  return data;
}

// An empty table file: header and descriptors.
void CreateEmptyTable(const std::string& name, const std::vector<TODFFieldDesc>& fields, WORD recordSize) {
  TODFHeader header;
  std::memcpy(header.Signature, ODF_SIGNATURE, sizeof ODF_SIGNATURE);
  header.HeaderSize = WORD(kODFHeaderSize + kFieldDescSize * fields.size());
  header.RecordSize = recordSize;
  std::vector<BYTE> bytes(header.HeaderSize);
  header.Write(bytes.data());
  for (std::size_t i = 0; i < fields.size(); ++i)
    fields[i].Write(bytes.data() + kODFHeaderSize + kFieldDescSize * i);
  TFileStream file(name, fmCreate);
  file.WriteBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// The five fields.
void CreateEmptyTable(const std::string& name) {
  CreateEmptyTable(name,
                   {{"Key", ODF_FT_STRING, 1, 12, 0},
                    {"Title", ODF_FT_STRING, 13, 24, 0},
                    {"Count", ODF_FT_INTEGER, 37, 4, 0},
                    {"Price", ODF_FT_REAL, 41, 6, 2},
                    {"Flag", ODF_FT_BOOLEAN, 47, 1, 0}},
                   48);
}

// How each appended record reaches the disk: handed to the system (Flush
// without fsync) or forced to disk (Flush with fsync) record by record, or
// all at once at the end, forced to disk or not.
enum class TSync { kNone, kEachRecord, kAtEnd, kAtEndNoSync };
// Whether the appends take the table's lock step by step or in one batch.
enum class TLock { kEachStep, kBatch };

// Count records appended to an empty table; false when the table does not
// hold them all.
bool AppendAll(const std::string& name, int Count, TSync Sync, TLock Lock = TLock::kEachStep) {
  CreateEmptyTable(name);
  TODFFile table(name.c_str(), fmOpenReadWrite);
  std::optional<TODFFile::TWriteBatch> batch;
  if (Lock == TLock::kBatch) batch.emplace(table);
  TStructItem* key = table.FindField("Key");
  TStructItem* title = table.FindField("Title");
  TStructItem* count = table.FindField("Count");
  TStructItem* price = table.FindField("Price");
  TStructItem* flag = table.FindField("Flag");
  table.DurableFlush = Sync == TSync::kEachRecord || Sync == TSync::kAtEnd;
  const bool flushEach = Sync == TSync::kNone || Sync == TSync::kEachRecord;
  for (int n = 0; n < Count; ++n) {
    const TRecordValues values = Data().Values(n);
    table.AppendBlank();
    key->SetString(values.Key.c_str());
    title->SetString(values.Title.c_str());
    count->SetInteger(values.Count);
    price->SetReal(values.Price);
    flag->SetBoolean(values.Flag ? 1 : 0);
    if (flushEach && !table.Flush()) return false;
  }
  if (!flushEach && !table.Flush()) return false;
  return table.RecordCount() == Count;
}

// The table and its index by Key, made once.
const std::string& OurTable() {
  static const std::string name = [] {
    const std::string table = Data().Path("Bench.odf");
    AppendAll(table, kRecords, TSync::kAtEnd);
    std::vector<BYTE> index(15 + 4 * kRecords, 0);
    std::memcpy(index.data(), "Key", 3);
    le::Put32(index.data() + 11, kRecords);
    for (int n = 0; n < kRecords; ++n) le::Put32(index.data() + 15 + 4 * Data().Order[n], n + 1);
    TFileStream file(Data().Path("Bench.idx"), fmCreate);
    file.WriteBuffer(index.data(), static_cast<std::int32_t>(index.size()));
    return table;
  }();
  return name;
}

void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// How SQLite commits: one transaction for all records, or in WAL mode one
// per record; with the synchronous setting given (null: its default, FULL).
struct TPeerCommit {
  bool PerRecord = false;
  const char* Synchronous = nullptr;
};

// Count records inserted into a new database.
void SqliteAppendAll(const std::string& name, int Count, TPeerCommit Commit) {
  std::filesystem::remove(name);
  std::filesystem::remove(name + "-wal");
  std::filesystem::remove(name + "-shm");
  sqlite3* db = nullptr;
  sqlite3_open(name.c_str(), &db);
  Exec(db, "CREATE TABLE t(key TEXT, title TEXT, count INTEGER, price REAL, flag INTEGER)");
  if (Commit.PerRecord) Exec(db, "PRAGMA journal_mode=WAL");
  if (Commit.Synchronous != nullptr)
    Exec(db, (std::string("PRAGMA synchronous=") + Commit.Synchronous).c_str());
  if (!Commit.PerRecord) Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?,?,?,?,?)", -1, &insert, nullptr);
  for (int n = 0; n < Count; ++n) {
    const TRecordValues values = Data().Values(n);
    sqlite3_bind_text(insert, 1, values.Key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, values.Title.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 3, values.Count);
    sqlite3_bind_double(insert, 4, values.Price);
    sqlite3_bind_int(insert, 5, values.Flag ? 1 : 0);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  if (!Commit.PerRecord) Exec(db, "COMMIT");
  sqlite3_close(db);
}

const std::string& PeerDatabase() {
  static const std::string name = [] {
    const std::string db = Data().Path("Bench.db");
    SqliteAppendAll(db, kRecords, {});
    sqlite3* handle = nullptr;
    sqlite3_open(db.c_str(), &handle);
    Exec(handle, "CREATE INDEX t_key ON t(key)");
    sqlite3_close(handle);
    return db;
  }();
  return name;
}

// What a scan adds up, and the sum of Count over the look-up keys that both
// sides must find.
struct TScanSums {
  std::size_t Text = 0;
  double Sum = 0;
  bool operator==(const TScanSums&) const = default;
};

TScanSums ExpectedScan() {
  TScanSums sums;
  for (int n = 0; n < kRecords; ++n) {
    const TRecordValues values = Data().Values(n);
    sums.Text += values.Key.size() + values.Title.size();
    sums.Sum += values.Count + values.Price + (values.Flag ? 1 : 0);
  }
  return sums;
}

std::int64_t ExpectedLookups() {
  std::vector<int> recordOfKey(kRecords);
  for (int n = 0; n < kRecords; ++n) recordOfKey[Data().Order[n]] = n;
  std::int64_t found = 0;
  for (const std::string& key : Data().LookupKeys)
    found += Data().Values(recordOfKey[std::stoi(key.substr(1))]).Count;
  return found;
}

// The table open for reading, in file order or through its index by Key.
struct TOurTable {
  explicit TOurTable(bool Indexed) {
    if (Indexed) Table.SetIndex(Data().Path("Bench.idx").c_str(), true);
  }
  TODFFile Table{OurTable().c_str(), fmOpenRead};
  const TStructItem* Key = Table.FindField("Key");
  const TStructItem* Title = Table.FindField("Title");
  const TStructItem* Count = Table.FindField("Count");
  const TStructItem* Price = Table.FindField("Price");
  const TStructItem* Flag = Table.FindField("Flag");

  TScanSums Scan() {
    TScanSums sums;
    for (int n = 1; n <= Table.RecordCount(); ++n) {
      Table.GotoRecord(n);
      sums.Text += std::strlen(Key->AsString()) + std::strlen(Title->AsString());
      sums.Sum += double(Count->AsInteger()) + double(Price->AsReal()) + (Flag->AsBoolean() ? 1 : 0);
    }
    Table.GotoRecord(1);
    return sums;
  }
  std::int64_t LookUp() {
    std::int64_t found = 0;
    for (const std::string& key : Data().LookupKeys) {
      if (Table.Seek(key.c_str()) != 0) found += Count->AsInteger();
    }
    return found;
  }
};

// The database open for reading with a page cache of 64 MiB, more than the
// 8 MiB our table keeps.
struct TPeerDatabase {
  sqlite3* Db = nullptr;
  sqlite3_stmt* Scan = nullptr;
  sqlite3_stmt* Select = nullptr;

  TPeerDatabase() {
    sqlite3_open_v2(PeerDatabase().c_str(), &Db, SQLITE_OPEN_READONLY, nullptr);
    Exec(Db, "PRAGMA cache_size=-65536");
    sqlite3_prepare_v2(Db, "SELECT key, title, count, price, flag FROM t", -1, &Scan, nullptr);
    sqlite3_prepare_v2(Db, "SELECT count FROM t WHERE key = ?", -1, &Select, nullptr);
  }
  ~TPeerDatabase() {
    sqlite3_finalize(Select);
    sqlite3_finalize(Scan);
    sqlite3_close(Db);
  }
  TPeerDatabase(const TPeerDatabase&) = delete;
  TPeerDatabase& operator=(const TPeerDatabase&) = delete;

  TScanSums ScanAll() {
    TScanSums sums;
    while (sqlite3_step(Scan) == SQLITE_ROW) {
      sums.Text += std::strlen(reinterpret_cast<const char*>(sqlite3_column_text(Scan, 0)));
      sums.Text += std::strlen(reinterpret_cast<const char*>(sqlite3_column_text(Scan, 1)));
      sums.Sum +=
          double(sqlite3_column_int(Scan, 2)) + sqlite3_column_double(Scan, 3) + sqlite3_column_int(Scan, 4);
    }
    sqlite3_reset(Scan);
    return sums;
  }
  // In one read transaction, or (PerStatement) each SELECT in its own.
  std::int64_t LookUp(bool PerStatement) {
    if (!PerStatement) Exec(Db, "BEGIN");
    std::int64_t found = 0;
    for (const std::string& key : Data().LookupKeys) {
      sqlite3_bind_text(Select, 1, key.c_str(), -1, SQLITE_STATIC);
      if (sqlite3_step(Select) == SQLITE_ROW) found += sqlite3_column_int(Select, 0);
      sqlite3_reset(Select);
    }
    if (!PerStatement) Exec(Db, "COMMIT");
    return found;
  }
};

// Both sides' work, each run once and checked against Expected first.
template <typename T>
peercompare::TComparison Compare(std::function<T()> Ours, std::function<T()> Peer, const T& Expected) {
  peercompare::TComparison comparison;
  if (!(Ours() == Expected)) comparison.Mismatch = "ours reads other values than the data holds";
  if (!(Peer() == Expected))
    comparison.Mismatch += (comparison.Mismatch.empty() ? "" : "; ") +
                           std::string("the peer reads other values than the data holds");
  comparison.Ours = [Ours] { benchmark::DoNotOptimize(Ours()); };
  comparison.Peer = [Peer] { benchmark::DoNotOptimize(Peer()); };
  return comparison;
}

const bool kScan = peercompare::Register("sqlite", "scan", [] {
  auto ours = std::make_shared<TOurTable>(false);
  auto peer = std::make_shared<TPeerDatabase>();
  return Compare<TScanSums>([ours] { return ours->Scan(); }, [peer] { return peer->ScanAll(); },
                            ExpectedScan());
});

const bool kLookup = peercompare::Register("sqlite", "lookup", [] {
  auto ours = std::make_shared<TOurTable>(true);
  auto peer = std::make_shared<TPeerDatabase>();
  return Compare<std::int64_t>([ours] { return ours->LookUp(); }, [peer] { return peer->LookUp(false); },
                               ExpectedLookups());
});

const bool kLookupPerStatement = peercompare::Register(
    "sqlite-per-statement", "lookup",
    [] {
      auto ours = std::make_shared<TOurTable>(true);
      auto peer = std::make_shared<TPeerDatabase>();
      return Compare<std::int64_t>([ours] { return ours->LookUp(); }, [peer] { return peer->LookUp(true); },
                                   ExpectedLookups());
    },
    peercompare::TPeerPath::kSlow);

std::int64_t SqliteRows(const std::string& name) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &count, nullptr);
  const std::int64_t rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1;
  sqlite3_finalize(count);
  sqlite3_close(db);
  return rows;
}

// Appends at the same durability: SQLite with a transaction per record that
// is not synced, one per record that is, or one for all, synced or not. Both
// sides must hold Count records.
bool RegisterAppend(const std::string& Case, int Count, TSync Sync, TLock Lock = TLock::kEachStep) {
  return peercompare::Register("sqlite", Case, [Count, Sync, Lock] {
    const std::string ourFile = Data().Path("Append.odf");
    const std::string peerFile = Data().Path("Append.db");
    const TPeerCommit commit = Sync == TSync::kNone         ? TPeerCommit{true, "OFF"}
                               : Sync == TSync::kEachRecord ? TPeerCommit{true, "FULL"}
                               : Sync == TSync::kAtEnd      ? TPeerCommit{false, nullptr}
                                                            : TPeerCommit{false, "OFF"};
    return Compare<std::int64_t>(
        [=] { return AppendAll(ourFile, Count, Sync, Lock) ? std::int64_t(Count) : -1; },
        [=] {
          SqliteAppendAll(peerFile, Count, commit);
          return SqliteRows(peerFile);
        },
        Count);
  });
}

const bool kAppendNoSync = RegisterAppend("append 100000 without fsync", kRecords, TSync::kNone);
const bool kAppendNoSyncBatch =
    RegisterAppend("append 100000 without fsync in one batch", kRecords, TSync::kNone, TLock::kBatch);
const bool kAppendSyncEach = RegisterAppend("append 1000 fsync each", kSyncedRecords, TSync::kEachRecord);
const bool kAppendSyncAtEnd = RegisterAppend("append 100000 fsync at end", kRecords, TSync::kAtEnd);
const bool kAppendNoSyncAtEnd =
    RegisterAppend("append 100000 flushed at end without fsync", kRecords, TSync::kAtEndNoSync);

// The floor of a step that appends one record and hands it to the system:
// the five calls it cannot do without (take the lock, look at the file for
// another writer's change or replacement, write the record, write the count,
// let the lock go) in a bare loop on a file of the same layout, writing the
// records our table holds. Against it, what a step of ours adds above its
// system calls: the loop takes each record's values as ours does, so that
// making them up is counted on both sides.
std::vector<BYTE> WholeFile(const std::string& name) {
  return ReadFileBytes(name, std::int64_t(1) << 30).value_or(std::vector<BYTE>());
}

std::uint64_t FileHash(const std::string& name) {
  const std::vector<BYTE> bytes = WholeFile(name);
  std::uint64_t hash = 1469598103934665603ull;
  for (const BYTE b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

std::uint64_t BareStepsAppendAll(const std::string& name, int Count) {
  static const std::vector<BYTE> table = WholeFile(OurTable());
  const std::size_t headerSize = le::Get16(table.data() + 23), recordSize = le::Get16(table.data() + 25);
  CreateEmptyTable(name);
  const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
  struct flock whole {};
  whole.l_whence = SEEK_SET;
  for (int n = 0; n < Count; ++n) {
    const TRecordValues values = Data().Values(n);
    benchmark::DoNotOptimize(values);
    whole.l_type = F_WRLCK;
    ::fcntl(fd, F_OFD_SETLK, &whole);
    struct stat look;
    ::fstat(fd, &look);
    const off_t at = off_t(headerSize + recordSize * n);
    ::pwrite(fd, table.data() + at, recordSize, at);
    BYTE count[4];
    le::Put32(count, DWORD(n + 1));
    ::pwrite(fd, count, 4, 19);
    whole.l_type = F_UNLCK;
    ::fcntl(fd, F_OFD_SETLK, &whole);
  }
  ::close(fd);
  return FileHash(name);
}

const bool kAppendFloor = peercompare::Register("bare-system-calls", "append 100000 without fsync", [] {
  const std::string ourFile = Data().Path("Append.odf");
  const std::string bareFile = Data().Path("Bare.odf");
  return Compare<std::uint64_t>(
      [=] { return AppendAll(ourFile, kRecords, TSync::kNone) ? FileHash(ourFile) : 0; },
      [=] { return BareStepsAppendAll(bareFile, kRecords); }, FileHash(OurTable()));
});

// Opens and appends in a folder of 100,000 other files (a course's pictures
// and sounds beside its tables) against the same in an empty folder: an
// open and a step look up only the names that can belong to their table,
// never the whole folder, so the ratio stays near 1. The appends are two
// writers' turns, so that each step finds the other's change and looks for
// a kept copy.
constexpr int kOtherFiles = 100000;

// A folder of its own with `others` empty files in it, made once a run.
std::string FolderWithOthers(const char* folderName, int others) {
  const std::string folder = Data().Path(folderName);
  std::filesystem::create_directories(folder);
  for (int n = 0; n < others; ++n)
    ::close(::open((folder + "/picture" + std::to_string(n) + ".bmp").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC,
                   0644));
  return folder;
}

// A new empty table of the five fields in the folder, named after the case.
std::string TableIn(const std::string& folder, const std::string& Case) {
  std::string name = Case;
  std::replace(name.begin(), name.end(), ' ', '-');
  const std::string table = folder + "/" + name + ".odf";
  CreateEmptyTable(table);
  return table;
}

std::int64_t OpenCount(const std::string& table, WORD mode) {
  return TODFFile(table.c_str(), mode).RecordCount();
}

// Two writers open on the table append one record each, flushed (handed to
// the system, not forced to disk).
struct TTwoAppenders {
  TODFFile First, Second;
  explicit TTwoAppenders(const std::string& table)
      : First(table.c_str(), fmOpenReadWrite), Second(table.c_str(), fmOpenReadWrite) {
    First.DurableFlush = Second.DurableFlush = false;
  }
  std::int64_t Append() {
    const bool appended = First.AppendBlank() && First.Flush() && Second.AppendBlank() && Second.Flush();
    return appended ? 1 : 0;
  }
};

// `Work` makes one repetition of the case on a table; each repetition
// answers `Expected`.
bool RegisterBesideOthers(const std::string& Case, std::int64_t Expected,
                          const std::function<std::function<std::int64_t()>(const std::string&)>& Work) {
  return peercompare::Register("empty-folder", Case + " beside 100000 other files", [Case, Expected, Work] {
    static const std::string crowded = FolderWithOthers("crowded", kOtherFiles),
                             alone = FolderWithOthers("alone", 0);
    return Compare<std::int64_t>(Work(TableIn(crowded, Case)), Work(TableIn(alone, Case)), Expected);
  });
}

const bool kReadOnlyOpenBesideOthers =
    RegisterBesideOthers("read-only open", 0, [](const std::string& table) {
      return std::function<std::int64_t()>([table] { return OpenCount(table, fmOpenRead); });
    });
const bool kWritableOpenBesideOthers = RegisterBesideOthers("writable open", 0, [](const std::string& table) {
  return std::function<std::int64_t()>([table] { return OpenCount(table, fmOpenReadWrite); });
});
const bool kAppendBesideOthers = RegisterBesideOthers("append", 1, [](const std::string& table) {
  auto appenders = std::make_shared<TTwoAppenders>(table);
  return std::function<std::int64_t()>([appenders] { return appenders->Append(); });
});

// Whether a table opened for writing and closed forces its file to disk:
// never when nothing was written. Each open and close is watched by a fault
// planned on the first sync of the file, which fires only when a sync is
// made (so a count of opens that synced, not a time). The same with one
// record appended shows that the watch sees a sync.
void OpenAndClose(benchmark::State& state, bool append) {
  const std::string name = Data().Path("Untouched.odf");
  CreateEmptyTable(name);
  int opens = 0, synced = 0;
  for (auto _ : state) {
    vxfile::PlanFileFault({vxfile::TFileStep::Sync, "Untouched.odf", 1});
    TODFFile table(name.c_str(), fmOpenReadWrite);
    if (append) table.AppendBlank();
    table.Close();
    synced += vxfile::FiredFileFaults();
    vxfile::ClearFileFaults();
    ++opens;
  }
  state.SetLabel(std::to_string(synced) + " fsyncs of " + std::to_string(opens) + " opens");
}
BENCHMARK_CAPTURE(OpenAndClose, nothing, false)->Name("open/close with nothing written")->Iterations(1000);
BENCHMARK_CAPTURE(OpenAndClose, append, true)->Name("open/append/close")->Iterations(1000);

// A table of Records two-byte records ("z") with an index of its one field:
// in step (Records entries), or stale (one entry more, as a table cut short
// leaves it).
struct TWordTable {
  std::string Table, InStepIndex, StaleIndex;
};

const TWordTable& WordTable(std::int32_t Records) {
  static const TWordTable files = [Records] {
    TWordTable made{Data().Path("Words.odf"), Data().Path("Words.idx"), Data().Path("Stale.idx")};
    const TODFFieldDesc field{"Word", ODF_FT_STRING, 1, 1, 0};
    TODFHeader header;
    std::memcpy(header.Signature, ODF_SIGNATURE, sizeof ODF_SIGNATURE);
    header.RecordCountField = Records;
    header.HeaderSize = kODFHeaderSize + kFieldDescSize;
    header.RecordSize = 2;
    std::vector<BYTE> bytes(header.HeaderSize);
    header.Write(bytes.data());
    field.Write(bytes.data() + kODFHeaderSize);
    for (std::int32_t n = 0; n < Records; ++n) bytes.insert(bytes.end(), {' ', 'z'});
    TFileStream(made.Table, fmCreate).WriteBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    for (const std::int32_t entries : {Records, Records + 1}) {
      std::vector<BYTE> index(kIndexHeaderSize + 4 * std::size_t(entries), 0);
      std::memcpy(index.data(), "Word", 4);
      le::Put32(index.data() + 11, entries);
      for (std::int32_t n = 0; n < entries; ++n) le::Put32(index.data() + kIndexHeaderSize + 4 * n, 1);
      TFileStream(entries == Records ? made.InStepIndex : made.StaleIndex, fmCreate)
          .WriteBuffer(index.data(), static_cast<std::int32_t>(index.size()));
    }
    return made;
  }();
  return files;
}

// Opens the table for reading, with the index named (none when empty); the
// records it then counts.
std::int64_t OpenReadOnly(const std::string& Table, const std::string& Index) {
  TODFFile table(Table.c_str(), fmOpenRead);
  if (!Index.empty()) table.SetIndex(Index.c_str(), false);
  return table.RecordCount();
}

// A read-only open of a table whose index is stale reads the table in its
// record order and never sorts it: it costs what an open without the index,
// or with one in step, costs.
constexpr std::int32_t kStaleRecords = 2000000;

bool RegisterStaleOpen(const std::string& Peer, bool PeerIndexed) {
  return peercompare::Register(Peer, "open 2000000 read-only with a stale index", [PeerIndexed] {
    const TWordTable& files = WordTable(kStaleRecords);
    return Compare<std::int64_t>(
        [=] { return OpenReadOnly(files.Table, files.StaleIndex); },
        [=] { return OpenReadOnly(files.Table, PeerIndexed ? files.InStepIndex : ""); }, kStaleRecords);
  });
}

const bool kStaleOpenVsNoIndex = RegisterStaleOpen("ours-without-index", false);
const bool kStaleOpenVsInStep = RegisterStaleOpen("ours-with-index-in-step", true);

// Look-ups as tables grow: tables of 10^4, 10^6 and 10^7 records of a key
// and a count, the records in a shuffled order, an index by key beside each
// and a SQLite database of the same rows with an index on the key. Made once
// into a folder of the bench data that later runs use again (the largest
// takes minutes to make).
constexpr int kSizedLookups = 10000;
constexpr const char* kSizedFolder = VX_BENCH_DATA_DIR "/tabledb-sized";

std::string SizedKey(int Key) {
  char text[16];
  std::snprintf(text, sizeof text, "K%08d", Key);
  return text;
}

std::int32_t SizedCount(int Key) { return Key % 1000003; }

struct TSizedFiles {
  std::string Table, Index, Database;
  std::vector<int> LookupKeys;
  std::int64_t Expected = 0;
};

void MakeSizedTable(const TSizedFiles& Files, int Records, const std::vector<int>& Order) {
  CreateEmptyTable(Files.Table, {{"Key", ODF_FT_STRING, 1, 12, 0}, {"Count", ODF_FT_INTEGER, 13, 4, 0}}, 17);
  TODFFile table(Files.Table.c_str(), fmOpenReadWrite);
  table.DurableFlush = false;
  {
    const TODFFile::TWriteBatch batch(table);
    TStructItem* key = table.FindField("Key");
    TStructItem* count = table.FindField("Count");
    for (int n = 0; n < Records; ++n) {
      table.AppendBlank();
      key->SetString(SizedKey(Order[std::size_t(n)]).c_str());
      count->SetInteger(SizedCount(Order[std::size_t(n)]));
    }
    table.Flush();
  }
  table.Close();
  std::vector<BYTE> index(kIndexHeaderSize + 4 * std::size_t(Records), 0);
  std::memcpy(index.data(), "Key", 3);
  le::Put32(index.data() + 11, DWORD(Records));
  for (int n = 0; n < Records; ++n)
    le::Put32(index.data() + kIndexHeaderSize + 4 * std::size_t(Order[std::size_t(n)]), DWORD(n + 1));
  TFileStream(Files.Index, fmCreate).WriteBuffer(index.data(), static_cast<std::int32_t>(index.size()));
}

void MakeSizedDatabase(const TSizedFiles& Files, int Records, const std::vector<int>& Order) {
  std::filesystem::remove(Files.Database);
  sqlite3* db = nullptr;
  sqlite3_open(Files.Database.c_str(), &db);
  Exec(db, "CREATE TABLE t(key TEXT, count INTEGER)");
  Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?,?)", -1, &insert, nullptr);
  for (int n = 0; n < Records; ++n) {
    const int key = Order[std::size_t(n)];
    sqlite3_bind_text(insert, 1, SizedKey(key).c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, SizedCount(key));
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Exec(db, "COMMIT");
  Exec(db, "CREATE INDEX t_key ON t(key)");
  sqlite3_close(db);
}

const TSizedFiles& SizedFiles(int Records) {
  static std::map<int, TSizedFiles> made;
  const auto found = made.find(Records);
  if (found != made.end()) return found->second;
  const std::string base = std::string(kSizedFolder) + "/Keys" + std::to_string(Records);
  TSizedFiles files{base + ".odf", base + ".idx", base + ".db", {}, 0};
  std::mt19937 random{unsigned(Records)};
  const std::string done = base + ".done";
  if (!std::filesystem::exists(done)) {
    std::filesystem::create_directories(kSizedFolder);
    std::vector<int> order(std::size_t(Records), 0);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    MakeSizedTable(files, Records, order);
    MakeSizedDatabase(files, Records, order);
    TFileStream(done, fmCreate);
  }
  random.seed(unsigned(Records) + 1);
  std::uniform_int_distribution<int> pick(0, Records - 1);
  for (int i = 0; i < kSizedLookups; ++i) {
    files.LookupKeys.push_back(pick(random));
    files.Expected += SizedCount(files.LookupKeys.back());
  }
  return made.emplace(Records, std::move(files)).first->second;
}

// What SQLite may keep in memory: what our table may, its block cache and
// the key texts its index keeps.
constexpr int kEqualCacheKiB = int((TBlockCache::kDefaultCapacity + TKeyTexts::kMaxBytes) / 1024);

// Each side opened once (what a search keeps stays from one look-up to the
// next), the index read through the table's block cache.
bool RegisterSizedLookup(int Records) {
  return peercompare::Register("sqlite", "lookup in " + std::to_string(Records), [Records] {
    const TSizedFiles& files = SizedFiles(Records);
    auto ours = std::make_shared<TODFFile>(files.Table.c_str(), fmOpenRead);
    ours->SetIndex(files.Index.c_str(), false);
    sqlite3* db = nullptr;
    sqlite3_open_v2(files.Database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    Exec(db, ("PRAGMA cache_size=-" + std::to_string(kEqualCacheKiB)).c_str());
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT count FROM t WHERE key = ?", -1, &select, nullptr);
    const auto peer = std::shared_ptr<sqlite3_stmt>(select, [db](sqlite3_stmt* statement) {
      sqlite3_finalize(statement);
      sqlite3_close(db);
    });
    return Compare<std::int64_t>(
        [ours, &files] {
          const TStructItem* count = ours->FindField("Count");
          std::int64_t found = 0;
          for (const int key : files.LookupKeys)
            if (ours->Seek(SizedKey(key).c_str()) != 0) found += count->AsInteger();
          return found;
        },
        [peer, db, &files] {
          Exec(db, "BEGIN");
          std::int64_t found = 0;
          for (const int key : files.LookupKeys) {
            const std::string text = SizedKey(key);
            sqlite3_bind_text(peer.get(), 1, text.c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(peer.get()) == SQLITE_ROW) found += sqlite3_column_int(peer.get(), 0);
            sqlite3_reset(peer.get());
          }
          Exec(db, "COMMIT");
          return found;
        },
        files.Expected);
  });
}

const bool kLookupIn10000 = RegisterSizedLookup(10000);
const bool kLookupIn1000000 = RegisterSizedLookup(1000000);
const bool kLookupIn10000000 = RegisterSizedLookup(10000000);

// An index read whole into memory against the bare read of its file into
// memory of its own; both give the last entry and the count.
std::int64_t BareIndexRead(const std::string& Name) {
  const int fd = ::open(Name.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat look;
  ::fstat(fd, &look);
  std::vector<BYTE> bytes(std::size_t(look.st_size));
  for (std::size_t read = 0; read < bytes.size();) {
    const ssize_t got = ::read(fd, bytes.data() + read, bytes.size() - read);
    if (got <= 0) break;
    read += std::size_t(got);
  }
  ::close(fd);
  const std::int32_t count = le::GetI32(bytes.data() + 11);
  return count + std::int64_t(le::GetI32(bytes.data() + bytes.size() - 4)) * 100000000;
}

bool RegisterIndexLoad(int Records) {
  return peercompare::Register(
      "bare-read", "load index of " + std::to_string(Records) + " in memory", [Records] {
        const std::string index = SizedFiles(Records).Index;
        return Compare<std::int64_t>(
            [index] {
              const auto loaded = TODFIndex::CreateInMemory(index);
              return loaded->Count() + std::int64_t(loaded->RecordOf(loaded->Count())) * 100000000;
            },
            [index] { return BareIndexRead(index); }, BareIndexRead(index));
      });
}

const bool kIndexLoad1000000 = RegisterIndexLoad(1000000);
const bool kIndexLoad10000000 = RegisterIndexLoad(10000000);

}  // namespace
