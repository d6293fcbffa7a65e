// Several processes with two table objects each take random steps on one
// table (open, append, update, insert through the index, moves by the index
// and Seek, a whole rewrite, a reader's open, close) while the controller
// kills them and stops them at random. Each process logs every step before
// it starts it and whether it returned true after (forced to disk); at the
// end an oracle checks the table against the logs: no committed record lost
// or doubled, no record holding a value no step wrote, no committed change
// undone later, table and index in step, no reader ever told the table was
// cut short, and no file beside the table but its own.
//
//   tabledb_torture [--seed N] [--rounds N] [--workers N]
//
// The seed is printed; the same seed replays the same controller and the
// same steps (their timing is the machine's). More rounds run longer.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/files/FileBytes.h"
#include "platform/files/Streams.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/ODFIndex.h"
#include "tabledb/files/StructItem.h"
#include "tabledb/files/TableWriter.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {

constexpr int kKeyWidth = 16;
// Keys of inserts count down from here, so that each new one, put before
// the first keyed entry of the index, keeps the index in key order.
constexpr long kFirstInsertKey = 1000000000;

struct TOptions {
  std::uint64_t seed = 0;
  int rounds = 300;
  int workers = 3;
};

std::int64_t Now() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// One process's log: each line written whole and forced to disk before the
// step it tells of goes on.
class TLog {
 public:
  explicit TLog(const std::string& path) : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644)) {}
  ~TLog() { ::close(fd_); }
  void Line(const std::string& text) {
    const std::string line = text + "\n";
    if (::write(fd_, line.data(), line.size()) != ssize_t(line.size()) || ::fdatasync(fd_) != 0) ::_exit(4);
  }

 private:
  int fd_;
};

struct TPaths {
  std::string table, index, logs;
};

// A step that writes: "B <kind> <key> <value> <time>" before, "E <ok|no>
// <value> <time>" after. Values are unique over the run.
class TWorker {
 public:
  TWorker(const TPaths& paths, int worker, int incarnation, std::uint64_t seed)
      : paths_(paths),
        log_(paths.logs + "/" + std::to_string(worker) + "." + std::to_string(incarnation)),
        random_(seed ^ (std::uint64_t(worker) * 7919) ^ (std::uint64_t(incarnation) * 104729)),
        valueBase_((worker * 1000 + incarnation % 1000) * 100000) {}

  [[noreturn]] void Run() {
    for (;;) Step(objects_[random_() % 2]);
  }

 private:
  void Step(std::unique_ptr<TODFFile>& object) {
    if (!object) {
      Open(object);
      return;
    }
    const unsigned pick = random_() % 100;
    if (pick < 25)
      Append(*object);
    else if (pick < 45)
      Update(*object);
    else if (pick < 65)
      Insert(*object);
    else if (pick < 80)
      SeekOwnKey(*object);
    else if (pick < 88)
      ReaderOpen();
    else if (pick < 92)
      Rewrite();
    else {
      object->Close();
      object.reset();
    }
  }

  void Open(std::unique_ptr<TODFFile>& object) {
    object = std::make_unique<TODFFile>(paths_.table.c_str(), fmOpenReadWrite);
    if (!object->IsOpen()) {
      object.reset();
      return;
    }
    if (object->CutShort()) log_.Line("CUT writer");
    object->DurableFlush = false;
    object->SetIndex(paths_.index.c_str(), false);
  }

  int NextValue() { return valueBase_ + ++steps_; }

  void Begin(char kind, const std::string& key, int value) {
    log_.Line(std::string("B ") + kind + " " + key + " " + std::to_string(value) + " " +
              std::to_string(Now()));
  }
  void End(bool ok, int value) {
    log_.Line(std::string("E ") + (ok ? "ok " : "no ") + std::to_string(value) + " " + std::to_string(Now()));
  }

  static bool Fill(TODFFile& table, const std::string& key, int value) {
    table.FindField("Key")->SetString(key.c_str());
    table.FindField("Value")->SetInteger(value);
    return table.Flush();
  }

  void Append(TODFFile& table) {
    const int value = NextValue();
    const std::string key = "Z" + std::to_string(value);
    Begin('A', key, value);
    const bool ok = table.AppendBlank() && Fill(table, key, value);
    End(ok, value);
  }

  // A record reached by the index (or, past it, by its number), changed.
  void Update(TODFFile& table) {
    const std::int32_t count = table.RecordCount();
    if (count < 1 || !table.GotoRecord(std::int32_t(random_() % count) + 1) || table.PhysicalRecNo == 0)
      return;
    const std::string key = table.FieldAsString("Key");
    if (key.empty()) return;
    const int value = NextValue();
    Begin('U', key, value);
    table.FindField("Value")->SetInteger(value);
    End(table.Flush(), value);
  }

  // Under a batch, no other writer comes between the look at the first
  // keyed entry and the insert before it.
  void Insert(TODFFile& table) {
    const TODFFile::TWriteBatch batch(table);
    if (!batch || table.Index == nullptr) return;
    std::int32_t at = 1;
    std::string first;
    for (; at <= table.RecordCount(); ++at) {
      if (!table.GotoRecord(at) || table.PhysicalRecNo == 0) return;
      first = table.FieldAsString("Key");
      if (!first.empty()) break;
    }
    if (first.size() < 2 || first[0] != 'I') return;
    char key[kKeyWidth];
    std::snprintf(key, sizeof key, "I%010ld", std::atol(first.c_str() + 1) - 1);
    const int value = NextValue();
    Begin('I', key, value);
    const bool ok = table.InsertBlank() && Fill(table, key, value);
    End(ok, value);
    if (ok) inserted_.push_back(key);
  }

  // A key this process inserted is found where the index leads; a record
  // found for a key holds that key.
  void SeekOwnKey(TODFFile& table) {
    if (inserted_.empty()) return;
    const std::string& key = inserted_[random_() % inserted_.size()];
    if (table.Seek(key.c_str()) != 0 && table.FieldAsString("Key") != key)
      log_.Line("SEEKBAD " + key + " found " + table.FieldAsString("Key"));
  }

  void ReaderOpen() {
    const TODFFile reader(paths_.table.c_str(), fmOpenRead);
    if (reader.IsOpen() && reader.CutShort()) log_.Line("CUT reader");
  }

  // The table read whole and saved whole with one record's value changed,
  // refused where it changed since the read.
  void Rewrite() {
    const std::optional<TTableState> state = ReadTableState(paths_.table);
    if (!state) return;
    TODFFile reader(paths_.table.c_str(), fmOpenRead);
    if (!reader.IsOpen() || reader.RecordCount() < 1) return;
    TTableWriter rewrite({{"Key", ODF_FT_STRING, kKeyWidth}, {"Value", ODF_FT_INTEGER, 4}});
    const std::int32_t changed = std::int32_t(random_() % reader.RecordCount()) + 1;
    std::string changedKey;
    const int value = NextValue();
    for (std::int32_t n = 1; n <= reader.RecordCount(); ++n) {
      reader.GotoRecord(n);
      if (reader.PhysicalRecNo != n) return;
      const std::string key = reader.FieldAsString("Key");
      const bool change = n == changed && !key.empty();
      if (change) changedKey = key;
      rewrite.AddRecord()
          .SetString("Key", key)
          .SetNumber("Value", change ? value : reader.FindField("Value")->AsInteger());
    }
    if (changedKey.empty()) return;
    Begin('U', changedKey, value);
    End(rewrite.SaveToFile(paths_.table, *state), value);
  }

  TPaths paths_;
  TLog log_;
  std::mt19937_64 random_;
  int valueBase_;
  int steps_ = 0;
  std::unique_ptr<TODFFile> objects_[2];
  std::vector<std::string> inserted_;
};

pid_t StartWorker(const TPaths& paths, int worker, int incarnation, std::uint64_t seed) {
  const pid_t pid = ::fork();
  if (pid == 0) TWorker(paths, worker, incarnation, seed).Run();
  return pid;
}

// The controller: each round, after a short pause, kills a worker (which
// starts again), stops one for a while (once in a hundred rounds past the
// lock's bound), or lets them be. Counts what it did.
struct TControl {
  int kills = 0, stops = 0, longStops = 0;
};

TControl Control(const TPaths& paths, const TOptions& options) {
  std::mt19937_64 random(options.seed);
  std::vector<pid_t> pids;
  std::vector<int> incarnations(std::size_t(options.workers), 0);
  for (int w = 0; w < options.workers; ++w) pids.push_back(StartWorker(paths, w, 0, options.seed));
  TControl done;
  const auto pause = [](std::uint64_t ms) { ::usleep(useconds_t(ms * 1000)); };
  for (int round = 0; round < options.rounds; ++round) {
    pause(5 + random() % 40);
    const std::size_t w = random() % pids.size();
    const unsigned action = random() % 100;
    // A few stops past the bound, at fixed rounds, keep the run's length
    // what its rounds make it.
    const bool longStop = round % 100 == 50;
    if (longStop || (action >= 20 && action < 40)) {
      ::kill(pids[w], SIGSTOP);
      pause(longStop ? std::uint64_t(kTableLockWait.count()) + 500 : 10 + random() % 300);
      ::kill(pids[w], SIGCONT);
      ++(longStop ? done.longStops : done.stops);
    } else if (action < 20) {
      ::kill(pids[w], SIGKILL);
      ::waitpid(pids[w], nullptr, 0);
      pids[w] = StartWorker(paths, int(w), ++incarnations[w], options.seed);
      ++done.kills;
    }
  }
  for (const pid_t pid : pids) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  return done;
}

// What the logs tell of one value: the step that wrote it.
struct TStep {
  char kind = 0;
  std::string key;
  std::int64_t begun = 0, ended = 0;  // ended 0: cut by a kill
  bool ok = false, refused = false;
};

struct TLogs {
  std::map<int, TStep> steps;  // by value
  std::vector<std::string> faults;
};

TLogs ReadLogs(const std::string& folder) {
  TLogs logs;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::FILE* file = std::fopen(entry.path().c_str(), "r");
    char line[256];
    while (file != nullptr && std::fgets(line, sizeof line, file) != nullptr) {
      char kind = 0, key[64] = {}, outcome[4] = {};
      int value = 0;
      long long at = 0;
      if (std::sscanf(line, "B %c %63s %d %lld", &kind, key, &value, &at) == 4) {
        logs.steps[value] = {kind, key, at, 0, false, false};
      } else if (std::sscanf(line, "E %3s %d %lld", outcome, &value, &at) == 3) {
        TStep& step = logs.steps[value];
        step.ended = at;
        step.ok = std::strcmp(outcome, "ok") == 0;
        step.refused = !step.ok;
      } else if (line[0] != '\0') {
        logs.faults.push_back(entry.path().filename().string() + ": " + line);
      }
    }
    if (file != nullptr) std::fclose(file);
  }
  return logs;
}

struct TRecord {
  std::string key;
  int value = 0;
};

std::vector<TRecord> TableRecords(const std::string& table) {
  TODFFile reader(table.c_str(), fmOpenRead);
  std::vector<TRecord> records;
  for (std::int32_t n = 1; n <= reader.RecordCount(); ++n) {
    reader.GotoRecord(n);
    records.push_back({reader.FieldAsString("Key"), reader.FindField("Value")->AsInteger()});
  }
  return records;
}

// Every fault the oracle finds, a line each.
std::vector<std::string> Check(const TPaths& paths, const TLogs& logs) {
  std::vector<std::string> faults = logs.faults;
  const auto fault = [&](const std::string& text) { faults.push_back(text); };
  {
    // The next writer puts right what kills left (an index an insert ended
    // half-way, what killed writers left beside the table).
    TODFFile writer(paths.table.c_str(), fmOpenReadWrite);
    if (!writer.IsOpen() || !writer.SetIndex(paths.index.c_str(), false))
      fault("the last writer's open failed");
    if (writer.CutShort()) fault("the last writer was told the table was cut short");
    if (!writer.Close()) fault("the last writer's close failed");
  }
  const std::vector<TRecord> records = TableRecords(paths.table);
  std::map<std::string, int> found;
  for (const TRecord& record : records) {
    if (record.key.empty()) continue;
    if (!found.emplace(record.key, record.value).second) fault("key " + record.key + " twice");
  }
  // Each key's writes: its creation and its changes.
  std::map<std::string, std::vector<std::pair<int, const TStep*>>> writes;
  for (const auto& [value, step] : logs.steps) writes[step.key].emplace_back(value, &step);
  for (const auto& [value, step] : logs.steps) {
    if ((step.kind == 'A' || step.kind == 'I') && step.ok && !found.count(step.key))
      fault("committed key " + step.key + " lost");
    if ((step.kind == 'A' || step.kind == 'I') && step.refused && found.count(step.key))
      fault("key " + step.key + " of a refused step is there");
  }
  for (const auto& [key, value] : found) {
    if (key == "I" + std::to_string(kFirstInsertKey) && value == 0) continue;
    const auto at = logs.steps.find(value);
    if (at == logs.steps.end() || at->second.key != key || at->second.refused) {
      fault("key " + key + " holds " + std::to_string(value) + ", which no step wrote to it");
      continue;
    }
    // A committed write of the key that began after the one whose value
    // stands had ended was undone.
    for (const auto& [other, step] : writes[key]) {
      if (other != value && step->ok && at->second.ended != 0 && at->second.ended < step->begun)
        fault("key " + key + ": committed value " + std::to_string(other) + " undone by the older " +
              std::to_string(value));
    }
  }
  // The index: every entry a record, once, in key order; every committed
  // insert found through it.
  TODFFile indexed(paths.table.c_str(), fmOpenRead);
  if (!indexed.SetIndex(paths.index.c_str(), false)) fault("the index is out of step with the table");
  std::set<std::int32_t> entries;
  std::string previous;
  for (std::int32_t n = 1; n <= indexed.RecordCount(); ++n) {
    indexed.GotoRecord(n);
    const std::string key = indexed.PhysicalRecNo == 0 ? std::string() : indexed.FieldAsString("Key");
    if (indexed.PhysicalRecNo == 0 || !entries.insert(indexed.PhysicalRecNo).second)
      fault("index entry " + std::to_string(n) + " leads to no record of its own");
    if (key < previous) fault("index entry " + std::to_string(n) + " (" + key + ") out of key order");
    previous = key;
  }
  for (const auto& [value, step] : logs.steps) {
    if (step.kind == 'I' && step.ok && indexed.Seek(step.key.c_str()) == 0)
      fault("committed insert " + step.key + " not found through the index");
  }
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(paths.table).parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name != "T.odf" && name != "T.idx") fault("file left beside the table: " + name);
  }
  return faults;
}

TOptions ParseOptions(int argc, char** argv) {
  TOptions options;
  options.seed = std::random_device{}();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const unsigned long long value = std::strtoull(argv[i + 1], nullptr, 10);
    if (flag == "--seed")
      options.seed = value;
    else if (flag == "--rounds")
      options.rounds = int(value);
    else if (flag == "--workers")
      options.workers = std::clamp(int(value), 1, 8);
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const TOptions options = ParseOptions(argc, argv);
  std::printf("table torture: --seed %llu --rounds %d --workers %d\n", (unsigned long long)options.seed,
              options.rounds, options.workers);
  std::fflush(stdout);
  std::string pattern = (std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
                        std::string("/tabledb-torture-XXXXXX");
  if (::mkdtemp(pattern.data()) == nullptr) return 2;
  const TPaths paths{pattern + "/table/T.odf", pattern + "/table/T.idx", pattern + "/logs"};
  std::filesystem::create_directories(pattern + "/table");
  std::filesystem::create_directories(paths.logs);
  TTableImage image({{"Key", ODF_FT_STRING, kKeyWidth}, {"Value", ODF_FT_INTEGER, 4}});
  image.AddRecord().SetString("Key", "I" + std::to_string(kFirstInsertKey));
  const TBytes table = image.Bytes(), index = IndexBytes("Key", {1});
  if (!WriteFileBytes(paths.table, table.data(), table.size()) ||
      !WriteFileBytes(paths.index, index.data(), index.size()))
    return 2;

  const TControl control = Control(paths, options);
  const TLogs logs = ReadLogs(paths.logs);
  const std::vector<std::string> faults = Check(paths, logs);
  int committed = 0, refused = 0, cut = 0;
  for (const auto& [value, step] : logs.steps) (step.ok ? committed : step.refused ? refused : cut) += 1;
  std::printf(
      "%d kills, %d stops, %d stops past the bound; %d steps committed, %d refused, %d cut by a kill\n",
      control.kills, control.stops, control.longStops, committed, refused, cut);
  for (const std::string& fault : faults) std::printf("FAULT %s\n", fault.c_str());
  if (!faults.empty()) {
    std::printf("failed: replay with --seed %llu --rounds %d --workers %d (files in %s)\n",
                (unsigned long long)options.seed, options.rounds, options.workers, pattern.c_str());
    return 1;
  }
  std::filesystem::remove_all(pattern);
  std::printf("passed\n");
  return 0;
}
