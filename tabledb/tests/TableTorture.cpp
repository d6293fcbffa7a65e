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
// table but its own. The table has a memo field: each rewrite gives every
// record the note "<key>=<value>", and every note read at the end must be
// its record's, which a table beside another memo file than its own is
// not. Readers check every record they read (one key each); a value a
// killed step left may stand only where no
// committed write came after the kill; the record count lies between the
// committed and the tried appends and inserts.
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
//                   [--route replace|in-place|both] [--disk 1]
//
// The seed is printed; the same seed replays the same controller and the
// same steps (their timing is the machine's). More rounds run longer; both
// routes (the default) take their rounds each. --disk 1 runs in a folder on
// a disk file system (not a tmpfs), where the machine has one.
#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/vfs.h>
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
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/files/FileBytes.h"
#include "platform/files/FileCalls.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/Streams.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/ODFIndex.h"
#include "tabledb/files/StructItem.h"
#include "tabledb/files/TableWriter.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {

constexpr int kKeyWidth = 16;
constexpr unsigned kMostWorkers = 8;
// Keys of inserts count down from here, so that each new one, put before
// the first keyed entry of the index, keeps the index in key order.
constexpr long kFirstInsertKey = 1000000000;

enum class TRoute { Replace, InPlace };

struct TOptions {
  std::uint64_t seed = 0;
  int rounds = 300;
  int workers = 3;
  std::vector<TRoute> routes{TRoute::Replace, TRoute::InPlace};
  bool disk = false;
};

// What the handler of a signal that ends the run needs, in plain memory:
// the live workers and the run's folder.
pid_t gWorkers[kMostWorkers] = {};
char gRunFolder[4096] = {};

// Ends the workers, removes the run's folder through a child running rm
// and dies of the signal: only async-signal-safe calls.
void EndRunOnSignal(int signal) {
  for (pid_t& worker : gWorkers) {
    if (worker > 0) {
      ::kill(worker, SIGKILL);
      ::waitpid(worker, nullptr, 0);
    }
    worker = 0;
  }
  if (gRunFolder[0] != 0) {
    const pid_t remover = ::fork();
    if (remover == 0) {
      char* const args[] = {const_cast<char*>("rm"), const_cast<char*>("-rf"), gRunFolder, nullptr};
      ::execv("/bin/rm", args);
      ::_exit(127);
    }
    if (remover > 0) ::waitpid(remover, nullptr, 0);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The folder of the run under way, removed on every way out but a failed
// run's, which is kept for the replay.
class TRunFolder final {
 public:
  explicit TRunFolder(std::string path) : path_(std::move(path)) {
    std::snprintf(gRunFolder, sizeof gRunFolder, "%s", path_.c_str());
  }
  ~TRunFolder() {
    gRunFolder[0] = 0;
    if (!keep_) std::filesystem::remove_all(path_);
  }
  TRunFolder(const TRunFolder&) = delete;
  TRunFolder& operator=(const TRunFolder&) = delete;

  const std::string& Path() const { return path_; }
  void Keep() { keep_ = true; }

 private:
  std::string path_;
  bool keep_ = false;
};

const char* RouteName(TRoute route) { return route == TRoute::Replace ? "replace" : "in-place"; }

std::int64_t Now() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The note a rewrite gives a record.
std::string NoteOf(const std::string& key, int value) { return key + "=" + std::to_string(value); }

// The value a record's note names; nullopt when the note is not the
// record's own (another key's, or no note of a rewrite).
std::optional<int> NotedValue(const std::string& note, const std::string& key) {
  if (note.size() <= key.size() || note.compare(0, key.size(), key) != 0 || note[key.size()] != '=')
    return std::nullopt;
  return std::atoi(note.c_str() + key.size() + 1);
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

std::vector<TFieldDef> Fields() {
  return {{"Key", ODF_FT_STRING, kKeyWidth}, {"Value", ODF_FT_INTEGER, 4}, {"Note", ODF_FT_MEMO, 10}};
}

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
    // When this incarnation began: the one before was dead by then.
    log_.Line("S " + std::to_string(Now()));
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
      standingOn_[which] = object && object->PhysicalRecNo() != 0 ? object->FieldAsString("Key") : "";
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
    if (!stay && (target == 0 || !table.GotoRecord(target) || table.PhysicalRecNo() == 0)) return;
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
      if (!table.GotoRecord(at) || table.PhysicalRecNo() == 0) return;
      LogRead(table, readFrom);
    }
  }

  // Under a batch, no other writer comes between the look at the first
  // keyed entry and the insert before it.
  void Insert(TODFFile& table) {
    const TODFFile::TWriteBatch batch(table);
    if (!batch || table.Index() == nullptr) return;
    std::int32_t at = 1;
    std::string first;
    for (; at <= table.RecordCount(); ++at) {
      if (!table.GotoRecord(at) || table.PhysicalRecNo() == 0) return;
      first = table.FieldAsString("Key");
      if (!first.empty()) break;
    }
    if (first.size() < 2 || first[0] != 'I') return;
    const long before = std::atol(first.c_str() + 1) - 1;
    if (before < 0 || before > 9'999'999'999L) return;
    char key[kKeyWidth];
    std::snprintf(key, sizeof key, "I%010ld", before);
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

  // Every record read: a key once; one of them logged as a read, whose
  // value the oracle checks against the writes that ended before the open
  // (a reader goes on reading the file it opened). A reader takes no hold
  // between its moves: where the table is written in place they may cross
  // a write, so only a reader of a file that only ever grows or has a
  // record's value changed (the replace route) checks them.
  void ReaderOpen() {
    const std::int64_t readFrom = Now();
    TODFFile reader(name_.c_str(), fmOpenRead);
    if (!reader.IsOpen()) return;
    if (reader.CutShort()) log_.Line("CUT reader");
    if (!paths_.link.empty()) return;
    std::set<std::string> keys;
    const std::int32_t logged = reader.RecordCount() < 1 ? 0 : PickRecord(reader.RecordCount());
    for (std::int32_t n = 1; n <= reader.RecordCount(); ++n) {
      reader.GotoRecord(n);
      const std::string key = reader.FieldAsString("Key");
      if (key.empty()) continue;
      if (!keys.insert(key).second) log_.Line("TWICE reader read " + key + " twice");
      if (n == logged) LogRead(reader, readFrom);
    }
  }

  // The table read whole and saved whole with one record's value changed,
  // refused where it changed since the read.
  void Rewrite() {
    const std::optional<TTableState> state = ReadTableState(name_);
    if (!state) return;
    TODFFile reader(name_.c_str(), fmOpenRead);
    if (!reader.IsOpen() || reader.RecordCount() < 1) return;
    TTableWriter rewrite(Fields());
    const std::int32_t changed = std::int32_t(random_() % reader.RecordCount()) + 1;
    std::string changedKey;
    const int value = NextValue();
    for (std::int32_t n = 1; n <= reader.RecordCount(); ++n) {
      reader.GotoRecord(n);
      if (reader.PhysicalRecNo() != n) return;
      const std::string key = reader.FieldAsString("Key");
      const bool change = n == changed && !key.empty();
      if (change) changedKey = key;
      const int kept = change ? value : reader.FindField("Value")->AsInteger();
      const std::string note = key.empty() ? std::string() : NoteOf(key, kept);
      rewrite.AddRecord()
          .SetString("Key", key)
          .SetNumber("Value", kept)
          .SetMemo("Note", ODF_MEMO_TEXT, std::span(reinterpret_cast<const BYTE*>(note.data()), note.size()));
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
  if (pid == 0) {
    for (const int signal : kEndingSignals) ::signal(signal, SIG_DFL);
    TWorker(paths, worker, incarnation, seed).Run();
  }
  gWorkers[worker] = pid;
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
  std::fill(std::begin(gWorkers), std::end(gWorkers), 0);
  return done;
}

// What the logs tell of one value: the step that wrote it.
struct TStep {
  char kind = 0;
  std::string key;
  std::int64_t begun = 0, ended = 0;  // ended 0: cut by a kill
  bool ok = false, refused = false;
  // The log (worker.incarnation) it is in.
  std::string log;
  // By when it was over: its end, or for a step cut by a kill, the start of
  // its worker's next incarnation (the run's end where there is none).
  std::int64_t settled = 0;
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

// The log of the incarnation after the one that wrote Log.
std::string NextIncarnation(const std::string& Log) {
  const std::size_t dot = Log.find('.');
  return Log.substr(0, dot + 1) + std::to_string(std::atoi(Log.c_str() + dot + 1) + 1);
}

TLogs ReadLogs(const std::string& folder) {
  TLogs logs;
  std::map<std::string, std::int64_t> started;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string log = entry.path().filename().string();
    std::FILE* file = std::fopen(entry.path().c_str(), "r");
    char line[256];
    while (file != nullptr && std::fgets(line, sizeof line, file) != nullptr) {
      char kind = 0, key[64] = {}, outcome[4] = {};
      int value = 0;
      long long at = 0;
      if (std::sscanf(line, "B %c %63s %d %lld", &kind, key, &value, &at) == 4) {
        logs.steps[value] = {kind, key, at, 0, false, false, log, 0};
      } else if (std::sscanf(line, "S %lld", &at) == 1) {
        started[log] = at;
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
  for (auto& [value, step] : logs.steps) {
    const auto next = started.find(NextIncarnation(step.log));
    step.settled = step.ended != 0         ? step.ended
                   : next != started.end() ? next->second
                                           : std::numeric_limits<std::int64_t>::max();
  }
  return logs;
}

struct TRecord {
  std::string key;
  int value = 0;
  std::string note;
};

std::vector<TRecord> TableRecords(const std::string& table) {
  TODFFile reader(table.c_str(), fmOpenRead);
  std::vector<TRecord> records;
  for (std::int32_t n = 1; n <= reader.RecordCount(); ++n) {
    reader.GotoRecord(n);
    records.push_back(
        {reader.FieldAsString("Key"), reader.FindField("Value")->AsInteger(), GetMemoText(reader, "Note")});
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
    if (entry.path() != paths.link && entry.path() != MemoFileNameOf(paths.link))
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
  // A note is its record's: a value a rewrite found written to the key.
  for (const TRecord& record : records) {
    if (record.note.empty()) continue;
    const std::optional<int> noted = NotedValue(record.note, record.key);
    const auto at = noted ? logs.steps.find(*noted) : logs.steps.end();
    if (!noted || (*noted != 0 && (at == logs.steps.end() || at->second.key != record.key)))
      fault("key " + record.key + " noted \"" + record.note + "\", not its own");
  }
  // Every committed append and insert added a record, and no refused step
  // did but an insert whose key's write was refused after its blank.
  std::size_t committedAdds = 0, triedAdds = 0;
  for (const auto& [value, step] : logs.steps) {
    if (step.kind != 'A' && step.kind != 'I') continue;
    committedAdds += step.ok ? 1 : 0;
    triedAdds += step.ok || step.ended == 0 || step.kind == 'I' ? 1 : 0;
  }
  if (records.size() < 1 + committedAdds || records.size() > 1 + triedAdds)
    fault(std::to_string(records.size()) + " records, for " + std::to_string(committedAdds) +
          " committed appends and inserts of " + std::to_string(triedAdds) + " that may have added one");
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
    // stands was over (ended, or its writer killed) was undone.
    for (const auto& [other, step] : writes[key]) {
      if (other != value && step->ok && at->second.settled < step->begun)
        fault("key " + key + ": committed value " + std::to_string(other) + " undone by the older " +
              std::to_string(value) + (at->second.ended == 0 ? ", of a killed step" : ""));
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
    const std::int64_t written = initial ? 0 : at->second.settled;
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
    const std::string key = indexed.PhysicalRecNo() == 0 ? std::string() : indexed.FieldAsString("Key");
    if (indexed.PhysicalRecNo() == 0 || !entries.insert(indexed.PhysicalRecNo()).second)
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
    if (name != "T.odf" && name != "T.idx" && name != "T.odm") fault("file left beside the table: " + name);
  }
  if (!paths.link.empty()) CheckSecondName(paths, fault);
  return faults;
}

constexpr char kUsage[] =
    "usage: tabledb_torture [--seed N] [--rounds N] [--workers N] [--route replace|in-place|both] [--disk "
    "0|1]\n";

// A whole decimal number, or nothing.
std::optional<unsigned long long> WholeNumber(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  return value;
}

// The options, or nothing where one is not known or its value is not one
// it takes: a mistyped run must not start a torture of its own.
std::optional<TOptions> ParseOptions(int argc, char** argv) {
  TOptions options;
  options.seed = std::random_device{}();
  if (argc % 2 == 0) return std::nullopt;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], text = argv[i + 1];
    if (flag == "--route") {
      if (text == "both") continue;
      if (text != "replace" && text != "in-place") return std::nullopt;
      options.routes = {text == "in-place" ? TRoute::InPlace : TRoute::Replace};
      continue;
    }
    const std::optional<unsigned long long> value = WholeNumber(text);
    if (!value) return std::nullopt;
    if (flag == "--seed")
      options.seed = *value;
    else if (flag == "--rounds" && *value <= 1'000'000)
      options.rounds = int(*value);
    else if (flag == "--workers" && *value >= 1 && *value <= kMostWorkers)
      options.workers = int(*value);
    else if (flag == "--disk" && *value <= 1)
      options.disk = *value != 0;
    else
      return std::nullopt;
  }
  return options;
}

// Whether the folder is on a memory file system.
bool InMemory(const std::string& folder) {
  struct statfs facts {};
  return ::statfs(folder.c_str(), &facts) == 0 &&
         (facts.f_type == TMPFS_MAGIC || facts.f_type == RAMFS_MAGIC);
}

// Where the runs' folders go: memory, or a disk file system where the
// machine has one (the working folder, /var/tmp, /tmp).
std::string RunRoot(bool disk) {
  const std::string memory = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  if (!disk) return memory;
  for (const std::string& folder :
       {std::filesystem::current_path().string(), std::string("/var/tmp"), std::string("/tmp")})
    if (std::filesystem::is_directory(folder) && !InMemory(folder)) return folder;
  std::printf("no disk file system: the run goes in %s\n", memory.c_str());
  return memory;
}

// One run on a table of its own: true when the oracle finds nothing.
bool RunRoute(const TOptions& options, TRoute route) {
  std::printf("route %s\n", RouteName(route));
  std::fflush(stdout);
  std::string made = RunRoot(options.disk) + "/tabledb-torture-XXXXXX";
  if (::mkdtemp(made.data()) == nullptr) return false;
  TRunFolder folder(made);
  const std::string& pattern = folder.Path();
  TPaths paths{
      pattern + "/table/T.odf", pattern + "/table/T.idx", pattern + "/logs", {}, pattern + "/s/T.odf"};
  std::filesystem::create_directories(pattern + "/table");
  std::filesystem::create_directories(pattern + "/s");
  std::filesystem::create_symlink("../table/T.odf", paths.symlink);
  std::filesystem::create_directories(paths.logs);
  TTableWriter first(Fields());
  first.AddRecord().SetString("Key", "I" + std::to_string(kFirstInsertKey));
  const TBytes index = IndexBytes("Key", {1});
  if (!first.SaveToFile(paths.table) || !WriteFileBytes(paths.index, index.data(), index.size()))
    return false;
  if (route == TRoute::InPlace) {
    paths.link = pattern + "/link/T.odf";
    std::filesystem::create_directories(pattern + "/link");
    // The table's notes take the second name too, as a table is found
    // with its notes beside it.
    if (::link(paths.table.c_str(), paths.link.c_str()) != 0 ||
        ::link(MemoFileNameOf(paths.table).c_str(), MemoFileNameOf(paths.link).c_str()) != 0)
      return false;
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
    std::printf(
        "failed: replay with --seed %llu --rounds %d --workers %d --route %s --disk %d (files in %s)\n",
        (unsigned long long)options.seed, options.rounds, options.workers, RouteName(route),
        int(options.disk), pattern.c_str());
    folder.Keep();
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<TOptions> parsed = ParseOptions(argc, argv);
  if (!parsed) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const TOptions& options = *parsed;
  for (const int signal : kEndingSignals) ::signal(signal, EndRunOnSignal);
  std::printf("table torture: --seed %llu --rounds %d --workers %d --disk %d\n",
              (unsigned long long)options.seed, options.rounds, options.workers, int(options.disk));
  bool passed = true;
  for (const TRoute route : options.routes) passed = RunRoute(options, route) && passed;
  if (!passed) return 1;
  std::printf("passed\n");
  return 0;
}
