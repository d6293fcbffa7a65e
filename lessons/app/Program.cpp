/*
 * Runs the program from start to end: a start that finds another copy returns 0 before any form
 * exists, while the first copy creates the data object and main form and stays in the message
 * loop. A timer owned by that form polls for later starts and brings its window forward.
 */
#include "Program.h"

#include "Application.h"
#include "EditPopupMenu.h"
#include "Focus.h"
#include "WindowGeometry.h"
#include "GlobalUnit.h"
#include "MainData.h"
#include "MainForm.h"
#include "SingleInstance.h"
#include "Timer.h"
#include "ZKHintWindow.h"

namespace lessons {

namespace {

// How often the running copy looks for a later start's signal.
constexpr UINT kRaiseCheckMs = 250;

void WatchForLaterStarts(TMainFrm& form) {
  auto timer = new TTimer(&form);
  timer->SetInterval(kRaiseCheckMs);
  timer->SetOnTimer([&form](TPersistent*) {
    if (!vxinstance::TakeRaiseSignal() || !form.Visible()) return;
    BringWindowToTop(form.Handle());
    SetForegroundWindow(form.Handle());
  });
}

}  // namespace

bool IsAnotherCopyRunning() { return vxinstance::ClaimInstance(MainClassName) == vxinstance::Claim::kAnotherCopy; }

int RunProgram() {
  // The claim is settled before Application is initialized, so a second start has nothing to undo.
  if (IsAnotherCopyRunning()) return 0;
  Application->Initialize();
  InstallHintWindow();
  InstallEditPopupMenu();
  Application->SetTitle(ApplicationTitle);
  MainData = new TMainData(Application);
  Application->CreateForm(MainFrm);
  WatchForLaterStarts(*MainFrm);
  Application->Run();
  return 0;
}

}  // namespace lessons
