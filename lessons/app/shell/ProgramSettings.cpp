#include "lessons/app/shell/ProgramSettings.h"

#include "platform/base/FileNames.h"
#include "lessons/data/MainData.h"
#include "platform/vcl/core/Strings.h"

namespace lessons {

namespace {

constexpr char kScreenModeFile[] = "ModeScreen.txt";
constexpr char kMusicFile[] = "BaseMusic.txt";

bool FileHoldsLine(const char* name, const char* line) {
  const std::string file = ProgramFolder + name;
  if (!FileExists(file)) return false;
  TStringList lines;
  try {
    lines.LoadFromFile(file);
  } catch (const std::exception&) {
    return false;
  }
  return lines.IndexOf(line) >= 0;
}

void WriteLine(const char* name, const char* line) {
  TStringList lines;
  lines.Add(line);
  try {
    lines.SaveToFile(ProgramFolder + name);
  } catch (const std::exception&) {
    // The setting lives for this session only.
  }
}

}  // namespace

bool ReadScreenModeIsWindow() {
  if (!FileExists(ProgramFolder + kScreenModeFile)) {
    WriteLine(kScreenModeFile, "Normal");
    return true;
  }
  return FileHoldsLine(kScreenModeFile, "Normal");
}

void WriteScreenMode(bool window) { WriteLine(kScreenModeFile, window ? "Normal" : "Full"); }

bool IsMusicOff() { return !FileHoldsLine(kMusicFile, "TurnOn"); }

void WriteMusicSetting(bool off) { WriteLine(kMusicFile, off ? "TurnOff" : "TurnOn"); }

}  // namespace lessons
