/*
 * Shows the animated lesson scene and passes the id of a pressed scene button to the host as the
 * unit to open. The player is stopped around each load and again on closing.
 */
#include "lessons/app/chooser/LessonChooser.h"

#include "lessons/data/MainData.h"
#include "platform/vcl/controls/base/PlaceControl.h"

namespace lessons {

TPLessFrm::TPLessFrm(TComponent* owner, TChooserHost& host) : TPChildFrm(owner), host_(host) {
  Background = PlaceControl<vxhosts::TDibanWindow>(this, this, 0, 0, 800, 520);
  Background->OnButtonEvent = [this](TPersistent*, std::int16_t id) { host_.OpenUnit(id); };
  // Replaces the handler set by the base constructor, so the player stops before the base close
  // work runs.
  OnClose = [this](TPersistent*, TCloseAction& action) { FormClose(action); };
}

bool TPLessFrm::StartLessonScene() {
  Background->HandleNeeded();
  Background->SetRunning(false);
  const bool loaded = Background->LoadScene(DataFolder + "Lesson.dad");
  Background->Redraw();
  Background->SetRunning(true);
  return loaded;
}

void TPLessFrm::FormClose(TCloseAction& action) {
  Background->SetRunning(false);
  TPChildFrm::FormClose(action);
}

}  // namespace lessons
