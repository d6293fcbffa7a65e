/*
 * Checks that saving over a file either puts the whole new content in place or leaves the old file
 * as it was. Each test gets a fresh folder holding one old document, then saves through
 * WriteFileBytes or drives TFileReplacement directly. Planned faults make a chosen file step fail
 * or end the process, and the tests then read back the content, the error and any temporaries left
 * behind.
 */
#include "platform/base/FileReplacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/FileBytes.h"
#include "platform/base/FileCalls.h"
#include "testsupport/platform/FileFaults.h"

namespace fs = std::filesystem;

namespace {

const std::vector<BYTE> kOld{'o', 'l', 'd'};
const std::vector<BYTE> kNew(100000, 'n');

class FileReplacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("vx_replace_" + std::to_string(::getpid()));
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    fs::create_directories(root_);
    ASSERT_TRUE(WriteFileBytes(Path("Doc.ydf"), kOld.data(), kOld.size()));
  }
  void TearDown() override {
    // A planned fault that has not fired must not reach the next test.
    vxfile::ClearFileFaults();
    fs::remove_all(root_);
  }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }
  bool SaveNew(const std::string& name) { return WriteFileBytes(Path(name), kNew.data(), kNew.size()); }
  fs::path root_;
};

TEST_F(FileReplacementTest, EachFaultLeavesTheOldFileAndNoTemporary) {
  ExpectEachFaultKeepsTheFile(Path("Doc.ydf"), [&] { return SaveNew("Doc.ydf"); });
  // The same save succeeds without a fault, so the failures before it came from the faults.
  ASSERT_TRUE(SaveNew("Doc.ydf"));
  EXPECT_EQ(ReadFileBytes(Path("Doc.ydf"), kMaxFileBytes), kNew);
}

TEST_F(FileReplacementTest, AFailureKeepsItsErrno) {
  // The pattern's final dot keeps it from matching the document's own name.
  vxfile::PlanFileFault({vxfile::TFileStep::Write, "Doc.ydf.", 1, ENOSPC, vxfile::TFaultEffect::FailHalfway});
  // Cleared so that an error left by an earlier call cannot pass for the one expected.
  errno = 0;
  EXPECT_FALSE(SaveNew("Doc.ydf"));
  EXPECT_EQ(errno, ENOSPC);
}

TEST_F(FileReplacementTest, AFailingFolderSyncReportsTheNewFileAsUnsure) {
  // The folder's name is also part of the path of a file in it, hence the 2: the first sync that
  // matches is the file's, the second the folder's. By then the new content is in place, so the
  // save reports failure although the file reads as new.
  vxfile::PlanFileFault({vxfile::TFileStep::Sync, root_.filename().string(), 2, EIO});
  EXPECT_FALSE(SaveNew("Doc.ydf"));
  EXPECT_EQ(vxfile::FiredFileFaults(), 1);
  EXPECT_EQ(ReadFileBytes(Path("Doc.ydf"), kMaxFileBytes), kNew);
  EXPECT_EQ(LeftTemporaries(root_.string()), std::vector<std::string>{});
}

TEST_F(FileReplacementTest, KeepsThePermissionsAndWritesThroughALink) {
  ::chmod(Path("Doc.ydf").c_str(), 0640);
  // The link's target is relative and resolves in the link's own folder.
  fs::create_symlink("Doc.ydf", root_ / "Link.ydf");
  ASSERT_TRUE(SaveNew("Link.ydf"));
  EXPECT_TRUE(fs::is_symlink(root_ / "Link.ydf"));
  EXPECT_EQ(ReadFileBytes(Path("Doc.ydf"), kMaxFileBytes), kNew);
  struct stat info;
  ASSERT_EQ(::stat(Path("Doc.ydf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(FileReplacementTest, RefusesWhatCannotBeWritten) {
  fs::create_directories(root_ / "Folder");
  EXPECT_FALSE(SaveNew("Folder"));
  EXPECT_FALSE(SaveNew("missing/Doc.ydf"));
  if (::geteuid() != 0) {  // the superuser writes read-only files
    ::chmod(Path("Doc.ydf").c_str(), 0444);
    // A rename needs write permission on the folder, not on the file it replaces, so the refusal
    // has to come from looking at the file itself.
    EXPECT_FALSE(SaveNew("Doc.ydf"));
    EXPECT_EQ(ReadFileBytes(Path("Doc.ydf"), kMaxFileBytes), kOld);
  }
  EXPECT_EQ(LeftTemporaries(root_.string()), std::vector<std::string>{});
}

TEST_F(FileReplacementTest, AKeptStreamGoesOnOverTheFileInPlace) {
  // Declared outside the block so that the stream outlives the replacement it came from.
  std::unique_ptr<TFileStream> kept;
  {
    TFileReplacement file(Path("Doc.ydf"));
    file.Stream().WriteBuffer("abc", 3);
    kept = file.CommitAndKeep();
  }
  // The position carries over from the three bytes already written, so this one lands behind them.
  kept->WriteBuffer("d", 1);
  ASSERT_TRUE(kept->Close());
  EXPECT_EQ(ReadFileBytes(Path("Doc.ydf"), 10), (std::vector<BYTE>{'a', 'b', 'c', 'd'}));
}

TEST_F(FileReplacementTest, AnUncommittedReplacementChangesNothing) {
  {
    TFileReplacement file(Path("Doc.ydf"));
    file.Stream().WriteBuffer("abc", 3);
  }
  EXPECT_EQ(ReadFileBytes(Path("Doc.ydf"), 10), kOld);
  EXPECT_EQ(LeftTemporaries(root_.string()), std::vector<std::string>{});
}

TEST_F(FileReplacementTest, AProcessEndedMidSaveLeavesTheOldFile) {
  for (const vxfile::TFileStep step :
       {vxfile::TFileStep::Write, vxfile::TFileStep::Sync, vxfile::TFileStep::Rename}) {
    // The fault is planned in the child alone, so the parent survives to look at the file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      vxfile::PlanFileFault({step, "Doc.ydf.", 1, 0, vxfile::TFaultEffect::EndProcess});
      SaveNew("Doc.ydf");
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child whose fault never fired would leave with 0, so 137 shows that the step was reached.
    // An ended process cannot remove its temporary, so only the old content is checked after it.
    EXPECT_EQ(WEXITSTATUS(status), 137);
    EXPECT_EQ(ReadFileBytes(Path("Doc.ydf"), kMaxFileBytes), kOld);
  }
}

}  // namespace
