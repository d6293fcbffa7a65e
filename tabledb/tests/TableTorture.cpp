// Several processes with two table objects each take random steps on one
// table (open, append, update, insert through the index, moves by the index
// and Seek, a record read twice, a whole rewrite, a reader's open, close)
// while the controller kills them and stops them at random. Each process
// logs every step before it starts it and whether it returned true after
// (forced to disk), and what its moves read; at the end an oracle checks the
// table against the logs: no committed record lost or doubled, no record
// holding a value no step wrote, no committed change undone later, no move
// reading a value older than one committed before it, table and index in
// step, no reader ever told the table was cut short, and no file beside the
// table but its own.
//
// It walks both routes a table is written by: replaced on each insert and
// rewrite, and written in place with a kept copy as its journal, where the
// table has a second hard link (which must still be the table, byte for
// byte, at the end). Each worker keeps to one name of the table: its own,
// a symbolic link to it from another folder, or (written in place) the
// second hard link, so that a kept copy one name's writer left is put back
// by the users of the others.
//
//   tabledb_torture [--seed N] [--rounds N] [--workers N]
//                   [--route replace|in-place|both]
//
// The seed is printed; the same seed replays the same controller and the
// same steps (their timing is the machine's). More rounds run longer; both
// routes (the default) take their rounds each.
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
#include "platform/files/FileCalls.h"
#include "platform/files/KeptCopy.h"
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

enum class TRoute { Replace, InPlace };

struct TOptions {
  std::uint64_t seed = 0;
  int rounds = 300;
  int workers = 3;
  std::vector<TRoute> routes{TRoute::Replace, TRoute::InPlace};
};

const char* RouteName(TRoute route) { return route == TRoute::Replace ? "replace" : "in-place"; }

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

// The table's second name, in a folder of its own, is set only for the
// in-place route.
struct TPaths {
  std::string table, index, logs, link, symlink;
  // The name worker `worker` opens the table by.
  const std::string& NameFor(int worker) const {
    if (worker % 3 == 1 && !link.empty()) return link;
    return worker % 3 == 2 ? symlink : table;
  }
};

// A step that writes: "B <kind> <key> <value> <time>" before, "E <ok|no>
// <value> <time>" after. Values are unique over the run. A record read by a
// move: "R <key> <value> <time before the move>".
class TWorker {
 public:
  TWorker(const TPaths& paths, int worker, int incarnation, std::uint64_t seed)
      : paths_(paths),
        name_(paths.NameFor(worker)),
        log_(paths.logs + "/" + std::to_string(worker) + "." + std::to_string(incarnation)),
        random_(seed ^ (std::uint64_t(worker) * 7919) ^ (std::uint64_t(incarnation) * 104729)),
        valueBase_((worker * 1000 + incarnation % 1000) * 100000) {
    // A write in place is over too soon for a kill at a random moment to
    // land in it often: every other worker on that route ends itself at one
    // of its first cuts of the table or its kept copy to length, each of
    // which comes after the new bytes went into the table (or, restoring,
    // the old ones) and before the copy is gone.
    if (!paths.link.empty() && random_() % 2 == 0)
      vxfile::PlanFileFault({vxfile::TFileStep::Truncate, "/T.odf", int(1 + random_() % 6), 0,
                             vxfile::TFaultEffect::EndProcess});
  }

  [[noreturn]] void Run() {
    for (;;) {
      const std::size_t which = random_() % 2;
      Step(objects_[which], standingOn_[which]);
      const TODFFile* object = objects_[which].get();
      standingOn_[which] = object && object->PhysicalRecNo != 0 ? object->FieldAsString("Key") : "";
    }
  }

 private:
  void Step(std::unique_ptr<TODFFile>& object, const std::string& standingOn) {
    if (!object) {
      Open(object);
      return;
    }
    const unsigned pick = random_() % 100;
    if (pick < 25)
      Append(*object);
    else if (pick < 45)
      Update(*object, standingOn);
    else if (pick < 65)
      Insert(*object);
    else if (pick < 72)
      SeekOwnKey(*object);
    else if (pick < 80)
      Reread(*object);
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
    object = std::make_unique<TODFFile>(name_.c_str(), fmOpenReadWrite);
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

  // A record reached by the index (or, past it, by its number), changed; or
  // the one the object stands on since its last step, which others' inserts
  // may have moved since: a step that writes nothing (a Flush) catches up
  // with them and must leave the object on the same record, whose key no
  // step changes.
  void Update(TODFFile& table, const std::string& standingOn) {
    const std::int32_t count = table.RecordCount();
    const bool stay = random_() % 2 == 0 && !standingOn.empty();
    if (stay && table.Flush() && table.FieldAsString("Key") != standingOn)
      log_.Line("STRAYED from " + standingOn + " to " + table.FieldAsString("Key"));
    const std::int32_t target = count < 1 ? 0 : PickRecord(count);
    const std::int64_t readFrom = Now();
    const bool moves = !stay && target != table.RecNo();
    if (!stay && (target == 0 || !table.GotoRecord(target) || table.PhysicalRecNo == 0)) return;
    const std::string key = table.FieldAsString("Key");
    if (key.empty()) return;
    if (moves) LogRead(table, readFrom);
    const int value = NextValue();
    Begin('U', key, value);
    table.FindField("Value")->SetInteger(value);
    End(table.Flush(), value);
  }

  // An entry of the index; half the time one of its first few, which the
  // objects of every process read and change often.
  std::int32_t PickRecord(std::int32_t count) {
    return std::int32_t(random_() % (random_() % 2 == 0 ? std::min(count, 3) : count)) + 1;
  }

  void LogRead(const TODFFile& table, std::int64_t readFrom) {
    const std::string key = table.FieldAsString("Key");
    if (!key.empty())
      log_.Line("R " + key + " " + std::to_string(table.FindField("Value")->AsInteger()) + " " +
                std::to_string(readFrom));
  }

  // A record read twice, a moment apart, by moves of an object that writes
  // nothing in between: the second read finds what others committed
  // meanwhile, also where the table's size did not move.
  void Reread(TODFFile& table) {
    const std::int32_t count = table.RecordCount();
    if (count < 2) return;
    const std::int32_t at = PickRecord(count), away = at == 1 ? count : 1;
    for (int read = 0; read < 2; ++read) {
      if (read == 1) ::usleep(useconds_t(random_() % 3000));
      if (!table.GotoRecord(away)) return;
      const std::int64_t readFrom = Now();
      if (!table.GotoRecord(at) || table.PhysicalRecNo == 0) return;
      LogRead(table, readFrom);
    }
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
    const TODFFile reader(name_.c_str(), fmOpenRead);
    if (reader.IsOpen() && reader.CutShort()) log_.Line("CUT reader");
  }

  // The table read whole and saved whole with one record's value changed,
  // refused where it changed since the read.
  void Rewrite() {
    const std::optional<TTableState> state = ReadTableState(name_);
    if (!state) return;
    TODFFile reader(name_.c_str(), fmOpenRead);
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
    End(rewrite.SaveToFile(name_, *state), value);
  }

  TPaths paths_;
  std::string name_;
  TLog log_;
  std::mt19937_64 random_;
  int valueBase_;
  int steps_ = 0;
  std::unique_ptr<TODFFile> objects_[2];
  // The key of the record each object stood on after its last step.
  std::string standingOn_[2];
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
  int endsInWrite = 0;  // workers that ended themselves inside a write in place
  int tornLeft = 0;     // kills and ends that left a kept copy to put back
};

// Whether a live writer holds the file open on `fd` (a temporary of the
// table), looked at without taking the hold, so that the workers never
// find it busy.
bool HeldByAWriter(int fd) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// Whether the table records a kept copy that no live writer holds: a
// killed in-place writer's, whose torn table the next opener or step puts
// back.
bool DeadWritersKeptCopyBeside(const std::string& table) {
  const std::string copy = KeptCopyBeside(table);
  const int fd = copy.empty() ? -1 : ::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  const bool dead = !HeldByAWriter(fd);
  ::close(fd);
  return dead;
}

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
      if (DeadWritersKeptCopyBeside(paths.table)) ++done.tornLeft;
      pids[w] = StartWorker(paths, int(w), ++incarnations[w], options.seed);
      ++done.kills;
    }
    for (std::size_t k = 0; k < pids.size(); ++k) {
      if (::waitpid(pids[k], nullptr, WNOHANG) != pids[k]) continue;
      if (DeadWritersKeptCopyBeside(paths.table)) ++done.tornLeft;
      pids[k] = StartWorker(paths, int(k), ++incarnations[k], options.seed);
      ++done.endsInWrite;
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

struct TRead {
  std::string key;
  int value = 0;
  std::int64_t begun = 0;
};

struct TLogs {
  std::map<int, TStep> steps;  // by value
  std::vector<TRead> reads;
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
      } else if (std::sscanf(line, "R %63s %d %lld", key, &value, &at) == 3) {
        logs.reads.push_back({key, value, at});
      } else if (line[0] != '\0') {
        logs.faults.push_back(entry.path().filename().string() + ": " +
                              std::string(line, std::strcspn(line, "\n")));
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
// A table written in place stays the file its second name names, and
// nothing is left beside that name.
template <typename TFault>
void CheckSecondName(const TPaths& paths, const TFault& fault) {
  std::error_code error;
  if (!std::filesystem::equivalent(paths.table, paths.link, error) || error)
    fault("the second name no longer names the table");
  else if (const auto linked = ReadFileBytes(paths.link, kMaxFileBytes);
           !linked || linked != ReadFileBytes(paths.table, kMaxFileBytes))
    fault("the second name reads other bytes than the table");
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(paths.link).parent_path())) {
    if (entry.path() != paths.link)
      fault("file left beside the second name: " + entry.path().filename().string());
  }
}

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
    // Beside each other name, too.
    for (const std::string& name : {paths.link, paths.symlink})
      if (!name.empty() && !TODFFile(name.c_str(), fmOpenReadWrite).IsOpen())
        fault("the last writer's open through " + name + " failed");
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
  // A refused insert's key is tried again by the next insert before the
  // same first key: only a key that no step but refused ones wrote may not
  // be there.
  const auto onlyRefused = [&](const std::string& key) {
    return std::all_of(writes[key].begin(), writes[key].end(),
                       [](const auto& write) { return write.second->refused; });
  };
  for (const auto& [value, step] : logs.steps) {
    if ((step.kind == 'A' || step.kind == 'I') && step.ok && !found.count(step.key))
      fault("committed key " + step.key + " lost");
    if ((step.kind == 'A' || step.kind == 'I') && step.refused && found.count(step.key) &&
        onlyRefused(step.key))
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
  // A move reads a record as the file holds it: not a value that a committed
  // write, begun after the value's own write had ended, replaced before the
  // move began. (The first key's value 0 was there before any step.)
  for (const TRead& read : logs.reads) {
    const auto at = logs.steps.find(read.value);
    const bool initial = read.value == 0 && read.key == "I" + std::to_string(kFirstInsertKey);
    if (!initial && (at == logs.steps.end() || at->second.key != read.key)) {
      fault("key " + read.key + " read as " + std::to_string(read.value) + ", which no step wrote to it");
      continue;
    }
    if (!initial && at->second.ended == 0) continue;
    const std::int64_t written = initial ? 0 : at->second.ended;
    for (const auto& [other, step] : writes[read.key]) {
      if (other != read.value && step->ok && step->begun > written && step->ended < read.begun)
        fault("key " + read.key + " read as " + std::to_string(read.value) + " after the committed " +
              std::to_string(other) + " replaced it");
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
  if (!paths.link.empty()) CheckSecondName(paths, fault);
  return faults;
}

TOptions ParseOptions(int argc, char** argv) {
  TOptions options;
  options.seed = std::random_device{}();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], text = argv[i + 1];
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (flag == "--seed")
      options.seed = value;
    else if (flag == "--rounds")
      options.rounds = int(value);
    else if (flag == "--workers")
      options.workers = std::clamp(int(value), 1, 8);
    else if (flag == "--route" && text != "both")
      options.routes = {text == "in-place" ? TRoute::InPlace : TRoute::Replace};
  }
  return options;
}

// One run on a table of its own: true when the oracle finds nothing.
bool RunRoute(const TOptions& options, TRoute route) {
  std::printf("route %s\n", RouteName(route));
  std::fflush(stdout);
  std::string pattern = (std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
                        std::string("/tabledb-torture-XXXXXX");
  if (::mkdtemp(pattern.data()) == nullptr) return false;
  TPaths paths{
      pattern + "/table/T.odf", pattern + "/table/T.idx", pattern + "/logs", {}, pattern + "/s/T.odf"};
  std::filesystem::create_directories(pattern + "/table");
  std::filesystem::create_directories(pattern + "/s");
  std::filesystem::create_symlink("../table/T.odf", paths.symlink);
  std::filesystem::create_directories(paths.logs);
  TTableImage image({{"Key", ODF_FT_STRING, kKeyWidth}, {"Value", ODF_FT_INTEGER, 4}});
  image.AddRecord().SetString("Key", "I" + std::to_string(kFirstInsertKey));
  const TBytes table = image.Bytes(), index = IndexBytes("Key", {1});
  if (!WriteFileBytes(paths.table, table.data(), table.size()) ||
      !WriteFileBytes(paths.index, index.data(), index.size()))
    return false;
  if (route == TRoute::InPlace) {
    paths.link = pattern + "/link/T.odf";
    std::filesystem::create_directories(pattern + "/link");
    if (::link(paths.table.c_str(), paths.link.c_str()) != 0) return false;
  }

  const TControl control = Control(paths, options);
  const TLogs logs = ReadLogs(paths.logs);
  const std::vector<std::string> faults = Check(paths, logs);
  int committed = 0, refused = 0, cut = 0;
  for (const auto& [value, step] : logs.steps) (step.ok ? committed : step.refused ? refused : cut) += 1;
  std::printf(
      "%d kills, %d stops, %d stops past the bound; %d steps committed, %d refused, %d cut by a kill\n",
      control.kills, control.stops, control.longStops, committed, refused, cut);
  if (route == TRoute::InPlace)
    std::printf("%d workers ended inside a write in place; %d kills and ends left a kept copy to put back\n",
                control.endsInWrite, control.tornLeft);
  for (const std::string& fault : faults) std::printf("FAULT %s\n", fault.c_str());
  if (!faults.empty()) {
    std::printf("failed: replay with --seed %llu --rounds %d --workers %d --route %s (files in %s)\n",
                (unsigned long long)options.seed, options.rounds, options.workers, RouteName(route),
                pattern.c_str());
    return false;
  }
  std::filesystem::remove_all(pattern);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const TOptions options = ParseOptions(argc, argv);
  std::printf("table torture: --seed %llu --rounds %d --workers %d\n", (unsigned long long)options.seed,
              options.rounds, options.workers);
  bool passed = true;
  for (const TRoute route : options.routes) passed = RunRoute(options, route) && passed;
  if (!passed) return 1;
  std::printf("passed\n");
  return 0;
}
