// The scenes of the Data folder, drawn by the builder and written through
// the scene writer.
#pragma once

#include <string>
#include <vector>

namespace contentbuild {

struct TUnitButton {
  int Number = 0;       // the button's id, the record of "Lesson.odf"
  std::string Heading;  // "UNIT n", or empty for a record without a unit
  std::string Title;
};

// The chooser scene "Lesson.dad": an 800 x 520 backdrop and up to twelve
// buttons, each with its normal, hot and pressed picture. False when a picture
// or the file cannot be made.
bool BuildChooserScene(const std::vector<TUnitButton>& Units, const std::string& SceneFile);

// The word game `Game` (1 or 2) of the vocabulary section, 555 x 410: a
// backdrop with the game's title, the place where the lesson screen puts
// its meaning panel (the host object 1000), and two buttons whose clicks
// raise the user event 13 (hide the meaning) and 1 (the next word).
bool BuildWordGameScene(int Game, const std::string& SceneFile);
// The thanks strip of the help screen, 630 x 78: a backdrop with its words
// and a badge that floats along it.
bool BuildThanksScene(const std::string& SceneFile);

}  // namespace contentbuild
