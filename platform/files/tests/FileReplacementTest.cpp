#include "platform/files/FileReplacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/files/FileBytes.h"
#include "platform/files/FileCalls.h"
#include "testsupport/platform/FileFaults.h"

namespace fs = std::filesystem;

namespace {

const std::vector<BYTE> kOld{'o', 'l', 'd'};
const std::vector<BYTE> kNew(100000, 'n');

class FileReplacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("vx_replace_" + std::to_string(::getpid()));
    fs::create_directories(root_);
    ASSERT_TRUE(WriteFileBytes(Path("Doc.ydf"), kOld.data(), kOld.size()));
  }
  void TearDown() override {
    vxfile::ClearFileFaults();
    fs::permissions(root_, fs::perms::owner_all);
    fs::remove_all(root_);
  }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }
  bool SaveNew(const std::string& name) { return WriteFileBytes(Path(name), kNew.data(), kNew.size()); }
  std::optional<std::vector<BYTE>> Read(const std::string& name) const {
    return ReadFileBytes(Path(name), kMaxFileBytes);
  }
  std::vector<std::string> Left() const { return LeftTemporaries(root_.string()); }
  fs::path root_;
};

ino_t InodeOf(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Rewrites a file's bytes in place, as no saver of the system would.
void Overwrite(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST_F(FileReplacementTest, EachFaultLeavesTheOldFileAndNoTemporary) {
  ExpectEachFaultKeepsTheFile(Path("Doc.ydf"), [&] { return SaveNew("Doc.ydf"); });
  ASSERT_TRUE(SaveNew("Doc.ydf"));
  EXPECT_EQ(ReadFileBytes(Path("Doc.ydf"), kMaxFileBytes), kNew);
}

TEST_F(FileReplacementTest, AFailureKeepsItsErrno) {
  vxfile::PlanFileFault({vxfile::TFileStep::Write, "Doc.ydf.", 1, ENOSPC, vxfile::TFaultEffect::FailHalfway});
  errno = 0;
  EXPECT_FALSE(SaveNew("Doc.ydf"));
  EXPECT_EQ(errno, ENOSPC);
}

TEST_F(FileReplacementTest, AFailingFolderSyncReportsTheNewFileAsUnsure) {
  vxfile::PlanFileFault({vxfile::TFileStep::Sync, root_.filename().string(), 2, EIO});
  EXPECT_FALSE(SaveNew("Doc.ydf"));
  EXPECT_EQ(vxfile::FiredFileFaults(), 1);
  EXPECT_EQ(ReadFileBytes(Path("Doc.ydf"), kMaxFileBytes), kNew);
  EXPECT_EQ(LeftTemporaries(root_.string()), std::vector<std::string>{});
}

TEST_F(FileReplacementTest, KeepsThePermissionsAndWritesThroughALink) {
  ::chmod(Path("Doc.ydf").c_str(), 0640);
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
    EXPECT_FALSE(SaveNew("Doc.ydf"));
    EXPECT_EQ(ReadFileBytes(Path("Doc.ydf"), kMaxFileBytes), kOld);
  }
  EXPECT_EQ(LeftTemporaries(root_.string()), std::vector<std::string>{});
}

TEST_F(FileReplacementTest, AKeptStreamGoesOnOverTheFileInPlace) {
  std::unique_ptr<TFileStream> kept;
  {
    TFileReplacement file(Path("Doc.ydf"));
    file.Stream().WriteBuffer("abc", 3);
    kept = file.CommitAndKeep();
  }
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
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      vxfile::PlanFileFault({step, "Doc.ydf.", 1, 0, vxfile::TFaultEffect::EndProcess});
      SaveNew("Doc.ydf");
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 137);
    EXPECT_EQ(ReadFileBytes(Path("Doc.ydf"), kMaxFileBytes), kOld);
  }
}

// A temporary has its name only once it is signed and held: a save killed
// before it holds the temporary leaves nothing beside the file, not even an
// empty file that no remover could prove its own.
TEST_F(FileReplacementTest, ASaveKilledBeforeItHoldsItsTemporaryLeavesNothing) {
  ASSERT_TRUE(SaveEndedAt({vxfile::TFileStep::Lock, "Doc.ydf.", 1}, [&] { SaveNew("Doc.ydf"); }));
  EXPECT_EQ(Left(), std::vector<std::string>{});
  EXPECT_EQ(Read("Doc.ydf"), kOld);
}

// A save killed anywhere leaves its temporary; the next save removes every
// temporary no live writer holds. Written in place (a second link), a killed
// save leaves its copy of the old bytes, which the next writer puts back.
TEST_F(FileReplacementTest, KilledSavesLeaveNothingAfterTheNextSave) {
  struct TRoute {
    const char* name;
    bool linked;
  };
  for (const TRoute route : {TRoute{"replaced", false}, TRoute{"in place", true}}) {
    SCOPED_TRACE(route.name);
    Overwrite(Path("Doc.ydf"), kOld);
    if (route.linked) fs::create_hard_link(Path("Doc.ydf"), Path("Other.ydf"));
    ExpectKilledSavesLeaveNoTemporary(
        Path("Doc.ydf"), [&] { return SaveNew("Doc.ydf"); },
        [&] {
          if (route.linked && !RestoreKeptCopies(Path("Doc.ydf"), TFileHold::Take).Clear) return false;
          const auto now = Read("Doc.ydf");
          return (now == kOld || now == kNew) && (!route.linked || Read("Other.ydf") == now);
        });
    EXPECT_EQ(Left(), std::vector<std::string>{});
    fs::remove(Path("Other.ydf"));
  }
}

TEST_F(FileReplacementTest, ASaveRemovesOnlyTheTemporariesNoLiveWriterHolds) {
  TFileReplacement live(Path("Doc.ydf"));
  live.Stream().WriteBuffer("abc", 3);
  ASSERT_TRUE(SaveEndedAt({vxfile::TFileStep::Write, "Doc.ydf.", 1}, [&] { SaveNew("Doc.ydf"); }));
  // A user's files, whatever their names: those of a temporary's shape
  // carry no signature.
  const std::vector<std::string> others{"Doc.ydf.bak~",     "Doc.ydf.ABCDEFGH~", "Other.ydf.abcdefgh~",
                                        "Doc.ydf.abcdefg~", "Doc.ydf.backup01~", "Doc.ydf.20261217~",
                                        "Doc.ydf.idx12345~"};
  for (const std::string& name : others) Overwrite(Path(name), kOld);
  ::chmod(Path("Doc.ydf.20261217~").c_str(), 0444);
  ASSERT_EQ(Left().size(), others.size() + 2);

  ASSERT_TRUE(SaveNew("Doc.ydf"));
  std::vector<std::string> left = Left();
  std::vector<std::string> expected = others;
  expected.push_back(fs::path(live.Stream().FileName()).filename().string());
  std::sort(left.begin(), left.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  live.Commit();
  EXPECT_EQ(Read("Doc.ydf"), (std::vector<BYTE>{'a', 'b', 'c'}));
}

// Where a rename would change what the file is, the save writes it in place:
// every call of the save that fails leaves the old bytes or the new ones, the
// file the same file, no temporary behind, and a failure reported.
TEST_F(FileReplacementTest, AFileARenameWouldChangeIsWrittenInPlaceWhateverFails) {
  using vxfile::TFaultEffect;
  using vxfile::TFileStep;
  struct TRoute {
    const char* name;
    std::vector<vxfile::TFileFault> simulated;  // planned before each fault
    std::function<void()> arrange;
  };
  // Two faults planned alike fail two calls in turn: the second counts only
  // the calls the first let through.
  const TRoute routes[] = {
      {"a second hard link", {}, [&] { fs::create_hard_link(Path("Doc.ydf"), Path("Other.ydf")); }},
      {"a group the saver cannot give", {{TFileStep::Chown, "Doc.ydf.", 1, EPERM}}, [] {}},
  };
  struct TFault {
    TFileStep step;
    TFaultEffect effect;
    int error;
    bool refuses = false;  // the save fails whenever the fault fires
  };
  const TFault faults[] = {
      {TFileStep::Open, TFaultEffect::Fail, ENOSPC},
      {TFileStep::Write, TFaultEffect::Fail, EIO},
      {TFileStep::Write, TFaultEffect::FailHalfway, ENOSPC},
      {TFileStep::Read, TFaultEffect::Fail, EIO},
      {TFileStep::Sync, TFaultEffect::Fail, EIO},
      {TFileStep::Truncate, TFaultEffect::Fail, EIO},
      {TFileStep::Close, TFaultEffect::Fail, EIO},
      {TFileStep::Stat, TFaultEffect::Fail, EIO},
      {TFileStep::Lock, TFaultEffect::Fail, EIO},
      {TFileStep::Unlink, TFaultEffect::Fail, EIO},
      {TFileStep::SyncFolder, TFaultEffect::Fail, EIO},
      // The file's change time cannot be moved past the writer's lock: no
      // copy could be told from a dead writer's, so nothing is written.
      {TFileStep::Touch, TFaultEffect::Fail, EIO, true},
  };
  for (const TRoute& route : routes) {
    SCOPED_TRACE(route.name);
    route.arrange();
    const ino_t inode = InodeOf(Path("Doc.ydf"));
    for (const TFault& fault : faults) {
      for (int nth = 1;; ++nth) {
        SCOPED_TRACE("call " + std::to_string(nth) + " of step " + std::to_string(int(fault.step)));
        Overwrite(Path("Doc.ydf"), kOld);
        for (const vxfile::TFileFault& simulated : route.simulated) vxfile::PlanFileFault(simulated);
        vxfile::PlanFileFault({fault.step, "Doc.ydf", nth, fault.error, fault.effect});
        errno = 0;
        const bool saved = SaveNew("Doc.ydf");
        const int error = errno;
        const bool fired = vxfile::PlannedFaultFired(route.simulated.size());
        vxfile::ClearFileFaults();
        EXPECT_EQ(InodeOf(Path("Doc.ydf")), inode);
        EXPECT_EQ(Read("Doc.ydf"), saved ? kNew : kOld);
        if (fs::exists(Path("Other.ydf"))) {
          EXPECT_EQ(Read("Other.ydf"), Read("Doc.ydf"));
        }
        if (!saved) {
          EXPECT_NE(error, 0);
        }
        if (fired && fault.refuses) {
          EXPECT_FALSE(saved);
        }
        // A temporary whose removal failed goes at the next save.
        if (fault.step == TFileStep::Unlink && !Left().empty()) {
          for (const vxfile::TFileFault& simulated : route.simulated) vxfile::PlanFileFault(simulated);
          EXPECT_TRUE(SaveNew("Doc.ydf"));
          vxfile::ClearFileFaults();
        }
        EXPECT_EQ(Left(), std::vector<std::string>{});
        if (!fired) {
          EXPECT_TRUE(saved);
          break;
        }
      }
    }
    fs::remove(Path("Other.ydf"));
  }
}

// A folder that takes no new file takes no kept copy either: a file that
// would be written in place there is refused, as one that would be
// replaced is, with nothing written.
TEST_F(FileReplacementTest, AFolderThatTakesNoNewFileRefusesTheSave) {
  const bool root = ::geteuid() == 0;  // the superuser writes in any folder
  for (const bool linked : {true, false}) {
    SCOPED_TRACE(linked ? "a second hard link" : "one name");
    if (linked) fs::create_hard_link(Path("Doc.ydf"), Path("Other.ydf"));
    fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
    if (root) vxfile::PlanFileFault({vxfile::TFileStep::Open, "/Doc.ydf.", 1, EACCES});
    errno = 0;
    EXPECT_FALSE(SaveNew("Doc.ydf"));
    EXPECT_EQ(errno, EACCES);
    vxfile::ClearFileFaults();
    fs::permissions(root_, fs::perms::owner_all);
    EXPECT_EQ(Read("Doc.ydf"), kOld);
    EXPECT_EQ(Left(), std::vector<std::string>{});
    fs::remove(Path("Other.ydf"));
  }
}

// A saved file's name may be as long as a folder entry allows; its
// temporaries' names are cut to fit (where a character begins), and a
// killed save's temporary still goes at the next save.
TEST_F(FileReplacementTest, ANameAsLongAsTheFileSystemAllowsSaves) {
  std::string vietnamese;
  for (int i = 0; i < 85; ++i) vietnamese += "\xe1\xbb\x87";  // 3 bytes each
  for (const std::string& name : {std::string(251, 'a') + ".ydf", vietnamese}) {
    ASSERT_EQ(name.size(), 255u);
    ASSERT_TRUE(
        SaveEndedAt({vxfile::TFileStep::Rename, "/" + name.substr(0, 10), 1}, [&] { SaveNew(name); }));
    EXPECT_EQ(Left().size(), 1u);
    errno = EDOM;
    EXPECT_TRUE(SaveNew(name));
    EXPECT_EQ(errno, EDOM);
    EXPECT_EQ(Read(name), kNew);
    EXPECT_EQ(Left(), std::vector<std::string>{});
  }
}

// A successful save, replaced or written in place, leaves errno as it was.
TEST_F(FileReplacementTest, ASuccessfulSaveKeepsErrno) {
  for (const bool linked : {false, true}) {
    if (linked) fs::create_hard_link(Path("Doc.ydf"), Path("Other.ydf"));
    errno = EDOM;
    EXPECT_TRUE(SaveNew("Doc.ydf"));
    EXPECT_EQ(errno, EDOM) << (linked ? "in place" : "replaced");
  }
}

// Where the file system gives no locks, no temporary can be told from a
// live writer's: none is removed, though saves go on.
TEST_F(FileReplacementTest, WhereLocksFailNoLeftoverIsRemoved) {
  ASSERT_TRUE(SaveEndedAt({vxfile::TFileStep::Rename, "Doc.ydf.", 1}, [&] { SaveNew("Doc.ydf"); }));
  const std::vector<std::string> left = Left();
  ASSERT_EQ(left.size(), 1u);
  for (int n = 0; n < 20; ++n) vxfile::PlanFileFault({vxfile::TFileStep::Lock, "", 1, ENOLCK});
  EXPECT_TRUE(SaveNew("Doc.ydf"));
  RemoveLeftTemporaries(Path("Doc.ydf"));
  vxfile::ClearFileFaults();
  EXPECT_EQ(Read("Doc.ydf"), kNew);
  EXPECT_EQ(Left(), left);
}

}  // namespace
