// The editor's work on its objects: moving a floating object, its
// properties, placing a new floating one, and the commands on the object
// under the mouse (delete, copy, cut, z-order, properties) and the drawing
// tool.
#pragma once

#include "editor/objects/ObjectItem.h"
#include "platform/base/WinTypes.h"

namespace vxedit {

class TFormatEditor;

// Command ids of WM_COMMAND for the object under the mouse.
constexpr WPARAM EDC_OBJECTPROPERTIES = 138;
constexpr WPARAM EDC_SENDTOBACK = 1016;
constexpr WPARAM EDC_BRINGTOFRONT = 1017;
constexpr WPARAM EDC_BRINGFORWARD = 1018;
constexpr WPARAM EDC_SENDBACKWARD = 1019;
constexpr WPARAM EDC_DELETEOBJECT = 1020;
constexpr WPARAM EDC_COPYOBJECT = 1021;
constexpr WPARAM EDC_CUTOBJECT = 1022;
constexpr WPARAM EDC_INSERTDRAWING = 1024;

// To layout x and the top of the line at client y; an undo step unless the
// object list refuses the move.
void MoveFloatingObject(TFormatEditor& editor, int x, int y, TObjectItem& object);
void ObjectProperties(TFormatEditor& editor, TObjectItem& object);
// False when the id is none of the commands above.
bool RunObjectCommand(TFormatEditor& editor, WPARAM id);

}  // namespace vxedit
