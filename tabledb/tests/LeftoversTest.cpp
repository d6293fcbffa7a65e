// What stands beside a table that is not the table's: a user's files, whose
// names may look like a writer's temporaries, stay through every kind of
// open and write; a killed writer's own temporary goes at the next open for
// writing, never at an open for reading.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileCalls.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/TableWriter.h"
#include "testsupport/platform/FileFaults.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {
namespace leftovers {

TTableWriter Noted() {
  TTableWriter table({{"Word", ODF_FT_STRING, 5}, {"Note", ODF_FT_MEMO, 10}});
  for (const char* word : {"ant", "bee", "cat"})
    table.AddRecord().SetString("Word", word).SetMemo("Note", ODF_MEMO_TEXT, TextBytes(word));
  return table;
}

class LeftoversTest : public TTableFolder {
 protected:
  void Arrange() {
    std::filesystem::remove_all(PathOf(""));
    std::filesystem::create_directories(PathOf(""));
    ASSERT_TRUE(Noted().SaveToFile(PathOf("T.odf")));
    // The table's own index, under a name of a temporary's shape.
    Write("T.odf.idx12345~", IndexBytes("Word", {1, 2, 3}));
    for (const char* name : kUsers) Write(name, TextBytes(std::string("a user's ") + name));
    ::chmod(PathOf("T.odf.20261217~").c_str(), 0444);
    // 32 bytes of a kept copy's mark, of no file.
    TBytes mark(32, 0);
    const std::string_view magic = "VXKEPT1";
    std::copy(magic.begin(), magic.end(), mark.begin());
    Write("T.odf.kept0001~", mark);
  }
  // The last two carry the shape of this program's own names, the last one
  // a name its temporaries take, but no signature.
  static constexpr const char* kUsers[] = {
      "T.odf.backup01~",           "T.odf.20261217~", "T.odm.20261217~", "T.odf.idx12345~.20261217~",
      "T.odf.inserting.abcdefgh~", "T.odf.kept0001~", "T.odf.vx9temp0~"};
};

TEST_F(LeftoversTest, AUsersFilesStayThroughEveryOpenAndWrite) {
  using TStep = std::function<bool()>;
  const auto withTable = [this](WORD mode, const std::function<bool(TODFFile&)>& use) -> TStep {
    return [=, this] {
      TODFFile table(PathOf("T.odf").c_str(), mode);
      return table.IsOpen() && table.SetIndex(PathOf("T.odf.idx12345~").c_str(), false) && use(table) &&
             table.Close();
    };
  };
  const struct {
    const char* name;
    TStep step;
  } cases[] = {
      {"a read-only open", withTable(fmOpenRead, [](TODFFile& table) { return table.Seek("bee") != 0; })},
      {"an open for writing", withTable(fmOpenReadWrite, [](TODFFile&) { return true; })},
      {"an append",
       withTable(fmOpenReadWrite, [](TODFFile& table) { return table.AppendBlank() && table.Flush(); })},
      {"an update", withTable(fmOpenReadWrite,
                              [](TODFFile& table) {
                                table.GotoRecord(1);
                                table.FindField("Word")->SetString("ape");
                                return table.Flush();
                              })},
      {"an insert with the index", withTable(fmOpenReadWrite,
                                             [](TODFFile& table) {
                                               table.GotoRecord(2);
                                               return table.InsertBlank();
                                             })},
      {"a whole rewrite", [this] { return Noted().SaveToFile(PathOf("T.odf")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange();
    std::vector<TBytes> before;
    for (const char* name : kUsers) before.push_back(Read(name));
    EXPECT_TRUE(c.step());
    for (std::size_t i = 0; i < std::size(kUsers); ++i) EXPECT_EQ(Read(kUsers[i]), before[i]) << kUsers[i];
    EXPECT_TRUE(std::filesystem::exists(PathOf("T.odf.idx12345~")));
  }
}

// A rewrite killed before its mark stands leaves its signed temporaries
// (the memo file's, the table's and the mark's): a read-only open leaves
// them (it writes nothing), the next open for writing removes them.
TEST_F(LeftoversTest, OnlyAnOpenForWritingRemovesAKilledWritersTemporary) {
  Arrange();
  ASSERT_TRUE(
      SaveEndedAt({vxfile::TFileStep::Rename, "T.odf.", 1}, [&] { Noted().SaveToFile(PathOf("T.odf")); }));
  const std::vector<std::string> left = LeftTemporaries(PathOf(""));
  ASSERT_EQ(left.size(), std::size(kUsers) + 4);  // the index's name ends so too
  {
    TODFFile table(PathOf("T.odf").c_str(), fmOpenRead);
    ASSERT_TRUE(table.IsOpen());
  }
  EXPECT_EQ(LeftTemporaries(PathOf("")), left);
  {
    TODFFile table(PathOf("T.odf").c_str(), fmOpenReadWrite);
    ASSERT_TRUE(table.IsOpen());
  }
  EXPECT_EQ(LeftTemporaries(PathOf("")).size(), std::size(kUsers) + 1);
}

}  // namespace leftovers
}  // namespace
