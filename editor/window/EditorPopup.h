// The popup menu a right click opens: which of the editor's seven menus,
// which of its items are enabled, and the shortcut texts of the keyboard
// map on its items.
#pragma once

#include <optional>

#include "editor/resources/EditorMenus.h"
#include "editor/window/EditorMouse.h"

namespace vxedit {

class TFormatEditor;

struct TPopupSituation {
  THitKind Kind = THitKind::None;
  bool Floating = false;  // the object under the mouse
  bool Editing = true;
  bool NormalDocument = true;
  bool Selection = false;
};

// None for an object while editing is off.
std::optional<TEditorMenu> ChoosePopupMenu(const TPopupSituation& situation);
// Opens the menu for the client point with the window as its owner;
// nothing before the shared resource module exists.
void ShowPopupMenu(TFormatEditor& editor, POINT client);

}  // namespace vxedit
