// The context menu of the palette-aware edits, supplied by another unit.
#pragma once

#include <functional>

class TCustomEdit;

// Set by the unit that pops up the menu; empty until then. Called with the
// press position in the edit's client coordinates.
extern std::function<void(TCustomEdit* edit, int x, int y)> EditPopupProc;

// The menu's commands on the edit: 101 Undo, 102 Cut, 103 Copy, 104 Paste,
// 105 Delete (the selection), 106 Select all; others do nothing.
void EditMenuCommand(TCustomEdit* edit, int command);
