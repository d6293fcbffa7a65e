/*
 * Keeps the keyboard hook procedures in a chain and runs them newest first. CallKeyboardHooks
 * calls just one procedure, the first in the chain; older ones run only if that procedure calls
 * CallNextHookEx, which finds its place by handle and goes on from there. The table owns the
 * hooks, and the chain holds only their order.
 */
#include "Hooks.h"

#include <algorithm>
#include <vector>

#include "HandleTable.h"

namespace vxwin {
namespace {

struct Hook {
  HOOKPROC proc = nullptr;
};

HandleTable<Hook>& HookTable() {
  static HandleTable<Hook> table;
  return table;
}

// Newest first.
std::vector<HHOOK>& KeyboardChain() {
  static std::vector<HHOOK> chain;
  return chain;
}

LRESULT CallFrom(std::size_t position, int code, WPARAM wParam, LPARAM lParam) {
  const auto& chain = KeyboardChain();
  // Nothing of the hook or chain is used after the call, so a procedure may unhook itself while it
  // runs.
  for (; position < chain.size(); ++position)
    if (const Hook* hook = HookTable().Find(chain[position])) return hook->proc(code, wParam, lParam);
  return 0;
}

}  // namespace

LRESULT CallKeyboardHooks(int code, WPARAM wParam, LPARAM lParam) { return CallFrom(0, code, wParam, lParam); }

}  // namespace vxwin

HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE module, DWORD threadId) {
  if (kind != WH_KEYBOARD || !proc) return 0;
  const HHOOK hook = vxwin::HookTable().Add(std::make_unique<vxwin::Hook>(vxwin::Hook{proc}));
  auto& chain = vxwin::KeyboardChain();
  chain.insert(chain.begin(), hook);
  return hook;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  // The table decides whether the handle is valid, so a second unhook returns FALSE and leaves the
  // chain alone.
  if (!vxwin::HookTable().Remove(hook)) return FALSE;
  std::erase(vxwin::KeyboardChain(), hook);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  const auto& chain = vxwin::KeyboardChain();
  const auto it = std::find(chain.begin(), chain.end(), hook);
  if (it == chain.end()) return 0;
  // The search starts one past the caller: the hook at position 1 continues at 2.
  return vxwin::CallFrom(static_cast<std::size_t>(it - chain.begin()) + 1, code, wParam, lParam);
}
