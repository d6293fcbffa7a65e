// The text area an object dialog measures its object against: the editor's
// layout rectangle in pixels, the limit of the distance edits, and the check
// that an object with its side distances still leaves text beside it.
#pragma once

#include <optional>
#include <string>

#include "editor/objects/ObjectItem.h"

namespace vxedit {

struct TTextArea {
  int Width = 0;  // pixels
  int Height = 0;
  int DpiX = kScreenDpi;
  int DpiY = kScreenDpi;

  double WidthInPoints() const;
  double HeightInPoints() const;
};

// A Letter page with one-inch margins at the screen's resolution, the area a
// dialog takes without an editor.
inline constexpr TTextArea kLetterTextArea{624, 864};

// The text area of an editor window at its layout resolution; none for any
// other window.
std::optional<TTextArea> EditorTextArea(HWND window);

// True when an object `objectWidth` pixels wide with the left and right
// distances (points) leaves more than half an inch of the area's width;
// compared in pixels so that no rounding lets a too wide object pass.
bool ObjectLeavesTextRoom(const TTextArea& area, double leftPoints, double rightPoints, int objectWidth);
// The same check; when it fails the editor's message box says that the
// margins are too large (the caption goes into the record of boxes shown).
bool ConfirmTextRoom(HWND owner, const TTextArea& area, double leftPoints, double rightPoints,
                     int objectWidth, const std::u16string& caption = u"");

}  // namespace vxedit
