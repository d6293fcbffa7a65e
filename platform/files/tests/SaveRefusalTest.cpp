#include "platform/files/SaveRefusal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/files/FileCalls.h"

namespace fs = std::filesystem;

namespace {

class SaveRefusalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("vx_refusal_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Shared");
    std::ofstream(root_ / "Shared" / "Doc.ydf") << "old";
  }
  void TearDown() override {
    vxfile::ClearFileFaults();
    fs::permissions(root_ / "Shared", fs::perms::owner_all);
    fs::remove_all(root_);
  }
  std::string Path(const char* relative) const { return (root_ / relative).string(); }
  fs::path root_;
};

// Only a folder that refuses new files is this kind of refusal: one the
// saver may not write in, or on a read-only file system; a missing folder
// and a folder that takes files are not.
TEST_F(SaveRefusalTest, OnlyAFolderThatTakesNoNewFileIsNamed) {
  struct Case {
    const char* what;
    int folderError;  // 0: the folder answers as it is
    const char* file;
    TUnsafeSave expected;
  };
  for (const Case& c :
       {Case{"a folder that takes files", 0, "Shared/Doc.ydf", TUnsafeSave::None},
        Case{"a new file there", 0, "Shared/New.ydf", TUnsafeSave::None},
        Case{"a missing folder", 0, "Nowhere/Doc.ydf", TUnsafeSave::None},
        Case{"a folder the saver may not write", EACCES, "Shared/Doc.ydf", TUnsafeSave::FolderTakesNoFile},
        Case{"a read-only file system", EROFS, "Shared/Doc.ydf", TUnsafeSave::FolderTakesNoFile},
        Case{"a folder that cannot be looked at", EIO, "Shared/Doc.ydf", TUnsafeSave::None}}) {
    SCOPED_TRACE(c.what);
    if (c.folderError != 0) vxfile::PlanFileFault({vxfile::TFileStep::Access, "/Shared", 1, c.folderError});
    EXPECT_EQ(UnsafeSaveOf(Path(c.file)), c.expected);
    vxfile::ClearFileFaults();
  }
}

// A file a save writes in place (one of two names here) needs the record of
// its kept copy on itself: where its file system keeps none, that is named;
// a file of one name, or a file system that keeps them, is no refusal.
TEST_F(SaveRefusalTest, AFileWrittenInPlaceWithNowhereToRecordItsCopyIsNamed) {
  fs::create_directories(root_ / "Single");
  std::ofstream(root_ / "Single" / "Doc.ydf") << "old";
  fs::create_hard_link(root_ / "Shared" / "Doc.ydf", root_ / "Shared" / "Other.ydf");
  struct Case {
    const char* what;
    const char* file;
    bool keepsAttributes;
    TUnsafeSave expected;
  };
  for (const Case& c :
       {Case{"two names, attributes kept", "Shared/Doc.ydf", true, TUnsafeSave::None},
        Case{"two names, no attributes", "Shared/Doc.ydf", false, TUnsafeSave::FileTakesNoRecord},
        Case{"one name, no attributes", "Single/Doc.ydf", false, TUnsafeSave::None}}) {
    SCOPED_TRACE(c.what);
    if (!c.keepsAttributes) vxfile::PlanFileFault({vxfile::TFileStep::Attribute, "/Doc.ydf", 1, EOPNOTSUPP});
    EXPECT_EQ(UnsafeSaveOf(Path(c.file)), c.expected);
    vxfile::ClearFileFaults();
  }
}

// The folder that counts is the one the save writes in: a symbolic link's
// target's, and the permission bits themselves where they bind the saver.
TEST_F(SaveRefusalTest, TheFolderIsTheLinkTargetsAndItsBitsCount) {
  fs::create_directories(root_ / "Links");
  fs::create_symlink(root_ / "Shared" / "Doc.ydf", root_ / "Links" / "Doc.ydf");
  vxfile::PlanFileFault({vxfile::TFileStep::Access, "/Shared", 1, EACCES});
  EXPECT_EQ(UnsafeSaveOf(Path("Links/Doc.ydf")), TUnsafeSave::FolderTakesNoFile);
  vxfile::ClearFileFaults();
  if (::geteuid() == 0) return;  // the superuser writes in any folder: the fault case stands for it
  fs::permissions(root_ / "Shared", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(UnsafeSaveOf(Path("Shared/Doc.ydf")), TUnsafeSave::FolderTakesNoFile);
}

}  // namespace
