// A small focusable control dragged with the left mouse button inside its
// parent, freely or along one axis; the owner may veto or redirect each
// step and may paint it itself.
#pragma once

#include <functional>

#include "controls/scheme/Control256.h"

enum TDragDirection { ddAnywhere, ddHorizontal, ddVertical };
// (ax, ay): the new place in the parent's client coordinates.
using TDragMoveEvent = std::function<void(TPersistent* sender, int ax, int ay, bool& canMove)>;

class TDragWin final : public TCustomControl256 {
 public:
  explicit TDragWin(TComponent* owner);

  TDragDirection Direction() const { return direction_; }
  // Sets the cursor too: hand point, horizontal or vertical split.
  void SetDirection(TDragDirection direction);
  bool Dragging() const { return dragging_; }

  TNotifyEvent OnPaint;
  TDragMoveEvent OnMove;

  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;

 private:
  void StartDrag(POINT grab);
  void DragTo(POINT point);

  TDragDirection direction_ = ddAnywhere;
  bool dragging_ = false;
  POINT grab_{};
};
