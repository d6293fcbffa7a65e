// Tries a whole-file writer against every fault a save can meet (a failing
// first write, a disk that fills up half-way, a failing sync, close or
// rename, no room for the temporary) and checks what each must leave: the
// file byte for byte as it was, no temporary beside it, the failure reported.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/files/FileBytes.h"
#include "platform/files/FileCalls.h"

struct TWriterFault {
  const char* name;
  vxfile::TFileStep step;
  vxfile::TFaultEffect effect;
  int error;
};

inline const std::vector<TWriterFault>& WriterFaults() {
  using vxfile::TFaultEffect;
  using vxfile::TFileStep;
  static const std::vector<TWriterFault> faults{
      {"no room for the temporary", TFileStep::Open, TFaultEffect::Fail, ENOSPC},
      {"first write", TFileStep::Write, TFaultEffect::Fail, EIO},
      {"half a write", TFileStep::Write, TFaultEffect::FailHalfway, EIO},
      {"full disk", TFileStep::Write, TFaultEffect::FailHalfway, ENOSPC},
      {"sync", TFileStep::Sync, TFaultEffect::Fail, EIO},
      {"close", TFileStep::Close, TFaultEffect::Fail, EIO},
      {"rename", TFileStep::Rename, TFaultEffect::Fail, EXDEV},
  };
  return faults;
}

// Names in the folder that end with '~': temporaries a writer left.
inline std::vector<std::string> LeftTemporaries(const std::string& folder) {
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!name.empty() && name.back() == '~') left.push_back(name);
  }
  return left;
}

// Saves over `path` (which must exist) under each fault: `save` reports
// whether it wrote. The faults hit only the temporary beside the file and
// the rename, so reading the old file stays possible.
inline void ExpectEachFaultKeepsTheFile(const std::string& path, const std::function<bool()>& save) {
  const std::optional<std::vector<BYTE>> before = ReadFileBytes(path, kMaxFileBytes);
  ASSERT_TRUE(before.has_value()) << path;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const std::string temporaryPart = std::filesystem::path(path).filename().string() + ".";
  for (const TWriterFault& fault : WriterFaults()) {
    vxfile::ClearFileFaults();
    vxfile::PlanFileFault({fault.step, temporaryPart, 1, fault.error, fault.effect});
    const bool saved = save();
    const int fired = vxfile::FiredFileFaults();
    vxfile::ClearFileFaults();
    EXPECT_EQ(fired, 1) << fault.name << ": the writer never reached this step";
    EXPECT_FALSE(saved) << fault.name << ": a failed save reported success";
    EXPECT_EQ(ReadFileBytes(path, kMaxFileBytes), before) << fault.name << ": the old file was changed";
    EXPECT_EQ(LeftTemporaries(folder), std::vector<std::string>{}) << fault.name;
  }
}

// Runs `save` in a child process that `fault` ends, as a kill would, at its
// planned call: true when the child ended there, false when the save came
// to its end first.
inline bool SaveEndedAt(vxfile::TFileFault fault, const std::function<void()>& save) {
  fault.effect = vxfile::TFaultEffect::EndProcess;
  const pid_t child = ::fork();
  if (child == 0) {
    vxfile::PlanFileFault(fault);
    save();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 137;
}

// Ends `save` 20 times at random calls of a writer's steps on `path` and its
// temporaries; after each, `whole` tells whether the file is one of the
// versions saved. Then one clean save must leave no temporary beside it.
inline void ExpectKilledSavesLeaveNoTemporary(const std::string& path, const std::function<bool()>& save,
                                              const std::function<bool()>& whole) {
  using vxfile::TFileStep;
  static constexpr TFileStep kSteps[] = {TFileStep::Open,   TFileStep::Write,     TFileStep::Read,
                                         TFileStep::Sync,   TFileStep::Close,     TFileStep::Rename,
                                         TFileStep::Lock,   TFileStep::Stat,      TFileStep::Truncate,
                                         TFileStep::Unlink, TFileStep::SyncFolder};
  const std::string name = std::filesystem::path(path).filename().string();
  std::mt19937 random(77);
  int kills = 0;
  for (int run = 0; kills < 20 && run < 400; ++run) {
    const TFileStep step = kSteps[random() % std::size(kSteps)];
    const int nth = 1 + int(random() % 3);
    if (!SaveEndedAt({step, name, nth}, [&] { save(); })) continue;
    ++kills;
    EXPECT_TRUE(whole()) << "ended at call " << nth << " of step " << int(step);
  }
  EXPECT_EQ(kills, 20);
  EXPECT_TRUE(save());
  EXPECT_TRUE(whole());
  EXPECT_EQ(LeftTemporaries(std::filesystem::path(path).parent_path().string()), std::vector<std::string>{});
}
