// The lesson chooser: the first child screen, an animated scene with one
// button per unit. A click on a unit's button asks the chooser's host to
// open that unit.
#pragma once

#include <cstdint>

#include "lessons/app/forms/ChildForm.h"
#include "ui/hosts/DibanWindow.h"

namespace lessons {

// What the chooser asks of the window that shows it.
class TChooserHost {
 public:
  virtual ~TChooserHost() = default;
  // The unit of lesson record `lesson` was chosen.
  virtual void OpenUnit(std::int32_t lesson) = 0;
};

class TPLessFrm final : public TPChildFrm {
 public:
  TPLessFrm(TComponent* owner, TChooserHost& host);

  vxhosts::TDibanWindow* Background;

  // Stops the player, loads "Lesson.dad" from the data folder, draws it once
  // and starts it; false when the scene could not be loaded.
  bool StartLessonScene();

 private:
  void FormClose(TCloseAction& action);

  TChooserHost& host_;
};

}  // namespace lessons
