// The one-line settings files in the program's folder: the screen mode and
// the background music. Where they cannot be written there (an installed
// copy), they live under the same names in the user's configuration folder,
// $XDG_CONFIG_HOME/velmorax9/ or else ~/.config/velmorax9/. The copy the
// last save wrote is read first: the user's copy where the program's folder
// cannot be written or where it is the newer of the two, else a file beside
// the program when it is there. A file that is empty or cannot be read
// counts as missing, so the other copy, then the default, counts. Each file
// is written whole or not at all; a setting that can be written nowhere
// lives for the session.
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
