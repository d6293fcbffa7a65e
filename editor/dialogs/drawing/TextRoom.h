// The text area an object dialog sizes its objects against: the editor
// publishes it before the dialog opens, the edits of distances and sizes
// are limited to it, and an object that floats must leave text beside it.
#pragma once

#include "platform/base/WinTypes.h"

namespace vxedit {

// The layout rectangle's size in pixels and the screen resolution.
struct TTextArea {
  int Width = 0;
  int Height = 0;
  int DpiX = 96;
  int DpiY = 96;
};

// The area of the editor whose object dialog is open.
TTextArea& ObjectTextArea();
// The editor window's layout rectangle becomes the published area; a window
// that is no editor leaves it as it was.
void PublishTextArea(HWND editorWindow);

// The area's width and height in points, the most a distance edit takes.
double TextAreaWidthPoints();
double TextAreaHeightPoints();

// True when an object `objectWidth` pixels wide with the distances (points)
// on its left and right leaves more than half an inch of text beside it.
bool ObjectLeavesTextRoom(double leftDistance, double rightDistance, int objectWidth);

}  // namespace vxedit
