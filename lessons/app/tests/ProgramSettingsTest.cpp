// The settings files of a program folder that cannot be written: they live
// in the user's configuration folder, and are read from there.
#include "lessons/app/shell/ProgramSettings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "lessons/data/MainData.h"
#include "platform/files/FileCalls.h"
#include "testsupport/platform/FileFaults.h"

namespace lessons {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text << "\r\n"; }

class ProgramSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("vx-settings-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "home");
    savedProgramFolder = ProgramFolder;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
      if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
    setenv("HOME", (root / "home").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }
  void TearDown() override {
    ProgramFolder = savedProgramFolder;
    unsetenv("HOME");
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    if (fs::exists(root / "program")) fs::permissions(root / "program", fs::perms::owner_all);
    fs::remove_all(root);
  }
  // A program folder that no one, not even root, can write into: a plain
  // file stands where the folder would be.
  void UseUnwritableProgramFolder() {
    WriteFile(root / "program", "");
    ProgramFolder = (root / "program").string() + "/";
  }
  void UseProgramFolder() {
    fs::create_directories(root / "program");
    ProgramFolder = (root / "program").string() + "/";
  }
  fs::path UserFolder() const { return root / "home" / ".config" / "velmorax9"; }
  // The user's copies say full screen and music; those beside the program
  // say window mode and no music.
  void WriteBothCopies() {
    fs::create_directories(UserFolder());
    WriteFile(UserFolder() / "ModeScreen.txt", "Full");
    WriteFile(UserFolder() / "BaseMusic.txt", "TurnOn");
    WriteFile(root / "program" / "ModeScreen.txt", "Normal");
    WriteFile(root / "program" / "BaseMusic.txt", "TurnOff");
  }

  fs::path root;
  std::string savedProgramFolder;
  std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(ProgramSettingsTest, UnwritableProgramFolderKeepsBothSettingsInTheUsersFolder) {
  struct Case {
    const char* name;
    const char* xdg;  // relative to the scratch root; null: unset
    const char* folder;
  };
  const Case cases[] = {{"no XDG_CONFIG_HOME", nullptr, "home/.config/velmorax9"},
                        {"XDG_CONFIG_HOME", "config", "config/velmorax9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseUnwritableProgramFolder();
    if (c.xdg != nullptr)
      setenv("XDG_CONFIG_HOME", (root / c.xdg).c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    const fs::path folder = root / c.folder;
    // A first start makes the screen-mode file in window mode.
    EXPECT_TRUE(ReadScreenModeIsWindow());
    EXPECT_EQ(ReadFile(folder / "ModeScreen.txt"), "Normal\r\n");
    EXPECT_TRUE(IsMusicOff());
    WriteScreenMode(false);
    WriteMusicSetting(false);
    EXPECT_EQ(ReadFile(folder / "ModeScreen.txt"), "Full\r\n");
    EXPECT_EQ(ReadFile(folder / "BaseMusic.txt"), "TurnOn\r\n");
    // The next session reads them back.
    EXPECT_FALSE(ReadScreenModeIsWindow());
    EXPECT_FALSE(IsMusicOff());
    fs::remove_all(folder);
  }
}

TEST_F(ProgramSettingsTest, FilesBesideTheProgramAreReadFirstAndWrittenThere) {
  UseProgramFolder();
  WriteBothCopies();
  EXPECT_TRUE(ReadScreenModeIsWindow());
  EXPECT_TRUE(IsMusicOff());
  // A writable program folder takes the changes; the user's copies stay.
  WriteMusicSetting(false);
  EXPECT_EQ(ReadFile(root / "program" / "BaseMusic.txt"), "TurnOn\r\n");
  EXPECT_EQ(ReadFile(UserFolder() / "ModeScreen.txt"), "Full\r\n");
  // Without the files beside it, the user's copy counts.
  fs::remove(root / "program" / "ModeScreen.txt");
  EXPECT_FALSE(ReadScreenModeIsWindow());
}

TEST_F(ProgramSettingsTest, ReadOnlyProgramFolderOfAnInstalledCopy) {
  if (geteuid() == 0)
    GTEST_SKIP() << "permission bits do not stop root; the unwritable folder case covers it";
  UseProgramFolder();
  fs::permissions(root / "program", fs::perms::owner_read | fs::perms::owner_exec);
  WriteMusicSetting(false);
  EXPECT_FALSE(fs::exists(root / "program" / "BaseMusic.txt"));
  EXPECT_EQ(ReadFile(UserFolder() / "BaseMusic.txt"), "TurnOn\r\n");
  EXPECT_FALSE(IsMusicOff());
}

// After one run as another user, the files beside the program stand
// read-only: the changes of this user go to the user's copies, which are
// then what is read.
TEST_F(ProgramSettingsTest, ReadOnlyFilesBesideTheProgramGiveWayToTheUsersCopies) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  UseProgramFolder();
  for (const char* name : {"ModeScreen.txt", "BaseMusic.txt"}) {
    WriteFile(root / "program" / name, std::string(name) == "ModeScreen.txt" ? "Normal" : "TurnOff");
    fs::permissions(root / "program" / name, fs::perms::owner_read);
  }
  EXPECT_TRUE(ReadScreenModeIsWindow());
  EXPECT_TRUE(IsMusicOff());
  WriteScreenMode(false);
  WriteMusicSetting(false);
  EXPECT_EQ(ReadFile(UserFolder() / "ModeScreen.txt"), "Full\r\n");
  EXPECT_FALSE(ReadScreenModeIsWindow());
  EXPECT_FALSE(IsMusicOff());
  WriteScreenMode(true);
  EXPECT_TRUE(ReadScreenModeIsWindow());
  EXPECT_EQ(ReadFile(root / "program" / "ModeScreen.txt"), "Normal\r\n");
}

// A settings file left empty or unreadable (by a crash of an older copy, a
// full disk) says nothing: the other copy counts, then the default.
TEST_F(ProgramSettingsTest, AnEmptyOrUnreadableFileCountsAsMissing) {
  struct Case {
    const char* name;
    bool usersCopy;
    bool window;
  };
  for (const Case& c : {Case{"alone", false, true}, Case{"beside the user's copy", true, false}}) {
    SCOPED_TRACE(c.name);
    UseProgramFolder();
    fs::remove_all(UserFolder());
    if (c.usersCopy) {
      fs::create_directories(UserFolder());
      WriteFile(UserFolder() / "ModeScreen.txt", "Full");
      WriteFile(UserFolder() / "BaseMusic.txt", "TurnOn");
    }
    std::ofstream(root / "program" / "ModeScreen.txt") << "\r\n";
    fs::remove(root / "program" / "BaseMusic.txt");
    fs::create_directories(root / "program" / "BaseMusic.txt");  // cannot be read as a file
    EXPECT_EQ(ReadScreenModeIsWindow(), c.window);
    EXPECT_EQ(IsMusicOff(), !c.usersCopy);
    fs::remove_all(root / "program" / "BaseMusic.txt");
  }
}

// A save beside the program that fails at any step leaves no file there
// that says something other than what was chosen: the change goes to the
// user's copy, which is then read.
TEST_F(ProgramSettingsTest, AFailedSaveNeverLeavesAnOldOrEmptySettingToBeRead) {
  UseProgramFolder();
  for (const TWriterFault& fault : WriterFaults()) {
    SCOPED_TRACE(fault.name);
    fs::remove_all(UserFolder());
    WriteFile(root / "program" / "ModeScreen.txt", "Normal");
    vxfile::PlanFileFault({fault.step, "program/ModeScreen.txt.", 1, fault.error, fault.effect});
    WriteScreenMode(false);
    EXPECT_EQ(vxfile::FiredFileFaults(), 1);
    vxfile::ClearFileFaults();
    EXPECT_FALSE(ReadScreenModeIsWindow());
    EXPECT_EQ(ReadFile(UserFolder() / "ModeScreen.txt"), "Full\r\n");
    EXPECT_EQ(LeftTemporaries((root / "program").string()), std::vector<std::string>{});
  }
}

// Both copies there and both writable: the one written last is the one a
// save wrote, and it is read.
TEST_F(ProgramSettingsTest, TheCopyWrittenLastIsReadFirst) {
  UseProgramFolder();
  WriteBothCopies();
  const auto now = fs::file_time_type::clock::now();
  for (const bool usersLater : {true, false}) {
    SCOPED_TRACE(usersLater ? "the user's copy written later" : "the copy beside the program written later");
    for (const char* name : {"ModeScreen.txt", "BaseMusic.txt"}) {
      fs::last_write_time(UserFolder() / name, usersLater ? now : now - std::chrono::seconds(10));
      fs::last_write_time(root / "program" / name, usersLater ? now - std::chrono::seconds(10) : now);
    }
    EXPECT_EQ(ReadScreenModeIsWindow(), !usersLater);
    EXPECT_EQ(IsMusicOff(), !usersLater);
  }
}

// A program folder that takes no new file but whose settings files can be
// written (an installed copy whose files were opened to everyone): a save
// there would have to write the files in place with no copy of their old
// bytes beside them, so it is refused, and both choices go to the user's
// copies, which the next start reads. As root, whom no folder refuses, the
// folder's refusal is planned at the names a save would make there.
TEST_F(ProgramSettingsTest, AReadOnlyProgramFolderWithWritableFilesKeepsBothChoices) {
  UseProgramFolder();
  WriteFile(root / "program" / "ModeScreen.txt", "Normal");
  WriteFile(root / "program" / "BaseMusic.txt", "TurnOff");
  if (geteuid() == 0) {
    for (const char* name : {"program/ModeScreen.txt.", "program/BaseMusic.txt."})
      vxfile::PlanFileFault({vxfile::TFileStep::Open, name, 1, EACCES});
  } else {
    fs::permissions(root / "program", fs::perms::owner_read | fs::perms::owner_exec);
  }
  WriteScreenMode(false);
  WriteMusicSetting(false);
  vxfile::ClearFileFaults();
  EXPECT_FALSE(ReadScreenModeIsWindow());
  EXPECT_FALSE(IsMusicOff());
  EXPECT_EQ(ReadFile(UserFolder() / "ModeScreen.txt"), "Full\r\n");
  EXPECT_EQ(ReadFile(UserFolder() / "BaseMusic.txt"), "TurnOn\r\n");
  EXPECT_EQ(LeftTemporaries((root / "program").string()), std::vector<std::string>{});
}

// Saves killed at random calls leave the old choice or the new one; the
// temporaries they leave go at the next save.
TEST_F(ProgramSettingsTest, KilledSavesLeaveNoTemporaryAfterTheNextSave) {
  UseProgramFolder();
  WriteFile(root / "program" / "ModeScreen.txt", "Normal");
  ExpectKilledSavesLeaveNoTemporary((root / "program" / "ModeScreen.txt").string(),
                                    [] {
                                      WriteScreenMode(false);
                                      return true;
                                    },
                                    [&] {
                                      const std::string now = ReadFile(root / "program" / "ModeScreen.txt");
                                      return now == "Normal\r\n" || now == "Full\r\n";
                                    });
  EXPECT_FALSE(ReadScreenModeIsWindow());
}

// A folder of the user's that stands at a setting's name beside the program
// is no copy of the setting: the change goes to the user's copy, and the
// folder stays as it was, empty or not.
TEST_F(ProgramSettingsTest, AFolderAtTheSettingsNameStays) {
  UseProgramFolder();
  const fs::path empty = root / "program" / "ModeScreen.txt", full = root / "program" / "BaseMusic.txt";
  fs::create_directories(empty);
  fs::create_directories(full);
  WriteFile(full / "kept.txt", "mine");
  WriteScreenMode(false);
  WriteMusicSetting(false);
  EXPECT_TRUE(fs::is_directory(empty));
  EXPECT_EQ(ReadFile(full / "kept.txt"), "mine\r\n");
  EXPECT_FALSE(ReadScreenModeIsWindow());
  EXPECT_FALSE(IsMusicOff());
  EXPECT_EQ(ReadFile(UserFolder() / "ModeScreen.txt"), "Full\r\n");
}

TEST_F(ProgramSettingsTest, NowhereToWriteLeavesTheSettingForTheSession) {
  UseUnwritableProgramFolder();
  unsetenv("HOME");
  EXPECT_TRUE(ReadScreenModeIsWindow());
  WriteScreenMode(false);
  EXPECT_TRUE(ReadScreenModeIsWindow());
}

}  // namespace
}  // namespace lessons
