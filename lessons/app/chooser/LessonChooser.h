// The lesson chooser: the first child screen, an animated scene with one
// button per unit. A click on a unit's button writes the unit's number and
// titles into the main window's caption bar and opens that unit's lesson
// screen.
#pragma once

#include <cstdint>

#include "lessons/app/forms/ChildForm.h"
#include "ui/hosts/DibanWindow.h"

namespace lessons {

class TPLessFrm final : public TPChildFrm {
 public:
  explicit TPLessFrm(TComponent* owner);

  vxhosts::TDibanWindow* Background;

  // Stops the player, loads "Lesson.dad" from the data folder, draws it once
  // and starts it.
  void StartLessonScene();
  // The player reported the button numbered buttonId.
  void BackgroundButtonEvent(std::int16_t buttonId);

 private:
  void FormClose(TCloseAction& action);
};

// The English and Vietnamese caption lines of lesson record `record`:
// units 1 to 10 carry their number, later records their titles alone.
std::string EnglishCaption(std::int32_t record, int unit, const std::string& title);
std::u16string VietnameseCaption(std::int32_t record, int unit, const std::u16string& title);

}  // namespace lessons
