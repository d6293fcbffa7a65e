// The seven popup menus of the editor windows as data: for each menu its
// items in order, with their captions, command ids, tool-strip images and
// shortcuts, and the items of its sub-menus.
#pragma once

#include <span>

#include "platform/base/WinTypes.h"

class TAdvMenuItems;

namespace vxedit {

// In this order; the first four take the host's items.
enum class TEditorMenu {
  EditSel,      // normal document, selection
  NoSel,        // normal document, no selection
  NoFormatSel,  // other document types, selection
  NoFormat,     // other document types, no selection
  ObjSel,       // inline object
  NoModify,     // editing off
  Floated,      // floating object
};
constexpr int kEditorMenuCount = 7;

// One row of a menu: Depth 1 rows belong to the sub-menu of the nearest
// Depth 0 row before them. Command 0 with a caption other than "-" heads a
// sub-menu; Image -1 shows none; Shortcut is the text of a shortcut or
// empty.
struct TEditorMenuRow {
  int Depth;
  const char16_t* Caption;
  WORD Command;
  int Image;
  const char* Shortcut;
};

std::span<const TEditorMenuRow> EditorMenuRows(TEditorMenu menu);
// Whether FEM_ADDMENUITEM adds its item to the menu.
bool TakesHostItems(TEditorMenu menu);
// Replaces Items by the menu's items.
void BuildEditorMenu(TEditorMenu menu, TAdvMenuItems& Items);

}  // namespace vxedit
