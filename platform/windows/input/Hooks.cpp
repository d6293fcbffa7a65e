/*
 * Stores hooks in a handle table and keeps a chain of handles, newest first, for each of the two
 * supported kinds. A call enters a chain at its front and runs one hook; older hooks run only if
 * that one passes the call on through CallNextHookEx.
 */
#include "platform/windows/input/Hooks.h"

#include <algorithm>
#include <vector>

#include "platform/base/HandleTable.h"

namespace vxwin {
namespace {

struct Hook {
  int kind = 0;
  HOOKPROC proc = nullptr;
};

// Never destroyed: a library unhooks when it is unloaded, which may come
// after the program's own objects are gone at exit.
struct Hooks {
  HandleTable<Hook> table;
  std::vector<HHOOK> keyboard;  // newest first
  std::vector<HHOOK> playback;  // newest first
};

Hooks& TheHooks() {
  static Hooks* const hooks = new Hooks;
  return *hooks;
}

std::vector<HHOOK>* ChainOf(int kind) {
  if (kind == WH_KEYBOARD) return &TheHooks().keyboard;
  if (kind == WH_JOURNALPLAYBACK) return &TheHooks().playback;
  return nullptr;
}

LRESULT CallFrom(const std::vector<HHOOK>& chain, std::size_t position, int code, WPARAM wParam,
                 LPARAM lParam) {
  // Handles the table no longer knows are stepped over, and the first live hook gives the result.
  // Past the end the result is 0.
  for (; position < chain.size(); ++position)
    if (const Hook* hook = TheHooks().table.Find(chain[position])) return hook->proc(code, wParam, lParam);
  return 0;
}

}  // namespace

LRESULT CallKeyboardHooks(int code, WPARAM wParam, LPARAM lParam) {
  return CallFrom(TheHooks().keyboard, 0, code, wParam, lParam);
}

bool PlaybackHooked() { return !TheHooks().playback.empty(); }

LRESULT CallPlaybackHook(int code, EVENTMSG* event) {
  return CallFrom(TheHooks().playback, 0, code, 0, reinterpret_cast<LPARAM>(event));
}

}  // namespace vxwin

HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE module, DWORD threadId) {
  std::vector<HHOOK>* chain = vxwin::ChainOf(kind);
  if (!chain || !proc) return 0;
  const HHOOK hook = vxwin::TheHooks().table.Add(std::make_unique<vxwin::Hook>(vxwin::Hook{kind, proc}));
  chain->insert(chain->begin(), hook);
  return hook;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  const std::unique_ptr<vxwin::Hook> removed = vxwin::TheHooks().table.Remove(hook);
  if (!removed) return FALSE;
  // ChainOf cannot give null here, as only hooks of a kind with a chain are ever added.
  std::erase(*vxwin::ChainOf(removed->kind), hook);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  const vxwin::Hook* found = vxwin::TheHooks().table.Find(hook);
  if (!found) return 0;
  const std::vector<HHOOK>& chain = *vxwin::ChainOf(found->kind);
  const auto it = std::find(chain.begin(), chain.end(), hook);
  // Starts one place behind the caller: in a chain C, B, A, hook B is at 1, so the search begins
  // at 2 and runs A.
  return vxwin::CallFrom(chain, static_cast<std::size_t>(it - chain.begin()) + 1, code, wParam, lParam);
}
