/*
 * Shows a list of sentences and lets the pupil cycle a mark on each. Relayout measures the text
 * and gives each item a rectangle in content coordinates; drawing, hit testing and scrolling read
 * those rectangles, so a new box size, gap or item list has to pass through it. origin_ is how
 * many pixels the content is scrolled up: drawing shifts the device context by it, the mouse adds
 * it and invalidation subtracts it. The mouse and the space bar change marks only while Doing()
 * holds; Score and ShowAnswer set another state and Restart sets esDoing again.
 */
#include "lessons/exercises/text/SentCheck.h"

#include <algorithm>

#include "foundation/widetext/UnicodeFunctions.h"
#include "lessons/exercises/base/ExerDrawing.h"
#include "lessons/exercises/text/ExerContent.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/window/WindowStyles.h"

namespace {

// In pixels, like origin_; the scroll bar and the wheel both step by it.
constexpr int kLineStep = 8;

BYTE MarkOf(char16_t c) { return c == u'1' ? 1 : c == u'2' ? 2 : 0; }

}  // namespace

std::vector<TSentCheckItem> ParseSentences(std::u16string_view text) {
  std::vector<TSentCheckItem> items;
  if (text.empty()) return items;
  for (const std::u16string& line : SplitLines(text)) {
    TSentCheckItem item;
    if (!line.empty()) item.CorrectMark = MarkOf(line[0]);
    // Index 1 is skipped whatever it holds: "2|Cats purr" gives mark 2 and "Cats purr". A line of
    // one or two characters keeps its mark with an empty sentence.
    if (line.size() > 2) item.Text = line.substr(2);
    items.push_back(std::move(item));
  }
  return items;
}

TSentCheck::TSentCheck(TComponent* owner) : TItemExercise(owner) { SetBounds(0, 0, 300, 200); }

bool TSentCheck::LoadFromMemory(HGLOBAL block) {
  if (block == 0) return false;
  items_ = ParseSentences(TakeBlockText(block));
  // An index left from the old list could lie past the new end, and KeyDown and RevealHint check
  // only that it is not negative before indexing.
  SetItemIndex(-1);
  Relayout();
  return true;
}

void TSentCheck::SetImages(TGraphic* none, TGraphic* markFalse, TGraphic* markTrue, TGraphic* wrong) {
  bitmapNone_ = none;
  bitmapFalse_ = markFalse;
  bitmapTrue_ = markTrue;
  bitmapWrong_ = wrong;
  // The box is square on the longer side: a 24 by 30 picture gives 30.
  if (none != nullptr) SetBoxSize(std::max(none->Width(), none->Height()));
}

void TSentCheck::SetBoxSize(int size) {
  boxSize_ = size;
  Relayout();
}

void TSentCheck::SetItemDistance(int distance) {
  itemDistance_ = distance;
  Relayout();
}

// Below 1 becomes 2 and above 3 becomes 3, so 0 gives 2 and 7 gives 3.
void TSentCheck::SetStatusNumber(int status) { statusNumber_ = std::clamp(status < 1 ? 2 : status, 1, 3); }

void TSentCheck::SetNumberColor(TColor color) {
  numberColor_ = color;
  Invalidate();
}

void TSentCheck::SetDisplayLine(bool display) {
  displayLine_ = display;
  Invalidate();
}

void TSentCheck::InvalidateItem(int index) {
  if (index < 0 || index >= int(items_.size()) || !HandleAllocated()) return;
  RECT row = items_[std::size_t(index)].Rect;
  // Wider than the row on purpose: the current number's bar starts above the row's top and the
  // dividing line lies below its bottom.
  row = {0, row.top - origin_ - itemDistance_, ClientWidth(), row.bottom - origin_ + itemDistance_};
  InvalidateRect(Handle(), &row, FALSE);
}

// In content coordinates. DrawContent repeats the same offsets for the picture, so change both
// together or clicks will miss what is seen.
RECT TSentCheck::BoxRect(const TSentCheckItem& item) const {
  const int left = item.Rect.right + 8;
  const int top = item.Rect.bottom - boxSize_;
  return {left, top, left + boxSize_, top + boxSize_};
}

int TSentCheck::ContentBottom() const { return items_.empty() ? 0 : int(items_.back().Rect.bottom); }

void TSentCheck::Relayout() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  const HDC dc = canvas->Handle();
  SIZE number{};
  UGetTextExtentPoint32W(dc, u"99.", 3, &number);
  numberWidth_ = int(number.cx) + 5;
  int top = 0;
  for (TSentCheckItem& item : items_) {
    // The right edge leaves 8 pixels and the box: with a client width of 300, a box of 30 and a
    // number column of 25, the text spans 25 to 262 and the box 270 to 300.
    const RECT text{numberWidth_, 0, ClientWidth() - boxSize_ - 8, 0};
    const int height = std::max(ItemTextHeight(dc, text, item.Text), boxSize_);
    item.Rect = {text.left, top, text.right, top + height};
    top += height + itemDistance_;
  }
  Invalidate();
  UpdateScrollbar();
}

void TSentCheck::DrawContent(TCanvas* canvas) {
  canvas->Font()->Assign(Font());
  canvas->Pen()->SetColor(ShadColor());
  canvas->Pen()->SetStyle(psSolid);
  const HDC dc = canvas->Handle();
  POINT oldOrigin{};
  // Rows can now be drawn at their content coordinates. The old origin must be put back at the
  // end, since the canvas belongs to the caller.
  SetWindowOrgEx(dc, 0, origin_, &oldOrigin);
  SetBkMode(dc, TRANSPARENT);
  const int half = itemDistance_ / 2;
  for (const TSentCheckItem& item : items_) {
    RECT sentence = item.Rect;
    sentence.top += half;
    DrawItemText(canvas, sentence, item.Text);
    TGraphic* marks[] = {bitmapNone_, bitmapFalse_, bitmapTrue_};
    canvas->Draw(item.Rect.right + 8, item.Rect.bottom - boxSize_, marks[std::min<int>(item.Mark, 2)]);
    if (State() == esChecked && item.Mark != item.CorrectMark) canvas->Draw(0, sentence.top, bitmapWrong_);
    if (displayLine_) {
      canvas->MoveTo(1, item.Rect.bottom + half);
      canvas->LineTo(ClientWidth(), item.Rect.bottom + half);
    }
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const RECT& rect = items_[i].Rect;
    const RECT number{0, rect.top + half, rect.left - 8, rect.bottom};
    const bool current = int(i) == ItemIndex() && Doing();
    if (current) {
      const std::string digits = std::to_string(i + 1) + ".";
      // Measured in bold, then the style is reset. The bar has to be filled before the number,
      // which is white on the current row.
      canvas->Font()->SetStyle(TFontStyles{fsBold});
      const SIZE size = canvas->TextExtent(digits);
      canvas->Font()->SetStyle({});
      canvas->Brush()->SetColor(ShadColor());
      canvas->FillRect(
          {number.right - size.cx - 2, number.top - itemDistance_, number.right + 2, rect.bottom + half});
    }
    DrawItemNumber(canvas, number, int(i) + 1, current ? TColor(clWhite) : numberColor_);
  }
  SetWindowOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
}

// With status 3 the marks run 0, 1, 2, 0; otherwise 0, 1, 2, 1, so a marked item never returns to
// none by clicking.
void TSentCheck::ChangeMark(TSentCheckItem& item) {
  if (item.Mark == 2) {
    item.Mark = statusNumber_ == 3 ? 0 : 1;
  } else {
    ++item.Mark;
  }
}

void TSentCheck::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (CanFocus()) SetFocus();
  if (button == mbLeft && Doing()) {
    const POINT point{x, y + origin_};
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const RECT box = BoxRect(items_[i]);
      const bool inBox = PtInRect(&box, point);
      // The box lies outside Rect, so both are tested. A click on the sentence only selects the
      // row; one on the box also changes the mark.
      if (!inBox && !PtInRect(&items_[i].Rect, point)) continue;
      if (inBox) ChangeMark(items_[i]);
      SetItemIndex(int(i));
      InvalidateItem(int(i));
      DoChanged();
      break;
    }
  }
  TItemExercise::MouseDown(button, shift, x, y);
}

void TSentCheck::MouseMove(TShiftState shift, int x, int y) {
  if (!Focused() && CanFocus()) SetFocus();
  TItemExercise::MouseMove(shift, x, y);
}

void TSentCheck::KeyDown(WORD& key, TShiftState shift) {
  const int last = int(items_.size()) - 1;
  switch (key) {
    case VK_SPACE:
      if (Doing() && ItemIndex() >= 0) {
        ChangeMark(items_[std::size_t(ItemIndex())]);
        InvalidateItem(ItemIndex());
      }
      break;
    case VK_HOME:
      SetItemIndex(last >= 0 ? 0 : -1);
      break;
    case VK_END:
      SetItemIndex(last);
      break;
    case VK_UP:
      // The inner min is 0 when there are items and -1 when there are none, so Up stops at the
      // first row and an empty list stays unselected.
      SetItemIndex(std::max(ItemIndex() - 1, std::min(0, last)));
      break;
    case VK_DOWN:
      SetItemIndex(std::min(ItemIndex() + 1, last));
      break;
    default:
      break;
  }
  TItemExercise::KeyDown(key, shift);
}

double TSentCheck::Score() {
  int right = 0;
  // An untouched item whose expected mark is 0 counts as right. With 10 items, 7 right and 2 hints
  // the result is 0.5.
  for (const TSentCheckItem& item : items_) right += item.Mark == item.CorrectMark ? 1 : 0;
  SetState(esChecked);
  Invalidate();
  if (items_.empty()) return 0;
  // Hints beyond the right answers never make the score negative.
  return double(std::max(0, right - HintsUsed())) / double(items_.size());
}

void TSentCheck::RevealHint() {
  // Works on the selected row only. A hint is spent even if that row was already right.
  if (HintsUsed() >= HintLimit() || ItemIndex() < 0) return;
  TSentCheckItem& item = items_[std::size_t(ItemIndex())];
  item.Mark = item.CorrectMark;
  InvalidateItem(ItemIndex());
  SetHintsUsed(HintsUsed() + 1);
}

void TSentCheck::ShowAnswer() {
  for (TSentCheckItem& item : items_) item.Mark = item.CorrectMark;
  SetState(esAnswerShown);
  Invalidate();
}

void TSentCheck::Restart() {
  for (TSentCheckItem& item : items_) item.Mark = 0;
  SetState(esDoing);
  Invalidate();
}

bool TSentCheck::CanCheck() {
  if (!Doing()) return false;
  // With status 3, none is a possible answer, so checking is allowed at once; otherwise one marked
  // item is enough.
  if (statusNumber_ == 3) return true;
  return std::any_of(items_.begin(), items_.end(), [](const TSentCheckItem& item) { return item.Mark != 0; });
}

void TSentCheck::SetScrollbar(TAdvScrollbar* scrollbar) {
  TItemExercise::SetScrollbar(scrollbar);
  if (scrollbar == nullptr) return;
  AttachScrollbar();
  UpdateScrollbar();
}

void TSentCheck::UpdateScrollbar() {
  if (items_.empty() || Scrollbar() == nullptr) return;
  const int bottom = ContentBottom();
  ShowScrollRange(bottom >= ClientHeight(), bottom - ClientHeight());
  Invalidate();
}

void TSentCheck::ScrollTo(int position) {
  const int bottom = ContentBottom();
  // Besides pinning short content to the top, this keeps the upper bound below from being
  // negative, which std::clamp does not allow.
  if (bottom < ClientHeight()) {
    origin_ = 0;
    return;
  }
  position = std::clamp(position, 0, bottom - ClientHeight());
  MoveOrigin(origin_, position);
}

std::optional<int> TSentCheck::BarTarget(const TMessage& message) const {
  return SteppedTarget(message, origin_, {kLineStep, ClientHeight(), 1});
}

std::optional<int> TSentCheck::WheelTarget(const TMessage& message) const {
  return NotchedTarget(message, origin_, kLineStep);
}

void TSentCheck::Dispatch(TMessage& message) {
  if (message.Msg == WM_GETDLGCODE) {
    // Dialog navigation would otherwise take the arrow keys to move the focus, and KeyDown would
    // not see them.
    message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    return;
  }
  TItemExercise::Dispatch(message);
}
