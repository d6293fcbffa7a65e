// The ordering exercise: the pupil drags the items into their right order
// (a drag window carries a picture of the item) or moves the selected one
// with Ctrl or Shift and the arrow keys.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "lessons/exercises/fields/AnswerField.h"
#include "lessons/exercises/text/ListControl.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "ui/dragwin/DragWin.h"

// Item lines each ended by a carriage return, a backslash (a non-empty
// piece before it is the last item), then the order list: the n-th number
// is the right position, from 1, of the n-th item (Data). Empty when the
// order list is not a permutation of 1 to the number of items: such an
// order could never be shown or scored.
std::vector<TUListItem> ParseArrangement(std::u16string_view text);

class TArranger final : public TUAdvListControl {
 public:
  explicit TArranger(TComponent* owner);
  ~TArranger() override;

  // False for no block and for content whose order list is unusable.
  bool LoadFromMemory(HGLOBAL block) override;
  TAnswerColors Colors;
  TDragWin* DragWindow() const { return dragWin_; }
  // Moves the item at from to to, the others shifting.
  void MoveItem(int from, int to);

  void RevealHint() override;
  void Restart() override;
  double Score() override;
  void ShowAnswer() override;

 protected:
  TColor ItemTextColor(int index) const override;
  void DrawItem(TCanvas* canvas, int index, bool selected, int y, const TUListItem& item) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;

 private:
  void StartDrag(int x, int y);
  void DragMoved(int left, int top, bool& canMove);
  void Dropped();
  bool AtPlace(int index) const { return ItemData(index) - 1 == index; }

  bool dragging_ = false;
  TDragWin* dragWin_ = nullptr;
  std::unique_ptr<TBitmap> picture_;
};
