/*
 * Runs a table exercise in which each row holds a text and a set of tick cells. Loading parses a
 * text block into titles and rows, and Relayout turns these into rectangles that drawing and mouse
 * handling share. The rectangles are in content coordinates with the header height included;
 * offset_, zero or negative, is added to reach the window. Ticks are one character a column in
 * Marks, and comparing Marks with Expected decides the score and the wrong picture. Anything that
 * changes titles, texts or sizes must therefore be followed by Relayout.
 */
#include "lessons/exercises/text/MultiChecker.h"

#include <algorithm>

#include "foundation/widetext/UnicodeFunctions.h"
#include "lessons/exercises/base/ExerDrawing.h"
#include "lessons/exercises/text/ExerContent.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/painting/Painting.h"

namespace {

constexpr int kScrollStep = 8;

// Keeps one output character for each input character, so positions still match the check columns.
// A character outside ASCII becomes '?', which ticking never produces.
std::string ExpectedTicks(const std::u16string& ticks) {
  std::string expected;
  for (char16_t c : ticks) expected += c == u'1' ? '1' : c < 0x80 ? char(c) : '?';
  return expected;
}

}  // namespace

TMultiCheckContent ParseMultiCheck(std::u16string_view text) {
  TMultiCheckContent content;
  const std::vector<std::u16string> lines = SplitLines(text);
  std::u16string_view titles = lines[0];
  for (std::size_t start = 0;;) {
    const std::size_t end = titles.find(u'\t', start);
    // The last title has no tab after it, so end is npos and substr takes the rest. "Text", tab,
    // "Yes", tab, "No" gives three titles, that is one text column and two check columns.
    content.Titles.emplace_back(titles.substr(start, end == std::u16string_view::npos ? end : end - start));
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    TMultiCheckItem item;
    // Only the first backslash splits the line; later ones stay in the text. A line of "1", a
    // space, a backslash and "Cats purr" expects a tick in the first of two columns.
    const std::size_t slash = lines[i].find(u'\\');
    if (slash == std::u16string::npos) {
      item.Text = lines[i];
    } else {
      item.Expected = ExpectedTicks(lines[i].substr(0, slash));
      item.Text = lines[i].substr(slash + 1);
    }
    // Marks gets the length of Expected, because the rows are compared as whole strings. A row
    // without expected ticks has both empty and so compares equal.
    item.Marks.assign(item.Expected.size(), ' ');
    content.Items.push_back(std::move(item));
  }
  return content;
}

TMultiChecker::TMultiChecker(TComponent* owner)
    : TItemExercise(owner), headerFont_(std::make_unique<TFont>()) {
  headerFont_->SetName("Arial");
  headerFont_->SetSize(8);
  headerFont_->SetStyle(TFontStyles{fsBold});
  headerFont_->SetColor(clWhite);
  SetBounds(0, 0, 300, 200);
}

TMultiChecker::~TMultiChecker() = default;

bool TMultiChecker::LoadFromMemory(HGLOBAL block) {
  if (block == 0) return false;
  TMultiCheckContent content = ParseMultiCheck(TakeBlockText(block));
  titles_ = std::move(content.Titles);
  items_ = std::move(content.Items);
  // The style is copied into the rows here, so a later SetStyle affects only rows loaded after it.
  for (TMultiCheckItem& item : items_) item.Style = style_;
  SetItemIndex(-1);
  Relayout();
  return true;
}

// The pictures are kept as plain pointers and are not deleted here, so they must outlive their use
// in drawing. Only the first is measured for column width and row height, hence the layout depends
// on it alone.
void TMultiChecker::SetImages(TGraphic* none, TGraphic* markFalse, TGraphic* markTrue, TGraphic* wrong) {
  bitmapNone_ = none;
  bitmapFalse_ = markFalse;
  bitmapTrue_ = markTrue;
  bitmapWrong_ = wrong;
  if (none != nullptr) Relayout();
}

void TMultiChecker::SetItemDistance(int distance) {
  itemDistance_ = distance;
  Relayout();
}

void TMultiChecker::SetNumberColor(TColor color) {
  numberColor_ = color;
  Invalidate();
}

void TMultiChecker::SetDisplayLine(bool display) {
  displayLine_ = display;
  Invalidate();
}

void TMultiChecker::InvalidateItem(int index) {
  if (index < 0 || index >= int(items_.size()) || !HandleAllocated()) return;
  const RECT& rect = items_[std::size_t(index)].Rect;
  // The stored rectangle covers just the text. The strip is widened to the whole row, so the
  // number, the cells and the separating line in the gap below are repainted too.
  const RECT row{0, rect.top + offset_, ClientWidth(), rect.bottom + offset_ + itemDistance_};
  InvalidateRect(Handle(), &row, FALSE);
}

void TMultiChecker::LayoutHeader() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(headerFont_.get());
  const HDC dc = canvas->Handle();
  int widest = 0;
  for (const std::u16string& title : titles_) widest = std::max(widest, MaxWordWidthW(dc, title.c_str()));
  const int picture = bitmapNone_ != nullptr ? bitmapNone_->Width() : 16;
  // All check columns share one width, taken from the widest single word of any title or from the
  // picture. With a client width of 300, three titles and a widest word of 32, a column is 40 wide
  // and the text ends at 300 - 2 * 40 = 220.
  columnWidth_ = std::max(widest, picture) + 8;
  textRight_ = ClientWidth() - columnWidth_ * (int(titles_.size()) - 1);
  headerHeight_ = 0;
  for (std::size_t i = 0; i < titles_.size(); ++i) {
    const RECT rect = i == 0 ? RECT{0, 0, textRight_, 0} : RECT{1, 0, columnWidth_ - 1, 0};
    headerHeight_ = std::max(headerHeight_, WrappedTextHeight(dc, rect, titles_[i]));
  }
}

// The header comes first because the rows start below it and wrap at textRight_. With a header of
// 16, a distance of 2 and rows 20 and 34 high, the tops are 18 and 40.
void TMultiChecker::Relayout() {
  if (!titles_.empty()) LayoutHeader();
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  // The number column is measured in bold, the wider case, because the current row's number is
  // highlighted. The plain font is assigned again before the texts are measured.
  canvas->Font()->SetStyle(TFontStyles{fsBold});
  numberWidth_ = canvas->TextWidth("99.") + 5;
  canvas->Font()->Assign(Font());
  int top = headerHeight_ + 2;
  for (TMultiCheckItem& item : items_) {
    const RECT text{numberWidth_, top, textRight_, top};
    int height = ItemTextHeight(canvas->Handle(), text, item.Text);
    if (bitmapNone_ != nullptr) height = std::max(height, bitmapNone_->Height());
    item.Rect = {numberWidth_, top, textRight_, top + height};
    top += height + itemDistance_;
  }
  Invalidate();
  UpdateScrollbar();
}

void TMultiChecker::DrawContent(TCanvas* canvas) {
  canvas->Font()->Assign(headerFont_.get());
  canvas->Brush()->SetColor(ShadColor());
  // Handle() selects the font just assigned.
  const HDC dc = canvas->Handle();
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t i = 0; i < titles_.size(); ++i) {
    const int left = i == 0 ? 0 : textRight_ + columnWidth_ * (int(i) - 1) + 1;
    const int right = i == 0 ? textRight_ : textRight_ + columnWidth_ * int(i);
    const RECT cell{left, 0, right, headerHeight_};
    canvas->FillRect(cell);
    const int height = WrappedTextHeight(dc, cell, titles_[i]);
    const int top = i == 0 ? 0 : (headerHeight_ - height) / 2;
    DrawWrappedItemText(dc, {cell.left, top, cell.right, top + height}, titles_[i]);
  }
  const int saved = SaveDC(dc);
  // The clip keeps scrolled rows off the header. It is set before the origin moves, since its
  // rectangle is in window coordinates.
  IntersectClipRect(dc, 0, headerHeight_, ClientWidth(), ClientHeight());
  POINT oldOrigin{};
  // With the origin at -offset_, a row stored at y appears at y + offset_, so the loop can use the
  // stored rectangles unchanged.
  SetWindowOrgEx(dc, 0, -offset_, &oldOrigin);
  canvas->Font()->Assign(Font());
  canvas->Pen()->SetColor(ShadColor());
  SetBkMode(dc, TRANSPARENT);
  const int half = itemDistance_ / 2;
  for (std::size_t n = 0; n < items_.size(); ++n) {
    const TMultiCheckItem& item = items_[n];
    DrawItemText(canvas, item.Rect, item.Text);
    for (std::size_t i = 1; i < titles_.size(); ++i) {
      // Title 0 heads the text, so column i reads mark i - 1. A row may have fewer marks than
      // there are columns; the surplus cells are drawn as not ticked.
      const bool ticked = i - 1 < item.Marks.size() && item.Marks[i - 1] == '1';
      TGraphic* picture = ticked ? bitmapTrue_ : bitmapNone_;
      if (picture == nullptr) continue;
      const int left = textRight_ + columnWidth_ * (int(i) - 1);
      canvas->Draw(left + (columnWidth_ - picture->Width()) / 2, item.Rect.top + 1, picture);
    }
    if (displayLine_) {
      canvas->MoveTo(1, item.Rect.bottom + half);
      canvas->LineTo(ClientWidth(), item.Rect.bottom + half);
    }
    const RECT number{0, item.Rect.top, item.Rect.left - 8, item.Rect.bottom};
    const bool current = int(n) == ItemIndex() && Doing();
    if (current) {
      canvas->Font()->SetStyle(TFontStyles{fsBold});
      const int width = canvas->TextWidth(std::to_string(n + 1) + ".");
      canvas->Font()->SetStyle({});
      canvas->Brush()->SetColor(ShadColor());
      canvas->FillRect({number.right - width - 2, number.top, number.right + 2, item.Rect.bottom + half});
    }
    DrawItemNumber(canvas, number, int(n) + 1, current ? TColor(clWhite) : numberColor_);
    if (State() == esChecked && item.Marks != item.Expected) canvas->Draw(0, item.Rect.top, bitmapWrong_);
  }
  SetWindowOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
  RestoreDC(dc, saved);
}

// Columns count from 1, and a column beyond the expected ticks is ignored. In mcMulti a second
// click clears the cell; otherwise the whole row is cleared first, so one tick remains and
// clicking it again keeps it.
void TMultiChecker::Tick(TMultiCheckItem& item, int column) {
  if (item.Expected.empty() || column < 1 || column > int(item.Expected.size())) return;
  char& cell = item.Marks[std::size_t(column - 1)];
  if (item.Style == mcMulti) {
    cell = cell == '1' ? ' ' : '1';
  } else {
    std::fill(item.Marks.begin(), item.Marks.end(), ' ');
    cell = '1';
  }
}

void TMultiChecker::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (CanFocus()) SetFocus();
  if (button == mbLeft && Doing()) {
    const int contentY = y - offset_;
    for (std::size_t n = 0; n < items_.size(); ++n) {
      TMultiCheckItem& item = items_[n];
      if (contentY < item.Rect.top || contentY > item.Rect.bottom) continue;
      if (x > textRight_ && x <= ClientWidth()) {
        // With textRight_ 220 and columns of 40, x = 265 gives 45 / 40 + 1 = 2. The extreme x =
        // 300 gives 3, which Tick rejects for a row with two expected ticks.
        Tick(item, (x - textRight_) / columnWidth_ + 1);
        InvalidateItem(int(n));
        SetItemIndex(int(n));
        break;
      }
      if (x >= item.Rect.left && x < item.Rect.right) {
        SetItemIndex(int(n));
        break;
      }
    }
  }
  TItemExercise::MouseDown(button, shift, x, y);
}

void TMultiChecker::MouseMove(TShiftState shift, int x, int y) {
  // Windows sends wheel messages to the focused window, so resting the mouse here is enough to
  // scroll by wheel.
  if (!Focused() && CanFocus()) SetFocus();
  TItemExercise::MouseMove(shift, x, y);
}

double TMultiChecker::Score() {
  int right = 0;
  for (const TMultiCheckItem& item : items_) right += item.Marks == item.Expected ? 1 : 0;
  SetState(esChecked);
  Invalidate();
  if (items_.empty()) return 0;
  // Each hint takes back one right row, never below zero: 5 right of 8 with 2 hints gives 3 / 8 =
  // 0.375.
  return double(std::max(0, right - HintsUsed())) / double(items_.size());
}

// Needs a selected row and a hint left. The filled row counts as right in Score, but the raised
// hint count cancels that gain; asking again on the same row costs another hint.
void TMultiChecker::RevealHint() {
  if (HintsUsed() >= HintLimit() || ItemIndex() < 0) return;
  TMultiCheckItem& item = items_[std::size_t(ItemIndex())];
  item.Marks = item.Expected;
  InvalidateItem(ItemIndex());
  SetHintsUsed(HintsUsed() + 1);
}

void TMultiChecker::ShowAnswer() {
  for (TMultiCheckItem& item : items_) item.Marks = item.Expected;
  SetState(esAnswerShown);
  Invalidate();
}

void TMultiChecker::Restart() {
  for (TMultiCheckItem& item : items_) std::fill(item.Marks.begin(), item.Marks.end(), ' ');
  SetState(esDoing);
  Invalidate();
}

// Expects offset_ to be updated already and a scrollbar to be present, as both callers ensure.
// Positive pixels move the rows down. ScrollWindow shifts only the area under the header and
// invalidates the strip it uncovers.
void TMultiChecker::ScrolledBy(int pixels) {
  if (OwnerDrawBackground() || !HandleAllocated()) {
    Invalidate();
  } else {
    const RECT rows{0, headerHeight_, ClientWidth(), ClientHeight()};
    ScrollWindow(Handle(), 0, pixels, &rows, &rows);
  }
  // The bar counts from 1 while the offset starts at 0.
  Scrollbar()->SetPosition(std::abs(offset_) + 1);
}

void TMultiChecker::ScrollUp(int pixels) {
  if (Scrollbar() == nullptr || offset_ == 0) return;
  // Stops at the first row: at offset_ -5 a request for 8 moves 5.
  pixels = std::min(pixels, std::abs(offset_));
  offset_ += pixels;
  ScrolledBy(pixels);
}

void TMultiChecker::ScrollDown(int pixels) {
  if (Scrollbar() == nullptr || Scrollbar()->Position() >= Scrollbar()->MaxRange()) return;
  // The bar's range sets the lower limit. At position 10 of 13 a request for 8 moves 3, taking
  // offset_ from -9 to -12.
  pixels = std::min(pixels, Scrollbar()->MaxRange() - Scrollbar()->Position());
  offset_ -= pixels;
  ScrolledBy(-pixels);
}

void TMultiChecker::SetScrollbar(TAdvScrollbar* scrollbar) {
  TItemExercise::SetScrollbar(scrollbar);
  if (scrollbar == nullptr) return;
  AttachScrollbar();
  UpdateScrollbar();
}

void TMultiChecker::UpdateScrollbar() {
  if (items_.empty() || Scrollbar() == nullptr) return;
  const int last = items_.back().Rect.bottom;
  const bool shown = last >= ClientHeight() - headerHeight_;
  ShowScrollRange(shown, last + headerHeight_ - ClientHeight());
  Invalidate();
}

// Takes a positive distance, the opposite sign of offset_. Both branches compare with the distance
// read at the start, so at most one of them scrolls.
void TMultiChecker::ScrollTo(int top) {
  const int current = std::abs(offset_);
  if (top < current) ScrollUp(current - top);
  if (top > current) ScrollDown(top - current);
}

std::optional<int> TMultiChecker::BarTarget(const TMessage& message) const {
  return SteppedTarget(message, std::abs(offset_), {kScrollStep, kScrollStep, 1});
}

std::optional<int> TMultiChecker::WheelTarget(const TMessage& message) const {
  return NotchedTarget(message, std::abs(offset_), kScrollStep);
}
