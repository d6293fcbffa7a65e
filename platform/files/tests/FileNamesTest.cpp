#include "platform/files/FileNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class FileNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("vx_names_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Data" / "Sound");
    std::ofstream(root_ / "Data" / "IrrVerbs.odf") << "x";
    std::ofstream(root_ / "Data" / "Sound" / "Hello.wav") << "x";
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(FileNamesTest, BackslashesAndOtherCaseFindExistingFiles) {
  const std::string base = root_.string();
  EXPECT_EQ(LocalPath(base + "\\DATA\\IrrVerbs.ODF"), (root_ / "Data" / "IrrVerbs.odf").string());
  EXPECT_EQ(LocalPath(base + "/data/sound/HELLO.WAV"), (root_ / "Data" / "Sound" / "Hello.wav").string());
  EXPECT_TRUE(FileExists(base + "\\Data\\Sound\\hello.wav"));
}

TEST_F(FileNamesTest, NewNamesKeepTheirSpelling) {
  EXPECT_EQ(LocalPath(root_.string() + "/data/New.TXT"), (root_ / "Data" / "New.TXT").string());
  EXPECT_FALSE(FileExists(root_.string() + "/Data/New.TXT"));
}

TEST_F(FileNamesTest, ContentPathsStayInsideTheDataFolder) {
  const std::string data = (root_ / "Data").string();
  EXPECT_EQ(ContentPath(data, "Sound\\hello.wav"), (root_ / "Data" / "Sound" / "Hello.wav").string());
  EXPECT_EQ(ContentPath(data, "Sound\\..\\IrrVerbs.ODF"),
            (root_ / "Data" / "Sound" / ".." / "IrrVerbs.odf").string());
  for (const char* bad : {"..\\secret.txt", "/etc/passwd", "C:\\Windows\\win.ini", "Sound/../../x"}) {
    EXPECT_FALSE(ContentPath(data, bad).has_value()) << bad;
  }
}

// A side file's name is the file's name and the suffix wherever that fits a
// folder entry (so the names files already have stay); a longer one is cut
// where a character begins and told apart by a digest of the whole name.
TEST(SideFileNameTest, FitsAFolderEntryAndStaysTheFilesOwn) {
  // A character's bytes would be cut where a plain name's are.
  std::string vietnamese = "a";
  for (int i = 0; i < 82; ++i) vietnamese += "\xe1\xbb\x87";  // 3 bytes each
  struct TCase {
    std::string name;
    bool plain;
  };
  const TCase cases[] = {
      {"T.odf", true},
      {std::string(245, 'a'), true},
      {std::string(246, 'a'), false},
      {std::string(255, 'a'), false},
      {vietnamese + "ab.odf", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.name.size()) + "-byte name");
    const std::string side = SideFileName("/folder/" + c.name, ".inserting");
    ASSERT_EQ(side.rfind("/folder/", 0), 0u);
    const std::string name = side.substr(8);
    EXPECT_LE(name.size(), 255u);
    EXPECT_EQ(name.substr(name.size() - 10), ".inserting");
    EXPECT_EQ(name == c.name + ".inserting", c.plain);
    if (!c.plain) {
      // The name's first whole characters, "~" and 16 hex digits.
      const std::size_t kept = name.size() - 10 - 17;
      EXPECT_EQ(name.compare(0, kept, c.name, 0, kept), 0);
      EXPECT_NE(static_cast<unsigned char>(c.name[kept]) & 0xC0, 0x80);
      EXPECT_GT(kept, 200u);
      EXPECT_EQ(name[kept], '~');
    }
    EXPECT_EQ(SideFileName("/folder/" + c.name, ".inserting"), side);
    std::string other = c.name;
    other.back() = other.back() == 'b' ? 'c' : 'b';
    EXPECT_NE(SideFileName("/folder/" + other, ".inserting"), side);
  }
}
