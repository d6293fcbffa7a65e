/*
 * Runs a multiple-choice exercise: a list of questions, each with its own answers, of which one
 * can be chosen. Parsing fills the items, Relayout stacks them into rectangles in content
 * coordinates, and drawing and clicking both use those rectangles shifted by origin_, the scrolled
 * distance from the top. Choices are 0-based indices with -1 for none, while the right answer is
 * stored as a 1-based number. Score sets the Wrong flags that drawing then reads to pick a
 * picture. A change of font, pictures or items needs Relayout before the next click or paint.
 */
#include "lessons/exercises/text/QAExercise.h"

#include <algorithm>

#include "lessons/exercises/base/ExerDrawing.h"
#include "lessons/exercises/text/ExerContent.h"
#include "platform/base/GlobalMemory.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/window/WindowStyles.h"

namespace {

constexpr int kLineStep = 8;

// Strips only carriage returns and line feeds at the two ends; spaces and inner breaks stay. Text
// made of nothing but breaks returns early, since substr would throw on a start of npos.
std::u16string TrimLineBreaks(std::u16string text) {
  const std::size_t first = text.find_first_not_of(u"\r\n");
  if (first == std::u16string::npos) return {};
  return text.substr(first, text.find_last_not_of(u"\r\n") - first + 1);
}

}  // namespace

// Each question takes three fields, each closed by a backslash: the text, the number of the right
// answer, and the answers on separate lines. A final group without its third backslash is dropped.
std::vector<TQueAnsItem> ParseQuestions(std::u16string_view text) {
  std::vector<TQueAnsItem> items;
  std::vector<std::u16string> fields;
  std::size_t start = 0;
  for (std::size_t end = text.find(u'\\'); end != std::u16string_view::npos; end = text.find(u'\\', start)) {
    fields.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (fields.size() < 3) continue;
    TQueAnsItem item;
    item.Text = TrimLineBreaks(fields[0]);
    if (item.Text.empty()) item.Text.push_back(u' ');
    item.CorrectNumber = TextNumber(fields[1]);
    // Empty lines are skipped and take no number, so with the lines "Yes", empty, "No" the right
    // number for "No" is 2.
    for (std::u16string& answer : SplitLines(TrimLineBreaks(fields[2])))
      if (!answer.empty()) item.Answers.push_back({std::move(answer), {}});
    items.push_back(std::move(item));
    fields.clear();
  }
  return items;
}

TQAExercise::TQAExercise(TComponent* owner) : TItemExercise(owner), ansFont_(std::make_unique<TFont>()) {
  // The answers start with a copy of the control's font and keep their own font object, so
  // question and answer texts are measured and drawn separately.
  ansFont_->Assign(Font());
  SetBounds(0, 0, 200, 300);
}

TQAExercise::~TQAExercise() = default;

bool TQAExercise::LoadFromMemory(HGLOBAL block) {
  // The lock only tests that the block can be read, and is released before the block is handed on.
  // On failure the questions already loaded stay in place.
  if (GlobalLock(block) == nullptr) return false;
  GlobalUnlock(block);
  items_ = ParseQuestions(TakeBlockText(block));
  SetItemIndex(-1);
  Relayout();
  return true;
}

void TQAExercise::SetImages(TGraphic* none, TGraphic* check, TGraphic* wrong) {
  none_ = none;
  check_ = check;
  wrong_ = wrong;
  UpdateLineHeight();
  // The indent leaves 8 pixels on either side of the picture, so a width of 24 needs at least 40.
  // It only grows; a smaller picture later does not pull the answers back.
  if (none != nullptr) answerIndent_ = std::max(answerIndent_, none->Width() + 16);
  Relayout();
}

void TQAExercise::SetNumberColor(TColor color) {
  numberColor_ = color;
  Invalidate();
}

void TQAExercise::UpdateLineHeight() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  TEXTMETRICW metrics{};
  GetTextMetricsW(canvas->Handle(), &metrics);
  lineHeight_ = int(metrics.tmHeight + metrics.tmExternalLeading);
  // The picture may be taller than the text, so a line has room for it plus 2 pixels.
  if (none_ != nullptr) lineHeight_ = std::max(lineHeight_, none_->Height() + 2);
}

// With a question 16 high, two answers of 16 and a line height of 18, the answers take 24 to 50
// and 50 to 76, and the next question starts at 76 + 16 = 92.
void TQAExercise::Relayout() {
  UpdateLineHeight();
  TCanvas* canvas = Canvas();
  const int width = ClientWidth();
  int top = 0;
  totalHeight_ = 0;
  for (TQueAnsItem& item : items_) {
    item.MinHeight = lineHeight_;
    canvas->Font()->Assign(Font());
    const int question = ItemTextHeight(canvas->Handle(), {25, top, width, top}, item.Text);
    canvas->Font()->Assign(ansFont_.get());
    int bottom = top + question + 8;
    for (TQueAnsAnswer& answer : item.Answers) {
      const int height = std::max(ItemTextHeight(canvas->Handle(), {answerIndent_, 0, width, 0}, answer.Text),
                                  item.MinHeight);
      answer.Rect = {0, bottom, width, bottom + height + 8};
      bottom += height + 8;
    }
    const int height = bottom - top + 16;
    item.Rect = {25, top, width, top + height};
    top += height;
  }
  // Removes the 16 below the last question and the 8 below its last answer, so scrolling ends at
  // the text. If the question above were the last, it would end at 68.
  if (!items_.empty()) items_.back().Rect.bottom -= 24;
  for (const TQueAnsItem& item : items_) totalHeight_ += int(item.Rect.bottom - item.Rect.top);
  // The total height may have shrunk, so the old position is clamped again; this has to follow the
  // summing above.
  ScrollTo(origin_);
  UpdateScrollbar();
  Invalidate();
}

void TQAExercise::DrawContent(TCanvas* canvas) {
  const HDC dc = canvas->Handle();
  POINT oldOrigin{};
  // Content coordinates now land at y - origin_. The old origin is put back at the end, so later
  // drawing on this canvas is not shifted.
  SetWindowOrgEx(dc, 0, origin_, &oldOrigin);
  SetBkMode(dc, TRANSPARENT);
  canvas->Pen()->SetColor(ShadColor());
  for (std::size_t n = 0; n < items_.size(); ++n) {
    const TQueAnsItem& item = items_[n];
    canvas->Font()->Assign(Font());
    if (items_.size() > 1)
      DrawItemNumber(canvas, {0, item.Rect.top, 21, item.Rect.top + lineHeight_}, int(n) + 1, numberColor_);
    if (item.Hinted) canvas->Font()->SetColor(ShadColor());
    DrawItemText(canvas, {25, item.Rect.top, ClientWidth(), item.Rect.bottom}, item.Text);
    canvas->Font()->Assign(ansFont_.get());
    for (std::size_t a = 0; a < item.Answers.size(); ++a) {
      const RECT& rect = item.Answers[a].Rect;
      const RECT text{answerIndent_, rect.top, ClientWidth(), rect.bottom - 8};
      DrawItemText(canvas, text, item.Answers[a].Text);
      const bool chosen = item.Chosen == int(a);
      // Wrong stays false until Score, so a choice shows the check picture while the pupil is
      // working. An unanswered question has Chosen -1, which matches no answer.
      TGraphic* picture = chosen ? (item.Wrong ? wrong_ : check_) : none_;
      if (picture != nullptr)
        canvas->Draw(answerIndent_ - picture->Width() - 8,
                     text.top + (item.MinHeight - picture->Height()) / 2, picture);
    }
    if (n + 1 < items_.size()) {
      canvas->MoveTo(2, item.Rect.bottom - 1);
      canvas->LineTo(ClientWidth() - 2, item.Rect.bottom - 1);
    }
  }
  SetWindowOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
}

void TQAExercise::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (Doing()) {
    const POINT point{x, y + origin_};
    for (std::size_t n = 0; n < items_.size(); ++n) {
      TQueAnsItem& item = items_[n];
      // Answer rectangles run from the left edge to the full width and include the gap below, so a
      // click on the picture or the gap chooses the answer too.
      const auto hit =
          std::find_if(item.Answers.begin(), item.Answers.end(),
                       [&](const TQueAnsAnswer& answer) { return PtInRect(&answer.Rect, point); });
      if (hit == item.Answers.end()) continue;
      item.Chosen = int(hit - item.Answers.begin());
      SetItemIndex(int(n));
      Invalidate();
      DoChanged();
      break;
    }
  }
  TItemExercise::MouseDown(button, shift, x, y);
}

void TQAExercise::MouseMove(TShiftState shift, int x, int y) {
  if (!Focused() && CanFocus()) SetFocus();
  TItemExercise::MouseMove(shift, x, y);
}

void TQAExercise::KeyDown(WORD& key, TShiftState shift) {
  switch (key) {
    case VK_PRIOR:
      ScrollTo(origin_ - ClientHeight());
      break;
    case VK_NEXT:
      ScrollTo(origin_ + ClientHeight());
      break;
    case VK_HOME:
      ScrollTo(0);
      break;
    case VK_END:
      // Deliberately past the end: ScrollTo clamps it to the last full page, as it does the page
      // and line steps.
      ScrollTo(totalHeight_);
      break;
    case VK_UP:
      ScrollTo(origin_ - kLineStep);
      break;
    case VK_DOWN:
      ScrollTo(origin_ + kLineStep);
      break;
    default:
      break;
  }
  TItemExercise::KeyDown(key, shift);
}

// The stored number counts from 1 and the choice from 0, so number 2 is right when Chosen is 1.
bool TQAExercise::Right(const TQueAnsItem& item) {
  // A question without a readable right answer is never answered right,
  // not even by leaving it unanswered.
  return item.CorrectNumber > 0 && item.Chosen == item.CorrectNumber - 1;
}

double TQAExercise::Score() {
  int right = 0;
  for (TQueAnsItem& item : items_) {
    item.Wrong = !Right(item);
    right += item.Wrong ? 0 : 1;
  }
  Invalidate();
  SetState(esChecked);
  if (items_.empty()) return 0;
  // Hints are taken off the right answers, not below zero: 3 right of 4 with 1 hint gives 0.5.
  return double(std::max(0, right - HintsUsed())) / double(items_.size());
}

void TQAExercise::RevealHint() {
  if (HintsUsed() >= HintLimit() || ItemIndex() < 0) return;
  TQueAnsItem& item = items_[std::size_t(ItemIndex())];
  // The choice then counts as right in Score, which the extra hint offsets. Hinted makes the
  // question text appear in the shade colour.
  item.Chosen = item.CorrectNumber - 1;
  item.Hinted = true;
  Invalidate();
  SetHintsUsed(HintsUsed() + 1);
}

void TQAExercise::ShowAnswer() {
  for (TQueAnsItem& item : items_) {
    item.Chosen = item.CorrectNumber - 1;
    // Clearing the flag makes the answer get the check picture, even where the pupil's own choice
    // had been marked wrong.
    item.Wrong = false;
  }
  SetState(esAnswerShown);
  Invalidate();
}

void TQAExercise::Restart() {
  for (TQueAnsItem& item : items_) {
    item.Chosen = -1;
    item.Wrong = false;
  }
  SetState(esDoing);
  Invalidate();
}

bool TQAExercise::CanCheck() {
  // Checkable once the last question has an answer.
  return Doing() && !items_.empty() && items_.back().Chosen >= 0;
}

void TQAExercise::SetScrollbar(TAdvScrollbar* scrollbar) {
  TItemExercise::SetScrollbar(scrollbar);
  if (scrollbar == nullptr) return;
  AttachScrollbar();
  scrollbar->SetBounds(scrollbar->Left(), scrollbar->Top(), scrollbar->Width(), Height());
  UpdateScrollbar();
}

void TQAExercise::UpdateScrollbar() {
  if (Scrollbar() == nullptr) return;
  const bool shown = totalHeight_ > ClientHeight();
  ShowScrollRange(shown, totalHeight_ - ClientHeight());
  if (shown) Scrollbar()->SetPosition(1);
}

void TQAExercise::ScrollTo(int position) {
  // The inner max keeps the upper bound at 0 when everything fits, as std::clamp needs ordered
  // bounds. With a height of 500 in a window of 300, a request for 450 becomes 200.
  position = std::clamp(position, 0, std::max(0, totalHeight_ - ClientHeight()));
  MoveOrigin(origin_, position);
}

std::optional<int> TQAExercise::BarTarget(const TMessage& message) const {
  return SteppedTarget(message, origin_, {kLineStep, ClientHeight(), 1});
}

std::optional<int> TQAExercise::WheelTarget(const TMessage& message) const {
  return NotchedTarget(message, origin_, lineHeight_);
}

void TQAExercise::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_GETDLGCODE:
      // Asks the dialog manager to deliver arrow keys here; otherwise it would use them to move
      // the focus, and KeyDown would not see them.
      message.Result = DLGC_WANTARROWS;
      return;
    case CM_FONTCHANGED:
      // The inherited handling runs first, then all heights are measured again with the changed
      // font.
      TItemExercise::Dispatch(message);
      Relayout();
      return;
    default:
      TItemExercise::Dispatch(message);
  }
}
