/*
 * Checks the data module's set-up and shutdown, and the blob reader against a real table file. The
 * module tests construct TMainData directly and look at its folders, its components and the sound
 * it stops. The ReadRecordBlob tests share a fixture that writes a six-record Content.odf into a
 * temporary folder and opens it, so each test starts with a fresh, active table. Their record
 * numbers refer to the order of the blobs listed in SetUp.
 */
#include "lessons/data/MainData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "graphics/formats/ZlibBlock.h"
#include "platform/audio/players/PlaySound.h"
#include "platform/audio/wave/WaveFile.h"
#include "platform/base/Clock.h"
#include "platform/base/GlobalMemory.h"
#include "platform/modules/Modules.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/StructItem.h"
#include "tabledb/files/TableWriter.h"

namespace lessons {
namespace {

std::vector<BYTE> Bytes(std::string_view text) { return std::vector<BYTE>(text.begin(), text.end()); }

std::vector<BYTE> Concat(std::vector<BYTE> a, const std::vector<BYTE>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MainData, FoldersAndTablesOfTheModule) {
  TMainData data(nullptr);
  EXPECT_EQ(ProgramFolder, ::ProgramFolder());
  EXPECT_EQ(DataFolder, ProgramFolder + "Data\\");
  EXPECT_EQ(data.MainPath->Path(), DataFolder);
  EXPECT_EQ(data.DataPath->Path(), DataFolder);
  const struct {
    TODFObj* table;
    const char* name;
    const char* file;
  } tables[] = {
      {data.odfContent, "odfContent", "Content.odf"},
      {data.odfLess, "odfLess", "Lesson.odf"},
      {data.odfGrammar, "odfGrammar", "Grammar.odf"},
      {data.odfVoc, "odfVoc", "Vocabulary.odf"},
      {data.odfIVerb, "odfIVerb", "IrrVerbs.ODF"},
      {data.ODFHelp, "ODFHelp", "Help.odf"},
      {data.odfTesting, "odfTesting", "Testing.odf"},
      {data.odfTestingListen, "odfTestingListen", "TestingListen.odf"},
      {data.odfWordFamily, "odfWordFamily", "WordFamily.odf"},
      {data.odfWordForm, "odfWordForm", "WordForm.odf"},
  };
  // Finding a table by name shows both that it was named and that the module owns it.
  for (const auto& t : tables) {
    EXPECT_EQ(data.FindComponent(t.name), t.table);
    EXPECT_EQ(t.table->Filename(), t.file);
    EXPECT_EQ(t.table->Alias(), data.MainPath);
    EXPECT_EQ(t.table->OpenMode(), omRead);
    EXPECT_FALSE(t.table->Active());
  }
}

// SND_NOSTOP makes a play request fail while another sound is running, so the test uses it as a
// probe: refused before the module is destroyed, accepted after.
TEST(MainData, DestroyingTheModuleStopsPlaySound) {
  vxclock::UseVirtualTime(true);
  WaveFormat format{};
  // 16-bit mono at 8000 samples a second: 2 bytes a sample, 16000 bytes a second. The 1600 bytes
  // of silence below last a tenth of a second, so the loop flag is what keeps the sound going.
  format.format = {WAVE_FORMAT_PCM, 1, 8000, 16000, 2, 16, 0};
  const std::vector<BYTE> silence(1600, 0);
  const std::vector<BYTE> wave = WriteWaveImage(format, silence.data(), silence.size());
  ASSERT_TRUE(PlaySoundMemory(wave.data(), wave.size(), SND_ASYNC | SND_LOOP));
  EXPECT_FALSE(PlaySoundMemory(wave.data(), wave.size(), SND_ASYNC | SND_NOSTOP));  // still playing
  delete new TMainData(nullptr);
  EXPECT_TRUE(PlaySoundMemory(wave.data(), wave.size(), SND_ASYNC | SND_NOSTOP));
  // Stops the probe's own sound before the real clock comes back.
  PlaySoundA(nullptr, 0, SND_SYNC);
  vxclock::UseVirtualTime(false);
}

TEST(MainData, BlankProgramFolderEndsTheProgram) {
  // EXPECT_EXIT runs the statement in a child process, so std::exit does not end the test run. Two
  // spaces trim to an empty string, which gives exit code 0.
  EXPECT_EXIT(SetDataFolders("  "), ::testing::ExitedWithCode(0), "");
}

class ReadRecordBlobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place with the name it made.
    char pattern[] = "/tmp/lessons-data-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
    const std::vector<BYTE> stream = DeflateBest(page);
    TTableWriter writer({{"STYLE", ODF_FT_SMALLINT, 2}, {"CONTENT", ODF_FT_MEMO, 10}});
    // A blob's position, counted from 1, is its record number. A new case belongs at the end: one
    // put in between shifts the numbers the tests use, and any addition makes 7 a valid record.
    const std::vector<std::vector<BYTE>> blobs = {
        stream,                                     // 1: the memo block ends 12 zero bytes after it
        {},                                         // 2: no value
        Concat(stream, Bytes("after the stream")),  // 3
        std::vector<BYTE>(40, 0x5C),                // 4: garbage
        {stream.begin(), stream.begin() + 12},      // 5: cut short
        DeflateBest({}),                            // 6: nothing inside
    };
    for (const auto& blob : blobs) writer.AddRecord().SetMemo("CONTENT", ODF_MEMO_USERDATA, blob);
    ASSERT_TRUE(writer.SaveToFile(folder + "/Content.odf"));
    alias = new TODFAlias(&owner);
    alias->SetPath(folder);
    table = new TODFObj(&owner);
    table->SetAlias(alias);
    table->SetFilename("Content.odf");
    table->SetActive(true);
    ASSERT_TRUE(table->Active());
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Takes the block; its bytes.
  static std::vector<BYTE> Take(HGLOBAL block) {
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    std::vector<BYTE> copy(bytes, bytes + GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return copy;
  }

  // Initialised with the fixture object, so it is ready when SetUp compresses it.
  const std::vector<BYTE> page = Bytes("a picture page, repeated; a picture page, repeated");
  std::string folder;
  // Owns the alias and the table made in SetUp, so the raw pointers below are never deleted by
  // hand.
  TComponent owner{nullptr};
  TODFAlias* alias = nullptr;
  TODFObj* table = nullptr;
};

// Record 3 has extra text after its stream and must still give the same bytes as record 1.
TEST_F(ReadRecordBlobTest, BlockIsExactlyTheInflatedData) {
  for (std::int32_t recNo : {1, 3}) {
    const HGLOBAL block = ReadRecordBlob(table, "CONTENT", recNo);
    ASSERT_NE(block, 0u) << recNo;
    EXPECT_EQ(Take(block), page) << recNo;
  }
  // The last read leaves the table on its record.
  EXPECT_EQ(table->Table()->RecNo(), 3);
}

// The table is put on record 2 first, so an unwanted move would show. With six records, 7 is the
// first number past the end and 0 the last one before the start.
TEST_F(ReadRecordBlobTest, RecordsOutsideTheTableGiveNothingAndDoNotMove) {
  table->Table()->GotoRecord(2);
  for (std::int32_t recNo : {0, -1, 7}) {
    EXPECT_EQ(ReadRecordBlob(table, "CONTENT", recNo), 0u) << recNo;
    EXPECT_EQ(table->Table()->RecNo(), 2);
  }
}

// Covers an empty memo, an unknown field, a field that is not a memo, a stream with no data and a
// null table. None of these counts as damage, so the table must still be active afterwards.
TEST_F(ReadRecordBlobTest, NoValueGivesNothing) {
  EXPECT_EQ(ReadRecordBlob(table, "CONTENT", 2), 0u);
  EXPECT_EQ(ReadRecordBlob(table, "MISSING", 1), 0u);
  EXPECT_EQ(ReadRecordBlob(table, "STYLE", 1), 0u);
  EXPECT_EQ(ReadRecordBlob(table, "CONTENT", 6), 0u);
  EXPECT_EQ(ReadRecordBlob(nullptr, "CONTENT", 1), 0u);
  EXPECT_TRUE(table->Active());
  table->SetActive(false);
  EXPECT_EQ(ReadRecordBlob(table, "CONTENT", 1), 0u);
}

TEST_F(ReadRecordBlobTest, DamagedStreamsGiveNothingAndCloseTheTable) {
  for (std::int32_t recNo : {4, 5}) {
    // The failed read of the previous round closed the table; without reopening it, record 5 would
    // give null merely because the table is inactive.
    table->SetActive(true);
    EXPECT_EQ(ReadRecordBlob(table, "CONTENT", recNo), 0u) << recNo;
    EXPECT_FALSE(table->Active()) << recNo;
    // A closed table has no file object, so a caller must check Active again after a null result
    // before using Table().
    EXPECT_EQ(table->Table(), nullptr);
  }
}

}  // namespace
}  // namespace lessons
