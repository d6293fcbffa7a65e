// The table engine against SQLite on the same data: 100,000 records of five
// fields (key text, title text, integer, real, boolean), both kept in files
// in a folder on disk beside the benchmarks (not a memory file system).
// Cases: a full scan reading every field; 10,000 look-ups by key through an
// index (SQLite with an index on the same column), SQLite both in one read
// transaction ("sqlite") and a transaction per statement
// ("sqlite-per-statement"); appends at equal durability: each record handed
// to the system without fsync (SQLite: a transaction per record in WAL mode,
// synchronous OFF), each record forced to disk (SQLite: a transaction per
// record in WAL mode, synchronous FULL; 1,000 records), and all records
// forced to disk once at the end (SQLite: one transaction). Scans and
// look-ups check that both sides read the same values.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/ODFIndex.h"
#include "platform/base/Streams.h"
#include "tabledb/files/StructItem.h"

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

// An empty table file: header and the five descriptors.
void CreateEmptyTable(const std::string& name) {
  const TODFFieldDesc fields[] = {{"Key", ODF_FT_STRING, 1, 12, 0},
                                  {"Title", ODF_FT_STRING, 13, 24, 0},
                                  {"Count", ODF_FT_INTEGER, 37, 4, 0},
                                  {"Price", ODF_FT_REAL, 41, 6, 2},
                                  {"Flag", ODF_FT_BOOLEAN, 47, 1, 0}};
  TODFHeader header;
  std::memcpy(header.Signature, ODF_SIGNATURE, sizeof ODF_SIGNATURE);
  header.HeaderSize = kODFHeaderSize + kFieldDescSize * 5;
  header.RecordSize = 48;
  std::vector<BYTE> bytes(header.HeaderSize);
  header.Write(bytes.data());
  for (int i = 0; i < 5; ++i) fields[i].Write(bytes.data() + kODFHeaderSize + kFieldDescSize * i);
  TFileStream file(name, fmCreate);
  file.WriteBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// How each appended record reaches the disk: handed to the system (Flush
// without fsync) or forced to disk (Flush with fsync) record by record, or
// all at once at the end.
enum class TSync { kNone, kEachRecord, kAtEnd };

// Count records appended to an empty table; false when the table does not
// hold them all.
bool AppendAll(const std::string& name, int Count, TSync Sync) {
  CreateEmptyTable(name);
  TODFFile table(name.c_str(), fmOpenReadWrite);
  TStructItem* key = table.FindField("Key");
  TStructItem* title = table.FindField("Title");
  TStructItem* count = table.FindField("Count");
  TStructItem* price = table.FindField("Price");
  TStructItem* flag = table.FindField("Flag");
  table.DurableFlush = Sync != TSync::kNone;
  for (int n = 0; n < Count; ++n) {
    const TRecordValues values = Data().Values(n);
    table.AppendBlank();
    key->SetString(values.Key.c_str());
    title->SetString(values.Title.c_str());
    count->SetInteger(values.Count);
    price->SetReal(values.Price);
    flag->SetBoolean(values.Flag ? 1 : 0);
    if (Sync != TSync::kAtEnd && !table.Flush()) return false;
  }
  if (Sync == TSync::kAtEnd && !table.Flush()) return false;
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

// Count records inserted into a new database: in one transaction, or in
// WAL mode a transaction per record with the synchronous setting given.
void SqliteAppendAll(const std::string& name, int Count, const char* PerRecordSync) {
  std::filesystem::remove(name);
  std::filesystem::remove(name + "-wal");
  std::filesystem::remove(name + "-shm");
  sqlite3* db = nullptr;
  sqlite3_open(name.c_str(), &db);
  Exec(db, "CREATE TABLE t(key TEXT, title TEXT, count INTEGER, price REAL, flag INTEGER)");
  if (PerRecordSync != nullptr) {
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, (std::string("PRAGMA synchronous=") + PerRecordSync).c_str());
  } else {
    Exec(db, "BEGIN");
  }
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
  if (PerRecordSync == nullptr) Exec(db, "COMMIT");
  sqlite3_close(db);
}

const std::string& PeerDatabase() {
  static const std::string name = [] {
    const std::string db = Data().Path("Bench.db");
    SqliteAppendAll(db, kRecords, nullptr);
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

void Check(benchmark::State& state, bool Same) {
  if (!Same) state.SkipWithError("the values read differ from the data");
}

void OursScan(benchmark::State& state) {
  TODFFile table(OurTable().c_str(), fmOpenRead);
  const TStructItem* key = table.FindField("Key");
  const TStructItem* title = table.FindField("Title");
  const TStructItem* count = table.FindField("Count");
  const TStructItem* price = table.FindField("Price");
  const TStructItem* flag = table.FindField("Flag");
  auto scan = [&] {
    TScanSums sums;
    for (int n = 1; n <= table.RecordCount(); ++n) {
      table.GotoRecord(n);
      sums.Text += std::strlen(key->AsString()) + std::strlen(title->AsString());
      sums.Sum += double(count->AsInteger()) + double(price->AsReal()) + (flag->AsBoolean() ? 1 : 0);
    }
    table.GotoRecord(1);
    return sums;
  };
  const TScanSums expected = ExpectedScan();
  const TScanSums first = scan();
  Check(state, first.Text == expected.Text && first.Sum == expected.Sum);
  for (auto _ : state) {
    const TScanSums sums = scan();
    benchmark::DoNotOptimize(sums);
  }
}

void PeerScan(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(PeerDatabase().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, title, count, price, flag FROM t", -1, &select, nullptr);
  auto scan = [&] {
    TScanSums sums;
    while (sqlite3_step(select) == SQLITE_ROW) {
      sums.Text += std::strlen(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
      sums.Text += std::strlen(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
      sums.Sum += double(sqlite3_column_int(select, 2)) + sqlite3_column_double(select, 3) +
                  sqlite3_column_int(select, 4);
    }
    sqlite3_reset(select);
    return sums;
  };
  const TScanSums expected = ExpectedScan();
  const TScanSums first = scan();
  Check(state, first.Text == expected.Text && first.Sum == expected.Sum);
  for (auto _ : state) {
    const TScanSums sums = scan();
    benchmark::DoNotOptimize(sums);
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
}

void OursLookup(benchmark::State& state) {
  TODFFile table(OurTable().c_str(), fmOpenRead);
  table.SetIndex(Data().Path("Bench.idx").c_str(), true);
  const TStructItem* count = table.FindField("Count");
  auto lookUp = [&] {
    std::int64_t found = 0;
    for (const std::string& key : Data().LookupKeys) {
      if (table.Seek(key.c_str()) != 0) found += count->AsInteger();
    }
    return found;
  };
  Check(state, lookUp() == ExpectedLookups());
  for (auto _ : state) benchmark::DoNotOptimize(lookUp());
}

// In one read transaction, or (PerStatement) each SELECT in its own.
template <bool PerStatement>
void PeerLookup(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(PeerDatabase().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT count FROM t WHERE key = ?", -1, &select, nullptr);
  auto lookUp = [&] {
    if (!PerStatement) Exec(db, "BEGIN");
    std::int64_t found = 0;
    for (const std::string& key : Data().LookupKeys) {
      sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_STATIC);
      if (sqlite3_step(select) == SQLITE_ROW) found += sqlite3_column_int(select, 0);
      sqlite3_reset(select);
    }
    if (!PerStatement) Exec(db, "COMMIT");
    return found;
  };
  Check(state, lookUp() == ExpectedLookups());
  for (auto _ : state) benchmark::DoNotOptimize(lookUp());
  sqlite3_finalize(select);
  sqlite3_close(db);
}

template <int Count, TSync Sync>
void OursAppend(benchmark::State& state) {
  for (auto _ : state) Check(state, AppendAll(Data().Path("Append.odf"), Count, Sync));
}

// The same durability: a transaction per record that is not synced, one per
// record that is, or one for all.
template <int Count, TSync Sync>
void PeerAppend(benchmark::State& state) {
  const char* perRecord = Sync == TSync::kNone ? "OFF" : Sync == TSync::kEachRecord ? "FULL" : nullptr;
  for (auto _ : state) SqliteAppendAll(Data().Path("Append.db"), Count, perRecord);
}

BENCHMARK(OursScan)->Name("ours:scan")->Unit(benchmark::kMillisecond);
BENCHMARK(PeerScan)->Name("peer:sqlite:scan")->Unit(benchmark::kMillisecond);
BENCHMARK(OursLookup)->Name("ours:lookup")->Unit(benchmark::kMillisecond);
BENCHMARK(PeerLookup<false>)->Name("peer:sqlite:lookup")->Unit(benchmark::kMillisecond);
BENCHMARK(PeerLookup<true>)->Name("peer:sqlite-per-statement:lookup")->Unit(benchmark::kMillisecond);
BENCHMARK(OursAppend<kRecords, TSync::kNone>)
    ->Name("ours:append 100000 without fsync")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PeerAppend<kRecords, TSync::kNone>)
    ->Name("peer:sqlite:append 100000 without fsync")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OursAppend<kSyncedRecords, TSync::kEachRecord>)
    ->Name("ours:append 1000 fsync each")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PeerAppend<kSyncedRecords, TSync::kEachRecord>)
    ->Name("peer:sqlite:append 1000 fsync each")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OursAppend<kRecords, TSync::kAtEnd>)
    ->Name("ours:append 100000 fsync at end")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PeerAppend<kRecords, TSync::kAtEnd>)
    ->Name("peer:sqlite:append 100000 fsync at end")
    ->Unit(benchmark::kMillisecond);

}  // namespace
