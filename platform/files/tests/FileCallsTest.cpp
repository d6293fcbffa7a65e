/*
 * Exercises the vxfile calls on real files in a temporary folder: locks, reads, file facts, open
 * flags, folders, trees, times and full paths. The fixture creates Table.odf with the ten bytes
 * 0123456789 and keeps it open for reading and writing, so expected sizes and offsets count from
 * those bytes. Two tests plan faults that the calls then meet; the plans live outside the fixture
 * and have to be cleared before other work relies on the calls.
 */
#include "platform/files/FileCalls.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class FileCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("vx_calls_" + std::to_string(::getpid()));
    fs::create_directories(root_);
    path_ = (root_ / "Table.odf").string();
    fd_ = vxfile::Open(path_, vxfile::TOpen::ReadWrite | vxfile::TOpen::Create, 0644);
    // A fatal failure here keeps the test body from running on a descriptor that never opened.
    ASSERT_GE(fd_, 0);
    ASSERT_EQ(vxfile::WriteAt(fd_, "0123456789", 10, 0), 10);
  }
  void TearDown() override {
    // Cleared first, so that a fault still planned cannot hit the clean-up below or a later test
    // in the same process.
    vxfile::ClearFileFaults();
    vxfile::Close(fd_);
    fs::remove_all(root_);
  }
  fs::path root_;
  std::string path_;
  int fd_ = -1;
};

TEST_F(FileCallsTest, ALockHeldElsewhereIsWaitedForOnlyAsLongAsAsked) {
  // The file is opened a second time because locks are expected to work between two opens, even
  // when both belong to one process.
  const int other = vxfile::Open(path_, vxfile::TOpen::ReadWrite);
  ASSERT_GE(other, 0);
  ASSERT_EQ(vxfile::LockRange(fd_, vxfile::TLockKind::Exclusive, 0, 0, 0ms), 0);

  const auto start = std::chrono::steady_clock::now();
  // errno is emptied first so that a value left by an earlier call cannot pass for this one's.
  errno = 0;
  EXPECT_EQ(vxfile::LockRange(other, vxfile::TLockKind::Exclusive, 0, 0, 50ms), -1);
  EXPECT_EQ(errno, EBUSY);
  // Only the lower bound is checked: a busy machine may wake the waiter later than 50 ms, but
  // giving up earlier would mean that it did not wait as asked.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
  EXPECT_EQ(vxfile::LockRange(other, vxfile::TLockKind::Shared, 0, 4, 0ms), -1)
      << "a shared lock waits for a writer too";

  ASSERT_EQ(vxfile::LockRange(fd_, vxfile::TLockKind::None, 0, 0, 0ms), 0);
  EXPECT_EQ(vxfile::LockRange(other, vxfile::TLockKind::Shared, 0, 4, 0ms), 0);
  EXPECT_EQ(vxfile::LockRange(fd_, vxfile::TLockKind::Shared, 0, 4, 0ms), 0) << "readers share a range";
  vxfile::Close(other);
}

TEST_F(FileCallsTest, AReadStopsAtTheEndOfTheFile) {
  char bytes[16] = {};
  // Sixteen bytes are asked for at offset 4 of a 10-byte file, so 6 come back. A read that starts
  // at the end, 10, gives 0 and not an error.
  EXPECT_EQ(vxfile::ReadAt(fd_, bytes, sizeof bytes, 4), 6);
  EXPECT_EQ(std::string(bytes, 6), "456789");
  EXPECT_EQ(vxfile::ReadAt(fd_, bytes, 4, 10), 0);
}

TEST_F(FileCallsTest, APlannedFaultFailsEachCallWithItsErrno) {
  struct TCase {
    const char* name;
    vxfile::TFileStep step;
    std::function<int()> call;
  };
  // Each row pairs a call with the step its fault is planned for; the three ways of looking at a
  // file share the Stat step. Calls that do not answer with an int are turned into 0 or -1 so that
  // one loop can check them all.
  const TCase cases[] = {
      {"read", vxfile::TFileStep::Read,
       [&] {
         char byte;
         return int(vxfile::ReadAt(fd_, &byte, 1, 0));
       }},
      {"lock", vxfile::TFileStep::Lock,
       [&] { return vxfile::LockRange(fd_, vxfile::TLockKind::Exclusive, 0, 0, 0ms); }},
      {"stat", vxfile::TFileStep::Stat,
       [&] {
         vxfile::TFileFacts info;
         return vxfile::Stat(path_, &info);
       }},
      {"fstat", vxfile::TFileStep::Stat,
       [&] {
         vxfile::TFileFacts info;
         return vxfile::StatOf(fd_, &info);
       }},
      {"unlink", vxfile::TFileStep::Unlink, [&] { return vxfile::Unlink(path_); }},
      {"folder sync", vxfile::TFileStep::SyncFolder, [&] { return vxfile::SyncFolder(root_.string()); }},
      {"truncate", vxfile::TFileStep::Truncate, [&] { return vxfile::Truncate(fd_, 0); }},
      {"chown", vxfile::TFileStep::Chown, [&] { return vxfile::ChownOf(fd_, ::getuid(), ::getgid()); }},
      {"touch", vxfile::TFileStep::Touch, [&] { return vxfile::TouchOf(fd_); }},
      {"remove tree", vxfile::TFileStep::RemoveTree, [&] { return vxfile::RemoveTree(path_); }},
      {"lstat", vxfile::TFileStep::Stat,
       [&] {
         vxfile::TFileFacts info;
         return vxfile::StatNoFollow(path_, &info);
       }},
      {"access", vxfile::TFileStep::Access, [&] { return vxfile::Access(path_, vxfile::TAccess::Exists); }},
      {"make folders", vxfile::TFileStep::MakeFolder,
       [&] { return vxfile::MakeFolders((root_ / "New" / "Deeper").string()); }},
      {"list folder", vxfile::TFileStep::ListFolder,
       [&] {
         std::vector<vxfile::TFolderEntry> entries;
         return vxfile::ListFolder(root_.string(), &entries);
       }},
      {"find a name in a folder", vxfile::TFileStep::ListFolder,
       [&] { return vxfile::FindFolderName(root_.string(), [](const char*) { return true; }) ? 0 : -1; }},
      {"full path", vxfile::TFileStep::FullPath, [&] { return vxfile::FullPath(path_).empty() ? -1 : 0; }},
  };
  for (const TCase& c : cases) {
    vxfile::ClearFileFaults();
    // The folder's name is part of the file's path as well as the folder's own, so the same text
    // matches every row. EROFS is not expected from a writable temporary folder, so meeting it
    // points to the plan.
    vxfile::PlanFileFault({c.step, root_.filename().string(), 1, EROFS});
    errno = 0;
    EXPECT_EQ(c.call(), -1) << c.name;
    EXPECT_EQ(errno, EROFS) << c.name;
    // The count shows that the planned fault itself was met; the clearing at the top of the loop
    // makes it start afresh for each row.
    EXPECT_EQ(vxfile::FiredFileFaults(), 1) << c.name;
  }
  vxfile::ClearFileFaults();
  // The table holds calls that destroy things, and later rows need the same file. A planned fault
  // must therefore stop the call before it acts, not merely change its answer.
  EXPECT_TRUE(fs::exists(path_)) << "the planned unlink and tree removal removed nothing";
  EXPECT_EQ(fs::file_size(path_), 10u) << "the planned truncate cut nothing";
  EXPECT_FALSE(fs::exists(root_ / "New")) << "the planned folder making made nothing";
  EXPECT_EQ(vxfile::SyncFolder(root_.string()), 0);
}

TEST_F(FileCallsTest, AReadCutHalfWayReadsHalf) {
  vxfile::PlanFileFault({vxfile::TFileStep::Read, "Table.odf", 1, EIO, vxfile::TFaultEffect::FailHalfway});
  char bytes[10] = {};
  // Half of the 10 bytes asked for arrive, and the count is returned instead of -1 although errno
  // is set. A caller that looks only for a negative result would miss this failure.
  EXPECT_EQ(vxfile::ReadAt(fd_, bytes, sizeof bytes, 0), 5);
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(std::string(bytes, 5), "01234");
}

TEST_F(FileCallsTest, ALookTellsWhatANameLeadsTo) {
  fs::create_directory(root_ / "Folder");
  fs::create_symlink(path_, root_ / "Link");
  fs::create_symlink(root_ / "Folder", root_ / "FolderLink");
  struct TCase {
    const char* name;
    bool isFile, isFolder;
  };
  const TCase cases[] = {
      {"Table.odf", true, false},  {"Folder", false, true},   {"Link", true, false},
      {"FolderLink", false, true}, {"Missing", false, false},
  };
  // Links are judged by where they lead, so FolderLink counts as a folder; a missing name is
  // neither a file nor a folder.
  for (const TCase& c : cases) {
    EXPECT_EQ(vxfile::IsFile((root_ / c.name).string()), c.isFile) << c.name;
    EXPECT_EQ(vxfile::IsFolder((root_ / c.name).string()), c.isFolder) << c.name;
  }

  vxfile::TFileFacts file, link, open;
  // Setting the mode here makes the expected permissions independent of the process's umask. It
  // also moves the change time on without touching the modification time, which the comparison of
  // the two below relies on.
  ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
  ASSERT_EQ(vxfile::Stat((root_ / "Link").string(), &file), 0);
  ASSERT_EQ(vxfile::StatOf(fd_, &open), 0);
  EXPECT_EQ(file.Size, 10);
  // Symbolic links do not add to the count, so it stays 1 although Link leads to this file.
  EXPECT_EQ(file.Links, 1u);
  EXPECT_EQ(file.Permissions, 0640u);
  EXPECT_EQ(file.Owner, unsigned(::getuid()));
  EXPECT_EQ(file.Id, open.Id) << "a name through a link and a descriptor lead to one file";
  EXPECT_EQ(file.ModifiedNs, open.ModifiedNs);
  EXPECT_GE(file.ChangedNs, file.ModifiedNs) << "the mode given after the last write";
  ASSERT_EQ(vxfile::StatNoFollow((root_ / "Link").string(), &link), 0);
  EXPECT_FALSE(link.IsFile) << "the link itself is no plain file";
  EXPECT_NE(link.Id, file.Id);
  errno = 0;
  EXPECT_EQ(vxfile::Stat((root_ / "Missing").string(), &file), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(vxfile::Access(path_, vxfile::TAccess::Read), 0);
  errno = 0;
  EXPECT_EQ(vxfile::Access((root_ / "Missing").string(), vxfile::TAccess::Exists), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileCallsTest, OpenFlagsAskWhatTheirNamesSay) {
  fs::create_symlink(path_, root_ / "Link");
  struct TCase {
    const char* name;
    std::string path;
    vxfile::TOpen how;
    int error;  // 0: opens
  };
  using vxfile::TOpen;
  // Rows run in order on one folder, and the second leaves New.odf behind, so a row added later
  // cannot expect that name to be free. Exclusive refuses a name that exists, where Create alone
  // would open it.
  const TCase cases[] = {
      {"an existing name made anew", path_, TOpen::ReadWrite | TOpen::Create | TOpen::Exclusive, EEXIST},
      {"a new name made anew", (root_ / "New.odf").string(), TOpen::Write | TOpen::Create | TOpen::Exclusive,
       0},
      {"a missing name", (root_ / "Missing.odf").string(), TOpen::Read, ENOENT},
      {"a link not to be followed", (root_ / "Link").string(), TOpen::Read | TOpen::NoFollow, ELOOP},
      {"a file as a folder", path_, TOpen::Read | TOpen::Folder, ENOTDIR},
      {"a folder", root_.string(), TOpen::Read | TOpen::Folder, 0},
  };
  for (const TCase& c : cases) {
    errno = 0;
    const int fd = vxfile::Open(c.path, c.how, 0600);
    EXPECT_EQ(fd >= 0, c.error == 0) << c.name;
    if (fd >= 0)
      vxfile::Close(fd);
    else
      EXPECT_EQ(errno, c.error) << c.name;
  }

  const int readOnly = vxfile::Open(path_, TOpen::Read);
  char byte = 'x';
  // The refusal shows as 0 bytes moved, not as -1, so callers must compare the count with what
  // they asked for, as TStream::WriteBuffer does.
  EXPECT_EQ(vxfile::WriteAt(readOnly, &byte, 1, 0), 0) << "a file opened to read takes no write";
  vxfile::Close(readOnly);
  // The cut happens at the open itself: nothing is written before the size is checked.
  const int cut = vxfile::Open((root_ / "Link").string(), TOpen::Write | TOpen::Truncate);
  ASSERT_GE(cut, 0);
  vxfile::Close(cut);
  EXPECT_EQ(fs::file_size(path_), 0u) << "through the link";
}

TEST_F(FileCallsTest, FoldersAreMadeAndListed) {
  const std::string deeper = (root_ / "Pictures" / "Birds").string();
  EXPECT_EQ(vxfile::MakeFolders(deeper), 0);
  EXPECT_EQ(vxfile::MakeFolders(deeper), 0) << "a folder that stands is no failure";
  EXPECT_TRUE(vxfile::IsFolder(deeper));
  errno = 0;
  // Only a non-zero errno is asked for, so the test does not tie the call to one particular error
  // code.
  EXPECT_EQ(vxfile::MakeFolders(path_ + "/Below"), -1) << "a file stands in the way";
  EXPECT_NE(errno, 0);

  fs::create_symlink(root_ / "Pictures", root_ / "Shortcut");
  std::vector<vxfile::TFolderEntry> entries;
  ASSERT_EQ(vxfile::ListFolder(root_.string(), &entries), 0);
  // A file system lists names in no promised order, so they are sorted before being compared by
  // index.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  // Three entries mean that "." and ".." are left out and that Birds, one level further down, is
  // not listed.
  ASSERT_EQ(entries.size(), 3u);
  const std::tuple<std::string, bool, bool> expected[] = {
      {"Pictures", false, true}, {"Shortcut", false, true}, {"Table.odf", true, false}};
  // Shortcut is a link, yet it is expected as a folder: an entry's kind is that of what it leads
  // to.
  for (std::size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(std::tuple(entries[i].Name, entries[i].IsFile, entries[i].IsFolder), expected[i]);

  entries.clear();
  errno = 0;
  EXPECT_EQ(vxfile::ListFolder((root_ / "Missing").string(), &entries), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_TRUE(entries.empty());
}

TEST_F(FileCallsTest, ATreeGoesWithoutWhatItsLinksLeadTo) {
  fs::create_directories(root_ / "Tree" / "Inner");
  fs::create_directories(root_ / "Outside");
  { std::ofstream(root_ / "Tree" / "Inner" / "Leaf.odf") << "leaf"; }
  { std::ofstream(root_ / "Outside" / "Kept.odf") << "kept"; }
  // One link leads to a folder and the other to a file, at different depths, so following either
  // kind during the removal would destroy Kept.odf.
  fs::create_symlink(root_ / "Outside", root_ / "Tree" / "FolderLink");
  fs::create_symlink(root_ / "Outside" / "Kept.odf", root_ / "Tree" / "Inner" / "FileLink");
  EXPECT_EQ(vxfile::RemoveTree((root_ / "Tree").string()), 0);
  // symlink_status looks at the name itself; exists on the plain path would also say no for a link
  // whose target is gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root_ / "Tree")));
  EXPECT_TRUE(fs::exists(root_ / "Outside" / "Kept.odf"));
  EXPECT_EQ(vxfile::RemoveTree((root_ / "Tree").string()), 0) << "nothing standing is no failure";
  EXPECT_EQ(vxfile::RemoveTree((root_ / "Outside" / "Kept.odf").string()), 0) << "a file alone";
  EXPECT_FALSE(fs::exists(root_ / "Outside" / "Kept.odf"));
}

// A kept copy tells a dead writer's file by its change time, which a touch
// brings to now.
TEST_F(FileCallsTest, ATouchBringsTheTimesToNow) {
  // The entries are the access and the modification time, each one second after the epoch, hence
  // the 1'000'000'000 ns expected below.
  const struct timespec longAgo[2] = {{1, 0}, {1, 0}};
  ASSERT_EQ(::futimens(fd_, longAgo), 0);
  vxfile::TFileFacts before, after;
  ASSERT_EQ(vxfile::StatOf(fd_, &before), 0);
  ASSERT_EQ(before.ModifiedNs, 1'000'000'000);
  ASSERT_EQ(vxfile::TouchOf(fd_), 0);
  ASSERT_EQ(vxfile::StatOf(fd_, &after), 0);
  EXPECT_GT(after.ModifiedNs, before.ModifiedNs) << "moved on from 1970";
  // futimens cannot set the change time, which the system had already stamped with the present. On
  // a coarse clock both looks may see the same stamp, so equality is allowed here.
  EXPECT_GE(after.ChangedNs, before.ChangedNs);
}

TEST_F(FileCallsTest, AFullPathIsAbsoluteNormalAndFollowsLinks) {
  fs::create_directories(root_ / "Real" / "Inner");
  fs::create_symlink(root_ / "Real", root_ / "Link");
  // The temporary folder may itself be reached through a link, so the expected paths are built on
  // its resolved name.
  const std::string root = vxfile::FullPath(root_.string());
  ASSERT_FALSE(root.empty());
  const std::string here = fs::current_path().string();
  struct TCase {
    std::string path, full;
  };
  // The third row names folders that do not exist: the part that stands is resolved through the
  // link, and the rest is appended as written. The last two start from the current folder.
  const TCase cases[] = {
      {(root_ / "Real" / ".." / "Real" / "." / "Inner").string(), root + "/Real/Inner"},
      {(root_ / "Link" / "Inner").string(), root + "/Real/Inner"},
      {(root_ / "Link" / "Not" / "Yet").string(), root + "/Real/Not/Yet"},
      {".", here},
      {"Relative/Name", here + "/Relative/Name"},
  };
  for (const TCase& c : cases) EXPECT_EQ(vxfile::FullPath(c.path), c.full) << c.path;
  errno = 0;
  EXPECT_EQ(vxfile::FullPath(""), "") << "an empty name leads nowhere";
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
