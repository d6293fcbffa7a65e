// The text area that bounds a floating object's distances to the text, and
// the check that an object with its side distances still leaves text room
// beside it: the object dialogs share both.
#pragma once

#include <string>

#include "editor/objects/ObjectItem.h"

namespace vxedit {

struct TTextArea {
  int Width = 0;  // pixels
  int Height = 0;
  int DpiX = kScreenDpi;
  int DpiY = kScreenDpi;

  double WidthInPoints() const { return Width * 72.0 / DpiX; }
  double HeightInPoints() const { return Height * 72.0 / DpiY; }
};

// The text area of the editor window the objects belong to, at its layout
// resolution; false when they belong to no editor window.
bool EditorTextArea(const TObjectSettings& settings, TTextArea& area);

// True when an object `objectWidth` pixels wide with the left and right
// distances (points) leaves more than half an inch of the text area's width.
bool ObjectLeavesTextRoom(const TTextArea& area, double leftPoints, double rightPoints, int objectWidth);
// The same check; when it fails the editor's message box says that the
// margins are too large (the caption goes into the record of boxes shown).
bool ConfirmTextRoom(HWND owner, const TTextArea& area, double leftPoints, double rightPoints, int objectWidth,
                     const std::u16string& caption = u"");

}  // namespace vxedit
