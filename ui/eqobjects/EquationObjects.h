// The program's host objects: equations (257) and equation-list choices
// (258), and the lesson player's commands over the choices of a page.
#pragma once

#include <vector>

#include "ui/edithost/DrawDoc.h"
#include "ui/eqobjects/EQListSelector.h"

namespace vxeqobjects {

// Registers the equation handler, then the list handler; once.
void RegisterEquationObjects();

// The selectors of the document's list choices, in the document's order.
std::vector<TEQListSelector*> EQListsOf(vxhosts::TCustomFormatEditor& doc);

// Over every list choice of the document that has a selector.
// The fraction of choices answered right; 0 without any.
double CheckEQLists(vxhosts::TDrawDoc& doc);
void ShowEQListAnswers(vxhosts::TDrawDoc& doc);
void ResetEQLists(vxhosts::TDrawDoc& doc);

}  // namespace vxeqobjects
