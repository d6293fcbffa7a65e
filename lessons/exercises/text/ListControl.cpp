/*
 * Lays out, paints, selects and scrolls a column of items whose heights differ. Relayout measures
 * the items and sums their heights; drawing, hit testing and scrolling then work from these stored
 * heights, so they are right only after a layout. Positions inside the list are content pixels,
 * and origin_ is the content row at the top of the window. Mouse and keys go through SetItemIndex,
 * which brings the selected item into view, and scrolling goes through ScrollTo, which keeps
 * origin_ in range and the bar in step.
 */
#include "lessons/exercises/text/ListControl.h"

#include <algorithm>

#include "lessons/exercises/base/ExerDrawing.h"
#include "lessons/exercises/text/ExerContent.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/window/WindowStyles.h"

namespace {

constexpr int kLineStep = 16;
// Room above and below an item's text.
constexpr int kItemSpacing = 4;

}  // namespace

int WrappedItemHeight(HDC dc, int indent, int width, const std::u16string& text) {
  return WrappedTextHeight(dc, {indent, 0, width, 0}, text) + kItemSpacing;
}

TUAdvListControl::TUAdvListControl(TComponent* owner) : TScrolledExercise(owner) { SetColor(clWhite); }

// A null text makes an item without text, which differs from an empty one. With automatic layout
// off the new item keeps height 0 until the next Relayout, which spares measuring the whole list
// for each item of a long series.
int TUAdvListControl::AddObject(const WCHAR* text, std::int32_t data) {
  TUListItem item;
  if (text != nullptr) item.Text = std::u16string(text);
  item.Data = data;
  items_.push_back(std::move(item));
  if (autoRelayout_) Relayout();
  return Count() - 1;
}

void TUAdvListControl::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
  Relayout();
}

void TUAdvListControl::Clear() {
  items_.clear();
  totalHeight_ = 0;
}

const WCHAR* TUAdvListControl::Strings(int index) const {
  if (index < 0 || index >= Count() || !items_[std::size_t(index)].Text) return nullptr;
  return items_[std::size_t(index)].Text->c_str();
}

std::int32_t TUAdvListControl::ItemData(int index) const {
  return index < 0 || index >= Count() ? 0 : items_[std::size_t(index)].Data;
}

int TUAdvListControl::ItemTop(int index) const {
  int top = 0;
  for (int i = 0; i < index; ++i) top += items_[std::size_t(i)].Height;
  return top;
}

// A shared edge belongs to the upper item: with two items of height 20 and no scrolling, y 20 is
// item 0 and y 21 is item 1.
int TUAdvListControl::ItemAt(int y) const {
  int top = -origin_;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const int bottom = top + items_[i].Height;
    if (top <= y && y <= bottom) return int(i);
    top = bottom;
  }
  return -1;
}

// In client pixels, so the top is negative for an item scrolled partly out above.
RECT TUAdvListControl::ItemRect(int index) const {
  if (index < 0 || index >= Count()) return {};
  const int top = ItemTop(index) - origin_;
  return {0, top, ClientWidth(), top + items_[std::size_t(index)].Height};
}

void TUAdvListControl::InvalidateItem(int index) {
  if (index < 0 || index >= Count() || !HandleAllocated()) return;
  const RECT rect = ItemRect(index);
  InvalidateRect(Handle(), &rect, FALSE);
}

void TUAdvListControl::SetItemIndex(int index) {
  // An index past the end is ignored, while one below -1 counts as no selection.
  if (index > Count() - 1) return;
  index = std::max(index, -1);
  if (index == itemIndex_) return;
  // The old item must be repainted under its old index and the new one under its new index, so the
  // calls stand on both sides of the assignment.
  InvalidateItem(itemIndex_);
  itemIndex_ = index;
  InvalidateItem(itemIndex_);
  if (index >= 0) {
    const int top = ItemTop(index);
    const int bottom = top + items_[std::size_t(index)].Height;
    // Scrolls no further than needed: an item above the window goes to its top edge, one below it
    // to its bottom edge.
    if (top < origin_) {
      ScrollTo(top);
    } else if (bottom > origin_ + ClientHeight()) {
      ScrollTo(bottom - ClientHeight());
    }
  }
  if (OnChanged) OnChanged(this);
}

// Heights in the given items do not matter, since the layout overwrites them.
void TUAdvListControl::LoadItems(std::vector<TUListItem> items) {
  items_ = std::move(items);
  Relayout();
}

bool TUAdvListControl::LoadFromMemory(HGLOBAL block) {
  if (block == 0) return false;
  std::vector<TUListItem> items;
  for (std::u16string& line : SplitLines(TakeBlockText(block)))
    if (!line.empty()) items.push_back({std::move(line), 0, 0});
  // A block without a non-empty line leaves the present list as it is, yet counts as loaded.
  if (!items.empty()) LoadItems(std::move(items));
  return true;
}

void TUAdvListControl::SetIndent(int indent) {
  indent_ = indent;
  // With automatic heights the indent narrows the room for wrapping, so the heights change too.
  if (autoLineHeight_) {
    Relayout();
  } else {
    Invalidate();
  }
}

void TUAdvListControl::SetShowNumber(bool show) {
  showNumber_ = show;
  Invalidate();
}

void TUAdvListControl::SetNumberColor(TColor color) {
  numberColor_ = color;
  Invalidate();
}

void TUAdvListControl::SetShowLines(bool show) {
  showLines_ = show;
  Invalidate();
}

void TUAdvListControl::SetAutoRelayout(bool enable) {
  if (autoRelayout_ == enable) return;
  autoRelayout_ = enable;
  // Catches up on the items added while layout was off.
  if (enable) Relayout();
}

void TUAdvListControl::Relayout() {
  TCanvas* canvas = Canvas();
  // Measuring must use the font the items are drawn in.
  canvas->Font()->Assign(Font());
  totalHeight_ = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    TUListItem& item = items_[i];
    if (autoLineHeight_ && item.Text) {
      item.Height = WrappedItemHeight(canvas->Handle(), indent_, ClientWidth(), *item.Text);
    } else {
      int height = 0;
      // Without automatic heights the handler supplies the height. Where there is no handler or no
      // text, the item is just the spacing of 4 pixels high.
      if (!autoLineHeight_ && OnMeasureItem && item.Text)
        OnMeasureItem(this, int(i), item.Text->c_str(), {indent_, 0, ClientWidth() + indent_, 25}, height);
      item.Height = height + kItemSpacing;
    }
    totalHeight_ += item.Height;
  }
  // The content may have shrunk, so the old origin is clamped anew. This needs the finished
  // totalHeight_, from which EndOrigin works.
  ScrollTo(origin_);
  if (itemIndex_ >= Count()) itemIndex_ = -1;
  Invalidate();
  UpdateScrollbar();
}

TColor TUAdvListControl::ItemTextColor(int) const { return Font()->Color(); }

void TUAdvListControl::DrawItem(TCanvas* canvas, int index, bool selected, int y, const TUListItem& item) {
  const WCHAR* text = item.Text ? item.Text->c_str() : nullptr;
  // A handler replaces the drawing entirely: fill, text, number and line.
  if (OnDrawItem) {
    OnDrawItem(this, canvas, index, text, y, item.Height, selected);
    return;
  }
  if (selected) {
    canvas->Brush()->SetColor(drawingForDrag_ ? numberColor_ : ShadColor());
    canvas->FillRect({2, y, ClientWidth() - 2, y + item.Height});
  }
  // Selected text is white whatever ItemTextColor says, so derived colours show on the other
  // items.
  canvas->Font()->SetColor(selected ? TColor(clWhite) : ItemTextColor(index));
  if (item.Text) {
    DrawWrappedItemText(canvas->Handle(), {indent_, y, ClientWidth(), y + item.Height}, *item.Text);
    if (showNumber_ && !drawingForDrag_)
      DrawItemNumber(canvas, {2, y, indent_, y + item.Height}, index + 1, numberColor_);
  }
  // The line takes the item's last pixel row; the last item and the selected one have none.
  if (!selected && index + 1 < Count() && showLines_) {
    canvas->Pen()->SetColor(ShadColor());
    canvas->MoveTo(2, y + item.Height - 1);
    canvas->LineTo(ClientWidth() - 2, y + item.Height - 1);
  }
}

void TUAdvListControl::DrawContent(TCanvas* canvas) {
  const HDC dc = canvas->Handle();
  POINT oldOrigin{};
  // Shifts the drawing so that content row origin_ lands at the top of the window; items can then
  // be drawn at their content positions. The old origin is put back at the end for whoever draws
  // on this canvas next.
  SetWindowOrgEx(dc, 0, origin_, &oldOrigin);
  int top = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // DrawItem changes the font's colour, so each item starts from the control's font again.
    canvas->Font()->Assign(Font());
    DrawItem(canvas, int(i), int(i) == itemIndex_, top, items_[i]);
    top += items_[i].Height;
  }
  SetWindowOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
}

// A list scrolled to its end shows whole items: its last origin is the top
// of the first item from which the rest fits (of the last item, where even
// that one does not).
int TUAdvListControl::EndOrigin() const {
  // With three items of 30 and a window of 70, the rest from item 1 is 60 and fits, so the result
  // is 30. The plain difference 90 - 70 = 20 would cut the first item shown.
  int top = 0;
  for (const TUListItem& item : items_) {
    if (totalHeight_ - top <= ClientHeight() || &item == &items_.back()) return top;
    top += item.Height;
  }
  return 0;
}

void TUAdvListControl::ScrollTo(int position) {
  position = std::clamp(position, 0, EndOrigin());
  if (position == origin_) return;
  origin_ = position;
  Invalidate();
  // The bar's position is one more than the origin, here and in UpdateScrollbar; the two must
  // agree.
  if (Scrollbar() != nullptr) Scrollbar()->SetPosition(origin_ + 1);
  if (OnOriginChanged) OnOriginChanged(this);
}

void TUAdvListControl::SetScrollbar(TAdvScrollbar* scrollbar) {
  TScrolledExercise::SetScrollbar(scrollbar);
  if (scrollbar != nullptr) AttachScrollbar();
}

void TUAdvListControl::UpdateScrollbar() {
  if (Scrollbar() == nullptr) return;
  const bool shown = totalHeight_ > ClientHeight();
  ShowScrollRange(shown, EndOrigin());
  if (shown) Scrollbar()->SetPosition(origin_ + 1);
}

void TUAdvListControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (CanFocus()) SetFocus();
  // A press where no item lies clears the selection. The base comes after this, so what it
  // triggers finds the new selection.
  SetItemIndex(ItemAt(y));
  TScrolledExercise::MouseDown(button, shift, x, y);
}

void TUAdvListControl::KeyDown(WORD& key, TShiftState shift) {
  switch (key) {
    case VK_RETURN:
      if (TControl::OnClick) TControl::OnClick(this);
      break;
    case VK_PRIOR:
      ScrollTo(origin_ - ClientHeight());
      break;
    case VK_NEXT:
      ScrollTo(origin_ + ClientHeight());
      break;
    case VK_HOME:
      SetItemIndex(Count() > 0 ? 0 : -1);
      break;
    case VK_END:
      // For an empty list this is -1, no selection.
      SetItemIndex(Count() - 1);
      break;
    case VK_UP:
      if (itemIndex_ > 0) SetItemIndex(itemIndex_ - 1);
      break;
    case VK_DOWN:
      if (itemIndex_ < Count() - 1) SetItemIndex(itemIndex_ + 1);
      break;
    default:
      break;
  }
  TScrolledExercise::KeyDown(key, shift);
}

std::optional<int> TUAdvListControl::BarTarget(const TMessage& message) const {
  return SteppedTarget(message, origin_, {kLineStep, ClientHeight(), 1});
}

// A wheel message without a turn moves the list down.
std::optional<int> TUAdvListControl::WheelTarget(const TMessage& message) const {
  // While the bar is hidden there is nothing to scroll to.
  if (!BarShown()) return std::nullopt;
  return origin_ + (GET_WHEEL_DELTA_WPARAM(message.WParam) <= 0 ? kLineStep : -kLineStep);
}

void TUAdvListControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_GETDLGCODE:
      // Asks for the arrow keys and all others, which a dialog would otherwise take for moving the
      // focus.
      message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS;
      return;
    case CM_FONTCHANGED:
      TScrolledExercise::Dispatch(message);
      // Measuring needs the window's device context, so without a window the layout is left out.
      if (HandleAllocated()) Relayout();
      return;
    default:
      TScrolledExercise::Dispatch(message);
  }
}
