/*
 * A matching exercise on a picture: buttons with a text or an animated strip are dragged onto
 * target fields, and a button is right when its text equals its target's. Button positions are in
 * picture coordinates, so mouse input adds ScrollY and drawing subtracts it. MouseDown picks a
 * button up, DragTo moves it and MouseUp hands it to Drop, which sets its Target; Score and
 * ShowAnswer work from that link. Moving and attaching need the doing state, which Score and
 * ShowAnswer end and Restart brings back.
 */
#include "PicMatcher.h"

#include <algorithm>
#include <cstring>

#include "DibObjectExports.h"
#include "Focus.h"
#include "GlobalMemory.h"
#include "HaloText.h"
#include "Text.h"
#include "Timers.h"

namespace {

constexpr UINT_PTR kAnimationTimer = 1;
constexpr UINT kAnimationInterval = 100;
constexpr COLORREF kNavy = 0x800000;
constexpr COLORREF kRed = 255;

// Measures on a memory DC, so no window is needed. The old font is selected back before the DC is
// deleted.
SIZE MeasureText(TFont* font, const std::u16string& text) {
  const HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(dc, font->Handle());
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
  SelectObject(dc, old);
  DeleteDC(dc);
  return size;
}

// Field rectangles include their right and bottom pixels, while Win32 rectangles exclude them:
// 10..19 becomes 10..20, still ten pixels wide.
RECT InclusiveToRect(const RECT& rect) { return {rect.left, rect.top, rect.right + 1, rect.bottom + 1}; }

}  // namespace

// A strip holds its frames side by side, so a strip 160 wide with 4 frames makes a button 40 wide;
// a frame count of 0 is taken as 1. Without a picture the text's size plus a margin decides. The
// initializer reads Record, since the parameter has been moved from.
TPicMatchButton::TPicMatchButton(TPicMatcher* owner, TPicMatchButtonRecord record)
    : Owner(owner), Record(std::move(record)), Position(Record.Position) {
  if (Record.Picture) {
    const int frames = std::max<int>(Record.FrameCount, 1);
    Width = dibGetWidth(Record.Picture.get()) / frames;
    Height = dibGetHeight(Record.Picture.get());
  } else if (owner != nullptr) {
    const SIZE text = MeasureText(owner->Font(), Record.Text);
    Width = text.cx + 16;
    Height = text.cy + 4;
  }
}

// Takes picture coordinates. Where the picture has an alpha mask, its zero pixels do not count as
// the button, so a click there can reach one below. The mask is read without a frame offset, so
// the first frame's shape serves for all of them.
bool TPicMatchButton::HitTest(int x, int y) const {
  if (x < Position.x || y < Position.y || x >= Position.x + Width || y >= Position.y + Height) return false;
  if (!Record.Picture) return true;
  TDib8Bits* alpha = dibGetAlphaDib(Record.Picture.get());
  return alpha == nullptr || dibGetPixel(alpha, x - Position.x, y - Position.y) != 0;
}

void TPicMatchButton::ResetPosition() {
  Position = Record.Position;
  Target = nullptr;
  Wrong = false;
}

// Also sets Wrong, which DrawButton turns into the cross. A button that was never placed is
// neither right nor wrong.
bool TPicMatchButton::Check() {
  if (Target == nullptr) {
    Wrong = false;
    return false;
  }
  // A target without a text is not counted, so nothing placed on it is right.
  const std::u16string& expected = Target->Record.Text;
  Wrong = expected.empty() || expected != Record.Text;
  return !Wrong;
}

// The hint budget starts out as spent.
TPicMatcher::TPicMatcher(TComponent* owner) : TDexFilling(owner) { SetHintsUsed(HintLimit()); }

TPicMatcher::~TPicMatcher() { TPicMatcher::ClearContent(); }

void TPicMatcher::ClearContent() {
  TDexFilling::ClearContent();
  // Cleared before the buttons it may point into are destroyed.
  dragged_ = nullptr;
  buttons_.clear();
}

void TPicMatcher::AddButton(TPicMatchButtonRecord record) {
  buttons_.push_back(std::make_unique<TPicMatchButton>(this, std::move(record)));
}

// The old content goes first, so a block that cannot be read leaves the exercise without buttons.
// The block is unlocked but not freed here.
TBlobResult TPicMatcher::LoadFromMemory(HGLOBAL block) {
  ClearContent();
  if (block == 0) {
    UpdateScrollbar();
    Invalidate();
    return TBlobResult::Ok;
  }
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  TPicMatcherContent content;
  const TBlobResult result =
      bytes == nullptr ? TBlobResult::Truncated : ReadPicMatcher(bytes, GlobalSize(block), content);
  if (bytes != nullptr) GlobalUnlock(block);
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
  std::vector<TDexFieldRecord> items;
  for (const auto& item : Items()) items.push_back(item->Record);
  std::vector<TPicMatchButtonRecord> buttons;
  for (const auto& button : buttons_) {
    buttons.push_back(button->Record);
    // The current place is written as the start position, so buttons moved before saving begin
    // there after loading.
    buttons.back().Position = button->Position;
  }
  return WritePicMatcher(Picture(), items, buttons);
}

HGLOBAL TPicMatcher::SaveToMemory() {
  const std::vector<BYTE> bytes = MatcherBytes();
  if (bytes.empty()) return 0;
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
  if (block == 0) return 0;
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

DWORD TPicMatcher::DataSize() { return DWORD(MatcherBytes().size()); }

// The pointers lead into the item list and hold only until the items are cleared.
std::vector<const TEditFillingItem*> TPicMatcher::Targets() const {
  std::vector<const TEditFillingItem*> targets;
  for (const auto& item : Items())
    if (item->Record.Kind == FIELD_KIND_TARGET) targets.push_back(item.get());
  return targets;
}

void TPicMatcher::DrawOverPicture(TCanvas* canvas) {
  for (const auto& button : buttons_) DrawButton(canvas, *button);
}

void TPicMatcher::DrawButton(TCanvas* canvas, const TPicMatchButton& button) {
  const int x = button.Position.x;
  const int y = button.Position.y - ScrollY();
  const int w = button.Width;
  const int h = button.Height;
  if (TDibBaseObj* strip = button.Record.Picture.get()) {
    const int frames = button.Record.FrameCount;
    int cell = button.Frame - 1;
    // Frame counts from 1, cells from 0. With several frames the last cell is the pressed look: of
    // 4 frames, cells 0 to 2 animate and cell 3 shows while pressed. A single frame has no such
    // cell and gets a red border below instead.
    if (button.Pressed) cell = frames < 2 ? 0 : frames - 1;
    dibDrawPeace(WorkDib(), x, y, strip, w * cell, 0, w, h, 0, 0);
    if (button.Pressed && frames < 2) dibRectangle(WorkDib(), x, y, x + w - 1, y + h - 1, 2, kRed);
  } else {
    const bool attached = button.Target != nullptr;
    // The corners are inclusive here, hence the -1; the text rectangle further down is a Win32 one
    // and goes without it.
    dibBarMerge(WorkDib(), x, y, x + w - 1, y + h - 1, attached ? ShadColor() : BackColor(), attached ? 100 : 85);
    dibRectangleMerge(WorkDib(), x, y, x + w - 1, y + h - 1, 2, attached ? HighColor() : ShadColor(),
                      attached ? 100 : 85);
    const HDC dc = canvas->Handle();
    const HGDIOBJ old = SelectObject(dc, Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, attached ? kNavy : ColorToRGB(Font()->Color()));
    RECT rect{x, y, x + w, y + h};
    DrawTextW(dc, button.Record.Text.c_str(), int(button.Record.Text.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
  }
  if (button.Wrong) DrawWrongMark(canvas->Handle(), button, y);
}

// The y passed in is already scrolled. A negative font height asks for the character height rather
// than the cell height, so the X about fills the button.
void TPicMatcher::DrawWrongMark(HDC dc, const TPicMatchButton& button, int y) {
  const int height = button.Record.Picture ? button.Height + 4 : button.Height;
  const HFONT font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"Arial");
  const HGDIOBJ old = SelectObject(dc, font);
  const RECT rect{button.Position.x, y, button.Position.x + button.Width, y + button.Height};
  DrawHaloText(dc, rect, "X", 1, false, true, kRed, RGB(255, 255, 255), 0, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The font must be out of the DC before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(font);
}

// Goes from last to first because DrawOverPicture paints in list order: the button drawn on top is
// the one hit.
TPicMatchButton* TPicMatcher::ButtonAt(int x, int y) const {
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it)
    if ((*it)->HitTest(x, y)) return it->get();
  return nullptr;
}

void TPicMatcher::UpdateCursor(int x, int y) {
  if (Picture() == nullptr || Items().empty()) return;
  // A hot region wins over a button lying on it.
  if (HotRegionAt(x, y + ScrollY()) != nullptr) {
    SetCursor(HotCursor());
  } else {
    SetCursor(ButtonAt(x, y + ScrollY()) != nullptr ? buttonCursor_ : DefaultCursor());
  }
}

// Each axis is checked by itself, so a button held against one edge still slides along it. With
// the button grabbed 10 pixels in, a mouse at x = 50 puts its left side at 40.
void TPicMatcher::DragTo(int x, int y) {
  TPicMatchButton& button = *dragged_;
  const int newX = x - grab_.x;
  if (newX >= 0 && newX + button.Width < ClientWidth()) button.Position.x = newX;
  if (PictureHeight() > ClientHeight()) {
    const int top = button.Position.y - ScrollY();
    // A button that has left the view scrolls it by one button height per mouse move.
    if (top < 0) ScrollTo(ScrollY() - button.Height);
    if (top + button.Height > ClientHeight()) ScrollTo(ScrollY() + button.Height);
  }
  // Worked out after the scrolling, so that the button stays under the mouse at the new ScrollY.
  const int newY = y + ScrollY() - grab_.y;
  if (newY >= 0 && newY + button.Height < PictureHeight()) button.Position.y = newY;
  Invalidate();
}

void TPicMatcher::MouseMove(int x, int y) {
  UpdateCursor(x, y);
  if (dragged_ != nullptr && Doing()) DragTo(x, y);
}

// Pressing works in every state; only the dragging depends on Doing.
void TPicMatcher::MouseDown(int x, int y) {
  TDexFilling::MouseDown(x, y);
  TPicMatchButton* button = ButtonAt(x, y + ScrollY());
  if (button == nullptr) return;
  button->Pressed = true;
  dragged_ = button;
  grab_ = {x - button->Position.x, y + ScrollY() - button->Position.y};
  // With the capture, the release arrives here even when it happens outside the window.
  SetCapture(Handle());
  Invalidate();
}

void TPicMatcher::MouseUp(int x, int y) {
  ReleaseCapture();
  for (const auto& button : buttons_) {
    // Tested before Drop can move the button to a target. A drag that ends with the mouse over the
    // button therefore counts as a click too.
    const bool clicked = button->Pressed && button->HitTest(x, y + ScrollY());
    // Every button lets go, also one released away from it.
    button->Pressed = false;
    if (clicked && OnClick) OnClick(this, button->Record.Text);
  }
  if (dragged_ != nullptr && Doing()) Drop(*dragged_);
  dragged_ = nullptr;
  Invalidate();
}

// The first overlapping target in item order wins, not the one covered most. The button snaps to
// its top-left corner, and a button already there goes back to its start. OnAttached stays silent
// when the target is the same as before. Without an overlap the button stays where it was let go,
// unattached.
void TPicMatcher::Drop(TPicMatchButton& button) {
  const TEditFillingItem* old = button.Target;
  button.Target = nullptr;
  const RECT bounds = button.Bounds();
  for (const TEditFillingItem* target : Targets()) {
    const RECT area = InclusiveToRect(target->Record.Rect);
    RECT overlap{};
    if (!IntersectRect(&overlap, &bounds, &area)) continue;
    button.Position = {target->Record.Rect.left, target->Record.Rect.top};
    for (const auto& other : buttons_)
      if (other.get() != &button && other->Target == target) other->ResetPosition();
    button.Target = target;
    if (target != old && OnAttached) OnAttached(this);
    return;
  }
}

void TPicMatcher::Animate() {
  bool changed = false;
  for (const auto& button : buttons_) {
    if (!button->Record.Picture || button->Target != nullptr || button->Pressed) continue;
    // The pressed cell is left out of the cycle: 4 frames give 3 cells, and Frame runs 1, 2, 3, 1.
    const int cells = std::max(button->Record.FrameCount - 1, 1);
    button->Frame = WORD(button->Frame % cells + 1);
    changed = true;
  }
  if (changed) Invalidate();
}

// Right buttons divided by targets that have a text: 3 right of 4 gives 0.75, and no such target
// gives 0. Check runs for every button because it also sets the wrong marks. Without buttons the
// state does not change.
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
  // All buttons are freed first, since the search below takes only unattached ones. Two targets
  // with the same text thus get two different buttons, as far as there are enough.
  for (const auto& button : buttons_) button->ResetPosition();
  for (const TEditFillingItem* target : Targets()) {
    if (target->Record.Text.empty()) continue;
    for (const auto& button : buttons_) {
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
  switch (message.Msg) {
    case WM_CREATE:
      TDexFilling::Dispatch(message);
      // The timer belongs to the window handle, so it starts with each window and is stopped
      // before that window goes.
      SetTimer(Handle(), kAnimationTimer, kAnimationInterval, nullptr);
      return;
    case WM_DESTROY:
      KillTimer(Handle(), kAnimationTimer);
      TDexFilling::Dispatch(message);
      return;
    case WM_TIMER:
      if (message.WParam == kAnimationTimer) {
        Animate();
        return;
      }
      TDexFilling::Dispatch(message);
      return;
    default: TDexFilling::Dispatch(message);
  }
}
