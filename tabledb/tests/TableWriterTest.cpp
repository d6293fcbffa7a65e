/*
 * Saves small tables with TTableWriter into the fixture's folder and opens them with TODFFile, so
 * writer and reader check each other through the files on disk. Sample() supplies the three
 * records that several tests share; the others build narrower tables of their own. Later tests
 * turn to calls the writer refuses by throwing, to saves that return false under planned file
 * faults, and to tables held open while their files are replaced.
 */
#include "tabledb/files/TableWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/base/GlobalMemory.h"
#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/Streams.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/StructItem.h"
#include "testsupport/platform/FileFaults.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {

class TableWriterTest : public TTableFolder {
 protected:
  // The records grow sparser on purpose: the first fills each field, the second leaves the numbers
  // and the wide text unset, the third has only its word. Tests depend on this order and on the
  // exact texts, as "understanding" is too long for its field and "blank" has no memo.
  TTableWriter Sample() {
    TTableWriter writer({{"WORD", ODF_FT_STRING, 8},
                         {"PRONUNC", ODF_FT_WIDESTRING, 8},
                         {"CATEGORY", ODF_FT_BYTE, 1},
                         {"STYLE", ODF_FT_SMALLINT, 2},
                         {"Sound", ODF_FT_MEMO, 10}});
    writer.AddRecord()
        .SetString("WORD", "learn")
        .SetWideString("PRONUNC", u"l\u025C\u02D0n")
        .SetNumber("CATEGORY", 2);
    // A new statement without AddRecord still fills the first record, because the setters act on
    // the record added last.
    writer.SetNumber("STYLE", -2).SetMemo("Sound", ODF_MEMO_TEXT, TextBytes("first"));
    writer.AddRecord()
        .SetString("WORD", "understanding")
        .SetMemo("Sound", ODF_MEMO_WAVE, TextBytes("RIFF...."));
    writer.AddRecord().SetString("WORD", "blank");
    return writer;
  }
};

TEST_F(TableWriterTest, EngineReadsWhatItWrites) {
  ASSERT_TRUE(Sample().SaveToFile(PathOf("Words.odf")));
  TODFFile table(PathOf("Words.odf").c_str(), fmOpenRead);
  ASSERT_EQ(table.OpenState(), ODF_OPEN_OK);
  ASSERT_EQ(table.RecordCount(), 3);
  // The lower-case name finds the field declared as "WORD", so lookup ignores case here.
  EXPECT_STREQ(table.FieldAsString("word"), "learn");
  EXPECT_EQ(table.FieldAsWideString("PRONUNC"), u"l\u025C\u02D0");  // three units and the NUL
  EXPECT_EQ(table.FieldAsByte("CATEGORY"), 2);
  EXPECT_EQ(table.FieldAsSmallint("STYLE"), -2);
  EXPECT_EQ(GetMemoText(table, "Sound"), "first");
  table.GotoRecord(2);
  // A width of 8 holds seven characters and the NUL, so "understanding" is cut after "underst".
  EXPECT_STREQ(table.FieldAsString("WORD"), "underst");
  EXPECT_EQ(TODFMemoRef::Read(table.FieldMemoRef("Sound")).Kind, ODF_MEMO_WAVE);
  table.GotoRecord(3);
  // A record whose memo was never set gives no block, so there is nothing to free.
  EXPECT_EQ(table.GetMemoData("Sound"), 0u);
}

TEST_F(TableWriterTest, MemoSizeCountsTheBlockHeader) {
  ASSERT_TRUE(Sample().SaveToFile(PathOf("Words.odf")));
  TODFFile table(PathOf("Words.odf").c_str(), fmOpenRead);
  const TODFMemoRef ref = TODFMemoRef::Read(table.FieldMemoRef("Sound"));
  EXPECT_EQ(ref.Start, 16);
  // The reference counts 12 header bytes plus the five of "first". GetMemoData reports only the 5
  // through count, yet its block holds all 17, so a caller must not take the block's size for the
  // text's length.
  EXPECT_EQ(ref.Size, 12 + 5);
  std::int32_t count = 0;
  const HGLOBAL block = table.GetMemoData("Sound", &count);
  ASSERT_NE(block, 0u);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(GlobalSize(block), 17u);
  GlobalFree(block);
}

TEST_F(TableWriterTest, TableWithoutMemoFieldsHasNoMemoFile) {
  TTableWriter writer({{"Word", ODF_FT_STRING, 20}, {"Past", ODF_FT_STRING, 20}});
  writer.AddRecord().SetString("Word", "go").SetString("Past", "went");
  ASSERT_TRUE(writer.SaveToFile(PathOf("IrrVerbs.ODF")));
  EXPECT_TRUE(Read("IrrVerbs.ODM").empty());
  TODFFile table(PathOf("IrrVerbs.ODF").c_str(), fmOpenRead);
  EXPECT_EQ(table.OpenState(), ODF_OPEN_OK);
  EXPECT_STREQ(table.FieldAsString("Past"), "went");
  // A folder that does not exist is reported by a false result, whereas the misuse in the next
  // test throws.
  EXPECT_FALSE(writer.SaveToFile(PathOf("missing-folder/x.odf")));
}

TEST_F(TableWriterTest, CallerFaultsAreRefused) {
  EXPECT_THROW(TTableWriter({{"ELEVENCHARS", ODF_FT_STRING, 4}}), std::invalid_argument);
  EXPECT_THROW(TTableWriter({{"M", ODF_FT_MEMO, 4}}), std::invalid_argument);
  EXPECT_THROW(TTableWriter({{"A", ODF_FT_STRING, 0}}), std::invalid_argument);
  TTableWriter writer({{"Name", ODF_FT_STRING, 4}});
  // No record has been added yet, so even a known field of the right type is refused.
  EXPECT_THROW(writer.SetString("Name", "x"), std::invalid_argument);
  writer.AddRecord();
  EXPECT_THROW(writer.SetString("Other", "x"), std::invalid_argument);
  EXPECT_THROW(writer.SetNumber("Name", 1), std::invalid_argument);
}

// A save that fails leaves the memo file as it was: none where there was
// none, and untouched where the old one cannot be read (it could not be put
// back).
TEST_F(TableWriterTest, AFailedSaveLeavesTheMemoFileAsItWas) {
  using vxfile::TFaultEffect;
  using vxfile::TFileStep;
  const std::string table = PathOf("New.odf");
  vxfile::PlanFileFault({TFileStep::Write, "New.odf", 1, ENOSPC, TFaultEffect::Fail});
  EXPECT_FALSE(Sample().SaveToFile(table));
  vxfile::ClearFileFaults();
  EXPECT_FALSE(FileExists(table));
  EXPECT_FALSE(FileExists(PathOf("New.odm")));

  ASSERT_TRUE(Sample().SaveToFile(table));
  const TBytes tableBytes = Read("New.odf"), memoBytes = Read("New.odm");
  // The extra record makes this table differ from the saved one, so a save that got through would
  // show in the byte comparisons below.
  TTableWriter longer = Sample();
  longer.AddRecord().SetMemo("Sound", ODF_MEMO_TEXT, TextBytes("more"));
  vxfile::PlanFileFault({TFileStep::Open, "New.odm", 1, EIO, TFaultEffect::Fail});
  EXPECT_FALSE(longer.SaveToFile(table));
  // Proves that the save failed through the planned fault and not for some other reason.
  EXPECT_EQ(vxfile::FiredFileFaults(), 1);
  vxfile::ClearFileFaults();
  EXPECT_EQ(Read("New.odf"), tableBytes);
  EXPECT_EQ(Read("New.odm"), memoBytes);
  EXPECT_EQ(LeftTemporaries(PathOf("")), std::vector<std::string>{});
}

// A table open while a rewrite replaces it and its memo file reads the notes
// of the pair it opened: its records' references lead into the memo file
// that came with them, not into the new one. A writer moves to the new pair
// at its next step.
TEST_F(TableWriterTest, AnOpenTableReadsTheNotesOfThePairItOpened) {
  const auto noted = [](const char* note) {
    TTableWriter writer({{"Word", ODF_FT_STRING, 8}, {"Note", ODF_FT_MEMO, 10}});
    for (const char* word : {"ant", "bee"})
      writer.AddRecord().SetString("Word", word).SetMemo("Note", ODF_MEMO_TEXT, TextBytes(note));
    return writer;
  };
  const std::string path = PathOf("Noted.odf");
  ASSERT_TRUE(noted("old").SaveToFile(path));
  // Both must be opened before the second save, so that they hold the first pair when it is
  // replaced.
  TODFFile reader(path.c_str(), fmOpenRead), writer(path.c_str(), fmOpenReadWrite);
  ASSERT_TRUE(noted("a longer, new note").SaveToFile(path));
  for (TODFFile* table : {&reader, &writer}) {
    // The two notes differ in length, so the sizes kept in the old references fit only the old
    // memo file.
    table->GotoRecord(2);
    EXPECT_EQ(GetMemoText(*table, "Note"), "old");
  }
  ASSERT_TRUE(writer.Flush());
  writer.GotoRecord(1);
  EXPECT_EQ(GetMemoText(writer, "Note"), "a longer, new note");
}

}  // namespace
