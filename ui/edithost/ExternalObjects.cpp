/*
 * Keeps the handlers in one list in order of registration and searches it from the front by
 * TypeCode, so the first of two handlers of a kind wins. A pointer from FindExternalObj stays
 * valid until FreeExternalObjs, since growth of the list moves only the owning pointers.
 */
#include "ui/edithost/ExternalObjects.h"

#include <vector>

namespace vxhosts {

namespace {

std::vector<std::unique_ptr<TExternalObj>>& Registry() {
  static std::vector<std::unique_ptr<TExternalObj>> registry;
  return registry;
}

}  // namespace

TColor HostBackColor = clBtnFace;
TColor HostHighColor = clBtnHighlight;
TColor HostShadColor = clBtnShadow;

LONG TExternalObj::MouseDown(DWORD, TExObjMessageBytes) { return 0; }
LONG TExternalObj::MouseUp(DWORD, TExObjMessageBytes) { return 0; }

WORD RegisterExternalObj(std::unique_ptr<TExternalObj> handler) {
  if (handler == nullptr) return 0;
  // Read before the move, which leaves handler null.
  const WORD kind = handler->TypeCode();
  Registry().push_back(std::move(handler));
  return kind;
}

TExternalObj* FindExternalObj(WORD kind) {
  for (const auto& handler : Registry())
    if (handler->TypeCode() == kind) return handler.get();
  return nullptr;
}

void FreeExternalObjs() { Registry().clear(); }

}  // namespace vxhosts
