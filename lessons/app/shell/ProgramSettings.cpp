#include "lessons/app/shell/ProgramSettings.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "lessons/data/MainData.h"
#include "platform/base/FileNames.h"
#include "platform/vcl/core/Strings.h"

namespace lessons {

namespace {

constexpr char kScreenModeFile[] = "ModeScreen.txt";
constexpr char kMusicFile[] = "BaseMusic.txt";

// The user's configuration folder for the program, ending in '/'; empty
// when neither XDG_CONFIG_HOME (an absolute path) nor HOME is set.
std::string UserSettingsFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/velmorax9/";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != 0) return std::string(home) + "/.config/velmorax9/";
  return {};
}

// Whether a setting can be saved beside the program: the file there when it
// exists (an earlier run as another user may have left it read-only), else
// the folder.
bool WritableBeside(const std::string& beside) {
  return access((FileExists(beside) ? beside : ProgramFolder).c_str(), W_OK) == 0;
}

// The file that holds a setting: the user's own when it exists and the
// setting cannot be saved beside the program (that is where it was saved),
// else the one beside the program when it is there, else the user's; empty
// when there is none.
std::string SettingFile(const char* name) {
  const std::string beside = ProgramFolder + name;
  const std::string folder = UserSettingsFolder();
  const bool usersCopy = !folder.empty() && FileExists(folder + name);
  if (usersCopy && !WritableBeside(beside)) return folder + name;
  if (FileExists(beside)) return beside;
  if (usersCopy) return folder + name;
  return {};
}

bool FileHoldsLine(const char* name, const char* line) {
  const std::string file = SettingFile(name);
  if (file.empty()) return false;
  TStringList lines;
  try {
    lines.LoadFromFile(file);
  } catch (const std::exception&) {
    return false;
  }
  return lines.IndexOf(line) >= 0;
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
// session only.
void WriteLine(const char* name, const char* line) {
  TStringList lines;
  lines.Add(line);
  if (Save(lines, ProgramFolder + name)) return;
  const std::string folder = UserSettingsFolder();
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  Save(lines, folder + name);
}

}  // namespace

bool ReadScreenModeIsWindow() {
  if (SettingFile(kScreenModeFile).empty()) {
    WriteLine(kScreenModeFile, "Normal");
    return true;
  }
  return FileHoldsLine(kScreenModeFile, "Normal");
}

void WriteScreenMode(bool window) { WriteLine(kScreenModeFile, window ? "Normal" : "Full"); }

bool IsMusicOff() { return !FileHoldsLine(kMusicFile, "TurnOn"); }

void WriteMusicSetting(bool off) { WriteLine(kMusicFile, off ? "TurnOff" : "TurnOn"); }

}  // namespace lessons
