// The frame the editor drags a floating object with: four nested focus
// rectangles drawn exclusive-or on the window, kept inside its limits.
#pragma once

#include "editor/objects/ObjectItem.h"
#include "platform/base/WinTypes.h"

namespace vxedit {

enum class TDragMode : BYTE { Free, Horizontal, Vertical };

class TDragObject final {
 public:
  explicit TDragObject(HWND window) : Window(window) {}

  // The frame's corner in client coordinates.
  void SetPosition(int x, int y);
  void StartAt(int mouseX, int mouseY);
  // Drawing twice leaves the window as it was.
  void DrawFrame() const;
  void MoveTo(int mouseX, int mouseY);
  void EndDrag() const { DrawFrame(); }

  int X = 0, Y = 0;
  int OffsetX = 0, OffsetY = 0;
  // The mouse left the point it was pressed at: only then does the object move.
  bool Moved = false;
  // A right or bottom below 0 is no limit.
  RECT Limits{0, 0, 640, 480};
  int Width = 0, Height = 0;
  HWND Window;
  TObjectItem* Object = nullptr;
  TDragMode Mode = TDragMode::Free;
};

}  // namespace vxedit
