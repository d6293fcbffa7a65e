// Whether a file is this table's index, and so may be written as one: only
// a file that read as an index, whose key names one of the table's fields,
// and whose entries lead to the table's records in key order is; never the
// table's own file, its memo file, another table's index of the same shape,
// or a file of another kind a crafted mark or a script names. And how an
// index out of step is read where it is not rewritten: through the key order.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/FileCalls.h"
#include "platform/files/KeptCopy.h"
#include "tabledb/files/InsertMark.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/TableWriter.h"
#include "testsupport/platform/FileFaults.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {
namespace index_ownership {

TTableImage Words(const std::vector<const char*>& words, const char* field = "Word") {
  TTableImage image({{field, ODF_FT_STRING, 5}});
  for (const char* word : words) image.AddRecord().SetString(field, word);
  return image;
}

const std::vector<const char*> kSorted{"ant", "bee", "cat", "dog", "eel"};

class IndexOwnershipTest : public TTableFolder {
 protected:
  // Opens the table for writing with the index at `index` (its insert's
  // mark naming it, as an insert cut short leaves it), then inserts
  // through it; whether the insert was made.
  bool OpenAndInsert(const std::string& table, const std::string& index) {
    MarkInsert(PathOf(table), PathOf(index));
    TODFFile opened(PathOf(table).c_str(), fmOpenReadWrite);
    EXPECT_TRUE(opened.IsOpen());
    opened.SetIndex(PathOf(index).c_str(), false);
    opened.GotoRecord(2);
    return opened.InsertBlank() && opened.Close();
  }
};

TEST_F(IndexOwnershipTest, OnlyThisTablesIndexIsWritten) {
  struct TCase {
    const char* name;
    const char* table;
    const char* index;
    std::function<void()> arrange;
    bool own;
  };
  const std::string notes(360, 'n');
  const TCase cases[] = {
      {"a file the header check refuses", "Words.odf", "notes.txt",
       [&] {
         Write("Words.odf", Words(kSorted).Bytes());
         Write("notes.txt", TBytes(notes.begin(), notes.end()));
       },
       false},
      {"a file the header check refuses, beside a field without a name", "Hostile.odf", "notes.txt",
       [&] {
         Write("Hostile.odf", Words({"a"}, "").Bytes());
         Write("notes.txt", TBytes(notes.begin(), notes.end()));
       },
       false},
      {"an empty key name", "Hostile.odf", "Empty.idx",
       [&] {
         Write("Hostile.odf", Words({"a", "b"}, "").Bytes());
         Write("Empty.idx", IndexBytes("", {1, 2}));
       },
       false},
      {"a foreign index of the same shape", "Words.odf", "Other.idx",
       [&] {
         Write("Words.odf", Words({"eel", "cat", "ant", "dog", "bee"}).Bytes());
         Write("Other.odf", Words({"dog", "ant", "eel", "bee", "cat"}).Bytes());
         Write("Other.idx", IndexBytes("Word", {2, 4, 5, 1, 3}));
       },
       false},
      {"a foreign index that orders this table too, named after its own", "Words.odf", "Other.idx",
       [&] {
         Write("Words.odf", Words(kSorted).Bytes());
         Write("Other.odf", Words({"ape", "bat", "cow", "doe", "elk"}).Bytes());
         Write("Other.idx", IndexBytes("Word", {1, 2, 3, 4, 5}));
       },
       false},
      {"the table itself", "Words.odf", "Words.odf", [&] { Write("Words.odf", Words(kSorted).Bytes()); },
       false},
      {"its memo file", "Noted.odf", "Noted.odm",
       [&] {
         TTableWriter noted({{"Word", ODF_FT_STRING, 5}, {"Note", ODF_FT_MEMO, 10}});
         for (const char* word : kSorted) noted.AddRecord().SetString("Word", word);
         ASSERT_TRUE(noted.SaveToFile(PathOf("Noted.odf")));
       },
       false},
      // Blank or equal keys prove no order: only the name can make such an
      // index this table's.
      {"an index named after neither, beside a table whose keys are blank", "Blank.odf", "Names.idx",
       [&] {
         Write("Blank.odf", Words(std::vector<const char*>(14, "")).Bytes());
         Write("Classa.odf", Words(kSorted).Bytes());
         Write("Names.idx", IndexBytes("Word", {1, 2, 3, 4, 5}));
       },
       false},
      {"an index named after neither, beside a table whose keys are equal", "Same.odf", "Names.idx",
       [&] {
         Write("Same.odf", Words(std::vector<const char*>(6, "ant")).Bytes());
         Write("Names.idx", IndexBytes("Word", {1, 2, 3, 4, 5}));
       },
       false},
      {"its own index, named after it, its keys blank", "Blank.odf", "Blank.idx",
       [&] {
         Write("Blank.odf", Words(std::vector<const char*>(5, "")).Bytes());
         Write("Blank.idx", IndexBytes("Word", {1, 2, 3, 4, 5}));
       },
       true},
      {"its own index, named after neither, its keys rising", "Words.odf", "Names.idx",
       [&] {
         Write("Words.odf", Words({"eel", "cat", "ant", "dog", "bee"}).Bytes());
         Write("Names.idx", IndexBytes("Word", {3, 5, 2, 4, 1}));
       },
       true},
      // Every entry is read: one pair out of order past where a sample
      // looks is enough.
      {"a foreign index out of order between its samples", "Words.odf", "Names.idx",
       [&] {
         std::vector<const char*> words;
         for (const char* word : {"aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak", "al"})
           words.push_back(word);
         std::swap(words[8], words[9]);
         Write("Words.odf", Words(words).Bytes());
         Write("Names.idx", IndexBytes("Word", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
       },
       false},
      {"its own index, stale", "Words.odf", "Words.idx",
       [&] {
         Write("Words.odf", Words(kSorted).Bytes());
         Write("Words.idx", IndexBytes("Word", {1, 2, 3, 4, 5, 1}));
       },
       true},
      {"its own index, in another order than the records'", "Words.odf", "Words.idx",
       [&] {
         Write("Words.odf", Words({"eel", "cat", "ant", "dog", "bee"}).Bytes());
         Write("Words.idx", IndexBytes("Word", {3, 5, 2, 4, 1}));
       },
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(PathOf(""));
    std::filesystem::create_directories(PathOf(""));
    c.arrange();
    const TBytes before = Read(c.index);
    const bool inserted = OpenAndInsert(c.table, c.index);
    EXPECT_EQ(inserted, c.own);
    if (c.own) {
      EXPECT_NE(Read(c.index), before);
    } else {
      EXPECT_EQ(Read(c.index), before);
    }
  }
}

// Another table's index opened beside a table of the same shape stays as it
// was, and its own table's insert through it is made after.
TEST_F(IndexOwnershipTest, ASiblingsIndexStaysItsOwn) {
  Write("Results.odf", Words({"eel", "cat", "ant", "dog", "bee"}).Bytes());
  Write("Results.idx", IndexBytes("Word", {3, 5, 2, 4, 1}));
  Write("Class.odf", Words({"bee", "ant", "dog", "eel", "cat"}).Bytes());
  const TBytes index = Read("Results.idx");
  {
    TODFFile sibling(PathOf("Class.odf").c_str(), fmOpenReadWrite);
    sibling.SetIndex(PathOf("Results.idx").c_str(), false);
    sibling.GotoRecord(2);
    EXPECT_FALSE(sibling.InsertBlank());
  }
  EXPECT_EQ(Read("Results.idx"), index);
  TODFFile own(PathOf("Results.odf").c_str(), fmOpenReadWrite);
  ASSERT_TRUE(own.SetIndex(PathOf("Results.idx").c_str(), false));
  own.GotoRecord(2);
  EXPECT_TRUE(own.InsertBlank());
  EXPECT_TRUE(own.Close());
  EXPECT_EQ(Read("Results.idx").size(), index.size() + 4);
}

// The insert mark holds an index's name on a line: a name with a line break
// (or any control character) is refused, and nothing is written.
TEST_F(IndexOwnershipTest, AnIndexNameWithALineBreakIsRefused) {
  Write("Words.odf", Words(kSorted).Bytes());
  const TBytes table = Read("Words.odf");
  TODFFile opened(PathOf("Words.odf").c_str(), fmOpenReadWrite);
  for (const char* name : {"Words\n.idx", "Words.idx\n/etc/x", "Wo\x01rds.idx"}) {
    errno = 0;
    EXPECT_FALSE(opened.SetIndex(PathOf(name).c_str(), false));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_FALSE(MarkInsert(PathOf("Words.odf"), PathOf(name)));
  }
  EXPECT_TRUE(opened.Close());
  EXPECT_EQ(Read("Words.odf"), table);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(PathOf("")))
    files.push_back(entry.path().filename());
  EXPECT_EQ(files, std::vector<std::string>{"Words.odf"});
}

// A reader that opens a table an insert was killed in (between table and
// index, the mark left), or one whose index is stale, before any writer
// rebuilds the index, finds every key through it.
TEST_F(IndexOwnershipTest, AReaderOfAnIndexOutOfStepFindsEveryKey) {
  std::vector<std::string> keys;
  for (int n = 0; n < 210; ++n) keys.push_back("k" + std::to_string(1000 + n));
  std::vector<std::string> stored = keys;
  std::shuffle(stored.begin(), stored.end(), std::mt19937(5));
  std::vector<std::int32_t> own;
  for (const std::string& key : keys)
    own.push_back(std::int32_t(std::find(stored.begin(), stored.end(), key) - stored.begin()) + 1);
  std::vector<const char*> words;
  for (const std::string& word : stored) words.push_back(word.c_str());
  struct TCase {
    const char* name;
    std::function<void()> arrange;
  };
  const TCase cases[] = {
      {"an insert killed between table and index",
       [&] {
         const pid_t child = ::fork();
         ASSERT_GE(child, 0);
         if (child == 0) {
           TODFFile table(PathOf("Words.odf").c_str(), fmOpenReadWrite);
           table.SetIndex(PathOf("Words.idx").c_str(), false);
           table.GotoRecord(100);
           vxfile::PlanFileFault(
               {vxfile::TFileStep::Rename, "Words.idx", 1, 0, vxfile::TFaultEffect::EndProcess});
           table.InsertBlank();
           ::_exit(0);
         }
         int status = 0;
         ASSERT_EQ(::waitpid(child, &status, 0), child);
         ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 137);
         ASSERT_TRUE(std::filesystem::exists(InsertMarkName(PathOf("Words.odf"))));
       }},
      {"a stale index",
       [&] {
         std::vector<std::int32_t> stale = own;
         stale.push_back(1);
         Write("Words.idx", IndexBytes("Word", stale));
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Write("Words.odf", Words(words).Bytes());
    Write("Words.idx", IndexBytes("Word", own));
    c.arrange();
    const TBytes table = Read("Words.odf"), index = Read("Words.idx");
    TODFFile reader(PathOf("Words.odf").c_str(), fmOpenRead);
    reader.SetIndex(PathOf("Words.idx").c_str(), false);
    int missed = 0;
    for (const std::string& key : keys) {
      if (reader.Seek(key.c_str()) == 0 || reader.FieldAsString("Word") != key) ++missed;
    }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(Read("Words.odf"), table);
    EXPECT_EQ(Read("Words.idx"), index);
  }
}

// An index with a second name is written in place: a writer killed while it
// wrote the index leaves the index's kept copy, and a reader of the table
// that opens the index next puts the old bytes back before it reads them.
TEST_F(IndexOwnershipTest, AnIndexLeftHalfWrittenInPlaceIsPutBackWhenOpened) {
  std::vector<const char*> words{"eel", "cat", "ant", "dog", "bee"};
  Write("Words.odf", Words(words).Bytes());
  const TBytes own = IndexBytes("Word", {3, 5, 2, 4, 1});
  Write("Words.idx", own);
  std::filesystem::create_hard_link(PathOf("Words.idx"), PathOf("Linked.idx"));
  // The new bytes' temporary, the copy and its mark go first; the write
  // into the index is where the writer ends.
  ASSERT_TRUE(SaveEndedAt({vxfile::TFileStep::Write, "Words.idx", 4}, [&] {
    TODFFile table(PathOf("Words.odf").c_str(), fmOpenReadWrite);
    table.SetIndex(PathOf("Words.idx").c_str(), false);
    table.GotoRecord(2);
    table.InsertBlank();
  }));
  ASSERT_FALSE(KeptCopyBeside(PathOf("Words.idx")).empty());
  TBytes torn = own;
  torn.resize(own.size() - 6);  // as a write cut between two of its chunks would leave it
  for (std::size_t i = 15; i < torn.size(); ++i) torn[i] ^= 0x55;
  std::ofstream(PathOf("Words.idx"), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(torn.data()), std::streamsize(torn.size()));
  TODFFile reader(PathOf("Words.odf").c_str(), fmOpenRead);
  reader.SetIndex(PathOf("Words.idx").c_str(), false);
  for (const char* word : words) {
    EXPECT_NE(reader.Seek(word), 0) << word;
    EXPECT_EQ(reader.FieldAsString("Word"), std::string(word));
  }
  EXPECT_EQ(Read("Linked.idx"), own);
  EXPECT_EQ(KeptCopyBeside(PathOf("Words.idx")), "");
}

}  // namespace index_ownership
}  // namespace
