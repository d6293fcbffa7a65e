// One table written by several table objects at once, in one process and in
// several, and by a process killed while it writes: whatever a write call
// said was written is in the table afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "platform/files/Streams.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/ODFIndex.h"
#include "tabledb/files/StructItem.h"
#include "tabledb/files/TableWriter.h"
#include "testsupport/platform/FileFaults.h"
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

// What a process's writers did: each key committed with the value its
// record holds, the keys they inserted (which the index holds), and the
// values of steps that were refused, and how many inserts had their key's
// write refused (their blank records stay, where the index leads to them).
struct TOutcome {
  TCommitted committed;
  std::set<std::string> inserted;
  std::set<int> refused;
  int blanks = 0;
};

// The index holds the sentinel of each writer's keys ("<name>0000", keys
// of one writer sort together) and "zz0000" after them all.
const char* const kSentinels[] = {"ca0000", "cb0000", "pa0000", "pb0000", "zz0000"};

// A writer's step appends a record with a new key, changes the value of a
// key its process inserted (found with Seek: the other object's keys too,
// so that the two meet in one record), or inserts a new key of its own where
// the index keeps it in order (after its last key, found with Seek, a move
// through the index to the record behind it). Each step is prepared (the
// move, and the change made in the record) and then written; a process
// lets its other object take a whole step in between. Values tell writer
// and step apart.
class TWriter {
 public:
  TWriter(const std::string& table, const std::string& index, const std::string& name, int id,
          TOutcome& outcome)
      : table_(table.c_str(), fmOpenReadWrite),
        name_(name),
        id_(id),
        random_(unsigned(::getpid()) * 4 + id),
        outcome_(outcome) {
    table_.DurableFlush = false;
    table_.SetIndex(index.c_str(), false);
  }

  void Prepare(int n) {
    value_ = id_ * 10000 + n;
    kind_ = outcome_.inserted.empty() ? random_() % 2 : random_() % 3;
    if (kind_ == kAppend) {
      key_ = name_ + "a" + std::to_string(n);
    } else if (kind_ == kInsert) {
      key_ = KeyOf(inserts_ + 1);
      // No other writer's insert comes between the search and the move.
      const TODFFile::TWriteBatch batch(table_);
      const std::int32_t last = table_.Seek(KeyOf(inserts_).c_str());
      if (last == 0 || !table_.GotoRecord(last + 1)) kind_ = kNothing;
    } else {
      auto pick = outcome_.inserted.begin();
      std::advance(pick, random_() % outcome_.inserted.size());
      key_ = *pick;
      if (table_.Seek(key_.c_str()) == 0) {
        kind_ = kNothing;
        return;
      }
      table_.FindField("Value")->SetInteger(value_);
    }
  }

  void Commit() {
    bool written = false;
    if (kind_ == kAppend || kind_ == kInsert) {
      if (!(kind_ == kAppend ? table_.AppendBlank() : table_.InsertBlank())) return;
      table_.FindField("Key")->SetString(key_.c_str());
      table_.FindField("Value")->SetInteger(value_);
      written = table_.Flush();
    } else if (kind_ == kUpdate) {
      written = table_.Flush();
    }
    if (kind_ == kNothing) return;
    if (!written) {
      outcome_.refused.insert(value_);
      if (kind_ == kInsert) ++outcome_.blanks;
      return;
    }
    outcome_.committed[key_] = value_;
    if (kind_ == kInsert) {
      outcome_.inserted.insert(key_);
      ++inserts_;
    }
  }

 private:
  enum : unsigned { kAppend, kInsert, kUpdate, kNothing };
  std::string KeyOf(int insert) const {
    char key[16];
    std::snprintf(key, sizeof key, "%s%04d", name_.c_str(), insert);
    return key;
  }

  TODFFile table_;
  std::string name_;
  int id_;
  std::mt19937 random_;
  TOutcome& outcome_;
  unsigned kind_ = kNothing;
  std::string key_;
  int value_ = 0;
  int inserts_ = 0;
};

// Two objects on one table, taking turns inside each other's steps.
TOutcome RunTwoObjects(const std::string& table, const std::string& index, const std::string& name, int id) {
  TOutcome outcome;
  TWriter first(table, index, name + "a", id, outcome);
  TWriter second(table, index, name + "b", id + 1, outcome);
  for (int n = 1; n <= kSteps; ++n) {
    first.Prepare(n);
    second.Prepare(n);
    second.Commit();
    first.Commit();
  }
  return outcome;
}

std::string Encode(const TOutcome& outcome) {
  std::string text;
  for (const auto& [key, value] : outcome.committed)
    text += key + " " + std::to_string(value) + " " + (outcome.inserted.count(key) ? "i" : "a") + "\n";
  for (const int value : outcome.refused) text += "- " + std::to_string(value) + " r\n";
  text += "- " + std::to_string(outcome.blanks) + " b\n";
  return text;
}

TOutcome Decode(const std::string& text) {
  TOutcome outcome;
  char key[32], kind[4];
  int value = 0, used = 0;
  for (const char* at = text.c_str(); std::sscanf(at, "%31s %d %3s\n%n", key, &value, kind, &used) == 3;
       at += used) {
    if (kind[0] == 'r') {
      outcome.refused.insert(value);
      continue;
    }
    if (kind[0] == 'b') {
      outcome.blanks += value;
      continue;
    }
    outcome.committed[key] = value;
    if (kind[0] == 'i') outcome.inserted.insert(key);
  }
  return outcome;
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

// Each key whose record differs from what was committed: "key: committed
// 7, found 9" (or "none"); empty when none does.
std::string Differences(const TCommitted& committed, const TCommitted& found) {
  std::string differences;
  const auto value = [](const TCommitted& records, const std::string& key) {
    const auto at = records.find(key);
    return at == records.end() ? std::string("none") : std::to_string(at->second);
  };
  std::set<std::string> keys;
  for (const auto& [key, _] : committed) keys.insert(key);
  for (const auto& [key, _] : found) keys.insert(key);
  for (const std::string& key : keys) {
    if (value(committed, key) != value(found, key))
      differences += key + ": committed " + value(committed, key) + ", found " + value(found, key) + "\n";
  }
  return differences;
}

// Writers meeting on one table is what is tried here, not the disk: in a
// memory file system, where there is one, forcing to disk costs nothing.
class SharedTableTest : public TTableFolder {
 protected:
  SharedTableTest() : TTableFolder(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") {}
};

// Two processes with two objects each, 500 steps an object of appends,
// changes of records found with Seek, and inserts where moves through the
// index lead: every committed record is there once with the value last
// committed, no record holds a value its key was not given, nothing of a
// refused step is in the file, and the index reaches every inserted record
// once, in key order (the blank record of an insert whose key's write was
// refused, under load past the lock's bound, stays where it was put).
TEST_F(SharedTableTest, TwoProcessesWithTwoObjectsEachLoseNoCommittedRecord) {
  TTableImage image = EmptyImage();
  for (const char* key : kSentinels) image.AddRecord().SetString("Key", key);
  const std::string table = Write("Shared.odf", image.Bytes());
  const std::string index = Write("Shared.idx", IndexBytes("Key", {1, 2, 3, 4, 5}));
  const TReportingChild child =
      StartChild([&](int reports) { SendAll(reports, Encode(RunTwoObjects(table, index, "c", 3))); });
  ASSERT_GE(child.pid, 0);
  TOutcome outcome = RunTwoObjects(table, index, "p", 1);
  const TOutcome childOutcome = Decode(ReceiveAll(child.reports));
  ::close(child.reports);
  int status = 0;
  ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Objects that meet in one record are refused there, but most steps get
  // through.
  ASSERT_GT(childOutcome.committed.size(), std::size_t(kSteps / 2));
  ASSERT_GT(outcome.committed.size(), std::size_t(kSteps / 2));
  outcome.committed.insert(childOutcome.committed.begin(), childOutcome.committed.end());
  outcome.inserted.insert(childOutcome.inserted.begin(), childOutcome.inserted.end());
  outcome.refused.insert(childOutcome.refused.begin(), childOutcome.refused.end());
  outcome.blanks += childOutcome.blanks;

  TCommitted expected = outcome.committed;
  for (const char* key : kSentinels) expected.emplace(key, 0);
  EXPECT_EQ(Differences(expected, TableRecords(table)), "");
  for (const auto& [key, value] : TableRecords(table))
    EXPECT_EQ(outcome.refused.count(value), 0u) << key << " holds the value of a refused step";

  TODFFile indexed(table.c_str(), fmOpenRead);
  ASSERT_TRUE(indexed.SetIndex(index.c_str(), false));
  std::set<std::int32_t> records;
  std::set<std::string> reached;
  std::string previous;
  int blanks = 0;
  for (int n = 1; n <= indexed.RecordCount(); ++n) {
    indexed.GotoRecord(n);
    ASSERT_NE(indexed.PhysicalRecNo(), 0) << "entry " << n;
    EXPECT_TRUE(records.insert(indexed.PhysicalRecNo()).second) << "entry " << n;
    const std::string key = indexed.FieldAsString("Key");
    if (key.empty()) {
      ++blanks;
      continue;
    }
    EXPECT_LE(previous, key) << "entry " << n;
    previous = key;
    reached.insert(key);
  }
  // Only the blank records of inserts whose key's write was refused.
  EXPECT_EQ(blanks, outcome.blanks);
  for (const std::string& key : outcome.inserted) EXPECT_EQ(reached.count(key), 1u) << key;
}

// Words in the file's order eel, dog, cat, bee, ant, each of value 0, and
// their index by word.
class TwoObjectsTest : public SharedTableTest {
 protected:
  void WriteFiles() {
    TTableImage image({{"Word", ODF_FT_STRING, 6}, {"Value", ODF_FT_INTEGER, 4}});
    for (const char* word : {"eel", "dog", "cat", "bee", "ant"}) image.AddRecord().SetString("Word", word);
    table_ = Write("Words.odf", image.Bytes());
    index_ = Write("Words.idx", IndexBytes("Word", {5, 4, 3, 2, 1}));
  }
  std::unique_ptr<TODFFile> Open() const {
    auto table = std::make_unique<TODFFile>(table_.c_str(), fmOpenReadWrite);
    table->DurableFlush = false;
    table->SetIndex(index_.c_str(), false);
    return table;
  }
  // Inserts "bat" before "bee": the file then holds eel, dog, cat, bat, bee,
  // ant.
  static bool InsertBat(TODFFile& table) {
    table.GotoRecord(2);
    if (!table.InsertBlank()) return false;
    table.FindField("Word")->SetString("bat");
    return table.Flush();
  }
  static std::string Word(const TODFFile& table) { return table.FieldAsString("Word"); }
  static void SetValue(TODFFile& table, int value) { table.FindField("Value")->SetInteger(value); }
  // Each word's value as the file holds it now.
  std::map<std::string, int> Values() const {
    TODFFile table(table_.c_str(), fmOpenRead);
    std::map<std::string, int> values;
    for (int n = 1; n <= table.RecordCount(); ++n) {
      table.GotoRecord(n);
      values[Word(table)] = table.FindField("Value")->AsInteger();
    }
    return values;
  }
  std::string table_, index_;
};

// Two objects on one table, one of them writing: the other moves through
// the index, searches and writes as the table is now, another's change to a
// record it only read does not stop it, and a step of its that is refused
// leaves nothing behind to be written later. The same whether the inserts
// replace the table or, where it has a second name, write it in place.
TEST_F(TwoObjectsTest, EachObjectSeesTheTableAsItIsNow) {
  struct TCase {
    const char* name;
    std::function<void(TODFFile& first, TODFFile& other)> steps;
  };
  const TCase cases[] = {
      {"a move through the index after another's insert",
       [&](TODFFile& first, TODFFile& other) {
         first.GotoRecord(5);
         ASSERT_TRUE(InsertBat(other));
         ASSERT_TRUE(first.GotoRecord(3));
         EXPECT_EQ(Word(first), "bee");
         EXPECT_EQ(first.RecordCount(), 6);
       }},
      {"a search after another's insert",
       [&](TODFFile& first, TODFFile& other) {
         ASSERT_TRUE(InsertBat(other));
         EXPECT_EQ(first.Seek("ant"), 1);
         EXPECT_EQ(Word(first), "ant");
         EXPECT_EQ(first.Seek("bat"), 2);
       }},
      {"a change written after another's insert",
       [&](TODFFile& first, TODFFile& other) {
         first.GotoRecord(3);
         SetValue(first, 7);
         ASSERT_TRUE(InsertBat(other));
         ASSERT_TRUE(first.Flush());
         const std::map<std::string, int> expected{{"ant", 0}, {"bat", 0}, {"bee", 0},
                                                   {"cat", 7}, {"dog", 0}, {"eel", 0}};
         EXPECT_EQ(Values(), expected);
         ASSERT_TRUE(first.GotoRecord(5));
         SetValue(first, 8);
         ASSERT_TRUE(first.Flush());
         EXPECT_EQ(Values().at("dog"), 8);
       }},
      {"the current record followed past another's insert before it",
       [&](TODFFile& first, TODFFile& other) {
         ASSERT_TRUE(first.GotoRecord(2));
         ASSERT_TRUE(InsertBat(other));
         ASSERT_TRUE(first.Flush());
         EXPECT_EQ(Word(first), "bee");
         SetValue(first, 4);
         ASSERT_TRUE(first.Flush());
         EXPECT_EQ(Values().at("bee"), 4);
         EXPECT_EQ(Values().at("bat"), 0);
       }},
      {"an insert after another's append over bytes past the count",
       [&](TODFFile& first, TODFFile& other) {
         // What a killed append leaves: a record's bytes, not counted.
         std::ofstream(table_, std::ios::binary | std::ios::app) << std::string(11, 'x');
         ASSERT_TRUE(first.Flush());
         ASSERT_TRUE(other.AppendBlank());
         other.FindField("Word")->SetString("fox");
         ASSERT_TRUE(other.Flush());
         ASSERT_TRUE(InsertBat(first));
         EXPECT_EQ(Values().count("fox"), 1u);
         EXPECT_EQ(Values().count("bat"), 1u);
       }},
      {"an insert beside another's change of the current record",
       [&](TODFFile& first, TODFFile& other) {
         first.GotoRecord(2);
         other.GotoRecord(2);
         SetValue(other, 5);
         ASSERT_TRUE(other.Flush());
         ASSERT_TRUE(first.InsertBlank());
         first.FindField("Word")->SetString("bat");
         ASSERT_TRUE(first.Flush());
         EXPECT_EQ(Values().at("bee"), 5);
         EXPECT_EQ(first.Seek("bat"), 2);
       }},
      {"a refused change",
       [&](TODFFile& first, TODFFile& other) {
         first.GotoRecord(2);
         other.GotoRecord(2);
         SetValue(other, 5);
         SetValue(first, 6);
         ASSERT_TRUE(other.Flush());
         EXPECT_FALSE(first.Flush());
         // Read again as the other object left it.
         EXPECT_EQ(first.FindField("Value")->AsInteger(), 5);
         EXPECT_TRUE(first.GotoRecord(3));
         SetValue(first, 9);
         EXPECT_TRUE(first.Flush());
         EXPECT_TRUE(first.Close());
         const std::map<std::string, int> expected{
             {"ant", 0}, {"bee", 5}, {"cat", 9}, {"dog", 0}, {"eel", 0}};
         EXPECT_EQ(Values(), expected);
       }},
  };
  for (const bool linked : {false, true}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (linked ? ", written in place" : ""));
      std::filesystem::remove(PathOf("Link.odf"));
      WriteFiles();
      if (linked) std::filesystem::create_hard_link(table_, PathOf("Link.odf"));
      const auto first = Open(), other = Open();
      c.steps(*first, *other);
    }
  }
}

// Another process changes the table without changing its size while a
// writer has it open with every record read (and buffered): the writer's
// next step finds the change, its moves read the record as the file holds it
// now, a change it makes there is written over the other's, not refused,
// and nothing it read before comes back into the file.
TEST_F(TwoObjectsTest, AnotherProcessChangeThatKeepsTheSizeIsReadAtTheNextStep) {
  struct TCase {
    const char* name;
    bool linked;
    std::function<bool()> catGetsFive;
  };
  const TCase cases[] = {
      {"a change of one record", false,
       [&] {
         const auto other = Open();
         if (!other->GotoRecord(3) || Word(*other) != "cat") return false;
         SetValue(*other, 5);
         return other->Flush() && other->Close();
       }},
      {"a whole rewrite in place", true,
       [&] {
         TTableWriter rewrite({{"Word", ODF_FT_STRING, 6}, {"Value", ODF_FT_INTEGER, 4}});
         for (const char* word : {"eel", "dog", "cat", "bee", "ant"})
           rewrite.AddRecord().SetString("Word", word).SetNumber("Value", word == std::string("cat") ? 5 : 0);
         return rewrite.SaveToFile(table_);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(PathOf("Link.odf"));
    WriteFiles();
    if (c.linked) std::filesystem::create_hard_link(table_, PathOf("Link.odf"));
    const auto first = Open();
    for (int n = 1; n <= 5; ++n) ASSERT_TRUE(first->GotoRecord(n));
    ASSERT_TRUE(first->Flush());
    const pid_t child = ::fork();
    if (child == 0) ::_exit(c.catGetsFive() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    ASSERT_TRUE(first->GotoRecord(3));
    EXPECT_EQ(Word(*first), "cat");
    EXPECT_EQ(first->FindField("Value")->AsInteger(), 5);
    SetValue(*first, 6);
    ASSERT_TRUE(first->GotoRecord(4));
    SetValue(*first, 7);
    EXPECT_TRUE(first->Flush());
    EXPECT_TRUE(first->Close());
    const std::map<std::string, int> expected{{"ant", 0}, {"bee", 0}, {"cat", 6}, {"dog", 7}, {"eel", 0}};
    EXPECT_EQ(Values(), expected);
  }
}

// Another process inserts a blank record and gives it its key in two steps
// of one batch; a writer that opens between the two reads the records as
// they stand then, the new one blank. Its next step finds the key given,
// though the file kept its size, and does not answer from what it read.
TEST_F(TwoObjectsTest, ARecordReadBetweenAnotherProcessInsertAndItsKeyIsReadAgain) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "written in place" : "replaced");
    std::filesystem::remove(PathOf("Link.odf"));
    WriteFiles();
    if (linked) std::filesystem::create_hard_link(table_, PathOf("Link.odf"));
    int resume[2];
    ASSERT_EQ(::pipe(resume), 0);
    const TReportingChild child = StartChild([&](int report) {
      const auto other = Open();
      const TODFFile::TWriteBatch batch(*other);
      const bool inserted = batch && other->GotoRecord(1) && other->InsertBlank();
      char go = 0;
      if (!inserted || ::write(report, "i", 1) != 1 || ::read(resume[0], &go, 1) != 1) ::_exit(1);
      other->FindField("Word")->SetString("aal");
      if (!other->Flush()) ::_exit(1);
    });
    ASSERT_GT(child.pid, 0);
    char inserted = 0;
    ASSERT_EQ(::read(child.reports, &inserted, 1), 1);
    TODFFile late(table_.c_str(), fmOpenReadWrite);
    late.DurableFlush = false;
    ASSERT_EQ(::write(resume[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    ::close(child.reports);
    ::close(resume[0]);
    ::close(resume[1]);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    ASSERT_TRUE(late.SetIndex(index_.c_str(), false));
    ASSERT_TRUE(late.GotoRecord(1));
    EXPECT_EQ(Word(late), "aal");
    EXPECT_EQ(late.Seek("aal"), 1);
  }
}

// A file stream whose writes stop the process first, as a debugger or a
// hung disk stops a writer inside its step.
class TStoppingStream final : public TFileStream {
 public:
  using TFileStream::TFileStream;
  std::int32_t Write(const void* buffer, std::int32_t count) override {
    ::raise(SIGSTOP);
    return TFileStream::Write(buffer, count);
  }
};

std::unique_ptr<TStream> OpenStopping(const std::string& name, WORD mode) {
  try {
    return std::make_unique<TStoppingStream>(name, mode);
  } catch (const EStreamError&) {
    return nullptr;
  }
}

// A writer stopped inside a write step holds the table's lock: each other
// writer's step, a whole rewrite and a reader's open wait for it no longer
// than the bound, then fail with EBUSY and write nothing. (The cases run at
// once, each in a process of its own.)
TEST_F(SharedTableTest, AWriterStoppedInsideAStepHoldsNoOtherLongerThanTheBound) {
  TTableImage image = EmptyImage();
  for (const char* key : {"ant", "bee"}) image.AddRecord().SetString("Key", key);
  const std::string table = Write("Stopped.odf", image.Bytes());
  const std::string index = Write("Stopped.idx", IndexBytes("Key", {1, 2}));
  const TBytes before = Read("Stopped.odf");
  // The writers open the table before the stopped one takes its lock.
  std::vector<std::unique_ptr<TODFFile>> writers;
  for (int n = 0; n < 3; ++n) {
    writers.push_back(std::make_unique<TODFFile>(table.c_str(), fmOpenReadWrite));
    writers.back()->DurableFlush = false;
  }
  const pid_t stopped = ::fork();
  ASSERT_GE(stopped, 0);
  if (stopped == 0) {
    TODFFile writer(table.c_str(), fmOpenReadWrite, OpenStopping);
    writer.AppendBlank();
    writer.Flush();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(stopped, &status, WUNTRACED), stopped);
  ASSERT_TRUE(WIFSTOPPED(status)) << status;

  struct TCase {
    const char* name;
    std::function<bool()> step;  // whether it said it was done
  };
  const TCase cases[] = {
      {"append", [&] { return writers[0]->AppendBlank() && writers[0]->Flush(); }},
      {"record write",
       [&] {
         writers[1]->FindField("Value")->SetInteger(7);
         return writers[1]->Flush();
       }},
      {"insert", [&] { return writers[2]->InsertBlank(); }},
      {"rewrite",
       [&] {
         return TTableWriter({{"Key", ODF_FT_STRING, 10}}).SaveToFile(table);
       }},
      {"reader's open", [&] { return TODFFile(table.c_str(), fmOpenRead).IsOpen(); }},
      // Several waits in one call: the bound is the call's, not each wait's.
      {"index set", [&] { return writers[0]->SetIndex(index.c_str(), false); }},
  };
  // Exit codes: 0 refused with EBUSY within the bound; 1 done; 2 another
  // failure; 3 past the bound.
  std::vector<pid_t> children;
  for (const TCase& c : cases) {
    const pid_t child = ::fork();
    if (child == 0) {
      const auto start = std::chrono::steady_clock::now();
      const bool done = c.step();
      const int error = errno;
      const auto waited = std::chrono::steady_clock::now() - start;
      ::_exit(done ? 1 : error != EBUSY ? 2 : waited > kTableLockWait + std::chrono::seconds(2) ? 3 : 0);
    }
    children.push_back(child);
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    ASSERT_GE(children[i], 0);
    ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cases[i].name << ": " << status;
  }
  ::kill(stopped, SIGKILL);
  ::waitpid(stopped, &status, 0);
  EXPECT_EQ(Read("Stopped.odf"), before);
  EXPECT_EQ(LeftTemporaries(PathOf("")), std::vector<std::string>{});
}

// A writer stopped inside its append (its records not yet written) while
// another object opens the table: the opener waits for the append's step,
// never takes the table for cut short, and an append of its own goes after
// the stopped writer's record, both there.
TEST_F(SharedTableTest, AnOpenMidAppendSeesTheTableWholeAndAppendsAfterIt) {
  struct TCase {
    const char* name;
    WORD mode;
  };
  for (const TCase& c : {TCase{"a reader", fmOpenRead}, TCase{"a writer", fmOpenReadWrite}}) {
    SCOPED_TRACE(c.name);
    TTableImage image = EmptyImage();
    for (const char* key : {"ant", "bee"}) image.AddRecord().SetString("Key", key);
    const std::string table = Write("MidAppend.odf", image.Bytes());
    const pid_t appender = ::fork();
    ASSERT_GE(appender, 0);
    if (appender == 0) {
      TODFFile writer(table.c_str(), fmOpenReadWrite, OpenStopping);
      writer.DurableFlush = false;
      if (!writer.AppendBlank()) ::_exit(2);
      writer.FindField("Key")->SetString("stopped");
      ::_exit(writer.Flush() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(appender, &status, WUNTRACED), appender);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    // The appender goes on (stopping at each write) once the opener waits.
    std::thread resume([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      for (;;) {
        ::kill(appender, SIGCONT);
        if (::waitpid(appender, &status, WUNTRACED) != appender || !WIFSTOPPED(status)) return;
      }
    });
    TODFFile opener(table.c_str(), c.mode);
    const bool open = opener.IsOpen(), cut = opener.CutShort();
    const std::int32_t count = opener.RecordCount();
    bool appended = true;
    if (c.mode == fmOpenReadWrite) {
      opener.DurableFlush = false;
      appended = opener.AppendBlank();
      opener.FindField("Key")->SetString("opener");
      appended = opener.Flush() && appended;
    }
    resume.join();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(open);
    EXPECT_FALSE(cut);
    EXPECT_TRUE(count == 2 || count == 3) << count;
    EXPECT_TRUE(appended);
    TCommitted expected{{"ant", 0}, {"bee", 0}, {"stopped", 0}};
    if (c.mode == fmOpenReadWrite) expected.emplace("opener", 0);
    EXPECT_EQ(Differences(expected, TableRecords(table)), "");
  }
}

// Beside a process that changes records step after step (the first, and
// the last, before which the inserter inserts: its current record), every
// insert and the write of its key get through. The updater leaves blank
// records alone: a change of the inserted record before its key is written
// would be a conflict.
TEST_F(SharedTableTest, AnInserterBesideAnUpdaterIsNeverRefused) {
  TTableImage image = EmptyImage();
  for (const char* key : {"ant", "zz"}) image.AddRecord().SetString("Key", key);
  const std::string table = Write("Updated.odf", image.Bytes());
  const TReportingChild updater = StartChild([&](int reports) {
    TODFFile writer(table.c_str(), fmOpenReadWrite);
    writer.DurableFlush = false;
    for (int n = 1;; ++n) {
      writer.GotoRecord(n % 2 == 1 ? 1 : writer.RecordCount());
      if (*writer.FieldAsString("Key") == '\0') continue;
      writer.FindField("Value")->SetInteger(n);
      if (writer.Flush() && n == 1) SendAll(reports, "ready\n");
    }
  });
  ASSERT_GE(updater.pid, 0);
  char ready = 0;
  ASSERT_EQ(::read(updater.reports, &ready, 1), 1);
  TODFFile inserter(table.c_str(), fmOpenReadWrite);
  inserter.DurableFlush = false;
  std::vector<std::string> keys;
  for (int n = 1; n <= 20; ++n) {
    inserter.GotoRecord(inserter.RecordCount());
    const std::string key = "k" + std::to_string(n);
    EXPECT_TRUE(inserter.InsertBlank()) << key << ", errno " << errno;
    inserter.FindField("Key")->SetString(key.c_str());
    EXPECT_TRUE(inserter.Flush()) << key << ", errno " << errno;
    keys.push_back(key);
  }
  ::kill(updater.pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(updater.pid, &status, 0), updater.pid);
  ::close(updater.reports);
  const TCommitted records = TableRecords(table);
  for (const std::string& key : keys) EXPECT_EQ(records.count(key), 1u) << key;
  EXPECT_EQ(records.size(), keys.size() + 2);
}

// A batch pays the lock once for many steps; between them a reader opens
// the table at once, and another object of the process that writes it ends
// the batch instead of waiting for it; the batch's later steps take the lock
// as any step does. Every record is there.
TEST_F(SharedTableTest, ABatchLetsReadersAndTheProcessOtherObjectsIn) {
  const std::string table = Write("Batch.odf", EmptyImage().Bytes());
  TODFFile first(table.c_str(), fmOpenReadWrite), second(table.c_str(), fmOpenReadWrite);
  const auto append = [](TODFFile& writer, const char* key) {
    if (!writer.AppendBlank()) return false;
    writer.FindField("Key")->SetString(key);
    return writer.Flush();
  };
  const TODFFile::TWriteBatch batch(first);
  ASSERT_TRUE(batch);
  ASSERT_TRUE(append(first, "a1"));
  EXPECT_EQ(TODFFile(table.c_str(), fmOpenRead).RecordCount(), 1);
  ASSERT_TRUE(append(second, "b1"));
  ASSERT_TRUE(append(first, "a2"));
  const TCommitted expected{{"a1", 0}, {"a2", 0}, {"b1", 0}};
  EXPECT_EQ(TableRecords(table), expected);
}

// A child appends with a Flush for each record, every other run inside a
// write batch, and reports each record whose Flush said so; killed at a
// random moment, every record it reported is in the table.
TEST_F(SharedTableTest, KilledAppenderKeepsEveryFlushedRecord) {
  std::mt19937 random(std::random_device{}());
  for (int run = 0; run < 20; ++run) {
    const std::string table = Write("Killed.odf", EmptyImage().Bytes());
    const TReportingChild child = StartChild([&](int reports) {
      TODFFile appender(table.c_str(), fmOpenReadWrite);
      std::optional<TODFFile::TWriteBatch> batch;
      if (run % 2 == 1 && !batch.emplace(appender)) ::_exit(2);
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
