/*
 * Checks how one table cell becomes a memo value, which is a kind and its bytes. The start of the
 * cell picks the form: plain text, a file's bytes, a sheet that is built and deflated, or words
 * spoken into a wave. The fixture lays out a fresh folder tree for each of its tests, with a
 * content folder, a file outside it and symbolic links that lead out, so that the rules for paths
 * can be tried. Cells opens that content folder, and FaultOf gives the message of the TSourceError
 * a cell causes. The last test needs no folder and checks the names of recordings.
 */
#include "tools/contentbuild/MemoCells.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "graphics/formats/ZlibBlock.h"
#include "platform/audio/wave/WaveFile.h"
#include "platform/base/ByteOrder.h"
#include "tabledb/files/MemoFile.h"
#include "tools/contentbuild/ContentSources.h"
#include "tools/contentbuild/DataBuild.h"
#include "tools/contentbuild/SheetBuild.h"

namespace contentbuild {
namespace {

// A content folder with one file and one file beside it, outside.
class MemoCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder a test: the tests of this file may run side by side.
    root_ = std::filesystem::path(::testing::TempDir()) /
            ("memo-cells-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Whatever an earlier run left under this name has to go first, as create_symlink throws when
    // the link already exists.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "content" / "pages");
    // The length 3 keeps the NUL and the B behind it; a string made from the literal alone would
    // end after A. The temporary stream closes at the end of the statement, so the file is
    // complete before a test reads it.
    std::ofstream(root_ / "content" / "pages" / "note.bin", std::ios::binary) << std::string("A\0B", 3);
    std::ofstream(root_ / "content" / "tone.wav", std::ios::binary) << "RIFF";
    std::ofstream(root_ / "secret.txt") << "outside";
    std::ofstream(root_ / "content" / "pages" / "page.txt") << "size 40 30\nregion 0 0 10 10 \"a\"\n";
    std::ofstream(root_ / "content" / "pages" / "bad.txt") << "size 40 30\nregion 0 0 10\n";
    // Names inside the folder that lead out of it.
    std::filesystem::create_symlink(root_ / "secret.txt", root_ / "content" / "leak.txt");
    // Through this link content/up/secret.txt reaches the file outside, although the path has no
    // dots in it.
    std::filesystem::create_symlink(root_, root_ / "content" / "up");
  }
  // remove_all deletes symbolic links without following them, so the link back to root_ makes no
  // loop.
  void TearDown() override { std::filesystem::remove_all(root_); }

  TMemoCells Cells() const { return TMemoCells(root_ / "content"); }
  std::string FaultOf(std::string_view cell) const {
    try {
      Cells().Value(cell, {"rows.tsv", 7});
    } catch (const TSourceError& error) {
      return error.what();
    }
    return "";
  }

  std::filesystem::path root_;
};

TEST_F(MemoCellsTest, CellsGiveTheirKindAndBytes) {
  // A written \n becomes CR LF, \t a tab and a doubled backslash a single one. The prefix text:
  // takes the rest literally, so a text may itself start with file:. A word with a capital, like
  // Note:, is no prefix. Paths may use either slash, and dots are fine as long as the path ends
  // inside the folder.
  const struct {
    const char* cell;
    BYTE kind;
    std::string bytes;
  } cases[] = {
      {"", ODF_MEMO_NONE, ""},
      {"12, 13 14;15", ODF_MEMO_TEXT, "12, 13 14;15"},
      {"one\\ntwo\\tthree\\\\four", ODF_MEMO_TEXT, "one\r\ntwo\tthree\\four"},
      {"Note: capital words are text", ODF_MEMO_TEXT, "Note: capital words are text"},
      {"text:file:a.txt", ODF_MEMO_TEXT, "file:a.txt"},
      {"file:pages/note.bin", ODF_MEMO_DATAFILE, std::string("A\0B", 3)},
      {"file:pages\\note.bin", ODF_MEMO_DATAFILE, std::string("A\0B", 3)},
      {"file:./pages/../tone.wav", ODF_MEMO_WAVE, "RIFF"},
  };
  for (const auto& c : cases) {
    const TMemoValue value = Cells().Value(c.cell, {"rows.tsv", 2});
    EXPECT_EQ(value.Kind, c.kind) << c.cell;
    // Both strings are built with a known length, so the NUL in note.bin does not cut the
    // comparison short.
    EXPECT_EQ(std::string(value.Bytes.begin(), value.Bytes.end()), c.bytes) << c.cell;
  }
}

TEST_F(MemoCellsTest, SheetsBecomeDeflatedBlobs) {
  // The page has just a size and a region, lines that all four kinds of sheet accept, so one file
  // serves them all.
  for (const char* form : {"page", "exercise", "matcher", "questioner"}) {
    const TMemoValue value = Cells().Value(std::string(form) + ":pages/page.txt", {"rows.tsv", 2});
    EXPECT_EQ(value.Kind, ODF_MEMO_USERDATA) << form;
    std::vector<BYTE> inflated;
    ASSERT_TRUE(TInflater(value.Bytes).ReadToEnd(inflated)) << form;
    const TSheetKind kind = std::string(form) == "page"       ? TSheetKind::Page
                            : std::string(form) == "exercise" ? TSheetKind::Exercise
                            : std::string(form) == "matcher"  ? TSheetKind::Matcher
                                                              : TSheetKind::Questioner;
    // The text has to be the same as what SetUp writes to page.txt, since the inflated bytes are
    // compared with a sheet built directly from it.
    EXPECT_EQ(inflated, BuildSheet(kind, "size 40 30\nregion 0 0 10 10 \"a\"\n", "pages/page.txt")) << form;
  }
  // A fault inside a sheet names the sheet and its own line, while a bad path is the fault of the
  // cell and names the row's source.
  EXPECT_EQ(FaultOf("exercise:pages/bad.txt"),
            "pages/bad.txt:2: expected: region <left> <top> <right> <bottom> \"id\"");
  EXPECT_EQ(FaultOf("page:../secret.txt"), "rows.tsv:7: \"../secret.txt\" is no file of the content folder");
}

TEST_F(MemoCellsTest, VietnameseTextTakesTheEightBitCode) {
  // The literal is split before the c because a \x escape takes in all hex digits that follow, and
  // c is one.
  const std::string bytes = MemoText(
      "B\xC3\xA0i h\xE1\xBB\x8D"
      "c",
      {"s", 1});  // "Bài học"
  // Ten bytes of UTF-8 become seven, one for each character. The two accented letters stand at 1
  // and 5.
  ASSERT_EQ(bytes.size(), 7u);
  EXPECT_EQ(bytes.substr(0, 1), "B");
  EXPECT_GE(BYTE(bytes[1]), 0x80);
  EXPECT_GE(BYTE(bytes[5]), 0x80);
  // The letters need codes of their own; a common substitute for both would fail here.
  EXPECT_NE(bytes[1], bytes[5]);
}

TEST_F(MemoCellsTest, FaultsNameTheSourceAndLine) {
  // Paths are judged by where they lead and quoted as written. leak.txt and up\secret.txt look as
  // if they lay inside, but their links lead out. missing.bin and pages do lie inside and fail
  // later, when read: one does not exist and the other is a folder.
  const struct {
    const char* cell;
    const char* fault;
  } cases[] = {
      {"bad\\q", "rows.tsv:7: unknown escape in \"bad\\q\" (\\n, \\t, \\\\)"},
      {"ends\\", "rows.tsv:7: unknown escape in \"ends\\\" (\\n, \\t, \\\\)"},
      {"\xE2\x82\xAC", "rows.tsv:7: \"\xE2\x82\xAC\" has a character the 8-bit Vietnamese code lacks"},
      {"sing:la", "rows.tsv:7: unknown memo form \"sing:\""},
      {"file:", "rows.tsv:7: \"\" is no file of the content folder"},
      {"file:../secret.txt", "rows.tsv:7: \"../secret.txt\" is no file of the content folder"},
      {"file:pages/../../secret.txt",
       "rows.tsv:7: \"pages/../../secret.txt\" is no file of the content folder"},
      {"file:/etc/hostname", "rows.tsv:7: \"/etc/hostname\" is no file of the content folder"},
      {"file:.", "rows.tsv:7: \".\" is no file of the content folder"},
      {"file:leak.txt", "rows.tsv:7: \"leak.txt\" is no file of the content folder"},
      {"file:up\\secret.txt", "rows.tsv:7: \"up\\secret.txt\" is no file of the content folder"},
      {"file:missing.bin", "rows.tsv:7: cannot read \"missing.bin\""},
      {"file:pages", "rows.tsv:7: cannot read \"pages\""},
      {"say:", "rows.tsv:7: say: needs words"},
  };
  for (const auto& c : cases) EXPECT_EQ(FaultOf(c.cell), c.fault) << c.cell;
}

TEST_F(MemoCellsTest, SpokenWordsAreCanonicalPcmWaves) {
  // The words begin with -v, which looks like a command option, and must still give a wave.
  const TMemoValue value = Cells().Value("say:-v good morning", {"rows.tsv", 3});
  EXPECT_EQ(value.Kind, ODF_MEMO_WAVE);
  // This also makes sure that the fixed offsets read below lie inside the bytes.
  ASSERT_GT(value.Bytes.size(), 44u + 1000u);
  EXPECT_EQ(std::string(value.Bytes.begin(), value.Bytes.begin() + 4), "RIFF");
  // A RIFF size leaves out the eight bytes of its own chunk head.
  EXPECT_EQ(le::Get32(value.Bytes.data() + 4), value.Bytes.size() - 8);
  EXPECT_EQ(std::string(value.Bytes.begin() + 8, value.Bytes.begin() + 16), "WAVEfmt ");
  // 16 is the length of a plain PCM fmt chunk. It starts at 20, so the data chunk follows at 36
  // and the samples at 44.
  EXPECT_EQ(le::Get32(value.Bytes.data() + 16), 16u);
  EXPECT_EQ(std::string(value.Bytes.begin() + 36, value.Bytes.begin() + 40), "data");
  EXPECT_EQ(le::Get32(value.Bytes.data() + 40), value.Bytes.size() - 44);
  const auto wave = ReadWaveImage(value.Bytes.data(), value.Bytes.size());
  ASSERT_TRUE(wave.has_value());
  EXPECT_EQ(wave->format.format.wFormatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(wave->format.format.wBitsPerSample, 16);
}

// As the cases show, a plain name is Sound/ or Mark/, then at least one character without a slash
// or backslash, then .wav.
TEST(SoundFileNames, OnlyWavesOfTheTwoFolders) {
  const struct {
    const char* name;
    bool plain;
  } cases[] = {{"Sound/u1-start.wav", true},
               {"Mark/You are excellent.wav", true},
               {"Sound/.wav", false},
               {"Music/Music1.wav", false},
               {"Sound/../x.wav", false},
               {"Sound/a/b.wav", false},
               {"Sound/a\\..\\b.wav", false},
               {"Sound/a.mp3", false},
               {"a.wav", false}};
  for (const auto& c : cases) EXPECT_EQ(SoundFileNameIsPlain(c.name), c.plain) << c.name;
}

}  // namespace
}  // namespace contentbuild
