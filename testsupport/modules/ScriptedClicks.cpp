/*
 * Plays clicks into a modal dialog from the application's idle handler. AbiScriptClicks stores the
 * script in one static object and hooks RunScript to OnIdle, so it has to be called before the
 * dialog opens and its loop takes over. RunScript waits until the titled window is visible, then
 * finds the window of each click and queues the click in screen coordinates.
 */
#include "testsupport/modules/ScriptedClicks.h"

#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/forms/Application.h"
#include "platform/windows/WinUser.h"

namespace {

struct Script {
  std::u16string title;
  std::vector<AbiClick> clicks;
  bool ran = false;
};

Script& Current() {
  static Script script;
  return script;
}

std::u16string Widened(const char* text) {
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

std::u16string ClassOf(HWND hwnd) {
  WCHAR name[128] = {};
  GetClassNameW(hwnd, name, 128);
  return name;
}

// The shown descendants of parent of the class, depth first in creation order.
void Collect(HWND parent, const std::u16string& className, std::vector<HWND>& found) {
  std::vector<HWND> children;
  for (HWND child = FindWindowExW(parent, 0, nullptr, nullptr); child != 0;
       child = FindWindowExW(parent, child, nullptr, nullptr))
    children.push_back(child);
  // FindWindowExW walks siblings from the top of the z-order, where a new child normally goes last
  // created first, so the reverse walk gives creation order.
  for (auto at = children.rbegin(); at != children.rend(); ++at) {
    if (!IsWindowVisible(*at)) continue;
    if (ClassOf(*at) == className) found.push_back(*at);
    Collect(*at, className, found);
  }
}

HWND Target(HWND dialog, const AbiClick& click) {
  if (click.className == nullptr) return dialog;
  std::vector<HWND> found;
  Collect(dialog, Widened(click.className), found);
  // An index beyond the matches gives 0, and RunScript then leaves that click out.
  return click.index < int(found.size()) ? found[std::size_t(click.index)] : 0;
}

void RunScript(TPersistent*) {
  Script& script = Current();
  if (script.ran) return;
  const HWND dialog = FindWindowW(nullptr, script.title.c_str());
  if (dialog == 0 || !IsWindowVisible(dialog)) return;
  // Set before the clicks are queued so that later idles do not queue them again; it stays true
  // even when a click finds no target.
  script.ran = true;
  // Queued, not handled here: the modal loop takes them as its next input,
  // so it never finds itself without anything to do.
  for (const AbiClick& click : script.clicks) {
    const HWND target = Target(dialog, click);
    if (target == 0) continue;
    POINT at{click.x, click.y};
    ClientToScreen(target, &at);
    vxheadless::MoveMouse(at);
    vxheadless::Click(at);
  }
}

}  // namespace

extern "C" void AbiScriptClicks(const char* title, const AbiClick* clicks, int count) {
  vxheadless::Install();
  vxclock::UseVirtualTime(true);
  Script& script = Current();
  script.title = Widened(title);
  // The structs are copied but not the className strings they point to, which must stay valid
  // until the script has run.
  script.clicks.assign(clicks, clicks + count);
  script.ran = false;
  Application->OnIdle = RunScript;
}

extern "C" int AbiScriptRan(void) { return Current().ran ? 1 : 0; }
