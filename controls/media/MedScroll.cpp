/*
 * Turns a position from 0 to Max into a thumb offset in pixels and back, and paints track, ticks
 * and thumb from that offset. Layout changes go through UpdateThumbSize, which sets the thumb's
 * size and travel, and then PositionChanged, which derives the offset from them. Mouse and
 * keyboard input meets in ChangeByUser, which clamps the position, moves the thumb and decides
 * whether OnChange fires. A vertical bar has 0 at the bottom, so the conversions in both
 * directions mirror the value.
 */
#include "controls/media/MedScroll.h"

#include <algorithm>

#include "controls/style/StylePainter.h"
#include "foundation/drawing/Selection.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/windows/input/VirtualKeys.h"

namespace {

// Pixels that each row of ticks takes from the thumb's breadth on a bar track.
constexpr int kTickSpace = 3;
constexpr int kThumbLength = 10;

// Stores value when it differs; whether it did.
template <class T>
bool Replace(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}

// Both end points are painted and may come in either order: (4, 1) to (4, 5) fills a rectangle 1
// pixel wide and 5 high.
void Line(HDC dc, TColor color, int x1, int y1, int x2, int y2) {
  FillRectColor(dc, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1}, color);
}

}  // namespace

TCustomMedScroll::TCustomMedScroll(TComponent* owner)
    : TCustomControl256(owner), background_(new TBitmap), thumbBox_(new TBitmap) {
  SetParentColor(false);
  SetColor(clWindow);
  SetBounds(Left(), Top(), 100, 21);
}

TCustomMedScroll::~TCustomMedScroll() = default;

void TCustomMedScroll::Loaded() {
  TCustomControl256::Loaded();
  // The cursor set at design time is known only after loading; MouseMove restores it when the
  // mouse is off the thumb.
  normalCursor_ = Cursor();
}

// A thumb bitmap dictates both dimensions; otherwise the thumb is 10 pixels long and as broad as
// the client area less the ticks. A horizontal client of 100 by 21 gives a 10 by 21 thumb on a
// line track and 10 by 15 on a bar track with ticks on both sides; the travel is 90 either way.
void TCustomMedScroll::UpdateThumbSize() {
  const bool bar = trackStyle_ == mssBar;
  const int ticks = (bar && (tickMarks_ == mtsLeftTop || tickMarks_ == mtsBoth) ? kTickSpace : 0) +
                    (bar && (tickMarks_ == mtsRightBottom || tickMarks_ == mtsBoth) ? kTickSpace : 0);
  if (!thumbBox_->Empty()) {
    thumbWidth_ = thumbBox_->Width();
    thumbHeight_ = thumbBox_->Height();
  } else if (Horizontal()) {
    thumbWidth_ = kThumbLength;
    thumbHeight_ = ClientHeight() - ticks;
  } else {
    thumbHeight_ = kThumbLength;
    thumbWidth_ = ClientWidth() - ticks;
  }
  travel_ = Horizontal() ? ClientWidth() - thumbWidth_ : ClientHeight() - thumbHeight_;
}

// On a line track the thumb is centered across the bar. On a bar track it starts right after the
// leading ticks, or at the edge when there are none.
POINT TCustomMedScroll::ThumbOrigin() const {
  const bool leadingTicks = tickMarks_ == mtsLeftTop || tickMarks_ == mtsBoth;
  const int across = Horizontal() ? ClientHeight() - thumbHeight_ : ClientWidth() - thumbWidth_;
  const int cross = trackStyle_ == mssBar ? (leadingTicks ? kTickSpace : 0) : across / 2;
  return Horizontal() ? POINT{offset_, cross} : POINT{cross, offset_};
}

RECT TCustomMedScroll::ThumbRect() const {
  const POINT origin = ThumbOrigin();
  return {origin.x, origin.y, origin.x + thumbWidth_, origin.y + thumbHeight_};
}

// With Max 100 and a travel of 90, position 20 lies at offset 18 on a horizontal bar and at 72 on
// a vertical one. Max 0 puts the thumb at offset 0 instead of dividing by it. Positions that round
// to the same pixel cause no repaint.
void TCustomMedScroll::PositionChanged() {
  const Extended ratio = max_ == 0 ? 0 : Extended(Horizontal() ? position_ : max_ - position_) / max_;
  const int offset = int(Round(ratio * travel_));
  if (offset == offset_) return;
  offset_ = offset;
  Invalidate();
}

void TCustomMedScroll::SetPosition(int position) {
  if (position == position_ || position < 0 || position > max_ || dragging_) return;
  position_ = position;
  PositionChanged();
}

void TCustomMedScroll::SetMax(int max) {
  if (!Replace(max_, max)) return;
  // std::clamp needs an upper bound not below the lower one, so a negative Max counts as 0 here.
  position_ = std::clamp(position_, 0, std::max(max_, 0));
  Invalidate();
}

// The order matters: PositionChanged scales by the travel that UpdateThumbSize has just set. It
// repaints only when the offset moves, so the layout change asks for a repaint itself.
void TCustomMedScroll::ThumbLayoutChanged() {
  UpdateThumbSize();
  PositionChanged();
  Invalidate();
}

void TCustomMedScroll::SetOrientation(TMedScrollOrient orientation) {
  if (Replace(orientation_, orientation)) ThumbLayoutChanged();
}

void TCustomMedScroll::SetTickMarks(TMedTickMarkStyle style) {
  if (Replace(tickMarks_, style)) ThumbLayoutChanged();
}

void TCustomMedScroll::SetTrackStyle(TMedScrollStyle style) {
  if (Replace(trackStyle_, style)) ThumbLayoutChanged();
}

void TCustomMedScroll::SetFillPassed(bool fill) {
  if (Replace(fillPassed_, fill)) Invalidate();
}

void TCustomMedScroll::SetFillPassedColor(TColor color) {
  if (Replace(fillPassedColor_, color) && fillPassed_) Invalidate();
}

void TCustomMedScroll::SetUseThumbBox(bool use) {
  if (Replace(useThumbBox_, use)) Invalidate();
}

void TCustomMedScroll::SetBackground(TBitmap* bitmap) {
  background_->Assign(bitmap);
  if (!background_->Empty()) {
    // A square bitmap makes the bar vertical.
    orientation_ = background_->Width() > background_->Height() ? smHorizontal : smVertical;
    TCustomControl256::SetBounds(Left(), Top(), background_->Width(), background_->Height());
  }
  ThumbLayoutChanged();
}

void TCustomMedScroll::SetThumbBox(TBitmap* bitmap) {
  thumbBox_->Assign(bitmap);
  thumbBox_->SetTransparent(true);
  ThumbLayoutChanged();
}

void TCustomMedScroll::SetBounds(int left, int top, int width, int height) {
  // A background fixes the bar's size.
  if (background_ != nullptr && !background_->Empty()) {
    width = background_->Width();
    height = background_->Height();
  }
  TCustomControl256::SetBounds(left, top, width, height);
}

void TCustomMedScroll::Resize() {
  ThumbLayoutChanged();
  TCustomControl256::Resize();
}

// While tracking, an unchanged position ends here. With tmNone it must go on: the moves of a drag
// have already stored the position silently, and the release has to report it although nothing
// changed since. Clicks and keys come with released_ set and so report at once in either mode.
void TCustomMedScroll::ChangeByUser(int position) {
  position = std::clamp(position, 0, std::max(max_, 0));
  if (position == position_ && trackMode_ == tmTracking) return;
  position_ = position;
  PositionChanged();
  if ((released_ || trackMode_ == tmTracking) && OnChange) OnChange(this, position_);
}

// Inverse of PositionChanged. With Max 100, travel 90 and the thumb gripped 5 pixels from its
// start, a mouse at 23 gives a = 18 and position 20; on a vertical bar it gives 80.
int TCustomMedScroll::PositionAt(int along) const {
  // A thumb that fills the bar has nowhere to go; the position stays and the division below is
  // avoided.
  if (travel_ <= 0) return position_;
  // A fast drag past either end still reaches 0 or Max.
  const int a = std::clamp(along - grip_, 0, travel_);
  const Extended step = Extended(max_) / travel_;
  return int(Round(step * (Horizontal() ? a : travel_ - a)));
}

void TCustomMedScroll::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl256::MouseDown(button, shift, x, y);
  if (!useThumbBox_) return;
  if (CanFocus()) SetFocus();
  const int along = Horizontal() ? x : y;
  const int length = Horizontal() ? thumbWidth_ : thumbHeight_;
  // Only the coordinate along the track counts, so a press beside the thumb but level with it also
  // takes hold. The grip keeps the thumb from jumping to the cursor.
  if (along >= offset_ && along < offset_ + length) {
    grip_ = along - offset_;
    dragging_ = true;
    SetMouseCapture(true);
  } else if (along < offset_) {
    // Above the thumb of a vertical bar lie the larger positions, so paging there adds.
    ChangeByUser(Horizontal() ? position_ - pageSize_ : position_ + pageSize_);
  } else {
    ChangeByUser(Horizontal() ? position_ + pageSize_ : position_ - pageSize_);
  }
}

void TCustomMedScroll::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl256::MouseMove(shift, x, y);
  const RECT thumb = ThumbRect();
  const bool overThumb = x >= thumb.left && x < thumb.right && y >= thumb.top && y < thumb.bottom;
  SetCursor(overThumb ? hotCursor_ : normalCursor_);
  if (!dragging_) return;
  // Silences OnChange under tmNone until MouseUp sets the flag again.
  released_ = false;
  ChangeByUser(PositionAt(Horizontal() ? x : y));
}

void TCustomMedScroll::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl256::MouseUp(button, shift, x, y);
  // Set before the last ChangeByUser, which would otherwise not report under tmNone. dragging_ is
  // cleared only after it, so a SetPosition from within the OnChange handler is still ignored.
  released_ = true;
  if (!dragging_) return;
  ChangeByUser(PositionAt(Horizontal() ? x : y));
  SetMouseCapture(false);
  dragging_ = false;
}

// Up and Right raise the position and Down and Left lower it, whatever the orientation. Steps past
// 0 or Max need no check, as ChangeByUser clamps them.
void TCustomMedScroll::KeyDown(WORD& key, TShiftState shift) {
  if (!useThumbBox_) return;
  switch (key) {
    case VK_PRIOR:
      ChangeByUser(position_ - pageSize_);
      break;
    case VK_NEXT:
      ChangeByUser(position_ + pageSize_);
      break;
    case VK_END:
      ChangeByUser(max_);
      break;
    case VK_HOME:
      ChangeByUser(0);
      break;
    case VK_LEFT:
    case VK_DOWN:
      ChangeByUser(position_ - 1);
      break;
    case VK_UP:
    case VK_RIGHT:
      ChangeByUser(position_ + 1);
      break;
    default:
      TCustomControl256::KeyDown(key, shift);
  }
}

void TCustomMedScroll::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // Paint covers the client area itself; erasing it first would only flicker.
      message.Result = 1;
      return;
    case WM_GETDLGCODE:
      // Asks a dialog to leave the arrow keys to KeyDown instead of moving the focus with them.
      message.Result = 1;
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TCustomControl256::Dispatch(message);
      // The thumb carries the focus rectangle, so it has to be painted again.
      Invalidate();
      return;
    default:
      TCustomControl256::Dispatch(message);
  }
}

void TCustomMedScroll::Paint() {
  HDC dc = Canvas()->Handle();
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
  // A background bitmap stands for track and ticks together. Without one, an OnDrawBack handler
  // also suppresses the ticks.
  if (!background_->Empty()) {
    Canvas()->Draw(0, 0, background_.get());
  } else {
    if (trackStyle_ == mssLine) {
      PaintLineTrack(dc);
    } else {
      PaintBarTrack(dc);
    }
    if (tickMarks_ != mtsNone && !OnDrawBack) PaintTicks(dc);
  }
  if (useThumbBox_) PaintThumb(dc);
}

void TCustomMedScroll::PaintLineTrack(HDC dc) {
  const RECT client = ClientRect();
  FillRectColor(dc, client, BackColor());
  if (OnDrawBack) {
    OnDrawBack(this, client);
    return;
  }
  DrawFrame3D(dc, client, ShadColor(), HighColor());
  if (Horizontal()) {
    const int y = client.bottom / 2;
    // The groove begins and ends half a thumb from the edges, the range the thumb's center covers:
    // 5 to 95 for a 10 pixel thumb on 100 pixels.
    const int h = thumbWidth_ / 2;
    const int from = client.left + h;
    const int to = client.right - h;
    Line(dc, clBlack, from, y, to - 1, y);
    Line(dc, HighColor(), from, y + 1, to - 1, y + 1);
    Line(dc, ShadColor(), from, y - 1, to - 1, y - 1);
    Line(dc, ShadColor(), to + 1, y - 1, to + 1, y + 1);
  } else {
    const int x = client.right / 2;
    const int h = thumbHeight_ / 2;
    const int from = client.top + h;
    const int to = client.bottom - h;
    Line(dc, clBlack, x, from, x, to - 1);
    Line(dc, HighColor(), x + 1, from, x + 1, to - 1);
    Line(dc, ShadColor(), x - 1, from, x - 1, to - 1);
    Line(dc, HighColor(), x - 1, to + 1, x + 1, to + 1);
  }
}

void TCustomMedScroll::PaintBarTrack(HDC dc) {
  const RECT client = ClientRect();
  const bool leading = tickMarks_ == mtsLeftTop || tickMarks_ == mtsBoth;
  const bool trailing = tickMarks_ == mtsRightBottom || tickMarks_ == mtsBoth;
  // On a horizontal client of 100 by 21 with ticks on both sides the track is {4, 7, 96, 14}; the
  // two frames below leave the well {6, 9, 94, 12}.
  RECT track = Horizontal() ? RECT{client.left + 4, client.top + 2, client.right - 4, client.bottom - 2}
                            : RECT{client.left + 2, client.top + 4, client.right - 2, client.bottom - 4};
  (Horizontal() ? track.top : track.left) += leading ? 5 : 0;
  (Horizontal() ? track.bottom : track.right) -= trailing ? 5 : 0;
  FillRectColor(dc, client, BackColor());
  if (OnDrawBack) {
    OnDrawBack(this, track);
    return;
  }
  DrawFrame3D(dc, track, ShadColor(), HighColor());
  const RECT inner{track.left + 1, track.top + 1, track.right - 1, track.bottom - 1};
  DrawFrame3D(dc, inner, clBlack, BackColor());
  const RECT well{inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
  if (!fillPassed_) {
    FillRectColor(dc, well, Color());
    return;
  }
  // The fill changes color under the thumb's center: offset 18 and a 10 pixel thumb give 23. The
  // passed part lies left of it, or below it on a vertical bar, where 0 is at the bottom.
  const int c = offset_ + (Horizontal() ? thumbWidth_ : thumbHeight_) / 2;
  if (Horizontal()) {
    FillRectColor(dc, {well.left, well.top, c, well.bottom}, fillPassedColor_);
    FillRectColor(dc, {c - 1, well.top, well.right, well.bottom}, Color());
  } else {
    FillRectColor(dc, {well.left, c, well.right, well.bottom}, fillPassedColor_);
    FillRectColor(dc, {well.left, well.top, well.right, c + 1}, Color());
  }
}

void TCustomMedScroll::PaintTicks(HDC dc) {
  const int length = Horizontal() ? ClientWidth() : ClientHeight();
  const int across = Horizontal() ? ClientHeight() : ClientWidth();
  const bool bar = trackStyle_ == mssBar;
  const int b = bar ? 9 : across / 2;
  const int a = bar ? across - 9 : across / 2;
  const bool leading = tickMarks_ == mtsLeftTop || tickMarks_ == mtsBoth;
  const bool trailing = tickMarks_ == mtsRightBottom || tickMarks_ == mtsBoth;
  for (int i = 0; i <= 10; ++i) {
    // Whole pixels keep the eleven ticks evenly spaced: a length of 100 gives steps of 9 and ticks
    // from 4 to 94. The remainder of the division stays free at the far end.
    const int p = (length - 8) / 10 * i;
    auto tick = [&](int from, int to) {
      if (Horizontal()) {
        Line(dc, ShadColor(), p + 4, from, p + 4, to);
        Line(dc, HighColor(), p + 5, from, p + 5, to);
      } else {
        Line(dc, ShadColor(), from, p + 4, to, p + 4);
        Line(dc, HighColor(), from, p + 5, to, p + 5);
      }
    };
    if (leading) tick(1, b - 4);
    if (trailing) tick(a + 4, across - 2);
  }
}

void TCustomMedScroll::PaintThumb(HDC dc) {
  if (!thumbBox_->Empty()) {
    const POINT origin = ThumbOrigin();
    Canvas()->Draw(origin.x, origin.y, thumbBox_.get());
    return;
  }
  RECT rect = ThumbRect();
  // One pixel is left free on each side across the track; an OnDrawBox handler gets this narrowed
  // rectangle too.
  if (Horizontal()) {
    ++rect.top;
    --rect.bottom;
  } else {
    ++rect.left;
    --rect.right;
  }
  if (OnDrawBox) {
    OnDrawBox(this, rect);
    return;
  }
  FillRectColor(dc, rect, BackColor());
  DrawFrame3D(dc, rect, HighColor(), clBlack);
  DrawFrame3D(dc, {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, BackColor(), ShadColor());
  if (Horizontal()) {
    const int c = rect.left + (rect.right - rect.left) / 2;
    Line(dc, ShadColor(), c - 1, rect.top + 3, c - 1, rect.bottom - 4);
    Line(dc, HighColor(), c, rect.top + 3, c, rect.bottom - 4);
  } else {
    const int c = rect.top + (rect.bottom - rect.top) / 2;
    Line(dc, ShadColor(), rect.left + 3, c - 1, rect.right - 4, c - 1);
    Line(dc, HighColor(), rect.left + 3, c, rect.right - 4, c);
  }
  // DrawFocusRect inverts pixels, so it comes last, over the freshly painted thumb.
  if (Focused()) {
    const RECT focus{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    DrawFocusRect(dc, &focus);
  }
}
