/*
 * Runs the exercise in which buttons are dragged onto the picture's target fields. Loading turns a
 * blob into a picture, items and buttons. A press picks the topmost button, moves drag it, and the
 * release attaches it to a target it overlaps; scoring then compares texts. Mouse positions arrive
 * in window coordinates and have the scroll offset added before they are compared with buttons.
 * Buttons hold raw pointers to items, so the two must be cleared together.
 */
#include "lessons/exercises/picture/PicMatcher.h"

#include <algorithm>
#include <cstring>

#include "graphics/exports/DibObjectExports.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/GlobalMemory.h"
#include "platform/windows/input/Focus.h"

namespace {

// Stored rectangles include their right and bottom edge, while IntersectRect leaves them out. A
// field from 10 to 19 becomes 10 to 20, so its last pixel column still counts.
RECT InclusiveToRect(const RECT& rect) { return {rect.left, rect.top, rect.right + 1, rect.bottom + 1}; }

}  // namespace

TPicMatcher::TPicMatcher(TComponent* owner) : TDexFilling(owner) { SetHintsUsed(HintLimit()); }

TPicMatcher::~TPicMatcher() { TPicMatcher::ClearContent(); }

void TPicMatcher::ClearContent() {
  TDexFilling::ClearContent();
  // Points into buttons_, so it is reset before the buttons are destroyed.
  dragged_ = nullptr;
  buttons_.clear();
}

void TPicMatcher::AddButton(TPicMatchButtonRecord record) {
  buttons_.push_back(std::make_unique<TPicMatchButton>(this, std::move(record)));
}

// The old content goes first, whatever the new block holds; a null block is a plain clear and
// returns Ok. The blob is read into a local content, so a refused one adds nothing to the control.
TBlobResult TPicMatcher::LoadFromMemory(HGLOBAL block) {
  ClearContent();
  if (block == 0) {
    UpdateScrollbar();
    Invalidate();
    return TBlobResult::Ok;
  }
  TPicMatcherContent content;
  const TBlobResult result = ReadGlobalBlob(
      block, [&](const BYTE* bytes, SIZE_T size) { return ReadPicMatcher(bytes, size, content); });
  if (result != TBlobResult::Ok) return result;
  SetPicture(content.Picture.release());
  for (TDexFieldRecord& item : content.Items) AddItem(std::move(item));
  for (TPicMatchButtonRecord& button : content.Buttons) AddButton(std::move(button));
  UpdateScrollbar();
  Invalidate();
  return result;
}

std::vector<BYTE> TPicMatcher::MatcherBytes() const {
  if (Picture() == nullptr) return {};
  return WritePicMatcher(Picture(), ItemRecords(), ButtonRecords(buttons_));
}

HGLOBAL TPicMatcher::SaveToMemory() {
  const std::vector<BYTE> bytes = MatcherBytes();
  return bytes.empty() ? 0 : BlockOfBytes(bytes);
}

// Builds the whole blob to measure it, so it costs as much as saving without the global block.
DWORD TPicMatcher::DataSize() { return DWORD(MatcherBytes().size()); }

std::vector<const TEditFillingItem*> TPicMatcher::Targets() const {
  std::vector<const TEditFillingItem*> targets;
  for (const auto& item : Items())
    if (item->Record.Kind == FIELD_KIND_TARGET) targets.push_back(item.get());
  return targets;
}

void TPicMatcher::DrawOverPicture(TCanvas* canvas) {
  for (const auto& button : buttons_) button->Draw(WorkDib(), canvas, ScrollY());
}

void TPicMatcher::UpdateCursor(int x, int y) {
  if (Picture() == nullptr || Items().empty()) return;
  // A hot region wins over a button lying on it.
  if (HotRegionAt(x, y + ScrollY()) != nullptr) {
    SetCursor(HotCursor());
  } else {
    SetCursor(TopmostButtonAt(buttons_, x, y + ScrollY()) != nullptr ? buttonCursor_ : DefaultCursor());
  }
}

void TPicMatcher::DragTo(int x, int y) {
  TPicMatchButton& button = *dragged_;
  const int newX = x - grab_.x;
  // A move that would cross an edge is dropped for that axis alone, so the button can still slide
  // along the border.
  if (newX >= 0 && newX + button.Width < ClientWidth()) button.Position.x = newX;
  if (PictureHeight() > ClientHeight()) {
    // If the button sticks out of the view, the picture scrolls by one button height towards it.
    const int top = button.Position.y - ScrollY();
    if (top < 0) ScrollTo(ScrollY() - button.Height);
    if (top + button.Height > ClientHeight()) ScrollTo(ScrollY() + button.Height);
  }
  // Computed after the scrolling so that it uses the new offset; otherwise the button would jump
  // away from the pointer.
  const int newY = y + ScrollY() - grab_.y;
  if (newY >= 0 && newY + button.Height < PictureHeight()) button.Position.y = newY;
  Invalidate();
}

void TPicMatcher::PictureMouseMove(int x, int y) {
  UpdateCursor(x, y);
  if (dragged_ != nullptr && Doing()) DragTo(x, y);
}

void TPicMatcher::PictureMouseDown(int x, int y) {
  TDexFilling::PictureMouseDown(x, y);
  TPicMatchButton* button = TopmostButtonAt(buttons_, x, y + ScrollY());
  if (button == nullptr) return;
  button->Pressed = true;
  dragged_ = button;
  // Remembers where inside the button it was gripped. Pressed at x = 112 on a button at 100,
  // grab_.x is 12, and a move to 150 puts the button at 138.
  grab_ = {x - button->Position.x, y + ScrollY() - button->Position.y};
  SetCapture(Handle());
  Invalidate();
}

void TPicMatcher::PictureMouseUp(int x, int y) {
  ReleaseCapture();
  for (const auto& button : buttons_) {
    // Tested before the drop, which can move the button away from the pointer. A drag that ends
    // over the button also counts as a click.
    const bool clicked = button->Pressed && button->HitTest(x, y + ScrollY());
    // Every button lets go, also one released away from it.
    button->Pressed = false;
    if (clicked && OnClick) OnClick(this, button->Record.Text);
  }
  if (dragged_ != nullptr && Doing()) Drop(*dragged_);
  dragged_ = nullptr;
  Invalidate();
}

// The first overlapping target in item order wins, however small the overlap. With none, the
// button stays detached where it was let go.
void TPicMatcher::Drop(TPicMatchButton& button) {
  const TEditFillingItem* old = button.Target;
  button.Target = nullptr;
  const RECT bounds = button.Bounds();
  for (const TEditFillingItem* target : Targets()) {
    const RECT area = InclusiveToRect(target->Record.Rect);
    RECT overlap{};
    if (!IntersectRect(&overlap, &bounds, &area)) continue;
    button.Position = {target->Record.Rect.left, target->Record.Rect.top};
    // A target holds one button, so the one already there goes back home.
    for (const auto& other : buttons_)
      if (other.get() != &button && other->Target == target) other->ResetPosition();
    button.Target = target;
    // Dropping a button back on the target it came from raises no event.
    if (target != old && OnAttached) OnAttached(this);
    return;
  }
}

void TPicMatcher::Animate() {
  bool changed = false;
  for (const auto& button : buttons_) changed |= button->Advance();
  if (changed) Invalidate();
}

// Divides right buttons by targets that have a text: 2 right with 3 such targets gives 0.67, and a
// fourth without text changes nothing. Check also sets the wrong marks that the repaint shows.
// Without buttons it returns 0 before the state changes.
double TPicMatcher::Score() {
  if (buttons_.empty()) return 0;
  int correct = 0;
  for (const auto& button : buttons_) correct += button->Check();
  int counted = 0;
  for (const TEditFillingItem* target : Targets()) counted += !target->Record.Text.empty();
  SetState(esChecked);
  Invalidate();
  return counted == 0 ? 0.0 : double(correct) / counted;
}

void TPicMatcher::ShowAnswer() {
  for (const auto& button : buttons_) button->ResetPosition();
  for (const TEditFillingItem* target : Targets()) {
    if (target->Record.Text.empty()) continue;
    for (const auto& button : buttons_) {
      // A button already given to a target is passed over, so two targets with the same text get
      // two different buttons if there are enough.
      if (button->Target != nullptr || button->Record.Text != target->Record.Text) continue;
      button->Position = {target->Record.Rect.left, target->Record.Rect.top};
      button->Target = target;
      break;
    }
  }
  SetState(esAnswerShown);
  Invalidate();
}

void TPicMatcher::Restart() {
  for (const auto& button : buttons_) button->ResetPosition();
  SetState(esDoing);
  Invalidate();
}

void TPicMatcher::Dispatch(TMessage& message) {
  // The animation's own tick ends here; the other messages, including those that start and stop
  // the timer, go on to the base class.
  if (AnimationTick(this, message)) {
    Animate();
    return;
  }
  TDexFilling::Dispatch(message);
}
