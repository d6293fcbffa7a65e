#include "platform/files/KeptCopy.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/files/FileBytes.h"
#include "platform/files/FileCalls.h"
#include "platform/files/FileReplacement.h"
#include "testsupport/platform/FileFaults.h"

namespace fs = std::filesystem;

namespace {

// Three chunks of the in-place write each: a save killed after the first
// leaves the file torn.
const std::vector<BYTE> kOldBytes(3 << 20, 'o');
const std::vector<BYTE> kNewBytes(3 << 20, 'n');

class KeptCopyTest : public ::testing::Test {
 public:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("vx_kept_" + std::to_string(::getpid()));
    fs::create_directories(root_);
    ASSERT_TRUE(WriteFileBytes(Path("Doc.ydf"), kOldBytes.data(), kOldBytes.size()));
    // A second name makes every save write in place.
    fs::create_hard_link(Path("Doc.ydf"), Path("Other.ydf"));
  }
  void TearDown() override {
    vxfile::ClearFileFaults();
    fs::permissions(root_, fs::perms::owner_all);
    fs::remove_all(root_);
  }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }
  bool Save(const std::vector<BYTE>& bytes) {
    return WriteFileBytes(Path("Doc.ydf"), bytes.data(), bytes.size());
  }
  std::optional<std::vector<BYTE>> Open(TKeptCopyCheck& left) {
    return ReadFileBytesWhole(Path("Doc.ydf"), kMaxFileBytes, left);
  }
  std::optional<std::vector<BYTE>> RawBytes() const { return ReadFileBytes(Path("Doc.ydf"), kMaxFileBytes); }
  // Kills a save of the new bytes before the nth write of the file or its
  // temporaries: the new bytes' temporary, the copy's three chunks and its
  // mark go first, then the file's three chunks.
  void KillASaveAt(int nth) {
    ASSERT_TRUE(SaveEndedAt({vxfile::TFileStep::Write, "Doc.ydf", nth}, [&] { Save(kNewBytes); }));
    ASSERT_FALSE(KeptCopyBeside(Path("Doc.ydf")).empty());
  }
  // Between the first two chunks it writes into the file.
  void KillASaveHalfWay() {
    KillASaveAt(7);
    const auto torn = RawBytes();
    ASSERT_TRUE(torn && *torn != kOldBytes && *torn != kNewBytes) << "the save was not cut half-way";
  }
  // With the copy whole and marked, before its first write into the file.
  void KillASaveBeforeItWritesTheFile() {
    KillASaveAt(6);
    ASSERT_EQ(RawBytes(), kOldBytes) << "the save wrote into the file";
  }
  std::int64_t ChangedAt(const std::string& name) const {
    struct stat info {};
    ::stat(Path(name).c_str(), &info);
    return std::int64_t(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
  }
  fs::path root_;
};

// Whoever opens the file next, reader or writer, finds the old bytes whole,
// under both names, and no copy is left after it; the killed save's other
// temporary goes at the next writer's removal of leftovers, not before.
TEST_F(KeptCopyTest, TheNextOpenerOfAFileKilledMidWritePutsTheOldBytesBack) {
  struct TOpener {
    const char* name;
    std::function<bool(KeptCopyTest&)> open;
    const std::vector<BYTE>& after;
  };
  const TOpener openers[] = {
      {"a reader",
       [](KeptCopyTest& t) {
         TKeptCopyCheck left;
         return t.Open(left) == kOldBytes && left.Clear;
       },
       kOldBytes},
      {"a save", [](KeptCopyTest& t) { return t.Save(kNewBytes); }, kNewBytes},
      {"a writer's restore",
       [](KeptCopyTest& t) {
         const TKeptCopyCheck left = RestoreKeptCopies(t.Path("Doc.ydf"), TFileHold::Take);
         // The caller learns that the bytes changed under it.
         return left.Clear && left.Restored == 1 &&
                RestoreKeptCopies(t.Path("Doc.ydf"), TFileHold::Take).Restored == 0;
       },
       kOldBytes},
  };
  for (const TOpener& opener : openers) {
    SCOPED_TRACE(opener.name);
    ASSERT_TRUE(Save(kOldBytes));
    KillASaveHalfWay();
    EXPECT_TRUE(opener.open(*this));
    EXPECT_EQ(RawBytes(), opener.after);
    EXPECT_EQ(ReadFileBytes(Path("Other.ydf"), kMaxFileBytes), opener.after);
    EXPECT_EQ(KeptCopyBeside(Path("Doc.ydf")), "");
    RemoveLeftTemporaries(Path("Doc.ydf"));
    EXPECT_EQ(LeftTemporaries(root_.string()), std::vector<std::string>{});
  }
}

// An opener that may not put the copy back (it may not write the file, or
// the file system gives no locks to do it safely under) reads nothing of the
// torn file, and names the copy; a writer's removal of leftovers keeps it.
TEST_F(KeptCopyTest, AnOpenerThatCannotPutTheCopyBackRefusesAndNamesIt) {
  struct TCase {
    const char* name;
    int error;
    std::function<void(KeptCopyTest&)> arrange, undo;
  };
  const TCase cases[] = {
      {"no write permission", EACCES, [](KeptCopyTest& t) { ::chmod(t.Path("Doc.ydf").c_str(), 0444); },
       [](KeptCopyTest& t) { ::chmod(t.Path("Doc.ydf").c_str(), 0644); }},
      {"no locks", ENOLCK,
       [](KeptCopyTest&) {
         for (int n = 0; n < 20; ++n) vxfile::PlanFileFault({vxfile::TFileStep::Lock, "", 1, ENOLCK});
       },
       [](KeptCopyTest&) { vxfile::ClearFileFaults(); }},
  };
  KillASaveHalfWay();
  const auto torn = RawBytes();
  const std::string copy = KeptCopyBeside(Path("Doc.ydf"));
  for (const TCase& c : cases) {
    if (c.error == EACCES && ::geteuid() == 0) continue;  // the superuser writes read-only files
    SCOPED_TRACE(c.name);
    c.arrange(*this);
    TKeptCopyCheck left;
    EXPECT_EQ(Open(left), std::nullopt);
    EXPECT_FALSE(left.Clear);
    EXPECT_EQ(left.Copy, copy);
    EXPECT_EQ(left.Error, c.error);
    RemoveLeftTemporaries(Path("Doc.ydf"));
    c.undo(*this);
    EXPECT_EQ(RawBytes(), torn);
    EXPECT_EQ(KeptCopyBeside(Path("Doc.ydf")), copy);
  }
  TKeptCopyCheck left;
  EXPECT_EQ(Open(left), kOldBytes);
}

// A writer that watches the file, and found no copy under its last hold,
// still finds the copy a save killed after that hold left: one cut
// half-way through the file, and one killed before it wrote a byte of the
// file, which changed nothing the writer looks at but the folder (a write
// the writer made past it would be undone by the copy's put-back).
TEST_F(KeptCopyTest, AWatchSeesACopyLeftAfterItsLastHold) {
  const struct {
    const char* name;
    void (KeptCopyTest::*kill)();
  } kills[] = {
      {"half-way", &KeptCopyTest::KillASaveHalfWay},
      {"before the file's first write", &KeptCopyTest::KillASaveBeforeItWritesTheFile},
  };
  for (const auto& kill : kills) {
    SCOPED_TRACE(kill.name);
    TKeptCopyWatch watch;
    EXPECT_FALSE(watch.Quiet(ChangedAt("Doc.ydf")));
    EXPECT_TRUE(watch.Restore(Path("Doc.ydf"), TFileHold::Take).Clear);
    watch.HoldEnds();
    (this->*kill.kill)();
    ASSERT_FALSE(watch.Quiet(ChangedAt("Doc.ydf")));
    const TKeptCopyCheck check = watch.Restore(Path("Doc.ydf"), TFileHold::Take);
    EXPECT_TRUE(check.Clear);
    EXPECT_EQ(check.Restored, 1);
    EXPECT_EQ(RawBytes(), kOldBytes);
    EXPECT_EQ(KeptCopyBeside(Path("Doc.ydf")), "");
  }
}

// The copy the file records, with the signature its writer gave it (copied
// along, or a signature of its own, as a user's copy may carry).
std::string Attribute(const std::string& path, const char* name) {
  char value[4096];
  const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
  return size < 0 ? std::string() : std::string(value, std::size_t(size));
}

constexpr const char* kRecord = "user.velmorax9.kept";
constexpr const char* kSignature = "user.velmorax9.temporary";

// Only a whole copy with its mark and its writer's signature, at the name the
// file records, of the file itself, is put back: one cut short, one whose
// mark lies about its length or names another file, garbage, a user's file
// whose mark names this file with a kept length of 0, a user's copy of the
// copy under another name (its signature copied along), is no copy, and the
// file is read as it is. Of those, a writer removes only the one its
// signature proves this program's temporary of the file.
TEST_F(KeptCopyTest, ACutOrGarbageCopyIsNoCopy) {
  KillASaveHalfWay();
  const std::string copyPath = KeptCopyBeside(Path("Doc.ydf"));
  const std::string signature = Attribute(copyPath, kSignature);
  const auto copy = ReadFileBytes(copyPath, kMaxFileBytes);
  ASSERT_TRUE(copy);
  ASSERT_NE(signature, "");
  fs::remove(copyPath);
  const auto torn = RawBytes();
  std::vector<BYTE> lying = *copy, another = *copy, garbage(copy->size());
  lying[lying.size() - 24] ^= 1;     // the length
  another[another.size() - 1] ^= 1;  // the inode
  std::vector<BYTE> emptying(copy->end() - 32, copy->end());
  std::fill(emptying.begin() + 8, emptying.begin() + 16, 0);  // a kept length of 0
  std::mt19937 random(3);
  for (BYTE& b : garbage) b = BYTE(random());
  const std::string userCopy = Path("Doc.ydf.backup01~");
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
    std::string path;
    bool signedAlong, ours;
  } cases[] = {
      {"empty", {}, copyPath, false, false},
      {"cut in the mark", std::vector<BYTE>(copy->begin(), copy->end() - 1), copyPath, false, false},
      {"cut before the mark", std::vector<BYTE>(copy->begin(), copy->end() - 32), copyPath, false, false},
      {"a length that lies", lying, copyPath, false, false},
      {"another file's", another, copyPath, true, true},
      {"garbage", garbage, copyPath, false, false},
      {"a user's mark of this file, of no bytes", emptying, copyPath, false, false},
      {"a user's copy of the copy", *copy, userCopy, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteFileBytes(c.path, c.bytes.data(), c.bytes.size()));
    if (c.signedAlong) {
      ASSERT_EQ(::setxattr(c.path.c_str(), kSignature, signature.data(), signature.size(), 0), 0);
    }
    ASSERT_EQ(::setxattr(Path("Doc.ydf").c_str(), kRecord, c.path.data(), c.path.size(), 0), 0);
    EXPECT_EQ(KeptCopyBeside(Path("Doc.ydf")), "");
    TKeptCopyCheck left;
    EXPECT_EQ(Open(left), torn);
    EXPECT_TRUE(left.Clear);
    RemoveLeftTemporaries(Path("Doc.ydf"));
    EXPECT_EQ(ReadFileBytes(c.path, kMaxFileBytes), c.ours ? std::nullopt : std::optional(c.bytes));
    fs::remove(c.path);
  }
}

// The copy is found through the file, whichever name its user takes: a
// second name beside the writer's, one in another folder, a symbolic link
// from another folder. A reader reads the old bytes whole, and a save
// through the other name is not undone by the next open through the
// writer's.
TEST_F(KeptCopyTest, AnyNameOfTheFileFindsItsCopy) {
  fs::create_directories(root_ / "ln2");
  fs::create_directories(root_ / "s");
  fs::create_hard_link(Path("Doc.ydf"), Path("ln2/Doc.ydf"));
  fs::create_symlink("../Doc.ydf", Path("s/Doc.ydf"));
  for (const char* name : {"Other.ydf", "ln2/Doc.ydf", "s/Doc.ydf"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Save(kOldBytes));
    KillASaveHalfWay();
    TKeptCopyCheck left;
    EXPECT_EQ(ReadFileBytesWhole(Path(name), kMaxFileBytes, left), kOldBytes);
    EXPECT_TRUE(left.Clear);
    KillASaveHalfWay();
    EXPECT_TRUE(WriteFileBytes(Path(name), kNewBytes.data(), kNewBytes.size()));
    EXPECT_EQ(Open(left), kNewBytes);
    EXPECT_EQ(ReadFileBytes(Path(name), kMaxFileBytes), kNewBytes);
    EXPECT_EQ(KeptCopyBeside(Path("Doc.ydf")), "");
  }
}

// Where no record can be put on the file (a file system that keeps no
// extended attributes, or a failing one), the in-place save is refused with
// its cause, nothing written and nothing left; where a temporary's signature
// cannot be written, it is not made.
TEST_F(KeptCopyTest, WithoutARecordOrASignatureNothingIsWritten) {
  const struct {
    const char* name;
    const char* pathPart;
    int error;
  } cases[] = {
      {"no record on the file", "Doc.ydf", EOPNOTSUPP},
      {"a record that fails", "Doc.ydf", EIO},
      {"a signature that fails", "Doc.ydf.", EIO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The new bytes' signature, the look for a record, the copy's signature,
    // then the record: the fourth attribute call on the file's names.
    const int nth = std::string(c.pathPart) == "Doc.ydf" ? 4 : 1;
    vxfile::PlanFileFault({vxfile::TFileStep::Attribute, c.pathPart, nth, c.error});
    errno = 0;
    EXPECT_FALSE(Save(kNewBytes));
    EXPECT_EQ(errno, c.error);
    EXPECT_EQ(vxfile::FiredFileFaults(), 1);
    vxfile::ClearFileFaults();
    EXPECT_EQ(RawBytes(), kOldBytes);
    EXPECT_EQ(LeftTemporaries(root_.string()), std::vector<std::string>{});
  }
}

// Where the file system keeps no extended attributes, a save's temporary
// has no name until it takes the file's: a save killed on its way leaves
// nothing beside the file, and a whole one replaces it.
TEST_F(KeptCopyTest, WithoutSignaturesATemporaryHasNoNameUntilItIsCommitted) {
  const auto noAttributes = [] {
    for (int nth = 1; nth <= 4; ++nth)
      vxfile::PlanFileFault({vxfile::TFileStep::Attribute, "Alone.ydf", nth, EOPNOTSUPP});
  };
  ASSERT_TRUE(WriteFileBytes(Path("Alone.ydf"), kOldBytes.data(), kOldBytes.size()));
  ASSERT_TRUE(SaveEndedAt({vxfile::TFileStep::Write, "Alone.ydf", 1}, [&] {
    noAttributes();
    WriteFileBytes(Path("Alone.ydf"), kNewBytes.data(), kNewBytes.size());
  }));
  EXPECT_EQ(LeftTemporaries(root_.string()), std::vector<std::string>{});
  noAttributes();
  EXPECT_TRUE(WriteFileBytes(Path("Alone.ydf"), kNewBytes.data(), kNewBytes.size()));
  vxfile::ClearFileFaults();
  EXPECT_EQ(ReadFileBytes(Path("Alone.ydf"), kMaxFileBytes), kNewBytes);
  EXPECT_EQ(LeftTemporaries(root_.string()), std::vector<std::string>{});
}

// Two names of the longest a folder entry takes that share all but their
// last bytes keep their temporaries and copies apart: a save of one never
// takes the other's copy for a leftover, and both can be saved.
TEST_F(KeptCopyTest, LongNamesThatBeginAlikeKeepTheirOwnCopies) {
  const std::string stem(245, 'a');
  const std::string a = Path(stem + std::string(10, 'b')), b = Path(stem + std::string(10, 'c'));
  for (const std::string& name : {a, b}) {
    ASSERT_TRUE(WriteFileBytes(name, kOldBytes.data(), kOldBytes.size()));
    fs::create_hard_link(name, name.substr(0, name.size() - 1) + "d");
  }
  // The temporaries' names are cut: only the file's own writes count here.
  ASSERT_TRUE(SaveEndedAt({vxfile::TFileStep::Write, stem + std::string(10, 'c'), 2},
                          [&] { WriteFileBytes(b, kNewBytes.data(), kNewBytes.size()); }));
  const std::string copy = KeptCopyBeside(b);
  ASSERT_NE(copy, "");
  EXPECT_TRUE(WriteFileBytes(a, kNewBytes.data(), kNewBytes.size()));
  TKeptCopyCheck left;
  EXPECT_TRUE(ReadFileBytesWhole(a, kMaxFileBytes, left) == kNewBytes && left.Clear);
  EXPECT_EQ(KeptCopyBeside(b), copy);
  EXPECT_TRUE(ReadFileBytesWhole(b, kMaxFileBytes, left) == kOldBytes && left.Clear);
}

// Makes this process another user, a member of `group` only, with the
// usual umask.
bool BecomeUser(uid_t user, gid_t group) {
  ::umask(022);
  return ::setgroups(1, &group) == 0 && ::setresgid(group, group, group) == 0 &&
         ::setresuid(user, user, user) == 0;
}

// Runs `work` in a child process as that user: true when it ran to its end
// and said so.
bool AsUser(uid_t user, gid_t group, const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(BecomeUser(user, group) && work() ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A kept copy takes its file's permissions and group, whatever its
// writer's umask: in a shared folder with the sticky bit, another member of
// the file's group, who may write the file but not remove the copy, puts it
// back and unmarks it; the copy's maker, or any writer, removes what is
// left.
TEST_F(KeptCopyTest, AGroupMemberPutsBackAnothersCopyInAStickyFolder) {
  constexpr uid_t kMaker = 61001, kMember = 61002;
  constexpr gid_t kGroup = 61000;
  const fs::path shared = root_ / "shared";
  fs::create_directories(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string doc = (shared / "Doc.ydf").string();
  ASSERT_TRUE(WriteFileBytes(doc, kOldBytes.data(), kOldBytes.size()));
  fs::create_hard_link(doc, shared / "Link.ydf");
  ASSERT_EQ(::chown(doc.c_str(), kMaker, kGroup), 0);
  ASSERT_EQ(::chmod(doc.c_str(), 0664), 0);
  ASSERT_TRUE(SaveEndedAt({vxfile::TFileStep::Write, "Doc.ydf", 7}, [&] {
    if (BecomeUser(kMaker, kGroup)) WriteFileBytes(doc, kNewBytes.data(), kNewBytes.size());
  }));
  const std::string copy = KeptCopyBeside(doc);
  ASSERT_NE(copy, "");
  struct stat info {};
  ASSERT_EQ(::stat(copy.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0664u);
  EXPECT_EQ(info.st_gid, kGroup);
  EXPECT_TRUE(AsUser(kMember, kGroup, [&] {
    TKeptCopyCheck left;
    return ReadFileBytesWhole(doc, kMaxFileBytes, left) == kOldBytes && left.Clear;
  }));
  EXPECT_EQ(ReadFileBytes(doc, kMaxFileBytes), kOldBytes);
  EXPECT_EQ(KeptCopyBeside(doc), "");
  RemoveLeftTemporaries(doc);
  EXPECT_EQ(LeftTemporaries(shared.string()), std::vector<std::string>{});
}

// Readers beside a writer that saves in place again and again read one
// whole version each time, never a mix.
TEST_F(KeptCopyTest, AReaderBesideAnInPlaceWriterReadsOneWholeVersion) {
  std::atomic<bool> writing{true};
  std::thread writer([&] {
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(Save(n % 2 == 0 ? kNewBytes : kOldBytes));
    writing = false;
  });
  int reads = 0;
  while (writing || reads == 0) {
    TKeptCopyCheck left;
    const auto read = Open(left);
    ASSERT_TRUE(read) << left.Copy << " " << left.Error;
    EXPECT_TRUE(*read == kOldBytes || *read == kNewBytes) << "a mix read";
    ++reads;
  }
  writer.join();
}

}  // namespace
