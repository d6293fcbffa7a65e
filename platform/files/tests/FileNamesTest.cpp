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
