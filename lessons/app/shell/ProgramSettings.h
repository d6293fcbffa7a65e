// The one-line settings files in the program's folder: the screen mode and
// the background music. A file that cannot be written is ignored.
#pragma once

namespace lessons {

// A line "Normal" (letter case ignored, the whole line) means window mode;
// anything else full screen. A missing file means window mode and is
// created holding "Normal".
bool ReadScreenModeIsWindow();
// "Normal" for window mode, "Full" for full screen.
void WriteScreenMode(bool window);
// Music is on only with a line "TurnOn" (letter case ignored).
bool IsMusicOff();
// "TurnOff" or "TurnOn".
void WriteMusicSetting(bool off);

}  // namespace lessons
