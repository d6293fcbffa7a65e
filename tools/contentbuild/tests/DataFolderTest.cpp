// The Data folder the build made from content/: what the program reads.
#include "tools/contentbuild/DataBuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/PictureLibrary.h"
#include "platform/audio/wave/WaveFile.h"
#include "platform/files/Streams.h"
#include "scenes/files/SceneFile.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/StructItem.h"
#include "tools/contentbuild/ContentSources.h"

namespace contentbuild {
namespace {

// The built folder under test and the sources it is compared with. Both macros have to be defined
// when this is compiled.
const std::string kData = VX_DATA_DIR;
const std::string kContent = VX_CONTENT_DIR;

std::string Source(const std::string& name) {
  // Binary mode leaves the line ends as they stand in the file. A file that cannot be opened gives
  // an empty string, not an exception.
  std::ifstream file(kContent + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The caller owns the table. ASSERT_EQ needs a function that returns void, so a failed open is
// recorded with EXPECT_EQ and the table is handed back all the same.
std::unique_ptr<TODFFile> OpenTable(const std::string& name) {
  auto table = std::make_unique<TODFFile>((kData + "/" + name).c_str(), fmOpenRead);
  EXPECT_EQ(table->OpenState(), ODF_OPEN_OK) << name;
  return table;
}

// The table's rows: its 8-bit fields in order, tab-separated.
std::vector<std::string> Lines(TODFFile& table, const std::vector<const char*>& fields) {
  std::vector<std::string> lines;
  // Records are numbered from 1. GotoRecord chooses the record that the FieldAsString calls then
  // read from.
  for (int n = 1; n <= table.RecordCount(); ++n) {
    table.GotoRecord(n);
    std::string line;
    // A tab goes in only once the line holds text, so no line starts with one. The std::string is
    // needed because two char pointers cannot be joined with +.
    for (const char* field : fields)
      line += std::string(line.empty() ? "" : "\t") + table.FieldAsString(field);
    lines.push_back(line);
  }
  return lines;
}

// Parses the schema source again and holds each built table against it, position by position. The
// field counts are asserted first, since the inner loop reads the table's fields by the schema's
// indexes.
TEST(DataFolder, EveryTableOfTheSchemaOpensWithItsFields) {
  const auto tables = ParseSchema(Source(kSchemaSource), kSchemaSource);
  ASSERT_EQ(tables.size(), 10u);
  std::set<std::string> names;
  for (const TTableSource& source : tables) {
    names.insert(source.FileName);
    auto table = OpenTable(source.FileName);
    ASSERT_EQ(table->Fields().Count, static_cast<int>(source.Fields.size())) << source.FileName;
    for (std::size_t i = 0; i < source.Fields.size(); ++i) {
      EXPECT_EQ(table->Fields().Item(int(i))->FieldName(), source.Fields[i].Name);
      EXPECT_EQ(table->Fields().Item(int(i))->Desc.FieldType, source.Fields[i].Type);
    }
  }
  // Ten tables giving ten different names also proves that no table is listed twice, as a set
  // drops duplicates. Upper and lower case count: IrrVerbs.ODF has its ending in capitals.
  EXPECT_EQ(names, (std::set<std::string>{"Lesson.odf", "Content.odf", "Grammar.odf", "Testing.odf",
                                          "TestingListen.odf", "Vocabulary.odf", "WordForm.odf",
                                          "IrrVerbs.ODF", "WordFamily.odf", "Help.odf"}));
}

TEST(DataFolder, IrregularVerbsHoldTheirSourceRows) {
  auto table = OpenTable("IrrVerbs.ODF");
  const std::vector<std::string> lines = Lines(*table, {"Word", "Past", "PP"});
  const TRows rows = ParseRows(Source("IrrVerbs.tsv"), "IrrVerbs.tsv");
  // With equal sizes asserted, one index may serve both lists below.
  ASSERT_EQ(lines.size(), rows.Rows.size());
  ASSERT_GE(lines.size(), 5u);
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i], rows.Rows[i][0] + "\t" + rows.Rows[i][1] + "\t" + rows.Rows[i][2]);
  // A verb with a second form in brackets: the space and the brackets must come through the table
  // unchanged.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "learn\tlearnt (learned)\tlearnt (learned)"), lines.end());
  // Lines sharing a beginning, for the search: "be", "become", "begin".
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("be", 0) == 0; }),
      3);
  // FindField gives null for a name that is not among the table's fields.
  EXPECT_EQ(table->FindField("VIETNAMESE"), nullptr);
}

TEST(DataFolder, WordFamiliesFillEveryField) {
  auto table = OpenTable("WordFamily.odf");
  const TRows rows = ParseRows(Source("WordFamily.tsv"), "WordFamily.tsv");
  ASSERT_GE(table->RecordCount(), 3);
  ASSERT_EQ(table->RecordCount(), static_cast<int>(rows.Rows.size()));
  for (int n = 1; n <= table->RecordCount(); ++n) {
    table->GotoRecord(n);
    // No field may be empty in any record, so a word family with a gap in the source fails here.
    for (const char* field : {"MAIN", "VERB", "NOUN", "ADJ", "ADVERB"})
      EXPECT_STRNE(table->FieldAsString(field), "") << n << " " << field;
  }
  // Record numbers start at 1 and Rows at 0, so record 1 is the source's first row.
  table->GotoRecord(1);
  EXPECT_EQ(std::string(table->FieldAsString("MAIN")), rows.Rows[0][0]);
}

TEST(DataFolder, PictureLibraryHoldsTheDialogBackgrounds) {
  const std::string library = kData + "/Velmorax9.dil";
  ASSERT_TRUE(ValidDibLib(library.c_str()));
  EXPECT_GE(LibDibCount(library.c_str()), 3u);
  // Items are fetched by their number, counted from 1. Item 2 is counted above but not measured
  // here.
  const struct { LONG item, width, height; } items[] = {{1, 750, 400}, {3, 420, 300}};
  for (const auto& item : items) {
    // The unique_ptr takes over the returned object. The null check has to stop the test before
    // the size is read.
    std::unique_ptr<TDibBaseObj> picture(DibObjectFromLib(library.c_str(), item.item));
    ASSERT_NE(picture, nullptr) << item.item;
    EXPECT_EQ(picture->Width, item.width);
    EXPECT_EQ(picture->Height, item.height);
  }
}

TEST(DataFolder, MusicPiecesPlayAndSettingsAreLeftToTheProgram) {
  for (const char* name : {"Music1.wav", "Music2.wav", "Music3.wav"}) {
    const auto wave = ReadWaveFile(kData + "/Music/" + name);
    ASSERT_TRUE(wave.has_value()) << name;
    // More than 44100 bytes of sample data are asked for, so a header with a mere stub of sound
    // does not pass.
    EXPECT_GT(wave->data.size(), 2u * 22050) << name;
  }
  // The program makes them in its own folder (the parent of Data) when it runs.
  for (const char* name : {"ModeScreen.txt", "BaseMusic.txt"})
    EXPECT_FALSE(std::filesystem::exists(kData + "/" + name));
}

TEST(DataFolder, RecordingsAreSpokenIntoTheirFolders) {
  const TRows rows = ParseRows(Source(kSoundSource), kSoundSource);
  // The first cell of a row is the recording's path inside the Data folder. These four must be
  // listed with exactly this spelling and these spaces.
  for (const char* name : {"Mark/You are excellent.wav", "Mark/You are a good student.wav",
                           "Mark/Try to be better.wav", "Mark/Please try again.wav"}) {
    EXPECT_TRUE(std::any_of(rows.Rows.begin(), rows.Rows.end(), [&](const auto& row) {
      return row[0] == name;
    })) << name;
  }
  for (const auto& row : rows.Rows) {
    const auto wave = ReadWaveFile(kData + "/" + row[0]);
    ASSERT_TRUE(wave.has_value()) << row[0];
    // 44 bytes is the header of a plain PCM wave: 12 for RIFF and WAVE, 24 for the fmt chunk and 8
    // for the head of the data chunk. A file with a further chunk would be longer and fail.
    EXPECT_EQ(std::filesystem::file_size(kData + "/" + row[0]), 44 + wave->data.size()) << row[0];
  }
}

TEST(DataFolder, LessonsHaveTheirTitlesAndTheChooserScene) {
  const auto table = OpenTable("Lesson.odf");
  const TRows rows = ParseRows(Source("Lesson.tsv"), "Lesson.tsv");
  ASSERT_EQ(table->RecordCount(), std::int32_t(rows.Rows.size()));
  table->GotoRecord(1);
  EXPECT_EQ(std::string(table->FieldAsString("TITLE")), rows.Rows[0][1]);
  // This title is read as UTF-16 and compared with a u literal, while TITLE above is compared as
  // 8-bit text.
  EXPECT_EQ(table->FieldAsWideString("VIETNAMESE"), u"Một người bạn qua thư đến thăm");
  std::ifstream file(kData + "/Lesson.dad", std::ios::binary);
  // The parentheses around the first iterator are needed: without them the line would declare a
  // function.
  const std::vector<std::uint8_t> scene((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  EXPECT_TRUE(vxscene::IsSceneImage(scene.data(), scene.size()));
}

// The help page on choosing a lesson names the chooser's buttons without a
// unit number by the titles the chooser shows on them.
TEST(DataFolder, HelpNamesTheChoosersButtonsAsTheyRead) {
  const TRows rows = ParseRows(Source("Lesson.tsv"), "Lesson.tsv");
  const std::string help = Source("help/page1.txt");
  int named = 0;
  for (const auto& row : rows.Rows) {
    // An empty first cell marks a button without a unit number; the other rows are skipped.
    if (!row[0].empty()) continue;
    EXPECT_NE(help.find(row[1]), std::string::npos) << row[1];
    ++named;
  }
  // Without this the test would also pass when no row had an empty first cell and nothing had been
  // compared.
  EXPECT_GT(named, 0);
}

TEST(DataFolder, BuildingFromAMissingFolderSaysWhatFailed) {
  const std::string target = ::testing::TempDir() + "data-folder-test";
  try {
    BuildDataFolder(kContent + "/missing", target);
    FAIL();
  } catch (const std::runtime_error& error) {
    // The schema is the first source whose absence stops the build, so its path is the one named.
    EXPECT_EQ(std::string(error.what()), "cannot read " + kContent + "/missing/schema.txt");
  }
  // It does not matter whether the build got as far as making the folder: remove_all treats a
  // missing path as nothing to do.
  std::filesystem::remove_all(target);
}

}  // namespace
}  // namespace contentbuild
