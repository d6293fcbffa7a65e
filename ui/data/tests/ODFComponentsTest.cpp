/*
 * Drives TODFObj and TODFAlias against real table files in a temporary folder and checks three
 * things: which table is open, what the setters and Close return, and how many CM_ODFCHANGED
 * broadcasts arrive. The fixture writes a three-word table before each test and puts a listening
 * control on a form, so a broadcast travels the same way as in the application. Tests configure
 * the component through its setters, open it with SetActive and then look at the wrapped table.
 * Where a disk error or a half-finished write matters, a fault is planned just before the step and
 * cleared right after it, since a leftover one could hit later file calls.
 */
#include "ui/data/ODFComponents.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>

#include "platform/base/ByteOrder.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileCalls.h"
#include "platform/files/KeptCopy.h"
#include "platform/vcl/controls/base/GraphicControl.h"
#include "platform/vcl/controls/base/WinControl.h"
#include "platform/vcl/forms/Application.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/StructItem.h"
#include "tabledb/files/TableWriter.h"
#include "testsupport/platform/FileFaults.h"
#include "testsupport/platform/HostWindowTest.h"

namespace {

// Counts the CM_ODFCHANGED messages that reach a control on a form.
class ChangeListener final : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  // Records the sender before the normal handling. The pointer is only stored and compared, never
  // followed, so an entry may outlive its table.
  void Dispatch(TMessage& message) override {
    if (message.Msg == CM_ODFCHANGED) senders.push_back(reinterpret_cast<TODFObj*>(message.LParam));
    TGraphicControl::Dispatch(message);
  }
  std::vector<TODFObj*> senders;
};

// Two ownership trees: owner holds the alias and the table, while the form holds the listener.
// Broadcasts() starts at zero in each test because the fixture is rebuilt for it.
class ODFComponentsTest : public HostWindowTest {
 protected:
  // The host window has to exist first, as the form takes host_ as its parent. The alias gets its
  // folder here, but the table is left without alias, file name or mode, so each test sets what it
  // needs.
  void SetUp() override {
    HostWindowTest::SetUp();
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/ui-data-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
    form = new TCustomControl(Application);
    form->SetParentWindow(host_);
    listener = new ChangeListener(form);
    listener->SetParent(form);
    alias = new TODFAlias(&owner);
    alias->SetPath(folder);
    table = new TODFObj(&owner);
    WriteWords("Words.odf");
  }
  // Components go first, so that a table still open is freed before its folder is removed.
  // Deleting the form also frees the listener it owns. A test may delete the alias or the table
  // itself, because a freed component leaves its owner's list.
  void TearDown() override {
    owner.DestroyComponents();
    delete form;
    std::filesystem::remove_all(folder);
    HostWindowTest::TearDown();
  }
  // Three words with a text memo each.
  void WriteWords(const std::string& name) {
    TTableWriter writer({{"Word", ODF_FT_STRING, 12}, {"Note", ODF_FT_MEMO, 10}});
    // Record numbers follow this order: cat 1, apple 2, bird 3. It is not alphabetical, so the
    // word at the first position tells whether an index is in use.
    for (const char* word : {"cat", "apple", "bird"}) {
      writer.AddRecord().SetString("Word", word);
      writer.SetMemo("Note", ODF_MEMO_TEXT,
                     std::span(reinterpret_cast<const BYTE*>(word), std::strlen(word)));
    }
    ASSERT_TRUE(writer.SaveToFile(folder + "/" + name));
  }
  // An index by Word: apple (2), bird (3), cat (1).
  void WriteIndex(const std::string& name) {
    // A 15-byte head followed by three 32-bit record numbers, 27 bytes in all. The head starts
    // with the field name, and the bytes not set here stay zero.
    BYTE bytes[15 + 12] = {'W', 'o', 'r', 'd'};
    le::Put32(bytes + 11, 3);
    // Slots 0, 1 and 2 receive records 2, 3 and 1, which is the alphabetical order of the words.
    for (int i = 0; i < 3; ++i) le::Put32(bytes + 15 + 4 * i, std::uint32_t(i == 2 ? 1 : i + 2));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a table can open it.
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  std::size_t Broadcasts() const { return listener->senders.size(); }

  std::string folder;
  TComponent owner{nullptr};
  TCustomControl* form = nullptr;
  ChangeListener* listener = nullptr;
  TODFAlias* alias = nullptr;
  TODFObj* table = nullptr;
};

TEST_F(ODFComponentsTest, AliasPathEndsInABackslash) {
  const struct {
    const char* set;
    const char* read;
  } cases[] = {{"C:\\Data", "C:\\Data\\"}, {"C:\\Data\\", "C:\\Data\\"}, {"", ""}};
  // The empty case matters: a backslash added to it would turn "no folder" into a root path.
  for (const auto& c : cases) {
    alias->SetPath(c.set);
    EXPECT_EQ(alias->Path(), c.read);
  }
}

// The full path survives while there is no alias and is cut when one is set. The open then
// succeeds because the name is looked up in the alias folder, not in C:\Data.
TEST_F(ODFComponentsTest, AliasKeepsOnlyTheFileNameAndOpensFromItsFolder) {
  table->SetFilename("C:\\Data\\Words.odf");
  EXPECT_EQ(table->Filename(), "C:\\Data\\Words.odf");
  table->SetAlias(alias);
  EXPECT_EQ(table->Filename(), "Words.odf");
  table->SetActive(true);
  ASSERT_TRUE(table->Active());
  ASSERT_NE(table->Table(), nullptr);
  EXPECT_EQ(table->Table()->RecordCount(), 3);
  ASSERT_EQ(Broadcasts(), 1u);
  EXPECT_EQ(listener->senders[0], table);
}

// A failed open broadcasts as well, so listeners hear of the attempt even though Table() is null.
TEST_F(ODFComponentsTest, ActiveWithoutAFileNameStaysInactiveAndBroadcasts) {
  table->SetActive(true);
  EXPECT_FALSE(table->Active());
  EXPECT_EQ(table->Table(), nullptr);
  EXPECT_EQ(Broadcasts(), 1u);
}

// Repeating the current state must neither reopen nor broadcast: the count goes to 1 at the open,
// stays there, goes to 2 at the close and stays again.
TEST_F(ODFComponentsTest, ActiveTwiceOpensOnce) {
  table->SetAlias(alias);
  table->SetFilename("Words.odf");
  table->SetActive(true);
  TODFFile* opened = table->Table();
  table->SetActive(true);
  EXPECT_EQ(table->Table(), opened);
  EXPECT_EQ(Broadcasts(), 1u);
  table->SetActive(false);
  EXPECT_EQ(table->Table(), nullptr);
  EXPECT_EQ(Broadcasts(), 2u);
  table->SetActive(false);
  EXPECT_EQ(Broadcasts(), 2u);
}

// The first name fails because its memo file was removed, the second because there is no such
// table. Renaming an inactive component is silent, so the two broadcasts come from the two
// attempts to open.
TEST_F(ODFComponentsTest, TablesThatCannotOpenLeaveItInactive) {
  std::filesystem::remove(folder + "/Words.odm");
  table->SetAlias(alias);
  for (const char* name : {"Words.odf", "Missing.odf"}) {
    table->SetFilename(name);
    table->SetActive(true);
    EXPECT_FALSE(table->Active()) << name;
    EXPECT_EQ(table->Table(), nullptr) << name;
  }
  EXPECT_EQ(Broadcasts(), 2u);
}

// A write into the table in place (it has a second name) killed half-way
// leaves a kept copy that this process may not put back: the open is
// refused, the component stays inactive and names the copy for the
// message; the next open that may put it back opens.
TEST_F(ODFComponentsTest, AKeptCopyInTheWayIsNamed) {
  const std::string path = folder + "/Words.odf";
  std::filesystem::create_hard_link(path, folder + "/Link.odf");
  const std::optional<std::vector<BYTE>> words = ReadFileBytes(path, kMaxFileBytes);
  ASSERT_TRUE(words);
  // Tries the first write, then the second and so on, until an interrupted save leaves a kept
  // copy, so the test does not depend on which write that is. Ten tries bound the loop, and the
  // assertion after it catches the case where none left a copy.
  for (int nth = 1; nth <= 10 && KeptCopyBeside(path).empty(); ++nth)
    SaveEndedAt({vxfile::TFileStep::Write, "Words.odf", nth}, [&] {
      // Works on a copy, as words must keep the original bytes for the last comparison. Doubling
      // the size makes the new content differ from the old.
      std::vector<BYTE> grown = *words;
      grown.resize(grown.size() * 2);
      WriteFileBytes(path, grown.data(), grown.size());
    });
  const std::string copy = KeptCopyBeside(path);
  ASSERT_NE(copy, "");
  table->SetAlias(alias);
  table->SetFilename("Words.odf");
  // The table (and its copy) cannot be opened for the restore.
  for (int nth = 1; nth <= 3; ++nth)
    vxfile::PlanFileFault({vxfile::TFileStep::Open, "Words.odf", nth, EACCES});
  table->SetActive(true);
  // With the faults gone the second SetActive can restore the table. It is a real attempt because
  // the refused one left Active false.
  vxfile::ClearFileFaults();
  EXPECT_FALSE(table->Active());
  EXPECT_EQ(table->KeptCopyInTheWay(), copy);
  table->SetActive(true);
  EXPECT_TRUE(table->Active());
  EXPECT_EQ(table->KeptCopyInTheWay(), "");
  // Equal bytes show that the kept copy was put back, not merely that some table opened.
  EXPECT_EQ(ReadFileBytes(path, kMaxFileBytes), words);
}

// Three broadcasts in all: the open, one for the whole reopen under the new name, and the close
// caused by the empty name.
TEST_F(ODFComponentsTest, FileNameChangesReopenOrClose) {
  WriteWords("Other.odf");
  table->SetAlias(alias);
  table->SetFilename("Words.odf");
  table->SetActive(true);
  table->SetFilename("Other.odf");
  ASSERT_TRUE(table->Active());
  EXPECT_EQ(table->Table()->TableName(), "Other");
  table->SetFilename("");
  EXPECT_FALSE(table->Active());
  EXPECT_EQ(Broadcasts(), 3u);
}

// The component starts in omRead, so the first open is read-only. Both setters replace the table
// object, which is why Table() is fetched anew after each change.
TEST_F(ODFComponentsTest, ModesReopenAnActiveTable) {
  table->SetAlias(alias);
  table->SetFilename("Words.odf");
  table->SetActive(true);
  EXPECT_FALSE(table->Table()->OpenedForWriting());
  table->SetOpenMode(omReadWrite);
  ASSERT_TRUE(table->Active());
  EXPECT_TRUE(table->Table()->OpenedForWriting());
  table->SetShareMode(osDenyNone);
  EXPECT_TRUE(table->Active());
  EXPECT_EQ(table->Table()->OpenMode(), fmOpenReadWrite | fmShareDenyNone);
}

// Each way the component closes a table it wrote says whether the changes
// reached the disk.
TEST_F(ODFComponentsTest, ClosingATableThatWasWrittenReportsTheWrite) {
  // Four routes to the same close. The last one opens the table again for reading, yet must still
  // return false if the changes of the earlier table were lost.
  const std::pair<const char*, std::function<bool(TODFObj&)>> closes[] = {
      {"Close", [](TODFObj& data) { return data.Close(); }},
      {"inactive", [](TODFObj& data) { return data.SetActive(false); }},
      {"no file name", [](TODFObj& data) { return data.SetFilename(""); }},
      {"reopened for reading", [](TODFObj& data) { return data.SetOpenMode(omRead); }},
  };
  for (const auto& [name, close] : closes) {
    for (const bool diskFails : {false, true}) {
      // A fresh component per round keeps a failed close from affecting the next one. The file
      // itself is shared between rounds, so its record count is not checked.
      auto* data = new TODFObj(&owner);
      data->SetAlias(alias);
      data->SetFilename("Words.odf");
      data->SetOpenMode(omReadWrite);
      ASSERT_TRUE(data->SetActive(true)) << name;
      ASSERT_TRUE(data->Table()->AppendBlank()) << name;
      data->Table()->FindField("Word")->SetString("dog");
      // Planned after the open and the append, so those steps run undisturbed and the failure
      // falls on the closing write.
      if (diskFails) vxfile::PlanFileFault({vxfile::TFileStep::Sync, "Words.odf", 1, EIO});
      EXPECT_EQ(close(*data), !diskFails) << name << (diskFails ? ", the disk failing" : "");
      vxfile::ClearFileFaults();
      delete data;
    }
  }
}

// A caller that opens a table, writes several records and closes it pays
// for the lock once: no step of the batch looks at the file again (a look
// fails here, and the step making it would fail with it). The table is
// still read meanwhile. A table open for reading has no batch.
TEST_F(ODFComponentsTest, ABatchHoldsTheLockFromItsStartToTheClose) {
  table->SetAlias(alias);
  table->SetFilename("Words.odf");
  ASSERT_TRUE(table->SetActive(true));
  EXPECT_FALSE(table->BeginBatch());
  ASSERT_TRUE(table->SetOpenMode(omReadWrite));
  ASSERT_TRUE(table->BeginBatch());
  // A Stat fault is armed in each round and must remain unfired, which shows that appending and
  // flushing did not look at the file again. It is cleared before the second reader opens, so that
  // open cannot run into it.
  for (const char* word : {"dog", "eel"}) {
    vxfile::PlanFileFault({vxfile::TFileStep::Stat, "Words.odf", 1, EIO});
    ASSERT_TRUE(table->Table()->AppendBlank());
    table->Table()->FindField("Word")->SetString(word);
    ASSERT_TRUE(table->Table()->Flush());
    EXPECT_EQ(vxfile::FiredFileFaults(), 0) << word;
    vxfile::ClearFileFaults();
    EXPECT_TRUE(TODFFile((folder + "/Words.odf").c_str(), fmOpenRead).IsOpen()) << word;
  }
  EXPECT_TRUE(table->Close());
  // Three words from the fixture and two from the batch make five. Close ends the batch here,
  // without a call to EndBatch.
  EXPECT_EQ(TODFFile((folder + "/Words.odf").c_str(), fmOpenRead).RecordCount(), 5);
}

TEST_F(ODFComponentsTest, IndexAttachesAtOnceAndEventsReachTheTable) {
  WriteIndex("Words.idx");
  table->SetAlias(alias);
  table->SetIndexAlias(alias);
  table->SetFilename("Words.odf");
  table->SetActive(true);
  // The index alias strips the foreign folder, and assigning the name to an open table attaches
  // the index at once: one broadcast for the open, one for the index.
  table->SetIndexFilename("C:\\Elsewhere\\Words.idx");
  EXPECT_EQ(table->IndexFilename(), "Words.idx");
  EXPECT_EQ(Broadcasts(), 2u);
  EXPECT_STREQ(table->Table()->FieldAsString("Word"), "apple");

  int comparisons = 0;
  table->SetOnStrComp([&](TODFFile* sender, const char* st1, const char* st2, std::int32_t& result) {
    EXPECT_EQ(sender, table->Table());
    ++comparisons;
    result = std::strcmp(st1, st2);
  });
  // Seek returns the position in index order, not the record number. The order is apple, bird,
  // cat, so cat is at 3 although it is record 1, and the memo read below confirms that the right
  // record is current.
  EXPECT_EQ(table->Table()->Seek("cat"), 3);
  EXPECT_GT(comparisons, 0);
  EXPECT_EQ(GetMemoText(*table->Table(), "Note"), "cat");

  // After reopening, the index and the comparison handler must both be back without being assigned
  // again: bird is found at position 2, through the handler.
  table->SetActive(false);
  table->SetActive(true);
  comparisons = 0;
  EXPECT_EQ(table->Table()->Seek("bird"), 2);
  EXPECT_GT(comparisons, 0);
}

// The index events reach the table at open and on assignment, and the
// table keeps them without calling them while it is read and sought.
TEST_F(ODFComponentsTest, IndexEventsAreCopiedIntoTheTableAndNeverCalled) {
  std::vector<std::string> calls;
  // One event is assigned before the open and the other after it, so both ways of copying are
  // covered.
  table->SetOnStringIndex(
      [&](TODFFile*, const std::string& field, TIdxRec&) { calls.push_back("text " + field); });
  table->SetAlias(alias);
  table->SetFilename("Words.odf");
  ASSERT_TRUE(table->SetActive(true));
  table->SetOnNumberIndex(
      [&](TODFFile*, const std::string& field, TIdxRecNum&) { calls.push_back("number " + field); });
  TODFFile& opened = *table->Table();
  for (std::int32_t record = 1; record <= opened.RecordCount(); ++record) opened.GotoRecord(record);
  opened.Seek("bird");
  EXPECT_TRUE(calls.empty());

  // Calling the table's copies by hand proves that they are the assigned handlers, after the check
  // above that reading and seeking left them alone.
  ASSERT_TRUE(opened.OnStringIndex && opened.OnNumberIndex);
  TIdxRec text;
  TIdxRecNum number;
  opened.OnStringIndex(&opened, "Word", text);
  opened.OnNumberIndex(&opened, "Count", number);
  EXPECT_EQ(calls, (std::vector<std::string>{"text Word", "number Count"}));

  table->SetActive(false);
  ASSERT_TRUE(table->SetActive(true));
  EXPECT_TRUE(table->Table()->OnStringIndex && table->Table()->OnNumberIndex) << "copied again at open";
  table->SetOnStringIndex(nullptr);
  EXPECT_FALSE(table->Table()->OnStringIndex) << "copied on assignment";
}

// The same alias fills both slots, so its deletion has to clear both. The count is taken after
// that, so it isolates what deleting the table does.
TEST_F(ODFComponentsTest, FreedAliasIsForgottenAndDestructionDoesNotBroadcast) {
  table->SetAlias(alias);
  table->SetIndexAlias(alias);
  table->SetFilename("Words.odf");
  table->SetActive(true);
  delete alias;
  EXPECT_EQ(table->Alias(), nullptr);
  EXPECT_EQ(table->IndexAlias(), nullptr);
  const std::size_t before = Broadcasts();
  delete table;
  EXPECT_EQ(Broadcasts(), before);
}

}  // namespace
