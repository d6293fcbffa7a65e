// What an editor window does with the mouse: hit tests, cursors, selecting
// text, the clicks the host hears about, the mouse-rest report, dragging a
// floating object and the drawing tool's rubber band.
#pragma once

#include <memory>

#include "editor/editing/EditorView.h"
#include "editor/objects/DrawingObject.h"
#include "editor/window/DragObject.h"

namespace vxedit {

class TFormatEditor;

// What lies at a point, the strongest first.
enum class THitKind { None = 0, Selection = 1, Link = 2, Object = 3 };

// Timer ticks of rest before FEN_MOUSEWAIT.
constexpr WORD kMouseRestTicks = 5;

class TEditorMouse final {
 public:
  explicit TEditorMouse(TFormatEditor& editor) : editor_(editor) {}

  // The mouse messages; false for any other message.
  bool Dispatch(TMessage& m);
  // One tick of the editor's timer.
  void Tick();
  // At a layout point; the text position found goes into `position` (-1
  // outside the text). An object found becomes the object under the mouse.
  THitKind HitKind(int x, int y, LONG& position);
  // The drawing dialog over the tool; drawing is armed on OK.
  void StartDrawing();
  // A drag that runs stops without moving its object.
  void CancelDrag();

  bool Capturing = false;
  bool OverHand = false;
  // The object under the mouse, null once it is gone.
  TObjectItem* UnderMouse() const;
  BYTE UnderMouseId = 0;
  std::unique_ptr<TDragObject> Drag;
  TDrawingData DrawingTool;
  bool DrawingArmed = false;
  // The band's ends in layout coordinates.
  POINT BandStart{}, BandEnd{};
  WORD RestTicks = 0;
  LONG RestPosition = -1;

 private:
  void Move(int x, int y);
  void ChooseCursor(int x, int y);
  void FollowSelection(int x, int y);
  // Shift and a press: the selection reaches the point.
  void ExtendToPoint(int clientX, int y);
  void LeftDown(int x, int y);
  void LeftUp(int x, int y);
  void DoubleClick(int x, int y);
  void RightDown(int x, int y);
  // With focus on click, an unfocused window takes the focus; false when
  // the click only focuses it (there is a selection).
  bool FocusForClick();
  // The selection ends and the caret goes to the text position at the point.
  void CaretToPoint(int x, int y);
  void StartDrag(TObjectItem& object, int clientX, int clientY);
  void SelectWordAt(int x, int y);
  void SendHyperLink(LONG position);
  void DrawBand() const;
  void MoveBand(int x, int y);
  void EndBand(int x, int y);
  void Capture();
  void Release();

  TFormatEditor& editor_;
};

}  // namespace vxedit
