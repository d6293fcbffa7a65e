/*
 * Implements one draggable button: its size, hit test, animation, answer check and drawing, plus
 * helpers that work on a list of buttons. Positions are in picture coordinates; Draw subtracts the
 * scroll offset, and callers of the hit test must add it. The exercise control sets Pressed,
 * Target and Position, and these decide whether the button animates, how it looks and whether it
 * is right.
 */
#include "lessons/exercises/picture/PicMatchButton.h"

#include <algorithm>

#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"
#include "graphics/exports/DibObjectExports.h"
#include "platform/text/Text.h"
#include "platform/windows/messages/Timers.h"
#include "ui/halotext/HaloText.h"

namespace {

constexpr UINT_PTR kAnimationTimer = 1;
constexpr UINT kAnimationInterval = 100;
constexpr COLORREF kNavy = 0x800000;
constexpr COLORREF kRed = 255;

SIZE MeasureText(TFont* font, const std::u16string& text) {
  const TMemoryDC dc;
  // Declared after the DC so that it is destroyed first, and the font is deselected while the DC
  // still exists.
  const TSelection selected(dc.get(), font->Handle());
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), int(text.size()), &size);
  return size;
}

}  // namespace

TPicMatchButton::TPicMatchButton(TDexFilling* owner, TPicMatchButtonRecord record)
    : Owner(owner), Record(std::move(record)), Position(Record.Position) {
  if (Record.Picture) {
    // A stored frame count of 0 is taken as 1 to avoid dividing by zero. A strip 120 pixels wide
    // with 4 frames gives a button 30 wide.
    const int frames = std::max<int>(Record.FrameCount, 1);
    Width = dibGetWidth(Record.Picture.get()) / frames;
    Height = dibGetHeight(Record.Picture.get());
  } else {
    SizeByText(4);
  }
}

void TPicMatchButton::SizeByText(int heightPad) {
  if (Owner == nullptr) return;
  const SIZE text = MeasureText(Owner->Font(), Record.Text);
  Width = text.cx + 16;
  Height = text.cy + heightPad;
}

bool TPicMatchButton::HitTest(int x, int y) const {
  // Right and bottom edges are outside: at x 10 and width 30, the button covers 10 to 39.
  if (x < Position.x || y < Position.y || x >= Position.x + Width || y >= Position.y + Height) return false;
  if (!Record.Picture) return true;
  TDib8Bits* alpha = dibGetAlphaDib(Record.Picture.get());
  // The offset isn't shifted by the current frame, so the alpha of the strip's first cell decides
  // for all frames.
  return alpha == nullptr || dibGetPixel(alpha, x - Position.x, y - Position.y) != 0;
}

void TPicMatchButton::ResetPosition() {
  Position = Record.Position;
  Target = nullptr;
  Wrong = false;
}

bool TPicMatchButton::Check() {
  if (Target == nullptr) {
    Wrong = false;
    return false;
  }
  // A target without a text is not counted, so nothing placed on it is right.
  const std::u16string& expected = Target->Record.Text;
  // Wrong is set only for a placed button; one still lying free is not right but gets no mark.
  Wrong = expected.empty() || expected != Record.Text;
  return !Wrong;
}

void TPicMatchButton::UseStrip(std::shared_ptr<TDibBaseObj> strip) {
  Record.Picture = std::move(strip);
  // Raised to at least 1 in the record itself, since the division below and Draw both use it.
  Record.FrameCount = std::max<WORD>(Record.FrameCount, 1);
  if (Record.Picture) {
    Width = dibGetWidth(Record.Picture.get()) / Record.FrameCount;
    Height = dibGetHeight(Record.Picture.get());
  } else {
    SizeByText(2);
  }
}

bool TPicMatchButton::Advance() {
  if (!Record.Picture || Target != nullptr || Pressed) return false;
  // The last cell is kept for the pressed look. With 4 frames, cells is 3 and Frame runs 1, 2, 3,
  // 1; with 2 frames it stays at 1.
  const int cells = std::max(Record.FrameCount - 1, 1);
  Frame = WORD(Frame % cells + 1);
  return true;
}

void TPicMatchButton::Draw(TDibBaseObj* work, TCanvas* canvas, int scrollY) const {
  const int x = Position.x;
  const int y = Position.y - scrollY;
  const int w = Width;
  const int h = Height;
  if (TDibBaseObj* strip = Record.Picture.get()) {
    const int frames = Record.FrameCount;
    // Frame counts from 1, cells from 0. With 4 frames of width 30, a pressed button is copied
    // from x = 90. A single-frame strip has no pressed cell, so it gets a red border instead.
    int cell = Frame - 1;
    if (Pressed) cell = frames < 2 ? 0 : frames - 1;
    dibDrawPeace(work, x, y, strip, w * cell, 0, w, h, 0, 0);
    if (Pressed && frames < 2) dibRectangle(work, x, y, x + w - 1, y + h - 1, 2, kRed);
  } else {
    // A placed text button is drawn with other colours and at 100 percent; a free one is merged at
    // 85.
    const bool attached = Target != nullptr;
    const WORD percent = attached ? 100 : 85;
    dibBarMerge(work, x, y, x + w - 1, y + h - 1, attached ? Owner->ShadColor() : Owner->BackColor(),
                percent);
    dibRectangleMerge(work, x, y, x + w - 1, y + h - 1, 2, attached ? Owner->HighColor() : Owner->ShadColor(),
                      percent);
    const HDC dc = canvas->Handle();
    const TSelection font(dc, Owner->Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, attached ? kNavy : ColorToRGB(Owner->Font()->Color()));
    RECT rect{x, y, x + w, y + h};
    DrawTextW(dc, Record.Text.c_str(), int(Record.Text.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // Drawn last so that the mark lies on top of the picture or text.
  if (Wrong) DrawWrongMark(canvas->Handle(), y);
}

void TPicMatchButton::DrawWrongMark(HDC dc, int y) const {
  const int height = Record.Picture ? Height + 4 : Height;
  const TOwnedFont font(CreateFontW(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"Arial"));
  const TSelection selected(dc, font.get());
  const RECT rect{Position.x, y, Position.x + Width, y + Height};
  DrawHaloText(dc, rect, "X", 1, false, true, kRed, RGB(255, 255, 255), 0,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Creation and destruction return false, so the caller still passes those messages on to its base
// class.
bool AnimationTick(TWinControl* control, const TMessage& message) {
  switch (message.Msg) {
    case WM_CREATE:
      SetTimer(control->Handle(), kAnimationTimer, kAnimationInterval, nullptr);
      return false;
    case WM_DESTROY:
      KillTimer(control->Handle(), kAnimationTimer);
      return false;
    case WM_TIMER:
      return message.WParam == kAnimationTimer;
    default:
      return false;
  }
}

TPicMatchButton* TopmostButtonAt(const TPicMatchButtons& buttons, int x, int y) {
  // Searches from the back because buttons are painted in list order, which puts the last one on
  // top.
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    if ((*it)->HitTest(x, y)) return it->get();
  return nullptr;
}

std::vector<TPicMatchButtonRecord> ButtonRecords(const TPicMatchButtons& buttons) {
  std::vector<TPicMatchButtonRecord> records;
  for (const auto& button : buttons) {
    records.push_back(button->Record);
    // The current place replaces the home position, so a button loaded from these records takes it
    // as its home.
    records.back().Position = button->Position;
  }
  return records;
}
