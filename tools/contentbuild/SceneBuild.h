// The scenes of the Data folder, drawn by the builder and written through
// the scene writer.
#pragma once

#include <string>
#include <vector>

namespace contentbuild {

struct TUnitButton {
  int Number = 0;  // the button's id, the record of "Lesson.odf"
  std::string Heading;  // "UNIT n", or empty for a record without a unit
  std::string Title;
};

// The chooser scene "Lesson.dad": an 800 x 520 backdrop and up to twelve
// buttons, each with its normal, hot and pressed picture. False when a picture
// or the file cannot be made.
bool BuildChooserScene(const std::vector<TUnitButton>& Units, const std::string& SceneFile);

}  // namespace contentbuild
