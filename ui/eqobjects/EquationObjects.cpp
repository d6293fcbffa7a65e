/*
 * Registers the two object handlers and carries the lesson player's commands to the list choices
 * of a document. EQListsOf asks the editor window for its objects one by one and turns those of
 * the list kind into selectors; checking, showing answers and resetting all go through it. The
 * pointers it returns belong to the selectors' table and last only as long as their objects, so
 * they are fetched anew for each command.
 */
#include "ui/eqobjects/EquationObjects.h"

#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/windows/WinUser.h"
#include "ui/eqobjects/EQListObj.h"
#include "ui/eqobjects/EquationObj.h"
#include "ui/eqobjects/ObjectHeader.h"

namespace vxeqobjects {

std::vector<TEQListSelector*> EQListsOf(vxhosts::TCustomFormatEditor& doc) {
  using namespace vxedit;
  std::vector<TEQListSelector*> selectors;
  const int count = int(SendMessageW(doc.Handle(), FEM_GETOBJECTCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    const auto* header =
        reinterpret_cast<const BYTE*>(SendMessageW(doc.Handle(), FEM_GETOBJECTRECORD, WPARAM(index), 0));
    if (header == nullptr || le::Get16(header + objectinfo::kKindAt) != EXOBJ_KIND_EQLIST) continue;
    const DWORD obj = DWORD(SendMessageW(doc.Handle(), FEM_GETOBJECTHANDLE, WPARAM(index), 0));
    // An object whose handle finds no selector is left out, and so does not count in the fraction
    // either.
    if (TEQListSelector* selector = FindSelector(obj)) selectors.push_back(selector);
  }
  return selectors;
}

void RegisterEquationObjects() {
  // The static's initialiser runs once, so repeated calls register nothing twice.
  static const bool registered = [] {
    vxhosts::RegisterExternalObj(std::make_unique<TEquationObj>());
    vxhosts::RegisterExternalObj(std::make_unique<TEQListObj>());
    return true;
  }();
  (void)registered;
}

double CheckEQLists(vxhosts::TDrawDoc& doc) {
  const std::vector<TEQListSelector*> selectors = EQListsOf(doc);
  // Also keeps the division below from being 0 by 0.
  if (selectors.empty()) return 0;
  int right = 0;
  for (TEQListSelector* selector : selectors) {
    selector->Check();
    if (selector->ChosenRight()) ++right;
  }
  // A choice left open counts as wrong: with one right, one wrong and one unanswered the result is
  // 1/3.
  return double(right) / double(selectors.size());
}

void ShowEQListAnswers(vxhosts::TDrawDoc& doc) {
  for (TEQListSelector* selector : EQListsOf(doc)) selector->ShowAnswer();
}

void ResetEQLists(vxhosts::TDrawDoc& doc) {
  for (TEQListSelector* selector : EQListsOf(doc)) selector->Reset();
}

}  // namespace vxeqobjects
