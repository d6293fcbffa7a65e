/*
 * Checks how rows of tab-separated text become a table. Valid rows go through ParseRows and
 * BuildTable to a file on disk, which is opened again and compared field by field; bad rows must
 * raise a TSourceError whose text gives the source and the line. The tests share one table layout,
 * kWords, and one memo source, kMemos.
 */
#include "tools/contentbuild/TableBuild.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/Streams.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/StructItem.h"

namespace contentbuild {
namespace {

const TTableSource kWords{"Words.odf",
                          "words.tsv",
                          {{"WORD", ODF_FT_STRING, 12},
                           {"CATEGORY", ODF_FT_BYTE, 1},
                           {"VIETNAMESE", ODF_FT_WIDESTRING, 20},
                           {"Sound", ODF_FT_MEMO, 10}}};
const TMemoCells kMemos(VX_CONTENT_DIR);

// Returns the fault's text, or "" when BuildTable accepts the rows. Parsing stands outside the
// try, so a fault raised there would leave this function instead of being returned.
std::string FaultOf(const std::string& rows) {
  const TRows parsed = ParseRows(rows, "words.tsv");
  try {
    BuildTable(kWords, &parsed, "words.tsv", kMemos);
  } catch (const TSourceError& error) {
    return error.what();
  }
  return "";
}

TEST(TableBuild, RowsBecomeRecords) {
  // The columns stand in another order than the fields of kWords, and the note column has no
  // field, so cells must be matched by column name.
  const TRows rows = ParseRows(
      "WORD\t# English note\tVIETNAMESE\tCATEGORY\tSound\nlearn\tto study\thọc\t2\t1, 2\\n3\ngo\t\tđi\t0\t\n",
      "w");
  const TTableWriter writer = BuildTable(kWords, &rows, "w", kMemos);
  const std::string path = ::testing::TempDir() + "Words.odf";
  ASSERT_TRUE(writer.SaveToFile(path));
  TODFFile table(path.c_str(), fmOpenRead);
  ASSERT_EQ(table.OpenState(), ODF_OPEN_OK);
  ASSERT_EQ(table.RecordCount(), 2);
  EXPECT_STREQ(table.FieldAsString("WORD"), "learn");
  EXPECT_EQ(table.FieldAsWideString("VIETNAMESE"), u"học");
  EXPECT_EQ(table.FieldAsByte("CATEGORY"), 2);
  // The cell holds a backslash and an n, which the memo gives back as CR LF.
  EXPECT_EQ(GetMemoText(table, "Sound"), "1, 2\r\n3");
  table.GotoRecord(2);
  EXPECT_STREQ(table.FieldAsString("WORD"), "go");
  EXPECT_EQ(table.GetMemoData("Sound"), 0u);
  std::filesystem::remove(path);
  std::filesystem::remove(MemoFileNameOf(path));
}

TEST(TableBuild, WithoutRowsTheTableIsEmpty) {
  EXPECT_EQ(BuildTable(kWords, nullptr, "", kMemos).RecordCount(), 0);
}

TEST(TableBuild, FaultsNameTheRow) {
  const struct {
    const char* rows;
    const char* fault;
  } cases[] = {
      {"WORD\nh\xE1\xBB\x8D"
       "c\n",
       "words.tsv:2: 8-bit field WORD takes ASCII only (write &#N for others)"},
      {"WORD\nunderstanding\n", "words.tsv:2: \"understanding\" is too long for field WORD"},
      {"CATEGORY\n\nx1\n", "words.tsv:3: \"x1\" is no number for field CATEGORY"},
      {"Sound\nsing:abc\n", "words.tsv:2: unknown memo form \"sing:\""},
      {"MEANING\nabc\n", "words.tsv:1: column \"MEANING\" is no field of Words.odf"},
  };
  for (const auto& c : cases) EXPECT_EQ(FaultOf(c.rows), c.fault) << c.rows;
}

}  // namespace
}  // namespace contentbuild
