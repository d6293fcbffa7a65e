// Three processes add pictures to one library while a controller kills them
// at random moments and starts them again, on each route an add can take.
// At the end the library reads whole, every add that answered success is in
// it and reads back, no picture is there twice, and a picture no add
// answered for is only ever the one its killed adder was adding.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "graphics/formats/PictureLibrary.h"
#include "graphics/tests/FormatTestFiles.h"
#include "graphics/tests/HandBuiltImages.h"
#include "graphics/tests/LibraryProcesses.h"
#include "platform/files/KeptCopy.h"
#include "testsupport/graphics/PackedDibBuilder.h"

namespace {
// The program's test files are compiled as one: these names stay apart.
namespace picture_library_torture {

constexpr int kAdders = 3;
constexpr int kKills = 20;
constexpr int kAttemptsPerProcess = 250;
// The adders stop short of the 200 entries the index holds; the run goes on
// until the library holds kEnough.
constexpr DWORD kFullEnough = 190;
constexpr DWORD kEnough = 30;

// The pixel bytes of a small 8-bit picture tell which add it was: the
// adder, its process's generation (one started again after a kill is the
// next) and the attempt within that process.
struct TAddId {
  BYTE adder = 0, generation = 0, attempt = 0;
  auto operator<=>(const TAddId&) const = default;
};

constexpr std::size_t kPixelsAt = 40 + 1024;

std::vector<BYTE> PictureOf(const TAddId& id) {
  std::vector<BYTE> dib = BuildPackedDib({.Width = 4, .Height = 1});
  dib[kPixelsAt] = id.adder;
  dib[kPixelsAt + 1] = id.generation;
  dib[kPixelsAt + 2] = id.attempt;
  return dib;
}

// What an adder writes after each add: its generation, the attempt and
// whether the add answered success. A kill between the add and this record
// leaves the add unrecorded.
struct TLogRecord {
  BYTE generation = 0, attempt = 0, added = 0;
};

struct TRoute {
  const char* name;
  bool linked;     // a second hard link: written in place
  bool otherUser;  // adders are members of the library's group, not its owner: written in place
};

class PictureLibraryTortureTest : public testing::TestWithParam<TRoute> {
 protected:
  void SetUp() override {
    std::filesystem::permissions(folder_.Path(""), std::filesystem::perms::all);
    const std::vector<BYTE> empty = EmptyLibrary();
    path_ = folder_.Write(empty, "torture.dil");
    if (GetParam().linked) std::filesystem::create_hard_link(path_, folder_.Path("second.dil"));
    if (GetParam().otherUser) {
      ASSERT_EQ(::chown(path_.c_str(), 0, kOtherGroup), 0);
      ASSERT_EQ(::chmod(path_.c_str(), 0664), 0);
    }
  }

  static std::vector<BYTE> EmptyLibrary() {
    std::vector<BYTE> header(1810);
    le::Put32(&header[0], DIBLIB_SIG_V2);
    le::Put32(&header[6], DWORD(header.size()));
    return header;
  }

  std::string LogOf(int adder) const { return folder_.Path("log" + std::to_string(adder)); }

  // One adder process: adds until the controller says stop, the library is
  // full enough or its attempts run out, recording each add's answer.
  int RunAdder(BYTE adder, BYTE generation) const {
    if (GetParam().otherUser && !BecomeOtherUser()) return 100;
    const std::string picture = folder_.Path("p" + std::to_string(adder) + ".bmp");
    const int log = ::open(LogOf(adder).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
    if (log < 0) return 101;
    for (int attempt = 0; attempt < kAttemptsPerProcess && !std::filesystem::exists(Stop()); ++attempt) {
      if (LibDibCount(path_.c_str()) >= kFullEnough) return 0;
      WriteFileBytes(picture, BmpFileOf(PictureOf({adder, generation, BYTE(attempt)}), 54 + 1024));
      const BOOL added = AddDibFile(picture.c_str(), path_.c_str());
      const TLogRecord record{generation, BYTE(attempt), BYTE(added == -1 ? 1 : 0)};
      if (::write(log, &record, sizeof record) != sizeof record) return 102;
    }
    return 0;
  }

  std::string Stop() const { return folder_.Path("stop"); }

  pid_t StartAdder(int adder, int generation) const {
    return StartChild([=, this] { return RunAdder(BYTE(adder), BYTE(generation)); });
  }

  // Kills an adder at random moments, starting each again as its next
  // generation, then tells them to stop once the library holds a good many
  // pictures (a minute at most, which a sound adder is far from needing).
  void RunWithKills(std::uint32_t seed) const {
    std::mt19937 random(seed);
    std::vector<pid_t> running;
    std::vector<int> generations(kAdders, 0);
    for (int adder = 0; adder < kAdders; ++adder) running.push_back(StartAdder(adder, 0));
    for (int kill = 0; kill < kKills; ++kill) {
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
      const int adder = int(random() % kAdders);
      ::kill(running[adder], SIGKILL);
      ExitCodeOf(running[adder]);
      running[adder] = StartAdder(adder, ++generations[adder]);
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (LibDibCount(path_.c_str()) < kEnough && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    WriteFileBytes(Stop(), {});
    for (const pid_t adder : running) EXPECT_EQ(ExitCodeOf(adder), 0);
  }

  std::map<TAddId, bool> ReadLogs() const {
    std::map<TAddId, bool> answered;
    for (int adder = 0; adder < kAdders; ++adder) {
      const std::vector<BYTE> bytes = ReadFileBytes(LogOf(adder));
      for (std::size_t at = 0; at + sizeof(TLogRecord) <= bytes.size(); at += sizeof(TLogRecord))
        answered[{BYTE(adder), bytes[at], bytes[at + 1]}] = bytes[at + 2] != 0;
    }
    return answered;
  }

  TTestFolder folder_;
  std::string path_;
};

TEST_P(PictureLibraryTortureTest, EveryAnsweredAddIsReadableAfterRandomKills) {
  RunWithKills(20261218);
  const std::map<TAddId, bool> answered = ReadLogs();

  ASSERT_TRUE(ValidDibLib(path_.c_str()));
  const DWORD count = LibDibCount(path_.c_str());
  EXPECT_GE(count, kEnough);
  EXPECT_LE(count, kFullEnough + kAdders);
  std::set<TAddId> found;
  int unanswered = 0;
  for (LONG n = 1; n <= LONG(count); ++n) {
    SCOPED_TRACE(n);
    const HGLOBAL picture = GetDibBitmap(path_.c_str(), n);
    const std::vector<BYTE> bytes = BlockBytes(picture);
    GlobalFree(picture);
    ASSERT_GT(bytes.size(), kPixelsAt + 2);
    const TAddId id{bytes[kPixelsAt], bytes[kPixelsAt + 1], bytes[kPixelsAt + 2]};
    EXPECT_EQ(bytes, PictureOf(id));
    EXPECT_TRUE(found.insert(id).second) << "twice in the library";
    if (const auto record = answered.find(id); record != answered.end()) {
      EXPECT_TRUE(record->second) << "an add that answered failure left its picture";
      continue;
    }
    // Killed between its add and its record: the last add of its process.
    ++unanswered;
    const auto next = answered.upper_bound(id);
    EXPECT_TRUE(next == answered.end() || next->first.adder != id.adder ||
                next->first.generation != id.generation)
        << "an unrecorded add before a recorded one";
  }
  for (const auto& [id, added] : answered) {
    if (added) {
      EXPECT_TRUE(found.contains(id)) << "a lost add of adder " << int(id.adder);
    }
  }
  EXPECT_LE(unanswered, kKills);
  EXPECT_EQ(KeptCopyBeside(path_), "");
  if (GetParam().linked) {
    EXPECT_EQ(ReadFileBytes(folder_.Path("second.dil")), ReadFileBytes(path_));
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, PictureLibraryTortureTest,
                         testing::Values(TRoute{"Replaced", false, false},
                                         TRoute{"SecondHardLink", true, false},
                                         TRoute{"GroupMember", false, true}),
                         [](const testing::TestParamInfo<TRoute>& info) { return info.param.name; });

}  // namespace picture_library_torture
}  // namespace
