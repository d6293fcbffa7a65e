/*
 * Turns a text block into a list whose items the pupil puts in order, and scores it by comparing
 * each item's stored right position with its place. Data holds that position, counted from 1, and
 * travels with the item, so MoveItem can reorder freely and AtPlace still tells what is right. A
 * drag goes from MouseDown, which arms it, through MouseMove and StartDrag to the drag window,
 * whose callbacks lead back into DragMoved and Dropped. The exercise state decides the text
 * colours and whether a drag may begin.
 */
#include "lessons/exercises/text/Arranger.h"

#include <algorithm>

#include "controls/style/StylePainter.h"
#include "lessons/exercises/text/ExerContent.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/input/VirtualKeys.h"

// With the lines "cat" and "dog", a backslash and "2 1", cat gets Data 2 and dog gets Data 1, so
// the right order is dog, cat.
std::vector<TUListItem> ParseArrangement(std::u16string_view text) {
  std::vector<TUListItem> items;
  const std::size_t slash = text.find(u'\\');
  const std::vector<std::u16string> lines = SplitLines(text.substr(0, slash));
  // The piece after the last carriage return is an item only when a
  // backslash ends it and it is not empty.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) items.push_back({lines[i], 0, 0});
  if (slash != std::u16string_view::npos && !lines.back().empty()) items.push_back({lines.back(), 0, 0});
  if (slash == std::u16string_view::npos) return {};
  const std::vector<int> order = DigitRuns(text.substr(slash + 1));
  // Surplus numbers are ignored; too few reject the whole text.
  if (order.size() < items.size()) return {};
  // One entry more than there are items, because positions count from 1 and index this table
  // directly.
  std::vector<bool> taken(items.size() + 1, false);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int position = order[i];
    // A repeated position is refused as well as one out of range: "2 2" for two items would leave
    // place 1 without an item.
    if (position < 1 || position > int(items.size()) || taken[std::size_t(position)]) return {};
    taken[std::size_t(position)] = true;
    items[i].Data = position;
  }
  return items;
}

// The drag window is created once with this control as its owner and stays hidden between drags.
// Its callbacks hold this control's plain pointer.
TArranger::TArranger(TComponent* owner) : TUAdvListControl(owner), dragWin_(new TDragWin(this)) {
  dragWin_->SetVisible(false);
  // picture_ is null until the first StartDrag, which fills it before it shows the window.
  dragWin_->OnPaint = [this](TPersistent*) { dragWin_->Canvas()->Draw(0, 0, picture_.get()); };
  dragWin_->OnMove = [this](TPersistent*, int left, int top, bool& canMove) {
    DragMoved(left, top, canMove);
  };
  dragWin_->OnMouseUp = [this](TPersistent*, TMouseButton, TShiftState, int, int) { Dropped(); };
}

TArranger::~TArranger() = default;

bool TArranger::LoadFromMemory(HGLOBAL block) {
  if (block == 0) return false;
  // The block is freed here, before its content is judged, so the caller has given it up even when
  // the result is false. The list shown so far stays in that case.
  std::vector<TUListItem> items = ParseArrangement(TakeBlockText(block));
  if (items.empty()) return false;
  LoadItems(std::move(items));
  SetState(esDoing);
  return true;
}

// The target is the item's final index, counted after the removal: moving 0 to 2 in A B C D gives
// B C A D. The selection index is not touched, so callers set it afterwards.
void TArranger::MoveItem(int from, int to) {
  std::vector<TUListItem>& items = Items();
  if (from < 0 || to < 0 || from >= Count() || to >= Count() || from == to) return;
  TUListItem moved = std::move(items[std::size_t(from)]);
  items.erase(items.begin() + from);
  items.insert(items.begin() + to, std::move(moved));
  Invalidate();
}

TColor TArranger::ItemTextColor(int index) const {
  if (State() == esAnswerShown) return Colors.AnswerColor;
  if (State() == esChecked && !AtPlace(index)) return Colors.WrongColor;
  return Font()->Color();
}

void TArranger::DrawItem(TCanvas* canvas, int index, bool selected, int y, const TUListItem& item) {
  // The base draws first, so that the arrow lies on top of the selection fill.
  TUAdvListControl::DrawItem(canvas, index, selected, y, item);
  if (drawingForDrag_) DrawArrow(canvas->Handle(), 1, y + item.Height / 2 - 3, TColor(clWhite), kArrowLeft);
}

void TArranger::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // The base selects the item under the pointer, and StartDrag later takes that selection as the
  // item to carry.
  TUAdvListControl::MouseDown(button, shift, x, y);
  dragging_ = true;
}

void TArranger::MouseMove(TShiftState shift, int x, int y) {
  if (shift.Contains(ssLeft) && dragging_ && ItemIndex() >= 0 && Doing()) StartDrag(x, y);
  TUAdvListControl::MouseMove(shift, x, y);
}

void TArranger::StartDrag(int x, int y) {
  // Disarmed at once, so that further mouse moves do not start a second drag.
  dragging_ = false;
  const RECT rect = ItemRect(ItemIndex());
  const int height = int(rect.bottom - rect.top);
  picture_ = std::make_unique<TBitmap>();
  picture_->SetPixelFormat(pf24bit);
  picture_->SetSize(ClientWidth(), height);
  TCanvas* canvas = picture_->Canvas();
  canvas->Brush()->SetColor(Color());
  canvas->FillRect({0, 0, ClientWidth(), height});
  canvas->Font()->Assign(Font());
  // The flag makes the base drawing use the number colour as fill and leave the number out, which
  // gives the arrow its room. It must be cleared again before the list itself is painted.
  drawingForDrag_ = true;
  DrawItem(canvas, ItemIndex(), true, 0, Items()[std::size_t(ItemIndex())]);
  drawingForDrag_ = false;
  dragWin_->SetParent(Parent());
  // ItemRect is in this control's client pixels, while the drag window is a sibling placed in the
  // parent's, hence the added Left and Top.
  dragWin_->SetBounds(rect.left + Left(), rect.top + Top(), ClientWidth(), height);
  dragWin_->BringToFront();
  dragWin_->SetVisible(true);
  dragWin_->SetFocus();
  // Hands the press that is already under way to the drag window, at the same point of the item: a
  // pointer at y 50 over an item whose top is 40 arrives as 10.
  dragWin_->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x - rect.left, y - rect.top));
}

void TArranger::DragMoved(int left, int top, bool& canMove) {
  const RECT moved{left, top, left + dragWin_->Width(), top + dragWin_->Height()};
  const RECT bounds{Left(), Top(), Left() + Width(), Top() + Height()};
  RECT overlap{};
  // A move that would take the window wholly off the list is refused; a partial overlap is enough.
  canMove = IntersectRect(&overlap, &moved, &bounds) != FALSE;
  // Holding the item beyond the upper or lower edge scrolls the list by 16 pixels a move, and
  // ScrollTo keeps the result in range.
  if (top < Top() && Origin() > 0) ScrollTo(Origin() - 16);
  if (top > Top() + Height()) ScrollTo(Origin() + 16);
}

void TArranger::Dropped() {
  dragWin_->SetVisible(false);
  if (CanFocus()) SetFocus();
  // The middle of the drag window decides, turned into client pixels: top 130, height 20 and a
  // list at 100 give y 40. No item there means -1, and the order stays.
  const int target = ItemAt(dragWin_->Top() + dragWin_->Height() / 2 - Top());
  if (target >= 0 && target != ItemIndex()) {
    MoveItem(ItemIndex(), target);
    SetItemIndex(target);
  }
  dragging_ = false;
}

void TArranger::KeyDown(WORD& key, TShiftState shift) {
  const bool byCtrl = shift.Contains(ssCtrl);
  const bool byShift = shift.Contains(ssShift) && Doing();
  if ((key == VK_UP || key == VK_DOWN) && (byCtrl || byShift)) {
    const int from = ItemIndex();
    const int to = from + (key == VK_UP ? -1 : 1);
    if (from >= 0 && to >= 0 && to < Count()) {
      MoveItem(from, to);
      SetItemIndex(to);
    }
    // The base is not called for a move key, even at the ends of the list, as it would shift the
    // selection on its own.
    return;
  }
  TUAdvListControl::KeyDown(key, shift);
}

double TArranger::Score() {
  if (Count() == 0 || State() == esAnswerShown) return 0;
  int right = 0;
  for (int i = 0; i < Count(); ++i) right += AtPlace(i) ? 1 : 0;
  SetState(esChecked);
  Invalidate();
  // A hint costs one right item: with 5 items, 4 at their place and 1 hint the score is 3 / 5 =
  // 0.6. The result never falls below 0.
  return double(std::max(0, right - HintsUsed())) / double(Count());
}

void TArranger::ShowAnswer() {
  // The order is a permutation (checked at loading), so one sort places all.
  std::stable_sort(Items().begin(), Items().end(),
                   [](const TUListItem& a, const TUListItem& b) { return a.Data < b.Data; });
  SetState(esAnswerShown);
  Invalidate();
}

void TArranger::RevealHint() {
  if (HintsUsed() >= HintLimit() || ItemIndex() < 0) return;
  // Data counts from 1 and list indexes from 0.
  const int to = ItemData(ItemIndex()) - 1;
  MoveItem(ItemIndex(), to);
  SetItemIndex(to);
  Invalidate();
  SetHintsUsed(HintsUsed() + 1);
}

void TArranger::Restart() {
  SetState(esDoing);
  // Data moves along with its item, so shuffling loses nothing of the right order.
  for (int k = 0; k < Count(); ++k) MoveItem(k, Random(Count()));
  Invalidate();
}
