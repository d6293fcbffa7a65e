#include "lessons/app/shell/Program.h"

#include <malloc.h>

#include <cstdio>

#include "controls/std/ZKHintWindow.h"
#include "lessons/app/shell/GlobalUnit.h"
#include "lessons/app/shell/MainForm.h"
#include "lessons/data/MainData.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/forms/Application.h"
#include "platform/windows/exchange/SingleInstance.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/window/WindowGeometry.h"
#include "ui/backgrounds/DibBackground.h"
#include "ui/eqobjects/EquationObjects.h"
#include "ui/menus/EditPopupMenu.h"

namespace lessons {

namespace {

// How often the running copy looks for a later start's signal.
constexpr UINT kRaiseCheckMs = 250;
// Blocks from this size on are mapped on their own. The allocator would
// otherwise raise the size after the first such block is freed, and keep
// every later picture of a unit in its heap after the unit has closed.
constexpr int kMappedBlockBytes = 128 * 1024;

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

void ReturnLargeBlocksWhenFreed() { mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes); }

bool IsAnotherCopyRunning() {
  return vxinstance::ClaimInstance(MainClassName) == vxinstance::Claim::kAnotherCopy;
}

int RunProgram() {
  if (IsAnotherCopyRunning()) {
    // The copy that runs may be on another display: a start from a terminal
    // says why no window came. Whether the running copy shows its window
    // is its own to decide (not while it is minimised), so this start says
    // only what it did itself.
    std::fputs("Velmorax9 already runs: this start ends.\n", stderr);
    return 0;
  }
  ReturnLargeBlocksWhenFreed();
  Application->Initialize();
  RegisterToolCursors();
  InstallHintWindow();
  InstallEditPopupMenu();
  vxeqobjects::RegisterEquationObjects();
  Application->SetTitle(ApplicationTitle);
  MainData = new TMainData(Application);
  Application->CreateForm(MainFrm);
  WatchForLaterStarts(*MainFrm);
  Application->Run();
  return 0;
}

}  // namespace lessons
