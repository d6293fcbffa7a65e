// Every way a table is written, against every fault a write can meet: the
// table and its index are afterwards both as before or both as a write that
// met no fault leaves them, no temporary stays beside them, and a write that
// met a fault says so.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/FileCalls.h"
#include "platform/files/FileReplacement.h"
#include "platform/files/HeldTemporary.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/Streams.h"
#include "tabledb/files/InsertMark.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/ODFIndex.h"
#include "tabledb/files/RewriteMark.h"
#include "tabledb/files/TableWriter.h"
#include "testsupport/platform/FileFaults.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {
// The program's test files are compiled as one: these names stay apart.
namespace table_faults {

using TFiles = std::pair<TBytes, TBytes>;  // table, and its index or memo file

TTableImage WordsImage() {
  TTableImage image({{"Word", ODF_FT_STRING, 5}});
  for (const char* word : {"ant", "bee", "cat", "dog", "eel"}) image.AddRecord().SetString("Word", word);
  return image;
}

struct TWriter {
  const char* name;
  // The table as it is before.
  TBytes table;
  // The file the faults hit (its temporaries included).
  const char* faulted;
  // The index (attached) or the memo file beside the table, and its bytes;
  // none for a table alone.
  const char* beside;
  TBytes besideBytes;
  std::function<bool(TODFFile&, const std::string& beside)> write;
};

bool Append(TODFFile& table, const std::string&) {
  if (!table.AppendBlank()) return false;
  table.FindField("Word")->SetString("fox");
  return table.Flush();
}

bool WriteRecord(TODFFile& table, const std::string&) {
  table.GotoRecord(2);
  table.FindField("Word")->SetString("bug");
  return table.Flush();
}

bool Insert(TODFFile& table, const std::string& index) {
  if (!index.empty() && !table.SetIndex(index.c_str(), false)) return false;
  table.GotoRecord(2);
  const std::int32_t count = table.RecordCount();
  const bool inserted = table.InsertBlank();
  // A failed insert leaves the object as it was, too.
  EXPECT_EQ(table.RecordCount(), inserted ? count + 1 : count);
  return inserted;
}

// An index with an entry more than the table has records.
bool RebuildIndex(TODFFile& table, const std::string& index) { return table.SetIndex(index.c_str(), false); }

// Words with a note each, in a memo file.
TTableWriter NotedWords(const char* note) {
  TTableWriter words({{"Word", ODF_FT_STRING, 5}, {"Note", ODF_FT_MEMO, 10}});
  for (const char* word : {"ant", "bee"})
    words.AddRecord().SetString("Word", word).SetMemo("Note", ODF_MEMO_TEXT, TextBytes(note));
  return words;
}

// The table and its memo file written whole, beside an object that has the
// table open.
bool Rewrite(TODFFile& table, const std::string&) { return NotedWords("new").SaveToFile(table.FileName()); }

const TBytes kIndex = IndexBytes("Word", {1, 2, 3, 4, 5});
const TBytes kStaleIndex = IndexBytes("Word", {1, 2, 3, 4, 5, 1});
const TBytes kWords = WordsImage().Bytes();
const TBytes kNotedWords = NotedWords("old").TableBytes();
const TBytes kOldMemo = NotedWords("old").MemoBytes();

const std::vector<TWriter>& Writers() {
  static const std::vector<TWriter> writers{
      {"table append", kWords, "Words.odf", "", {}, Append},
      {"record write", kWords, "Words.odf", "", {}, WriteRecord},
      {"insert without index", kWords, "Words.odf", "", {}, Insert},
      {"insert with index, table faults", kWords, "Words.odf", "Words.idx", kIndex, Insert},
      {"insert with index, index faults", kWords, "Words.idx", "Words.idx", kIndex, Insert},
      {"index rebuild", kWords, "Words.idx", "Words.idx", kStaleIndex, RebuildIndex},
      {"rewrite, table faults", kNotedWords, "Words.odf", "Words.odm", kOldMemo, Rewrite},
      {"rewrite, memo faults", kNotedWords, "Words.odm", "Words.odm", kOldMemo, Rewrite},
  };
  return writers;
}

std::vector<std::pair<TWriter, bool>> WritersAloneAndInABatch() {
  std::vector<std::pair<TWriter, bool>> runs;
  for (const bool batched : {false, true})
    for (const TWriter& writer : Writers()) runs.emplace_back(writer, batched);
  return runs;
}

// Beside the faults of any writer, on the table's file: a lock that cannot
// be had in time, and a look at the file that fails (a batch's steps do not
// look at the file).
std::vector<TWriterFault> TableWriterFaults(const TWriter& writer, bool batched) {
  std::vector<TWriterFault> faults = WriterFaults();
  if (std::string(writer.faulted) != "Words.odf") return faults;
  faults.push_back({"lock", vxfile::TFileStep::Lock, vxfile::TFaultEffect::Fail, EBUSY});
  if (!batched)
    faults.push_back({"look at the file", vxfile::TFileStep::Stat, vxfile::TFaultEffect::Fail, EIO});
  return faults;
}

class TableFaultsTest : public TTableFolder {
 protected:
  // Writes the files afresh, opens the table and writes it as Writer does
  // (in a write batch held from the open to the close, when Batched), with
  // Fault planned once the table is open; whether the write and the close
  // said they succeeded, and how many faults fired.
  std::pair<bool, int> Run(const TWriter& writer, const TWriterFault* fault, bool Batched = false) {
    Write("Words.odf", writer.table);
    const std::string beside =
        *writer.beside == '\0' ? std::string() : Write(writer.beside, writer.besideBytes);
    TODFFile table(PathOf("Words.odf").c_str(), fmOpenReadWrite);
    EXPECT_TRUE(table.IsOpen());
    std::optional<TODFFile::TWriteBatch> batch;
    if (Batched) {
      EXPECT_TRUE(batch.emplace(table));
    }
    // No room is for the temporaries; the files themselves are open.
    const std::string part =
        std::string(writer.faulted) + (fault && fault->step == vxfile::TFileStep::Open ? "." : "");
    if (fault != nullptr) vxfile::PlanFileFault({fault->step, part, 1, fault->error, fault->effect});
    const bool written = writer.write(table, beside);
    const bool closed = table.Close();
    const int fired = vxfile::FiredFileFaults();
    vxfile::ClearFileFaults();
    return {written && closed, fired};
  }

  // Gives Words.odf a second name and kills an insert into it once its kept
  // copy stands, then tears the table as a write cut between two of its
  // chunks would (a small table is written in one): the copy's name.
  std::string LeaveATornInPlaceInsert() {
    const std::string table = PathOf("Words.odf");
    const TBytes before = Read("Words.odf");
    std::filesystem::remove(PathOf("Link.odf"));
    std::filesystem::create_hard_link(table, PathOf("Link.odf"));
    for (int nth = 1; nth <= 20; ++nth) {
      const bool killed = SaveEndedAt({vxfile::TFileStep::Write, "Words.odf", nth}, [&] {
        TODFFile inserter(table.c_str(), fmOpenReadWrite);
        Insert(inserter, "");
      });
      const std::string copy = KeptCopyBeside(table);
      if (!killed || copy.empty()) continue;
      TBytes torn = before;
      torn.insert(torn.end(), before.end() - 12, before.end());
      const std::size_t records = before[23] | std::size_t(before[24]) << 8;  // the header's size
      for (std::size_t i = records; i < torn.size(); i += 3) torn[i] ^= 0x55;
      torn[19] = BYTE(before[19] + 1);  // the count, one record more
      std::ofstream(table, std::ios::binary | std::ios::trunc)
          .write(reinterpret_cast<const char*>(torn.data()), std::streamsize(torn.size()));
      return copy;
    }
    ADD_FAILURE() << "no insert was killed with its kept copy standing";
    return "";
  }

  TFiles Files(const TWriter& writer) const {
    return {Read("Words.odf"), *writer.beside == '\0' ? TBytes() : Read(writer.beside)};
  }
};

// Each writer alone, and inside a write batch held from the open to the close.
TEST_F(TableFaultsTest, EachFaultLeavesTheFilesOldOrNewTogether) {
  for (const auto& [writer, batched] : WritersAloneAndInABatch()) {
    const TFiles before{writer.table, writer.besideBytes};
    ASSERT_TRUE(Run(writer, nullptr, batched).first) << writer.name;
    const TFiles after = Files(writer);
    ASSERT_NE(after, before) << writer.name;
    for (const TWriterFault& fault : TableWriterFaults(writer, batched)) {
      const std::string what = std::string(writer.name) + ", " + fault.name + (batched ? ", in a batch" : "");
      const auto [written, fired] = Run(writer, &fault, batched);
      const TFiles files = Files(writer);
      EXPECT_TRUE(files == before || files == after) << what;
      EXPECT_EQ(LeftTemporaries(PathOf("")), std::vector<std::string>{}) << what;
      // Every writer writes its file and forces it to disk.
      if (fault.step == vxfile::TFileStep::Write || fault.step == vxfile::TFileStep::Sync) {
        EXPECT_EQ(fired, 1) << what;
      }
      // A descriptor closed after its file was forced to disk lost nothing.
      if (fired != 0 && fault.step != vxfile::TFileStep::Close) {
        EXPECT_FALSE(written) << what;
      }
      if (written) {
        EXPECT_EQ(files, after) << what;
      }
    }
  }
}

// Opens the table with its Nth open of the file failing for want of
// descriptors: whether it opened.
bool OpenWithoutDescriptorForTheHold(const std::string& Name, WORD Mode, int Nth) {
  vxfile::PlanFileFault({vxfile::TFileStep::Open, "Words.odf", Nth, EMFILE});
  const bool opened = TODFFile(Name.c_str(), Mode).IsOpen();
  EXPECT_EQ(errno, EMFILE);
  EXPECT_EQ(vxfile::FiredFileFaults(), 1);
  vxfile::ClearFileFaults();
  return opened;
}

// A header that cannot be read whole, under the lock or its shared hold:
// the step, or the open, is refused and nothing is written, then or later.
// An open and every write step look up only the names that can belong to
// their table, never the whole folder, which a course fills with thousands
// of pictures and sounds: each reading of the folder is watched through the
// seam. A table with memo fields whose memo file is missing is looked for in
// any letter case, which shows the watch sees a folder read.
TEST_F(TableFaultsTest, OpensAndWriteStepsReadNoFolder) {
  const std::string folder = std::filesystem::path(PathOf("Words.odf")).parent_path().string();
  const auto folderReadsWhile = [&](const std::function<void()>& work) {
    vxfile::PlanFileFault({vxfile::TFileStep::ListFolder, folder, 1, EIO});
    work();
    const int fired = vxfile::FiredFileFaults();
    vxfile::ClearFileFaults();
    return fired;
  };
  for (const TWriter& writer : Writers()) {
    Write("Words.odf", writer.table);
    const std::string beside =
        *writer.beside == '\0' ? std::string() : Write(writer.beside, writer.besideBytes);
    EXPECT_EQ(folderReadsWhile([&] {
                EXPECT_TRUE(TODFFile(PathOf("Words.odf").c_str(), fmOpenRead).IsOpen()) << writer.name;
                TODFFile table(PathOf("Words.odf").c_str(), fmOpenReadWrite);
                EXPECT_TRUE(writer.write(table, beside)) << writer.name;
                EXPECT_TRUE(table.Close()) << writer.name;
              }),
              0)
        << writer.name;
  }
  Write("Words.odf", kNotedWords);
  std::filesystem::remove(PathOf("Words.odm"));
  EXPECT_EQ(folderReadsWhile([&] { TODFFile(PathOf("Words.odf").c_str(), fmOpenRead); }), 1);
}

TEST_F(TableFaultsTest, AHeaderThatCannotBeReadWholeRefusesTheStep) {
  using vxfile::TFileStep;
  struct TCase {
    const char* name;
    TFileStep step;
    std::function<bool(const std::string& table)> write;
  };
  const TCase cases[] = {
      {"a writer's step after another's append", TFileStep::Read,
       [](const std::string& name) {
         TODFFile table(name.c_str(), fmOpenReadWrite), other(name.c_str(), fmOpenReadWrite);
         // The other's append changed the file this object knows of.
         if (!Append(other, "")) return true;
         vxfile::PlanFileFault({TFileStep::Read, "Words.odf", 1, EIO});
         const bool appended = Append(table, "");
         EXPECT_EQ(errno, EIO);
         EXPECT_EQ(vxfile::FiredFileFaults(), 1);
         vxfile::ClearFileFaults();
         // What was refused is not written later.
         return appended || !table.Close() || !other.Close();
       }},
      {"a reader's open", TFileStep::Lock,
       [](const std::string& name) { return TODFFile(name.c_str(), fmOpenRead).IsOpen(); }},
      {"a writer's open", TFileStep::Lock,
       [](const std::string& name) { return TODFFile(name.c_str(), fmOpenReadWrite).IsOpen(); }},
      // The header's hold is taken on a descriptor of its own, opened after
      // the table's stream (and a writer's lock): where it cannot be opened
      // (no descriptor left), the open is refused, never read unheld.
      {"a reader's open with no descriptor left for the hold", TFileStep::Open,
       [](const std::string& name) { return OpenWithoutDescriptorForTheHold(name, fmOpenRead, 2); }},
      {"a writer's open with no descriptor left for the hold", TFileStep::Open,
       [](const std::string& name) { return OpenWithoutDescriptorForTheHold(name, fmOpenReadWrite, 3); }},
  };
  for (const TCase& c : cases) {
    const std::string table = Write("Words.odf", WordsImage().Bytes());
    if (c.step == TFileStep::Lock) vxfile::PlanFileFault({c.step, "Words.odf", 1, EIO});
    EXPECT_FALSE(c.write(table)) << c.name;
    // The read case plans its fault itself, after the other's append.
    if (c.step == TFileStep::Lock) {
      EXPECT_EQ(vxfile::FiredFileFaults(), 1) << c.name;
    }
    vxfile::ClearFileFaults();
    TODFFile read(table.c_str(), fmOpenRead);
    // Only the other object's append is there.
    EXPECT_EQ(read.RecordCount(), c.step == TFileStep::Read ? 6 : 5) << c.name;
    EXPECT_EQ(LeftTemporaries(PathOf("")), std::vector<std::string>{}) << c.name;
  }
}

// Kills an insert into the table through `path` between its replacement of
// the table and that of its index: whether it ended there.
bool KillAnInsertBetweenTableAndIndex(const std::string& path, const std::string& index) {
  return SaveEndedAt({vxfile::TFileStep::Rename, "Words.idx", 1}, [&] {
    TODFFile table(path.c_str(), fmOpenReadWrite);
    table.SetIndex(index.c_str(), false);
    table.GotoRecord(2);
    table.InsertBlank();
  });
}

// A process that ends between putting the table and the index in place
// leaves an index as long as before, whose entries after the new record lead
// one record off, and the insert's mark; the next writer to open it rebuilds
// the index, so that it reaches every record, the inserted one included. The
// same for a table whose name is as long as a folder entry allows, whose
// mark's name is cut to fit with a digest of the table's: the table opens,
// takes its inserts and is saved whole, and nothing else stays beside it.
TEST_F(TableFaultsTest, InsertEndedBetweenTableAndIndexIsRebuiltWhenOpened) {
  std::string vietnamese;
  for (int i = 0; i < 83; ++i) vietnamese += "\xe1\xbb\x87";  // 3 bytes each
  const std::string names[] = {"Words.odf", std::string(242, 'a') + ".odf", std::string(246, 'a') + ".odf",
                               std::string(251, 'a') + ".odf", vietnamese + "ab.odf"};
  for (const std::string& name : names) {
    SCOPED_TRACE(std::to_string(name.size()) + "-byte name");
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(""))) std::filesystem::remove(entry);
    const std::string path = Write(name, WordsImage().Bytes()), index = Write("Words.idx", kIndex);
    ASSERT_TRUE(KillAnInsertBetweenTableAndIndex(path, index));
    EXPECT_EQ(Read("Words.idx"), kIndex);
    const std::string mark = InsertMarkName(path);
    ASSERT_TRUE(std::filesystem::exists(mark));
    EXPECT_LE(std::filesystem::path(mark).filename().string().size(), 255u);
    {
      TODFFile table(path.c_str(), fmOpenReadWrite);
      EXPECT_EQ(table.RecordCount(), 6);
      EXPECT_TRUE(table.SetIndex(index.c_str(), false));
      EXPECT_EQ(table.RecordCount(), 6);
      for (const char* word : {"ant", "bee", "cat", "dog", "eel"}) EXPECT_NE(table.Seek(word), 0) << word;
      EXPECT_TRUE(table.InsertBlank());
      table.FindField("Word")->SetString("dove");
      EXPECT_TRUE(table.Close());
    }
    EXPECT_FALSE(std::filesystem::exists(mark));
    {
      TODFFile table(path.c_str(), fmOpenRead);
      EXPECT_TRUE(table.SetIndex(index.c_str(), false));
      for (const char* word : {"ant", "bee", "cat", "dog", "dove", "eel"}) {
        EXPECT_NE(table.Seek(word), 0) << word;
        EXPECT_STREQ(table.FieldAsString("Word"), word);
      }
    }
    EXPECT_TRUE(NotedWords("a note").SaveToFile(path));
    TODFFile saved(path.c_str(), fmOpenRead);
    EXPECT_EQ(saved.OpenState(), ODF_OPEN_OK);
    EXPECT_STREQ(saved.FieldAsString("Word"), "ant");
    std::set<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf("")))
      beside.insert(entry.path().filename());
    EXPECT_EQ(beside, (std::set<std::string>{name, MemoFileNameOf(name), "Words.idx"}));
  }
}

// The same through another name of a table written in place: the mark an
// insert killed between table and index left beside the inserter's name is
// found by a writer through a second name in another folder, which
// rebuilds the index.
TEST_F(TableFaultsTest, AnInsertMarkIsFoundThroughEveryNameOfTheTable) {
  std::filesystem::create_directories(PathOf("ln2"));
  const std::string path = Write("Words.odf", WordsImage().Bytes()), index = Write("Words.idx", kIndex);
  std::filesystem::create_hard_link(path, PathOf("ln2/Words.odf"));
  ASSERT_TRUE(KillAnInsertBetweenTableAndIndex(path, index));
  ASSERT_TRUE(std::filesystem::exists(PathOf("Words.odf.inserting")));
  {
    TODFFile table(PathOf("ln2/Words.odf").c_str(), fmOpenReadWrite);
    EXPECT_EQ(table.RecordCount(), 6);
    EXPECT_TRUE(table.SetIndex(index.c_str(), false));
    for (const char* word : {"ant", "bee", "cat", "dog", "eel"}) EXPECT_NE(table.Seek(word), 0) << word;
    EXPECT_TRUE(table.Close());
  }
  EXPECT_NE(Read("Words.idx"), kIndex);
  EXPECT_FALSE(std::filesystem::exists(PathOf("Words.odf.inserting")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("ln2/Words.odf.inserting")));
}

// Every word of the index is found, each at a record of its own.
void ExpectIndexInStep(TODFFile& table, const std::string& what) {
  std::set<std::int32_t> records;
  for (const char* word : {"ant", "bee", "cat", "dog", "eel"}) {
    EXPECT_NE(table.Seek(word), 0) << what << ": " << word;
    EXPECT_EQ(table.FieldAsString("Word"), std::string(word)) << what;
    EXPECT_TRUE(records.insert(table.PhysicalRecNo()).second) << what << ": " << word;
  }
}

// A table with a second name (a hard link) is written in place by an
// insert, so that both names keep leading to it; the inserter goes on
// writing it under its lock, and the index follows. Where the index cannot
// be written, the table keeps the new record and the insert's mark, and the
// insert says so: the next step of another object open on it, and the next
// open, find the index in step.
TEST_F(TableFaultsTest, AnInsertIntoATableWithASecondNameKeepsBothNames) {
  for (const bool indexFails : {false, true}) {
    const std::string what = indexFails ? "the index cannot be written" : "clean";
    std::filesystem::remove(PathOf("Link.odf"));
    Write("Words.odf", kWords);
    Write("Words.idx", kIndex);
    std::filesystem::create_hard_link(PathOf("Words.odf"), PathOf("Link.odf"));
    TODFFile other(PathOf("Words.odf").c_str(), fmOpenReadWrite);
    other.SetIndex(PathOf("Words.idx").c_str(), false);
    {
      TODFFile table(PathOf("Words.odf").c_str(), fmOpenReadWrite);
      if (indexFails) vxfile::PlanFileFault({vxfile::TFileStep::Rename, "Words.idx", 1, ENOSPC});
      EXPECT_TRUE(Insert(table, PathOf("Words.idx"))) << what;
      vxfile::ClearFileFaults();
      // A rebuilt index puts the blank record where its key sorts, not
      // where it was inserted: it stays blank.
      if (!indexFails) {
        table.FindField("Word")->SetString("bat");
        EXPECT_TRUE(table.Flush()) << what;
      }
      ASSERT_TRUE(table.AppendBlank()) << what;
      table.FindField("Word")->SetString("fox");
      EXPECT_TRUE(table.Close()) << what;
    }
    EXPECT_EQ(std::filesystem::hard_link_count(PathOf("Words.odf")), 2u) << what;
    EXPECT_EQ(Read("Link.odf"), Read("Words.odf")) << what;
    ASSERT_TRUE(other.AppendBlank()) << what;
    other.FindField("Word")->SetString("gnu");
    ASSERT_TRUE(other.Flush()) << what;
    ExpectIndexInStep(other, what + ", the other object");
    TODFFile table(PathOf("Link.odf").c_str(), fmOpenRead);
    EXPECT_EQ(table.RecordCount(), 8) << what;
    ASSERT_TRUE(table.SetIndex(PathOf("Words.idx").c_str(), false)) << what;
    ExpectIndexInStep(table, what + ", opened again");
    EXPECT_FALSE(std::filesystem::exists(InsertMarkName(PathOf("Words.odf")))) << what;
    EXPECT_EQ(LeftTemporaries(PathOf("")), std::vector<std::string>{}) << what;
  }
}

// An insert into a table with a second name, killed while it wrote the
// table in place, leaves the torn table and its kept copy: the next open
// (a reader's too) and the next step of a writer that had the table open
// put the old table back first, so that no one reads the mix and nothing
// committed after it is undone by a later put-back.
TEST_F(TableFaultsTest, AKilledInPlaceInsertIsPutBackBeforeTheTableIsUsed) {
  struct TCase {
    const char* name;
    // Opened before the insert is killed, or none.
    bool openBefore;
    std::function<void(std::optional<TODFFile>& writer, const std::string& table)> use;
    std::vector<const char*> words;  // after
  };
  const std::vector<const char*> old{"ant", "bee", "cat", "dog", "eel"};
  const TCase cases[] = {
      {"a reader's open", false,
       [&](std::optional<TODFFile>&, const std::string& table) {
         TODFFile reader(table.c_str(), fmOpenRead);
         EXPECT_TRUE(reader.IsOpen());
         EXPECT_FALSE(reader.CutShort());
         EXPECT_EQ(reader.RecordCount(), 5);
       },
       old},
      {"a reader's open that looked for a copy before the next insert was killed", false,
       [&](std::optional<TODFFile>&, const std::string& table) {
         ASSERT_TRUE(TODFFile(table.c_str(), fmOpenRead).IsOpen());
         bool killed = false;
         TODFFile reader(table.c_str(), fmOpenRead, [&](const std::string& name, WORD mode) {
           if (!std::exchange(killed, true)) {
             EXPECT_NE(LeaveATornInPlaceInsert(), "");
           }
           return OpenFileStream(name, mode);
         });
         EXPECT_TRUE(reader.IsOpen());
         EXPECT_FALSE(reader.CutShort());
         EXPECT_EQ(reader.RecordCount(), 5);
       },
       old},
      {"a writer's open and append",
       false,
       [](std::optional<TODFFile>&, const std::string& table) {
         TODFFile writer(table.c_str(), fmOpenReadWrite);
         EXPECT_TRUE(Append(writer, ""));
         EXPECT_TRUE(writer.Close());
       },
       {"ant", "bee", "cat", "dog", "eel", "fox"}},
      {"the append of a writer open since before",
       true,
       [](std::optional<TODFFile>& writer, const std::string&) {
         EXPECT_TRUE(Append(*writer, ""));
         EXPECT_EQ(writer->RecordCount(), 6);
         EXPECT_TRUE(writer->Close());
       },
       {"ant", "bee", "cat", "dog", "eel", "fox"}},
  };
  // The inserter's own name, a second name beside it, one in another
  // folder, and a symbolic link from another folder: the copy is found
  // through the file, whichever name its user took.
  const char* const names[] = {"Words.odf", "Link.odf", "ln2/Words.odf", "s/Words.odf"};
  std::filesystem::create_directories(PathOf("ln2"));
  std::filesystem::create_directories(PathOf("s"));
  for (const TCase& c : cases)
    for (const char* name : names) {
      SCOPED_TRACE(std::string(c.name) + ", through " + name);
      const std::string table = Write("Words.odf", kWords);
      if (name == names[2] || name == names[3]) std::filesystem::remove(PathOf(name));
      if (name == names[2]) std::filesystem::create_hard_link(table, PathOf(name));
      if (name == names[3]) std::filesystem::create_symlink("../Words.odf", PathOf(name));
      std::optional<TODFFile> writer;
      if (c.openBefore) writer.emplace(PathOf(name).c_str(), fmOpenReadWrite);
      const std::string copy = LeaveATornInPlaceInsert();
      ASSERT_NE(copy, "");
      c.use(writer, PathOf(name));
      EXPECT_EQ(KeptCopyBeside(table), "");
      EXPECT_EQ(Read("Link.odf"), Read("Words.odf"));
      EXPECT_EQ(Read(name), Read("Words.odf"));
      // A later open through the inserter's name finds the table as the use
      // left it: nothing committed through another name is undone.
      TODFFile reader(table.c_str(), fmOpenRead);
      ASSERT_EQ(reader.RecordCount(), std::int32_t(c.words.size()));
      for (std::size_t i = 0; i < c.words.size(); ++i) {
        reader.GotoRecord(std::int32_t(i + 1));
        EXPECT_EQ(reader.FieldAsString("Word"), std::string(c.words[i])) << i + 1;
      }
    }
}

// A kept copy that cannot be put back (the table not writable to this
// process) refuses the open, or the step of a writer that had the table
// open, naming the copy; the torn table is not read nor written, and the
// copy stays for one who may put it back.
TEST_F(TableFaultsTest, AKeptCopyThatCannotBePutBackRefusesTheOpenAndTheStep) {
  struct TCase {
    const char* name;
    // The opens of names in the table's folder before the table's own, for
    // writing, once its record names the copy: none.
    int tableOpen;
    std::function<bool(std::optional<TODFFile>& writer, const std::string& table)> use;
  };
  const TCase cases[] = {
      {"a reader's open", 1,
       [](std::optional<TODFFile>&, const std::string& table) {
         TODFFile reader(table.c_str(), fmOpenRead);
         EXPECT_EQ(LastRefusal<TODFGuard>(), TODFGuard::KeptCopy);
         EXPECT_NE(reader.KeptCopyInTheWay(), "");
         return reader.IsOpen() || reader.KeptCopyInTheWay() != KeptCopyBeside(table);
       }},
      {"the append of a writer open since before", 1,
       [](std::optional<TODFFile>& writer, const std::string& table) {
         const bool appended = Append(*writer, "");
         EXPECT_NE(writer->KeptCopyInTheWay(), "");
         return appended || writer->KeptCopyInTheWay() != KeptCopyBeside(table);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string table = Write("Words.odf", kWords);
    std::optional<TODFFile> writer(std::in_place, table.c_str(), fmOpenReadWrite);
    const std::string copy = LeaveATornInPlaceInsert();
    ASSERT_NE(copy, "");
    // Only the copy is left beside the table.
    RemoveLeftTemporaries(table);
    const TBytes torn = Read("Words.odf");
    if (::geteuid() == 0)  // the superuser writes read-only files
      vxfile::PlanFileFault({vxfile::TFileStep::Open, "Words.odf", c.tableOpen, EACCES});
    else
      std::filesystem::permissions(table, std::filesystem::perms::owner_read);
    EXPECT_FALSE(c.use(writer, table));
    vxfile::ClearFileFaults();
    std::filesystem::permissions(table,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(Read("Words.odf"), torn);
    EXPECT_EQ(KeptCopyBeside(table), copy);
    // The writer's close puts the copy back now, and writes nothing of its
    // refused append.
    writer.reset();
    TODFFile reader(table.c_str(), fmOpenRead);
    EXPECT_EQ(reader.RecordCount(), 5);
    EXPECT_EQ(Read("Words.odf"), kWords);
  }
}

// Where the file system refuses locks, nothing proves a kept copy's writer
// gone: the table opens as it is and the copy stays (no in-place write is
// made there, so no copy is left by one).
TEST_F(TableFaultsTest, WhereLocksFailAKeptCopyIsLeftAsItIs) {
  const std::string table = Write("Words.odf", kWords);
  const std::string copy = LeaveATornInPlaceInsert();
  ASSERT_NE(copy, "");
  const TBytes torn = Read("Words.odf");
  for (int nth = 1; nth <= 20; ++nth) vxfile::PlanFileFault({vxfile::TFileStep::Lock, "", nth, ENOLCK});
  EXPECT_EQ(TODFFile(table.c_str(), fmOpenRead).RecordCount(), 6);
  EXPECT_GT(vxfile::FiredFileFaults(), 0);
  vxfile::ClearFileFaults();
  EXPECT_EQ(Read("Words.odf"), torn);
  EXPECT_EQ(KeptCopyBeside(table), copy);
}

// A mark that is not an insert's (cut short, garbage, empty, too long to be
// a list of names) names no index: the table opens for writing, its index
// attaches as it is, and nothing is written to either.
TEST_F(TableFaultsTest, AMarkThatNamesNoIndexRebuildsNothing) {
  const std::string index = PathOf("Words.idx");
  std::string garbage(300, '\0');
  std::mt19937 random(7);
  for (char& c : garbage) c = char(random());
  const struct {
    const char* name;
    std::string mark;
  } cases[] = {
      {"cut short", index.substr(0, index.size() - 3)},
      {"garbage", garbage},
      {"empty", ""},
      {"too long", std::string(100 * 1024, '\n') + index + "\n"},
  };
  for (const auto& c : cases) {
    Write("Words.odf", kWords);
    Write("Words.idx", kIndex);
    Write("Words.odf.inserting", TBytes(c.mark.begin(), c.mark.end()));
    {
      TODFFile table(PathOf("Words.odf").c_str(), fmOpenReadWrite);
      ASSERT_TRUE(table.IsOpen()) << c.name;
      EXPECT_TRUE(table.SetIndex(index.c_str(), false)) << c.name;
      EXPECT_EQ(table.Seek("cat"), 3) << c.name;
    }
    EXPECT_EQ(Read("Words.odf"), kWords) << c.name;
    EXPECT_EQ(Read("Words.idx"), kIndex) << c.name;
  }
}

// A writer killed while it writes leaves its temporary: of the insert's
// mark, of the table, of the index, or of the memo file of a whole rewrite.
// The next open of the table (and of its index) removes it; a temporary that
// a live writer holds stays.
TEST_F(TableFaultsTest, TheNextOpenRemovesTheTemporariesOfKilledWriters) {
  using vxfile::TFileStep;
  struct TCase {
    const char* name;
    const char* killedAt;  // the rename of the nth file so named
    int nth;
    TBytes table;
    std::function<void()> write;
  };
  const auto insert = [&] {
    TODFFile table(PathOf("Words.odf").c_str(), fmOpenReadWrite);
    Insert(table, PathOf("Words.idx"));
  };
  const auto rewrite = [&] { NotedWords("new").SaveToFile(PathOf("Words.odf")); };
  const TCase cases[] = {
      {"insert, the mark's rename", "Words.odf", 1, kWords, insert},
      {"insert, the table's rename", "Words.odf", 2, kWords, insert},
      {"insert, the index's rename", "Words.idx", 1, kWords, insert},
      {"rewrite, the memo file's rename", "Words.odm", 1, kNotedWords, rewrite},
  };
  for (const TCase& c : cases) {
    std::filesystem::remove_all(PathOf(""));
    std::filesystem::create_directories(PathOf(""));
    Write("Words.odf", c.table);
    Write("Words.idx", kIndex);
    Write("Words.odm", kOldMemo);
    ASSERT_TRUE(SaveEndedAt({TFileStep::Rename, c.killedAt, c.nth}, c.write)) << c.name;
    ASSERT_FALSE(LeftTemporaries(PathOf("")).empty()) << c.name;
    THeldTemporary live;
    ASSERT_TRUE(live.MakeBeside(PathOf(c.killedAt), 0666)) << c.name;
    {
      TODFFile table(PathOf("Words.odf").c_str(), fmOpenReadWrite);
      ASSERT_TRUE(table.IsOpen()) << c.name;
      table.SetIndex(PathOf("Words.idx").c_str(), false);
    }
    const std::string held = std::filesystem::path(live.Path()).filename().string();
    EXPECT_EQ(LeftTemporaries(PathOf("")), std::vector<std::string>{held}) << c.name;
  }
}

// Words, then records appended after the index was made, which it does not
// hold.
TTableImage WordsAndAppendsImage() {
  TTableImage image = WordsImage();
  for (int n = 1; n <= 10; ++n) image.AddRecord().SetString("Word", "ap" + std::to_string(n));
  return image;
}

// An insert with the index, on a table holding appended records, ended at a
// random file call, twenty times: each time, the next writer to open the
// table finds table and index in step (every entry leads to a record of its
// own, every word of the index is reached once), every record is still
// there, and no mark stays.
TEST_F(TableFaultsTest, AnInsertEndedAnywhereLeavesTableAndIndexInStep) {
  using vxfile::TFileStep;
  const TFileStep steps[] = {TFileStep::Open,   TFileStep::Write,  TFileStep::Sync, TFileStep::Close,
                             TFileStep::Rename, TFileStep::Unlink, TFileStep::Lock, TFileStep::Stat};
  std::mt19937 random(std::random_device{}());
  int ended = 0;
  for (int run = 0; run < 20; ++run) {
    Write("Words.odf", WordsAndAppendsImage().Bytes());
    Write("Words.idx", kIndex);
    const TFileStep step = steps[random() % std::size(steps)];
    const int nth = 1 + int(random() % 3), current = 1 + int(random() % 5);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TODFFile table(PathOf("Words.odf").c_str(), fmOpenReadWrite);
      table.SetIndex(PathOf("Words.idx").c_str(), false);
      table.GotoRecord(current);
      vxfile::PlanFileFault({step, PathOf(""), nth, 0, vxfile::TFaultEffect::EndProcess});
      table.InsertBlank();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 137) ++ended;
    const std::string what = "run " + std::to_string(run) + ", step " + std::to_string(int(step)) + " #" +
                             std::to_string(nth) + (WEXITSTATUS(status) == 137 ? ", ended" : ", done");
    TODFFile table(PathOf("Words.odf").c_str(), fmOpenReadWrite);
    EXPECT_TRUE(table.SetIndex(PathOf("Words.idx").c_str(), false)) << what;
    std::set<std::int32_t> records;
    std::vector<std::string> reached;
    for (int n = 1; n <= table.RecordCount(); ++n) {
      table.GotoRecord(n);
      EXPECT_TRUE(records.insert(table.PhysicalRecNo()).second) << what << ": entry " << n;
      reached.push_back(table.FieldAsString("Word"));
    }
    // Rebuilt, the index holds every record in key order; otherwise it is
    // the words it held, in their order, with at most the inserted blank.
    std::vector<std::string> named = reached;
    std::erase(named, "");
    const std::vector<std::string> indexed{"ant", "bee", "cat", "dog", "eel"};
    EXPECT_TRUE(std::is_sorted(reached.begin(), reached.end()) ||
                (named == indexed && reached.size() <= indexed.size() + 1))
        << what << ": " << ::testing::PrintToString(reached);
    EXPECT_FALSE(std::filesystem::exists(InsertMarkName(PathOf("Words.odf")))) << what;
    TODFFile file(PathOf("Words.odf").c_str(), fmOpenRead);
    std::set<std::string> words;
    for (int n = 1; n <= file.RecordCount(); ++n) {
      file.GotoRecord(n);
      words.insert(file.FieldAsString("Word"));
    }
    EXPECT_EQ(words.size(), 15u + (file.RecordCount() > 15 ? 1u : 0u)) << what;
  }
  // Most of the points chosen lie inside the insert.
  EXPECT_GE(ended, 10);
}

// A batch goes on after an insert in it failed where the old table had
// already been put back at its name (the index could not take its new
// bytes, or the table's rename was reported failed after it took place):
// what the batch writes next reaches the file at the table's name, and
// table and index stay in step.
TEST_F(TableFaultsTest, ABatchWritesOnIntoTheTableAfterAFailedInsert) {
  using vxfile::TFileStep;
  // The folder is forced to disk after the mark is written, then after the
  // table's rename.
  struct TCase {
    const char* name;
    TFileStep step;
    const char* part;
    int nth;
  } cases[] = {{"the index cannot take its name", TFileStep::Rename, "Words.idx", 1},
               {"the table's rename is not forced to disk", TFileStep::SyncFolder, "", 2}};
  for (const TCase& c : cases) {
    Write("Words.odf", kWords);
    Write("Words.idx", kIndex);
    TODFFile table(PathOf("Words.odf").c_str(), fmOpenReadWrite);
    ASSERT_TRUE(table.SetIndex(PathOf("Words.idx").c_str(), false)) << c.name;
    {
      const TODFFile::TWriteBatch batch(table);
      ASSERT_TRUE(batch) << c.name;
      table.GotoRecord(2);
      const std::string folder = std::filesystem::path(PathOf("")).parent_path().string();
      vxfile::PlanFileFault({c.step, *c.part ? PathOf(c.part) : folder, c.nth, EIO});
      EXPECT_FALSE(table.InsertBlank()) << c.name;
      EXPECT_EQ(vxfile::FiredFileFaults(), 1) << c.name;
      vxfile::ClearFileFaults();
      EXPECT_EQ(Read("Words.odf"), kWords) << c.name;
      EXPECT_EQ(Read("Words.idx"), kIndex) << c.name;
      ASSERT_TRUE(table.AppendBlank()) << c.name;
      table.FindField("Word")->SetString("fox");
      EXPECT_TRUE(table.Flush()) << c.name;
    }
    EXPECT_TRUE(table.Close()) << c.name;
    TODFFile file(PathOf("Words.odf").c_str(), fmOpenRead);
    ASSERT_EQ(file.RecordCount(), 6) << c.name;
    file.GotoRecord(6);
    EXPECT_STREQ(file.FieldAsString("Word"), "fox") << c.name;
    EXPECT_TRUE(file.SetIndex(PathOf("Words.idx").c_str(), false)) << c.name;
  }
}

TTableWriter OneWord() {
  TTableWriter rewrite({{"Word", ODF_FT_STRING, 5}});
  rewrite.AddRecord().SetString("Word", "new");
  return rewrite;
}

// A rewrite built from what it read saves only while the table is as it
// read it: a change another object committed between the read and the save
// refuses the save (ESTALE), the table byte for byte as that change left it.
TEST_F(TableFaultsTest, ARewriteRefusesATableChangedSinceItsRead) {
  struct TCase {
    const char* name;
    std::function<bool(TODFFile&)> between;  // nullptr: nothing between
  };
  const TCase cases[] = {
      {"nothing between", nullptr},
      {"an append between", [](TODFFile& other) { return Append(other, ""); }},
      {"a record write between", [](TODFFile& other) { return WriteRecord(other, ""); }},
      {"an insert between", [](TODFFile& other) { return Insert(other, ""); }},
  };
  for (const TCase& c : cases) {
    const std::string table = Write("Words.odf", kWords);
    TODFFile other(table.c_str(), fmOpenReadWrite);
    const std::optional<TTableState> read = ReadTableState(table);
    ASSERT_TRUE(read) << c.name;
    if (c.between) {
      ASSERT_TRUE(c.between(other)) << c.name;
    }
    const TBytes before = Read("Words.odf");
    errno = 0;
    const bool written = OneWord().SaveToFile(table, *read);
    EXPECT_EQ(written, c.between == nullptr) << c.name;
    if (c.between) {
      EXPECT_EQ(errno, ESTALE) << c.name;
      EXPECT_EQ(Read("Words.odf"), before) << c.name;
    }
    EXPECT_TRUE(other.Close()) << c.name;
    EXPECT_EQ(LeftTemporaries(PathOf("")), std::vector<std::string>{}) << c.name;
  }
}

// Where the file system refuses locks, tables are read and written without
// them; a table object's open and steps remove no temporary-looking file
// beside the table (nothing proves its writer gone), and an insert or a
// rewrite that would write the table in place (a second hard link) is
// refused, nothing written.
TEST_F(TableFaultsTest, WhereLocksFailTablesAreUsedWithoutThem) {
  struct TCase {
    const char* name;
    bool linked;  // the table has a second hard link
    std::function<bool(const std::string& table)> use;
    int records;  // after
    // Whether a table object used the table (a rewrite's replacement
    // removes leftovers by its own proof: FileReplacement.h).
    bool object = true;
  };
  const TCase cases[] = {
      {"a reader's open", false,
       [](const std::string& name) {
         TODFFile table(name.c_str(), fmOpenRead);
         return table.IsOpen() && !table.CutShort() && table.RecordCount() == 5;
       },
       5},
      {"an append", false,
       [](const std::string& name) {
         TODFFile table(name.c_str(), fmOpenReadWrite);
         return Append(table, "") && table.Close();
       },
       6},
      {"a record write", false,
       [](const std::string& name) {
         TODFFile table(name.c_str(), fmOpenReadWrite);
         return WriteRecord(table, "") && table.Close();
       },
       5},
      {"an insert", false,
       [](const std::string& name) {
         TODFFile table(name.c_str(), fmOpenReadWrite);
         return Insert(table, "") && table.Close();
       },
       6},
      {"an insert in place", true,
       [](const std::string& name) {
         TODFFile table(name.c_str(), fmOpenReadWrite);
         return !Insert(table, "") && errno == ENOLCK && table.Close();
       },
       5},
      {"a rewrite", false, [](const std::string& name) { return OneWord().SaveToFile(name); }, 1, false},
      {"a rewrite in place", true,
       [](const std::string& name) { return !OneWord().SaveToFile(name) && errno == ENOLCK; }, 5, false},
  };
  for (const TCase& c : cases) {
    const std::string table = Write("Words.odf", kWords);
    const std::string userFile = Write("Words.odf.abcdefgh~", TextBytes("the user's"));
    std::filesystem::remove(PathOf("Link.odf"));
    if (c.linked) std::filesystem::create_hard_link(table, PathOf("Link.odf"));
    for (int nth = 1; nth <= 200; ++nth) vxfile::PlanFileFault({vxfile::TFileStep::Lock, "", nth, ENOLCK});
    EXPECT_TRUE(c.use(table)) << c.name << ", errno " << errno;
    EXPECT_GT(vxfile::FiredFileFaults(), 0) << c.name;
    vxfile::ClearFileFaults();
    if (c.object) {
      EXPECT_TRUE(std::filesystem::exists(userFile)) << c.name;
    }
    EXPECT_EQ(TODFFile(table.c_str(), fmOpenRead).RecordCount(), c.records) << c.name;
    std::filesystem::remove(userFile);
  }
}

// Close forces to disk only what was written since the last sync: a table
// opened and closed with nothing written makes no fsync (a sync planned to
// fail does not fire), one flushed to disk makes none more at its close, one
// written without a sync is synced at its close.
TEST_F(TableFaultsTest, CloseSyncsOnlyWhatWasWritten) {
  struct TCase {
    const char* name;
    std::function<void(TODFFile&)> before;  // before the sync is planned to fail
    bool syncs;
  };
  const TCase cases[] = {
      {"nothing written", [](TODFFile&) {}, false},
      {"a record flushed to disk", [](TODFFile& table) { EXPECT_TRUE(Append(table, "")); }, false},
      {"a record flushed without a sync",
       [](TODFFile& table) {
         table.DurableFlush = false;
         EXPECT_TRUE(Append(table, ""));
         table.DurableFlush = true;
       },
       true},
  };
  for (const TCase& c : cases) {
    const std::string table = Write("Words.odf", kWords);
    TODFFile writer(table.c_str(), fmOpenReadWrite);
    c.before(writer);
    vxfile::PlanFileFault({vxfile::TFileStep::Sync, "Words.odf", 1, EIO});
    EXPECT_EQ(writer.Close(), !c.syncs) << c.name;
    EXPECT_EQ(vxfile::FiredFileFaults(), c.syncs ? 1 : 0) << c.name;
    vxfile::ClearFileFaults();
  }
}

// The notes a reader of the table finds, one a record.
std::vector<std::string> NotesOf(const std::string& table) {
  TODFFile reader(table.c_str(), fmOpenRead);
  EXPECT_TRUE(reader.IsOpen());
  std::vector<std::string> notes;
  for (int n = 1; n <= reader.RecordCount(); ++n) {
    reader.GotoRecord(n);
    notes.push_back(GetMemoText(reader, "Note"));
  }
  return notes;
}

// A whole rewrite of a table and its memo file ended between the memo
// file's rename and the table's, inside the memo file's in-place write (a
// memo file with a second name), or at a random call (the seed replays):
// the next open, a reader's too, and the next step of a writer that had the
// table open find the old pair or the new one, never the new notes beside
// the old table, and nothing of the rewrite stays beside them.
TEST_F(TableFaultsTest, ARewriteEndedAnywhereLeavesTheOldPairOrTheNew) {
  using vxfile::TFileStep;
  const std::string newNote = "a longer, new note";
  const TFiles oldPair{kNotedWords, kOldMemo};
  const TFiles newPair{NotedWords(newNote.c_str()).TableBytes(), NotedWords(newNote.c_str()).MemoBytes()};
  struct TCase {
    std::string name;
    bool memoLinked;  // written in place
    bool openBefore;  // a writer's next step, not an open, comes first after
    vxfile::TFileFault kill;
  };
  std::vector<TCase> cases;
  for (const bool openBefore : {false, true}) {
    const std::string then = openBefore ? ", then a step" : ", then an open";
    cases.push_back({"between the renames" + then, false, openBefore, {TFileStep::Rename, "Words.odf", 2}});
    for (int nth = 1; nth <= 4; ++nth)
      cases.push_back(
          {"the memo file's in-place write" + then, true, openBefore, {TFileStep::Write, "Words.odm", nth}});
  }
  const TFileStep steps[] = {TFileStep::Open,   TFileStep::Write,     TFileStep::Sync, TFileStep::Close,
                             TFileStep::Rename, TFileStep::Unlink,    TFileStep::Lock, TFileStep::Stat,
                             TFileStep::Read,   TFileStep::SyncFolder};
  std::mt19937 random(99);
  for (int run = 0; run < 40; ++run) {
    const TFileStep step = steps[random() % std::size(steps)];
    cases.push_back({"a random call", run % 2 == 1, run % 4 >= 2, {step, "Words.od", 1 + int(random() % 4)}});
  }
  int ended = 0;
  for (const TCase& c : cases) {
    const std::string what = c.name + (c.memoLinked ? ", the memo file linked" : "") + ", step " +
                             std::to_string(int(c.kill.step)) + " #" + std::to_string(c.kill.nth);
    std::filesystem::remove_all(PathOf(""));
    std::filesystem::create_directories(PathOf(""));
    const std::string table = Write("Words.odf", kNotedWords);
    Write("Words.odm", kOldMemo);
    if (c.memoLinked) std::filesystem::create_hard_link(PathOf("Words.odm"), PathOf("Link.odm"));
    std::optional<TODFFile> writer;
    if (c.openBefore) writer.emplace(table.c_str(), fmOpenReadWrite);
    const bool killed = SaveEndedAt(c.kill, [&] { NotedWords(newNote.c_str()).SaveToFile(table); });
    ended += killed ? 1 : 0;
    if (c.name != "a random call") {
      ASSERT_TRUE(killed) << what;
    }
    std::vector<std::string> notes;
    if (writer) {
      EXPECT_TRUE(Append(*writer, "")) << what;
      EXPECT_TRUE(writer->Close()) << what;
      notes = NotesOf(table);
      ASSERT_EQ(notes.size(), 3u) << what;
      EXPECT_EQ(notes.back(), "") << what;
      notes.pop_back();
    } else {
      notes = NotesOf(table);
      const TFiles files{Read("Words.odf"), Read("Words.odm")};
      EXPECT_TRUE(files == oldPair || files == newPair) << what;
    }
    EXPECT_TRUE(notes == std::vector<std::string>(2, "old") || notes == std::vector<std::string>(2, newNote))
        << what << ": " << ::testing::PrintToString(notes);
    EXPECT_FALSE(std::filesystem::exists(RewriteMarkName(table))) << what;
    // A writer's open removes what a killed writer left.
    EXPECT_TRUE(TODFFile(table.c_str(), fmOpenReadWrite).IsOpen()) << what;
    EXPECT_EQ(LeftTemporaries(PathOf("")), std::vector<std::string>{}) << what;
    if (c.memoLinked) {
      EXPECT_EQ(Read("Link.odm"), Read("Words.odm")) << what;
    }
  }
  EXPECT_GE(ended, 30);
}

std::string OwnNote(const std::string& word) { return "the note of " + word; }

// Words whose notes name them: a note of another word tells that the table
// was read beside a memo file not its own.
TTableWriter WordsWithOwnNotes(std::initializer_list<const char*> words) {
  TTableWriter table({{"Word", ODF_FT_STRING, 5}, {"Note", ODF_FT_MEMO, 10}});
  for (const char* word : words)
    table.AddRecord().SetString("Word", word).SetMemo("Note", ODF_MEMO_TEXT, TextBytes(OwnNote(word)));
  return table;
}

// A whole rewrite of a table and its memo file made, or killed between its
// renames, after an object has opened the table's file and before it holds
// the header (run from the object's own opening of the file): the object
// reads the new pair, a reader as a writer, every note its record's own.
TEST_F(TableFaultsTest, AnOpenReadsTheMemoFileOfTheTableItReads) {
  struct TCase {
    const char* name;
    WORD mode;
    bool killed;
  };
  const TCase cases[] = {
      {"a reader, a rewrite made", fmOpenRead, false},
      {"a reader, a rewrite killed between its renames", fmOpenRead, true},
      {"a writer, a rewrite made", fmOpenReadWrite, false},
      {"a writer, a rewrite killed between its renames", fmOpenReadWrite, true},
  };
  const std::string table = PathOf("Words.odf");
  for (const TCase& c : cases) {
    ASSERT_TRUE(WordsWithOwnNotes({"ant", "bee"}).SaveToFile(table)) << c.name;
    const auto rewrite = [&] { return WordsWithOwnNotes({"cat", "dog", "eel"}).SaveToFile(table); };
    bool rewritten = false;
    const TStreamOpener rewritingOnce = [&](const std::string& file, WORD mode) {
      std::unique_ptr<TStream> opened = OpenFileStream(file, mode);
      if (!rewritten && file == table) {
        rewritten = c.killed ? SaveEndedAt({vxfile::TFileStep::Rename, "Words.odf", 2}, rewrite) : rewrite();
      }
      return opened;
    };
    TODFFile opener(table.c_str(), c.mode, rewritingOnce);
    ASSERT_TRUE(rewritten) << c.name;
    ASSERT_TRUE(opener.IsOpen()) << c.name;
    EXPECT_EQ(opener.RecordCount(), 3) << c.name;
    for (int n = 1; n <= opener.RecordCount(); ++n) {
      opener.GotoRecord(n);
      EXPECT_EQ(GetMemoText(opener, "Note"), OwnNote(opener.FindField("Word")->AsString())) << c.name;
    }
  }
}

// A mark that does not read whole (garbage, or cut short), or that names a
// file no longer at its name (a user's copy there), moves nothing: the
// files stay as they are, the file at the name with them.
TEST_F(TableFaultsTest, AMarkNotWholeOrNamingAnotherFileMovesNothing) {
  const std::string table = PathOf("Words.odf");
  const std::string mark = std::filesystem::path(RewriteMarkName(table)).filename().string();
  struct TCase {
    const char* name;
    std::function<void(const std::string& temporary)> spoil;
  };
  const TCase cases[] = {
      {"garbage", [&](const std::string&) { Write(mark, TextBytes("not a mark\n")); }},
      {"cut short",
       [&](const std::string&) {
         TBytes bytes = Read(mark);
         bytes.resize(bytes.size() - 5);
         Write(mark, bytes);
       }},
      {"another file at the name",
       [&](const std::string& temporary) {
         // Made while the rewriter's file stands, it is another file.
         Write("copy", Read(temporary));
         std::filesystem::rename(PathOf("copy"), PathOf(temporary));
       }},
  };
  for (const TCase& c : cases) {
    std::filesystem::remove_all(PathOf(""));
    std::filesystem::create_directories(PathOf(""));
    Write("Words.odf", kNotedWords);
    Write("Words.odm", kOldMemo);
    ASSERT_TRUE(SaveEndedAt({vxfile::TFileStep::Rename, "Words.odf", 2}, [&] {
      NotedWords("new").SaveToFile(table);
    })) << c.name;
    const std::vector<std::string> left = LeftTemporaries(PathOf(""));
    ASSERT_EQ(left.size(), 1u) << c.name;
    c.spoil(left.front());
    const TFiles before{Read("Words.odf"), Read("Words.odm")};
    EXPECT_TRUE(TODFFile(table.c_str(), fmOpenRead).IsOpen()) << c.name;
    EXPECT_EQ((TFiles{Read("Words.odf"), Read("Words.odm")}), before) << c.name;
    EXPECT_EQ(LeftTemporaries(PathOf("")), left) << c.name;
  }
}

// An insert answers false only with the files as they were: a call that
// fails anywhere in it (a lock, a look, a write, a rename) either leaves the
// table, its count and its index as before, or is answered true with the
// new record in the table and the index in step at the next open. With no
// index, with one, and with one on a table written in place (a second
// name).
TEST_F(TableFaultsTest, AnInsertAnswersFalseOnlyWithTheFilesAsTheyWere) {
  using vxfile::TFileStep;
  const TFileStep steps[] = {TFileStep::Lock,  TFileStep::Rename, TFileStep::Stat,   TFileStep::Write,
                             TFileStep::Sync,  TFileStep::Open,   TFileStep::Unlink, TFileStep::SyncFolder,
                             TFileStep::Close, TFileStep::Read};
  struct TRoute {
    const char* name;
    bool indexed, linked;
  };
  const TRoute routes[] = {{"no index", false, false}, {"an index", true, false}, {"in place", true, true}};
  for (const TRoute& route : routes) {
    for (const TFileStep step : steps) {
      for (int nth = 1; nth <= 6; ++nth) {
        const std::string what =
            std::string(route.name) + ", step " + std::to_string(int(step)) + " #" + std::to_string(nth);
        std::filesystem::remove(PathOf("Link.odf"));
        const std::string table = Write("Words.odf", kWords), index = Write("Words.idx", kIndex);
        if (route.linked) std::filesystem::create_hard_link(table, PathOf("Link.odf"));
        bool inserted = false;
        int error = 0;
        {
          TODFFile writer(table.c_str(), fmOpenReadWrite);
          ASSERT_TRUE(!route.indexed || writer.SetIndex(index.c_str(), false)) << what;
          writer.GotoRecord(2);
          vxfile::PlanFileFault({step, "Words", nth, step == TFileStep::Lock ? EBUSY : EIO});
          inserted = writer.InsertBlank();
          error = errno;
          vxfile::ClearFileFaults();
          EXPECT_EQ(writer.RecordCount(), inserted ? 6 : 5) << what;
        }
        if (!inserted) {
          EXPECT_EQ((TFiles{Read("Words.odf"), Read("Words.idx")}), (TFiles{kWords, kIndex})) << what;
          EXPECT_NE(error, 0) << what;
          continue;
        }
        TODFFile reader(table.c_str(), fmOpenReadWrite);
        EXPECT_EQ(reader.RecordCount(), 6) << what;
        if (route.indexed) {
          EXPECT_TRUE(reader.SetIndex(index.c_str(), false)) << what;
          EXPECT_EQ(reader.RecordCount(), 6) << what;
          ExpectIndexInStep(reader, what);
        }
      }
    }
  }
}

// Done, with errno kept in Error.
bool Kept(bool Done, int& Error) {
  Error = errno;
  return Done;
}

// A step refused for what it found, not for a failing call, says why in
// errno.
TEST_F(TableFaultsTest, ARefusedStepNamesItsCauseInErrno) {
  struct TCase {
    const char* name;
    // Keeps errno as the refused call left it, before what follows sets it.
    std::function<bool(const std::string& table, int& error)> step;
    int error;
  };
  const TCase cases[] = {
      {"an insert through another table's index",
       [&](const std::string& table, int& error) {
         Write("Other.odf", kWords);
         Write("Other.idx", kIndex);
         TODFFile writer(table.c_str(), fmOpenReadWrite);
         writer.SetIndex(PathOf("Other.idx").c_str(), false);
         return Kept(writer.InsertBlank(), error);
       },
       EINVAL},
      {"an insert on a table open for reading",
       [](const std::string& table, int& error) {
         return Kept(TODFFile(table.c_str(), fmOpenRead).InsertBlank(), error);
       },
       EBADF},
      {"an append on a table open for reading",
       [](const std::string& table, int& error) {
         return Kept(TODFFile(table.c_str(), fmOpenRead).AppendBlank(), error);
       },
       EBADF},
      {"a change to a record another writer changed first",
       [](const std::string& table, int& error) {
         TODFFile writer(table.c_str(), fmOpenReadWrite), other(table.c_str(), fmOpenReadWrite);
         writer.GotoRecord(2);
         other.GotoRecord(2);
         other.FindField("Word")->SetString("bug");
         if (!other.Flush()) return true;
         writer.FindField("Word")->SetString("bat");
         return Kept(writer.Flush(), error);
       },
       ESTALE},
      {"a step on a table rewritten with other fields",
       [](const std::string& table, int& error) {
         TODFFile writer(table.c_str(), fmOpenReadWrite);
         if (!NotedWords("new").SaveToFile(table)) return true;
         return Kept(writer.AppendBlank() && writer.Flush(), error);
       },
       ESTALE},
  };
  for (const TCase& c : cases) {
    const std::string table = Write("Words.odf", kWords);
    errno = 0;
    int error = 0;
    EXPECT_FALSE(c.step(table, error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

}  // namespace table_faults
}  // namespace
