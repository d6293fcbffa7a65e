#include "lessons/app/shell/ProgramSettings.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "lessons/data/MainData.h"
#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/vcl/core/Strings.h"

namespace lessons {

namespace {

constexpr char kScreenModeFile[] = "ModeScreen.txt";
constexpr char kMusicFile[] = "BaseMusic.txt";

// The user's configuration folder for the program, ending in '/'; empty
// when neither XDG_CONFIG_HOME (an absolute path) nor HOME is set.
std::string UserSettingsFolder() {
  const std::string folder = UserProgramFolder("XDG_CONFIG_HOME", ".config");
  return folder.empty() ? folder : folder + "/";
}

// Whether a setting can be saved beside the program: the file there when it
// exists (an earlier run as another user may have left it read-only), else
// the folder.
bool WritableBeside(const std::string& beside) {
  return vxfile::Access(FileExists(beside) ? beside : ProgramFolder, vxfile::TAccess::Write) == 0;
}

// A settings file's lines; false when it is missing, unreadable or holds
// nothing, which all count as missing.
bool ReadSettingFile(const std::string& file, TStringList& lines) {
  if (!FileExists(file)) return false;
  try {
    lines.LoadFromFile(file);
  } catch (const std::exception&) {
    return false;
  }
  for (int i = 0; i < lines.Count(); ++i)
    if (lines.Strings(i).find_first_not_of(" \t") != std::string::npos) return true;
  return false;
}

// When a file was last written; nothing when it cannot be told.
std::optional<std::int64_t> WrittenAt(const std::string& file) {
  vxfile::TFileFacts info;
  if (vxfile::Stat(file, &info) != 0) return std::nullopt;
  return info.ModifiedNs;
}

// Whether the user's copy was written after the copy beside the program, or
// there is no copy beside it to tell.
bool WrittenLater(const std::string& users, const std::string& beside) {
  const std::optional<std::int64_t> usersAt = WrittenAt(users), besideAt = WrittenAt(beside);
  if (!usersAt) return false;
  if (!besideAt) return true;
  return *usersAt > *besideAt;
}

// The lines of a setting: the user's copy first when it exists and either
// the setting cannot be saved beside the program (that is where it was
// saved) or it was written after the copy beside the program (the last save
// went there), else the copy beside the program first; a copy that counts as
// missing gives way to the other. False when neither holds the setting.
bool ReadSetting(const char* name, TStringList& lines) {
  const std::string beside = ProgramFolder + name;
  const std::string folder = UserSettingsFolder();
  const std::string users = folder.empty() ? std::string() : folder + name;
  const bool usersFirst =
      !users.empty() && FileExists(users) && (!WritableBeside(beside) || WrittenLater(users, beside));
  for (const std::string& file : usersFirst ? std::vector{users, beside} : std::vector{beside, users})
    if (!file.empty() && ReadSettingFile(file, lines)) return true;
  return false;
}

bool SettingHoldsLine(const char* name, const char* line) {
  TStringList lines;
  return ReadSetting(name, lines) && lines.IndexOf(line) >= 0;
}

bool Save(const TStringList& lines, const std::string& file) {
  try {
    lines.SaveToFile(file);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Beside the program when its folder can be written, else in the user's
// configuration folder; when neither can, the setting lives for this
// session only. A copy beside the program that could not take the change
// goes, where it can, so that it is not read instead of the user's; what
// else stands at its name (a folder of the user's, say) stays.
void WriteLine(const char* name, const char* line) {
  TStringList lines;
  lines.Add(line);
  const std::string beside = ProgramFolder + name;
  if (Save(lines, beside)) return;
  const std::string folder = UserSettingsFolder();
  if (folder.empty()) return;
  vxfile::MakeFolders(folder);
  vxfile::TFileFacts besideFile;
  if (Save(lines, folder + name) && WritableBeside(beside) &&
      vxfile::StatNoFollow(beside, &besideFile) == 0 && besideFile.IsFile)
    vxfile::Unlink(beside);
}

}  // namespace

bool ReadScreenModeIsWindow() {
  TStringList lines;
  if (!ReadSetting(kScreenModeFile, lines)) {
    WriteLine(kScreenModeFile, "Normal");
    return true;
  }
  return lines.IndexOf("Normal") >= 0;
}

void WriteScreenMode(bool window) { WriteLine(kScreenModeFile, window ? "Normal" : "Full"); }

bool IsMusicOff() { return !SettingHoldsLine(kMusicFile, "TurnOn"); }

void WriteMusicSetting(bool off) { WriteLine(kMusicFile, off ? "TurnOff" : "TurnOn"); }

}  // namespace lessons
