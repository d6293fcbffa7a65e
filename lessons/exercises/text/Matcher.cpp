/*
 * Lets the pupil join left texts to right texts with lines and counts the links that match.
 * ParseMatches fills the two columns, and Relayout gives all rows one common height, so that a
 * mouse position becomes a row by a single division. A link is made by pressing in the strip
 * beside a left text, which starts the drag, and releasing over the right column; between the two,
 * the selected item is the one being linked. Rectangles and drag points are content pixels, and
 * origin_ turns them into window pixels.
 */
#include "lessons/exercises/text/Matcher.h"

#include <algorithm>

#include "lessons/exercises/base/ExerDrawing.h"
#include "lessons/exercises/text/ExerContent.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/painting/Painting.h"
#include "ui/smoothline/SmoothLine.h"

namespace {

constexpr int kWheelStep = 8;

// Each piece between commas yields a number, even an empty piece, so that later numbers stay with
// their left items.
std::vector<int> PartnerNumbers(std::u16string_view line) {
  std::vector<int> numbers;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(u',', start);
    numbers.push_back(TextNumber(
        std::u16string(line.substr(start, comma == std::u16string_view::npos ? comma : comma - start))));
    if (comma == std::u16string_view::npos) return numbers;
    start = comma + 1;
  }
}

}  // namespace

// Lines up to the first backslash are left texts, what follows it on that line is the partner
// list, and later lines are right texts. The lines "cat", "dog" with a backslash and "2,1",
// "chien", "chat" give cat partner 1 (chat) and dog partner 0 (chien).
TMatchContent ParseMatches(std::u16string_view text) {
  TMatchContent content;
  std::vector<int> partners;
  bool answersRead = false;
  for (const std::u16string& line : SplitLines(text)) {
    if (answersRead) {
      if (!line.empty()) content.Right.push_back({line, {}, 0, -1});
      continue;
    }
    const std::size_t slash = line.find(u'\\');
    const std::u16string leftText = line.substr(0, slash);
    if (!leftText.empty()) content.Left.push_back({leftText, {}, 0, -1});
    if (slash == std::u16string::npos) continue;
    partners = PartnerNumbers(std::u16string_view(line).substr(slash + 1));
    answersRead = true;
  }
  // The text counts partners from 1, the right column is indexed from 0. Surplus numbers are
  // dropped.
  for (std::size_t i = 0; i < content.Left.size() && i < partners.size(); ++i)
    content.Left[i].Partner = partners[i] - 1;
  return content;
}

TMatcher::TMatcher(TComponent* owner) : TItemExercise(owner) {}

bool TMatcher::LoadFromMemory(HGLOBAL block) {
  // Both columns are emptied before the block is looked at, so a call without a block leaves an
  // empty exercise.
  left_.clear();
  right_.clear();
  if (block == 0) {
    Invalidate();
    return false;
  }
  TMatchContent content = ParseMatches(TakeBlockText(block));
  left_ = std::move(content.Left);
  right_ = std::move(content.Right);
  SetHintsUsed(0);
  // Scrolling and selection belong to the old content and are reset before the new one is laid
  // out.
  origin_ = 0;
  SetItemIndex(-1);
  Relayout();
  return true;
}

void TMatcher::SetBetweenSpace(int space) {
  betweenSpace_ = space;
  Relayout();
}

void TMatcher::SetMarkBitmap(TGraphic* mark) {
  markBitmap_ = mark;
  Invalidate();
}

void TMatcher::SetLineColor(TColor color) {
  lineColor_ = color;
  Invalidate();
}

// Without a bitmap the strip is still 16 pixels wide, so there is room to grab a line.
int TMatcher::MarkWidth() const { return markBitmap_ != nullptr ? markBitmap_->Width() : 16; }

// Both columns count, so that right texts below the last left row can be
// scrolled into view too.
int TMatcher::ContentHeight() const { return int(std::max(left_.size(), right_.size())) * rowHeight_; }

// The line starts at the middle of the mark, which is drawn directly to the right of the text;
// RightAnchor mirrors this.
POINT TMatcher::LeftAnchor(int index) const {
  const RECT& rect = left_[std::size_t(index)].Rect;
  const int half = markBitmap_ != nullptr ? markBitmap_->Width() / 2 : 0;
  return {rect.right + half, rect.top + rowHeight_ / 2};
}

POINT TMatcher::RightAnchor(int index) const {
  const RECT& rect = right_[std::size_t(index)].Rect;
  const int half = markBitmap_ != nullptr ? markBitmap_->Width() / 2 : 0;
  return {rect.left - half, rect.top + rowHeight_ / 2};
}

void TMatcher::Relayout() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  const int column = ColumnWidth();
  int highest = 0;
  for (auto* items : {&left_, &right_})
    for (const TMatchItem& item : *items) {
      highest = std::max(highest, ItemTextHeight(canvas->Handle(), {0, 0, column, 0}, item.Text));
    }
  // The highest text of both columns sets the row height: 18 pixels give rows of 22, and row 2
  // then spans 44 to 66. The extra 4 also keep the height above 0 for the divisions in the mouse
  // methods.
  rowHeight_ = highest + 4;
  for (std::size_t i = 0; i < left_.size(); ++i)
    left_[i].Rect = {0, int(i) * rowHeight_, column, int(i + 1) * rowHeight_};
  for (std::size_t j = 0; j < right_.size(); ++j)
    right_[j].Rect = {column + betweenSpace_, int(j) * rowHeight_, ClientWidth(), int(j + 1) * rowHeight_};
  UpdateScrollbar();
  Invalidate();
}

// A light line one pixel above and a dark one below give the link an edge; the coloured one comes
// last and lies over both.
void TMatcher::DrawLink(HDC dc, POINT from, POINT to, COLORREF middle) {
  MoveToEx(dc, from.x, from.y - 1, nullptr);
  SmoothLineTo(dc, to.x, to.y - 1, RGB(255, 255, 255), 1);
  MoveToEx(dc, from.x, from.y + 1, nullptr);
  SmoothLineTo(dc, to.x, to.y + 1, RGB(0, 0, 0), 1);
  MoveToEx(dc, from.x, from.y, nullptr);
  SmoothLineTo(dc, to.x, to.y, middle, 1);
}

void TMatcher::DrawText(TCanvas* canvas, const TMatchItem& item, bool left, bool selected) {
  if (selected) {
    canvas->Brush()->SetColor(ShadColor());
    canvas->FillRect(item.Rect);
  }
  canvas->Font()->Assign(Font());
  if (selected) canvas->Font()->SetColor(clWhite);
  DrawItemText(canvas, item.Rect, item.Text);
  if (markBitmap_ == nullptr) return;
  // Centres the mark in its row: a row of 22 and a mark of 16 leave 3 pixels above it.
  const int top = item.Rect.top + (rowHeight_ - markBitmap_->Height()) / 2;
  canvas->Draw(left ? item.Rect.right : item.Rect.left - markBitmap_->Width(), top, markBitmap_);
  canvas->Pen()->SetColor(ShadColor());
  canvas->MoveTo(item.Rect.left, item.Rect.bottom - 1);
  canvas->LineTo(item.Rect.right, item.Rect.bottom - 1);
}

void TMatcher::DrawContent(TCanvas* canvas) {
  const HDC dc = canvas->Handle();
  POINT oldOrigin{};
  SetWindowOrgEx(dc, 0, origin_, &oldOrigin);
  SetBkMode(dc, TRANSPARENT);
  // Links are drawn before the texts, so that the marks cover the ends of the lines.
  for (std::size_t i = 0; i < left_.size(); ++i) {
    const TMatchItem& item = left_[i];
    // A link can be copied from Partner, which comes from the text and may name no right item;
    // such a link must not index right_.
    if (item.Link < 0 || item.Link >= int(right_.size())) continue;
    const bool wrong = State() == esChecked && item.Link != item.Partner;
    DrawLink(dc, LeftAnchor(int(i)), RightAnchor(item.Link), wrong ? RGB(255, 0, 0) : ColorToRGB(lineColor_));
  }
  if (dragging_) DrawLink(dc, dragStart_, dragPoint_, RGB(255, 0, 0));
  for (std::size_t i = 0; i < left_.size(); ++i) DrawText(canvas, left_[i], true, int(i) == ItemIndex());
  for (const TMatchItem& item : right_) DrawText(canvas, item, false, false);
  SetWindowOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
}

void TMatcher::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (CanFocus()) SetFocus();
  const int column = ColumnWidth();
  // Window row to content row: y 10 with an origin of 44 and rows of 22 is 54 / 22, row 2.
  const int row = rowHeight_ > 0 ? (y + origin_) / rowHeight_ : -1;
  const bool leftRow = row >= 0 && row < int(left_.size());
  if (x >= 0 && x < column) {
    SetItemIndex(leftRow ? row : -1);
    Invalidate();
  } else if (Doing() && x >= column && x < column + MarkWidth() && leftRow) {
    // MouseUp finds the left item to link through this selection. The old link goes at once, so
    // releasing elsewhere leaves the item unlinked.
    SetItemIndex(row);
    left_[std::size_t(row)].Link = -1;
    dragging_ = true;
    dragStart_ = dragPoint_ = LeftAnchor(row);
    Invalidate();
  }
  TItemExercise::MouseDown(button, shift, x, y);
}

void TMatcher::MouseMove(TShiftState shift, int x, int y) {
  if (dragging_) {
    // Stored in content pixels like dragStart_, so both ends fit the shifted drawing in
    // DrawContent.
    dragPoint_ = {x, y + origin_};
    if (y < 0) ScrollTo(origin_ - rowHeight_);
    if (y > ClientHeight()) ScrollTo(origin_ + rowHeight_);
    Invalidate();
  }
  TItemExercise::MouseMove(shift, x, y);
}

void TMatcher::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (dragging_) {
    dragging_ = false;
    const int row = rowHeight_ > 0 ? (y + origin_) / rowHeight_ : -1;
    // The right column and the mark strip before it both accept the drop: a width of 400 with
    // columns of 150 and a mark of 16 accepts from x 234.
    const bool inStrip = x >= ClientWidth() - ColumnWidth() - MarkWidth() && x <= ClientWidth();
    // The sign is tested before the division, because -5 / 22 is 0 and would pass for the first
    // row.
    if (inStrip && y + origin_ >= 0 && row < int(right_.size()) && ItemIndex() >= 0) {
      left_[std::size_t(ItemIndex())].Link = row;
      DoChanged();
    }
    Invalidate();
  }
  TItemExercise::MouseUp(button, shift, x, y);
}

double TMatcher::Score() {
  const int right = int(std::count_if(left_.begin(), left_.end(), Matched));
  SetState(esChecked);
  Invalidate();
  if (left_.empty()) return 0;
  // Each hint takes one right link away: 3 of 4 right with 1 hint gives 2 / 4 = 0.5.
  return double(std::max(0, right - HintsUsed())) / double(left_.size());
}

void TMatcher::RevealHint() {
  if (HintsUsed() >= HintLimit() || ItemIndex() < 0) return;
  TMatchItem& item = left_[std::size_t(ItemIndex())];
  // Replaces whatever link the pupil had made for the selected item.
  item.Link = item.Partner;
  Invalidate();
  SetHintsUsed(HintsUsed() + 1);
}

void TMatcher::ShowAnswer() {
  for (TMatchItem& item : left_) item.Link = item.Partner;
  SetState(esAnswerShown);
  Invalidate();
}

void TMatcher::Restart() {
  for (TMatchItem& item : left_) item.Link = -1;
  SetHintsUsed(0);
  SetState(esDoing);
  Invalidate();
}

// One link is enough; unlinked items simply do not count as right.
bool TMatcher::CanCheck() {
  return Doing() &&
         std::any_of(left_.begin(), left_.end(), [](const TMatchItem& item) { return item.Link >= 0; });
}

void TMatcher::ScrollTo(int position) {
  // std::clamp needs an upper bound not below the lower one, hence the inner max for content
  // shorter than the window.
  position = std::clamp(position, 0, std::max(0, ContentHeight() - ClientHeight()));
  const int move = position - origin_;
  if (move == 0) return;
  origin_ = position;
  // Moving the pixels already on screen would drag an owner-drawn background along with the texts,
  // so in that case everything is repainted.
  if (OwnerDrawBackground() || !HandleAllocated()) {
    Invalidate();
  } else {
    // Content moves against the scroll direction: going 16 further down shifts the picture 16 up.
    ScrollWindow(Handle(), 0, -move, nullptr, nullptr);
  }
  if (Scrollbar() != nullptr) Scrollbar()->SetPosition(origin_);
}

void TMatcher::SetScrollbar(TAdvScrollbar* scrollbar) {
  TItemExercise::SetScrollbar(scrollbar);
  if (scrollbar == nullptr) return;
  AttachScrollbar();
}

void TMatcher::UpdateScrollbar() {
  if (Scrollbar() == nullptr) return;
  const bool shown = ContentHeight() > ClientHeight();
  ShowScrollRange(shown, ContentHeight() - ClientHeight());
  if (shown) Scrollbar()->SetPosition(0);
}

std::optional<int> TMatcher::BarTarget(const TMessage& message) const {
  // A line step is one pixel and a page step one row.
  return SteppedTarget(message, origin_, {1, rowHeight_, 0});
}

std::optional<int> TMatcher::WheelTarget(const TMessage& message) const {
  return NotchedTarget(message, origin_, kWheelStep);
}
