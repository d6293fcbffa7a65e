#include "platform/files/FileCalls.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class FileCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("vx_calls_" + std::to_string(::getpid()));
    fs::create_directories(root_);
    path_ = (root_ / "Table.odf").string();
    fd_ = vxfile::Open(path_, O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd_, 0);
    ASSERT_EQ(vxfile::WriteAt(fd_, "0123456789", 10, 0), 10);
  }
  void TearDown() override {
    vxfile::ClearFileFaults();
    vxfile::Close(fd_);
    fs::remove_all(root_);
  }
  fs::path root_;
  std::string path_;
  int fd_ = -1;
};

TEST_F(FileCallsTest, ALockHeldElsewhereIsWaitedForOnlyAsLongAsAsked) {
  const int other = vxfile::Open(path_, O_RDWR);
  ASSERT_GE(other, 0);
  ASSERT_EQ(vxfile::LockRange(fd_, F_WRLCK, 0, 0, 0ms), 0);

  const auto start = std::chrono::steady_clock::now();
  errno = 0;
  EXPECT_EQ(vxfile::LockRange(other, F_WRLCK, 0, 0, 50ms), -1);
  EXPECT_EQ(errno, EBUSY);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
  EXPECT_EQ(vxfile::LockRange(other, F_RDLCK, 0, 4, 0ms), -1) << "a shared lock waits for a writer too";

  ASSERT_EQ(vxfile::LockRange(fd_, F_UNLCK, 0, 0, 0ms), 0);
  EXPECT_EQ(vxfile::LockRange(other, F_RDLCK, 0, 4, 0ms), 0);
  EXPECT_EQ(vxfile::LockRange(fd_, F_RDLCK, 0, 4, 0ms), 0) << "readers share a range";
  vxfile::Close(other);
}

TEST_F(FileCallsTest, AReadStopsAtTheEndOfTheFile) {
  char bytes[16] = {};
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
  const TCase cases[] = {
      {"read", vxfile::TFileStep::Read,
       [&] {
         char byte;
         return int(vxfile::ReadAt(fd_, &byte, 1, 0));
       }},
      {"lock", vxfile::TFileStep::Lock, [&] { return vxfile::LockRange(fd_, F_WRLCK, 0, 0, 0ms); }},
      {"stat", vxfile::TFileStep::Stat,
       [&] {
         struct stat info;
         return vxfile::Stat(path_, &info);
       }},
      {"fstat", vxfile::TFileStep::Stat,
       [&] {
         struct stat info;
         return vxfile::StatOf(fd_, &info);
       }},
      {"unlink", vxfile::TFileStep::Unlink, [&] { return vxfile::Unlink(path_); }},
      {"folder sync", vxfile::TFileStep::SyncFolder, [&] { return vxfile::SyncFolder(root_.string()); }},
      {"truncate", vxfile::TFileStep::Truncate, [&] { return vxfile::Truncate(fd_, 0); }},
      {"chown", vxfile::TFileStep::Chown, [&] { return vxfile::ChownOf(fd_, ::getuid(), ::getgid()); }},
  };
  for (const TCase& c : cases) {
    vxfile::ClearFileFaults();
    vxfile::PlanFileFault({c.step, root_.filename().string(), 1, EROFS});
    errno = 0;
    EXPECT_EQ(c.call(), -1) << c.name;
    EXPECT_EQ(errno, EROFS) << c.name;
    EXPECT_EQ(vxfile::FiredFileFaults(), 1) << c.name;
  }
  vxfile::ClearFileFaults();
  EXPECT_TRUE(fs::exists(path_)) << "the planned unlink removed nothing";
  EXPECT_EQ(fs::file_size(path_), 10u) << "the planned truncate cut nothing";
  EXPECT_EQ(vxfile::SyncFolder(root_.string()), 0);
}

TEST_F(FileCallsTest, AReadCutHalfWayReadsHalf) {
  vxfile::PlanFileFault({vxfile::TFileStep::Read, "Table.odf", 1, EIO, vxfile::TFaultEffect::FailHalfway});
  char bytes[10] = {};
  EXPECT_EQ(vxfile::ReadAt(fd_, bytes, sizeof bytes, 0), 5);
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(std::string(bytes, 5), "01234");
}

}  // namespace
