// One table written by several table objects at once, in one process and in
// several, and by a process killed while it writes: whatever a write call
// said was written is in the table afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "platform/base/Streams.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/ODFIndex.h"
#include "tabledb/files/StructItem.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {

constexpr int kSteps = 500;

// What a writer was told was written: each of its keys and the value its
// record holds.
using TCommitted = std::map<std::string, int>;

TTableImage EmptyImage() { return TTableImage({{"Key", ODF_FT_STRING, 10}, {"Value", ODF_FT_INTEGER, 4}}); }

// Writes everything, then ends the process where a kill would.
void SendAll(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = ::write(fd, text.data() + sent, text.size() - sent);
    if (n <= 0) ::_exit(3);
    sent += std::size_t(n);
  }
}

std::string ReceiveAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
  return text;
}

// A child process doing `work` with the writing end of a pipe, whose
// reading end the parent keeps; a pid below 0 when none could be started.
struct TReportingChild {
  pid_t pid = -1;
  int reports = -1;
};

TReportingChild StartChild(const std::function<void(int)>& work) {
  int channel[2];
  if (::pipe(channel) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(channel[0]);
    work(channel[1]);
    ::_exit(0);
  }
  ::close(channel[1]);
  return {pid, channel[0]};
}

// Each step of a writer appends a record, inserts one before the first
// record or changes the value of the record it wrote last; a step counts as
// written when every call of it said so.
class TWriter {
 public:
  TWriter(const std::string& table, const std::string& index, const std::string& name, unsigned seed)
      : table_(table.c_str(), fmOpenReadWrite), name_(name), random_(seed) {
    table_.DurableFlush = false;
    table_.SetIndex(index.c_str(), false);
  }

  // Keys tell how their record came: the writer's name, then 'a' for an
  // append or 'i' for an insert (before the first record: no record is
  // current), then the step.
  void Step(int n) {
    switch (last_.empty() ? 0 : random_() % 5) {
      case 0:
      case 1:
        Commit(name_ + "a" + std::to_string(n), n, table_.AppendBlank());
        break;
      case 2:
        table_.ReadRecord(0);
        Commit(name_ + "i" + std::to_string(n), n, table_.InsertBlank());
        break;
      default:
        Commit(std::string(last_), n, true);
        break;
    }
  }

  TCommitted Committed() const { return committed_; }

 private:
  // After a step that failed, the current record is not the one written
  // last, so the next step adds a record.
  void Commit(const std::string& key, int value, bool placed) {
    last_.clear();
    if (!placed) return;
    table_.FindField("Key")->SetString(key.c_str());
    table_.FindField("Value")->SetInteger(value);
    if (!table_.Flush()) return;
    committed_[key] = value;
    last_ = key;
  }

  TODFFile table_;
  std::string name_;
  std::mt19937 random_;
  std::string last_;
  TCommitted committed_;
};

// Two objects on one table, taking turns.
TCommitted RunTwoObjects(const std::string& table, const std::string& index, const std::string& name) {
  TWriter first(table, index, name + "a", unsigned(::getpid()) * 2);
  TWriter second(table, index, name + "b", unsigned(::getpid()) * 2 + 1);
  for (int n = 1; n <= kSteps; ++n) {
    first.Step(n);
    second.Step(n);
  }
  TCommitted committed = first.Committed();
  committed.merge(second.Committed());
  return committed;
}

std::string Encode(const TCommitted& committed) {
  std::string text;
  for (const auto& [key, value] : committed) text += key + " " + std::to_string(value) + "\n";
  return text;
}

TCommitted Decode(const std::string& text) {
  TCommitted committed;
  char key[32];
  int value = 0, used = 0;
  for (const char* at = text.c_str(); std::sscanf(at, "%31s %d\n%n", key, &value, &used) == 2; at += used)
    committed[key] = value;
  return committed;
}

// Every record's key and value, read in file order; a key met twice fails.
TCommitted TableRecords(const std::string& name) {
  TODFFile table(name.c_str(), fmOpenRead);
  TCommitted records;
  for (int n = 1; n <= table.RecordCount(); ++n) {
    table.GotoRecord(n);
    const std::string key = table.FieldAsString("Key");
    if (key.empty()) continue;
    EXPECT_TRUE(records.emplace(key, table.FindField("Value")->AsInteger()).second) << key << " twice";
  }
  return records;
}

// Writers meeting on one table is what is tried here, not the disk: in a
// memory file system, where there is one, forcing to disk costs nothing.
class SharedTableTest : public TTableFolder {
 protected:
  SharedTableTest() : TTableFolder(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") {}
};

TEST_F(SharedTableTest, TwoProcessesWithTwoObjectsEachLoseNoCommittedRecord) {
  const std::string table = Write("Shared.odf", EmptyImage().Bytes());
  const std::string index = Write("Shared.idx", IndexBytes("Key", {}));
  const TReportingChild child =
      StartChild([&](int reports) { SendAll(reports, Encode(RunTwoObjects(table, index, "c"))); });
  ASSERT_GE(child.pid, 0);
  TCommitted committed = RunTwoObjects(table, index, "p");
  const TCommitted childCommitted = Decode(ReceiveAll(child.reports));
  ::close(child.reports);
  int status = 0;
  ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Writers that meet in one record fail there, but most steps get through.
  ASSERT_GT(childCommitted.size(), std::size_t(kSteps / 4));
  committed.insert(childCommitted.begin(), childCommitted.end());

  const TCommitted written = TableRecords(table);
  for (const auto& [key, value] : committed) {
    const auto found = written.find(key);
    ASSERT_NE(found, written.end()) << key << " was committed and is gone";
    // A change whose Flush failed stays with its object and may reach the
    // file with a later write; values only grow.
    EXPECT_GE(found->second, value) << key;
  }
  // Appends leave the index alone; every entry leads to a distinct record,
  // and every inserted record is reached.
  TODFFile indexed(table.c_str(), fmOpenRead);
  ASSERT_TRUE(indexed.SetIndex(index.c_str(), false));
  std::set<std::int32_t> records;
  std::set<std::string> reached;
  for (int n = 1; n <= indexed.RecordCount(); ++n) {
    indexed.GotoRecord(n);
    ASSERT_NE(indexed.PhysicalRecNo, 0) << "entry " << n;
    EXPECT_TRUE(records.insert(indexed.PhysicalRecNo).second) << "entry " << n;
    reached.insert(indexed.FieldAsString("Key"));
  }
  for (const auto& [key, value] : committed) {
    if (key[2] == 'i') {
      EXPECT_EQ(reached.count(key), 1u) << key;
    }
  }
}

// A child appends with a Flush for each record and reports each record
// whose Flush said so; killed at a random moment, every record it reported
// is in the table.
TEST_F(SharedTableTest, KilledAppenderKeepsEveryFlushedRecord) {
  std::mt19937 random(std::random_device{}());
  for (int run = 0; run < 20; ++run) {
    const std::string table = Write("Killed.odf", EmptyImage().Bytes());
    const TReportingChild child = StartChild([&](int reports) {
      TODFFile appender(table.c_str(), fmOpenReadWrite);
      for (int n = 1;; ++n) {
        if (!appender.AppendBlank()) ::_exit(2);
        appender.FindField("Key")->SetString(("k" + std::to_string(n)).c_str());
        appender.FindField("Value")->SetInteger(n);
        if (appender.Flush()) SendAll(reports, std::to_string(n) + "\n");
      }
    });
    ASSERT_GE(child.pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    const std::string reported = ReceiveAll(child.reports);
    ::close(child.reports);
    int flushed = 0;
    for (const char* at = reported.c_str(); *at != '\0';) {
      flushed = std::atoi(at);
      at = std::strchr(at, '\n') + 1;
    }
    const TCommitted records = TableRecords(table);
    for (int n = 1; n <= flushed; ++n)
      ASSERT_EQ(records.count("k" + std::to_string(n)), 1u)
          << "run " << run << ": record " << n << " of " << flushed;
  }
}

}  // namespace
