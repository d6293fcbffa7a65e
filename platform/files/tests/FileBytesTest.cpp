/*
 * Runs whole-file reads and writes, of bytes and of text, in a real folder under the temporary
 * directory. The fixture puts five bytes in Data/Unit1.ydf before each test, and several tests
 * then spell that name with backslashes or other letter cases, so name lookup is tested along with
 * the transfer. A failed read shows as an empty optional and a failed write as false.
 */
#include "platform/files/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testsupport/platform/FileFaults.h"

namespace fs = std::filesystem;

class FileBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folders.
    root_ = fs::temp_directory_path() / ("vx_bytes_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Data");
    std::ofstream(root_ / "Data" / "Unit1.ydf", std::ios::binary) << "12345";
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string Path(const std::string& relative) const { return root_.string() + relative; }
  fs::path root_;
};

TEST_F(FileBytesTest, ReadsTheWholeFileThroughTheFileNames) {
  const std::vector<BYTE> whole{'1', '2', '3', '4', '5'};
  for (const char* name : {"/Data/Unit1.ydf", "\\data\\UNIT1.YDF", "/DATA/unit1.Ydf"})
    EXPECT_EQ(ReadFileBytes(Path(name), 5), whole) << name;
}

TEST_F(FileBytesTest, GivesNothingForAMissingOrOversizedFile) {
  struct Case {
    const char* name;
    std::int64_t limit;
  };
  // The last two cases bound the limit: 4 is one byte short of the file, and 0 is a real limit,
  // not a sign for none.
  for (const Case& c : {Case{"/Data/Missing.ydf", 100}, Case{"\\nowhere\\Unit1.ydf", 100},
                        Case{"/Data/Unit1.ydf", 4}, Case{"/Data/Unit1.ydf", 0}})
    EXPECT_FALSE(ReadFileBytes(Path(c.name), c.limit).has_value()) << c.name << " limit " << c.limit;
}

TEST_F(FileBytesTest, AnEmptyFileIsNoFailure) {
  std::ofstream(root_ / "Data" / "Empty.bin");
  EXPECT_EQ(ReadFileBytes(Path("\\data\\empty.BIN"), 10), std::vector<BYTE>{});
}

TEST_F(FileBytesTest, WritesOverTheFileAsItIsSpelled) {
  const std::vector<BYTE> bytes{'a', 'b'};
  ASSERT_TRUE(WriteFileBytes(Path("\\DATA\\unit1.YDF"), bytes.data(), bytes.size()));
  EXPECT_EQ(ReadFileBytes(Path("/Data/Unit1.ydf"), 10), bytes);
  // One entry in the folder shows that the other spelling found the existing file instead of
  // making a second one, and that no temporary stayed behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "Data"), fs::directory_iterator()), 1);
  EXPECT_FALSE(WriteFileBytes(Path("/nowhere/Unit1.ydf"), bytes.data(), bytes.size()));
}

TEST_F(FileBytesTest, TextGoesOutAndComesBackByteForByte) {
  // The explicit length keeps the zero byte and the two after it: 4 letters, 2 line-end bytes, 1
  // zero and 2 more make 9.
  const std::string text("line\r\n\0\xC3\xA0", 9);
  ASSERT_TRUE(WriteFileText(Path("\\DATA\\notes.txt"), text));
  EXPECT_EQ(ReadFileText(Path("/Data/Notes.TXT"), 9), text);
  EXPECT_FALSE(ReadFileText(Path("/Data/Notes.TXT"), 8).has_value());
  EXPECT_FALSE(ReadFileText(Path("/Data/None.txt"), 100).has_value());
  EXPECT_FALSE(WriteFileText(Path("/nowhere/notes.txt"), text));
}

// Writes killed at random calls leave the old bytes or the new ones; the
// temporaries they leave go at the next write.
TEST_F(FileBytesTest, KilledWritesLeaveNoTemporaryAfterTheNextWrite) {
  const std::vector<BYTE> old{'1', '2', '3', '4', '5'}, fresh(3000, 'n');
  const std::string path = Path("/Data/Unit1.ydf");
  ExpectKilledSavesLeaveNoTemporary(
      path, [&] { return WriteFileBytes(path, fresh.data(), fresh.size()); },
      [&] {
        const std::optional<std::vector<BYTE>> now = ReadFileBytes(path, kMaxFileBytes);
        // A missing or half-written file equals neither value, so it fails this check too.
        return now == old || now == fresh;
      });
}
