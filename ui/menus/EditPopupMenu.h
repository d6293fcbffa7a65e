// The shared context menu of the palette-aware edits: Undo, Cut, Copy,
// Paste, Delete and Select All as a strip menu.
#pragma once

#include "ui/menus/StripMenuObj.h"

class TCustomEdit;

// Made once, owned by the application; installs itself as the edits'
// popup procedure.
TStripMenuObj* InstallEditPopupMenu();
// Enables the items for the edit and pops the menu up at the point (the
// edit's client coordinates).
void ShowEditPopupMenu(TCustomEdit* edit, int x, int y);
