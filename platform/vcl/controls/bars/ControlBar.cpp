/*
 * Places the visible children of a bar in rows and draws around them. AlignControls gives each
 * child its bounds; Paint works each band's rectangle back out of those bounds through BandRect,
 * so both must use the same margins. The bevels lie in the non-client border: BevelInsets gives
 * their thickness, WM_NCCALCSIZE takes it off the client area and WM_NCPAINT draws into it. The
 * bevel setters end in BevelChanged, which has the window measure that border again.
 */
#include "platform/vcl/controls/bars/ControlBar.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/vcl/controls/base/Frame3D.h"
#include "platform/vcl/graphics/Graphics.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/window/WindowGeometry.h"

namespace {

constexpr int kBandMargin = 2;
constexpr int kBandGap = 2;

}  // namespace

TCustomControlBar::TCustomControlBar(TComponent* owner)
    : TCustomControl(owner), picture_(std::make_unique<TPicture>()) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  picture_->OnChange = [this](TPersistent*) { Invalidate(); };
}

void TCustomControlBar::SetRowSize(int size) {
  // AlignControls divides by the row size, so it may not fall below 1.
  rowSize_ = std::max(1, size);
  Realign();
}

void TCustomControlBar::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Realign();
}

void TCustomControlBar::SetBevelKind(TBevelKind kind) {
  bevelKind_ = kind;
  BevelChanged();
}

void TCustomControlBar::SetBevelInner(TBevelCut cut) {
  bevelInner_ = cut;
  BevelChanged();
}

void TCustomControlBar::SetBevelOuter(TBevelCut cut) {
  bevelOuter_ = cut;
  BevelChanged();
}

void TCustomControlBar::SetBevelEdges(TBevelEdges edges) {
  bevelEdges_ = edges;
  BevelChanged();
}

void TCustomControlBar::SetBevelWidth(int width) {
  bevelWidth_ = std::max(1, width);
  BevelChanged();
}

// SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again although size and position stay the
// same. The bands are aligned after it, when the client area has its new size.
void TCustomControlBar::BevelChanged() {
  if (!HandleAllocated()) return;
  SetWindowPos(Handle(), 0, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  Realign();
}

RECT TCustomControlBar::BevelInsets() const {
  if (bevelKind_ == bkNone) return {};
  // With BevelWidth 3 and one cut other than bvNone the width is 3, with both cuts 6. An edge
  // missing from the set gets 0.
  const int width = bevelWidth_ * ((bevelInner_ != bvNone ? 1 : 0) + (bevelOuter_ != bvNone ? 1 : 0));
  auto on = [&](TBevelEdge edge) { return bevelEdges_.Contains(edge) ? width : 0; };
  return {on(beLeft), on(beTop), on(beRight), on(beBottom)};
}

void TCustomControlBar::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_NCCALCSIZE: {
      // The inherited handling goes first, so the insets come off the client area it left.
      TCustomControl::Dispatch(message);
      // Both forms of the message start with the window's new rectangle.
      auto* rect = reinterpret_cast<RECT*>(message.LParam);
      const RECT insets = BevelInsets();
      if (rect == nullptr) return;
      *rect = {rect->left + insets.left, rect->top + insets.top,
               std::max(rect->left, rect->right - insets.right),
               std::max(rect->top, rect->bottom - insets.bottom)};
      return;
    }
    case WM_NCPAINT:
      TCustomControl::Dispatch(message);
      PaintBevels();
      return;
    default:
      TCustomControl::Dispatch(message);
  }
}

void TCustomControlBar::PaintBevels() {
  const RECT insets = BevelInsets();
  if (insets.left == 0 && insets.top == 0 && insets.right == 0 && insets.bottom == 0) return;
  const HDC dc = GetWindowDC(Handle());
  RECT window{0, 0, Width(), Height()};
  const HBRUSH face = CreateSolidBrush(ColorToRGB(BandFaceColor()));
  const RECT client{insets.left, insets.top, window.right - insets.right, window.bottom - insets.bottom};
  // With the client area cut out of the clip region, the face colour fills only the border.
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  FillRect(dc, &window, face);
  DeleteObject(face);
  // DrawCut narrows the rectangle by the ring it drew, which puts the inner cut inside the outer
  // one.
  DrawCut(dc, window, bevelOuter_);
  DrawCut(dc, window, bevelInner_);
  ReleaseDC(Handle(), dc);
}

void TCustomControlBar::DrawCut(HDC dc, RECT& rect, TBevelCut cut) {
  if (cut == bvNone) return;
  const COLORREF high = ColorToRGB(BandHighColor()), shad = ColorToRGB(BandShadColor());
  COLORREF topLeft = cut == bvLowered ? shad : high, bottomRight = cut == bvLowered ? high : shad;
  if (bevelKind_ == bkFlat) topLeft = bottomRight = shad;
  auto line = [dc](COLORREF color, RECT r) {
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  };
  // Each pass draws a ring one pixel wide and moves in only on the edges present. Right and bottom
  // are drawn last and so own the corners they share with top and left.
  for (int i = 0; i < bevelWidth_; ++i) {
    if (bevelEdges_.Contains(beLeft)) line(topLeft, {rect.left, rect.top, rect.left + 1, rect.bottom});
    if (bevelEdges_.Contains(beTop)) line(topLeft, {rect.left, rect.top, rect.right, rect.top + 1});
    if (bevelEdges_.Contains(beRight)) line(bottomRight, {rect.right - 1, rect.top, rect.right, rect.bottom});
    if (bevelEdges_.Contains(beBottom))
      line(bottomRight, {rect.left, rect.bottom - 1, rect.right, rect.bottom});
    rect = {rect.left + (bevelEdges_.Contains(beLeft) ? 1 : 0),
            rect.top + (bevelEdges_.Contains(beTop) ? 1 : 0),
            rect.right - (bevelEdges_.Contains(beRight) ? 1 : 0),
            rect.bottom - (bevelEdges_.Contains(beBottom) ? 1 : 0)};
  }
}

// A control at 13, 2 of 100 by 22 gives 2, 0, 115, 26: the full height of a 26-pixel row.
RECT TCustomControlBar::BandRect(const TControl& control) const {
  return {control.Left() - kGrabberWidth, control.Top() - kBandMargin,
          control.Left() + control.Width() + kBandMargin, control.Top() + control.Height() + kBandMargin};
}

void TCustomControlBar::AlignControls(TControl*, RECT&) {
  std::vector<TControl*> bands;
  for (int i = 0; i < ControlCount(); ++i) {
    if (Controls(i)->Visible()) bands.push_back(Controls(i));
  }
  // A band stores no row; it follows from the control's top each time, so moving the control moves
  // its band. A top above the bar counts as row 0.
  auto rowOf = [this](const TControl* c) { return std::max(0, c->Top()) / rowSize_; };
  std::stable_sort(bands.begin(), bands.end(), [&](const TControl* a, const TControl* b) {
    return rowOf(a) != rowOf(b) ? rowOf(a) < rowOf(b) : a->Left() < b->Left();
  });
  int row = -1, x = 0, rows = 0;
  for (TControl* band : bands) {
    if (rowOf(band) != row) {
      row = rowOf(band);
      x = kBandMargin;
    }
    const int left = x + kGrabberWidth;
    band->SetBounds(left, row * rowSize_ + kBandMargin, band->Width(), rowSize_ - 2 * kBandMargin);
    // A control 100 wide at left 13 moves x to 117; the next band's grabber starts there and its
    // control at 128.
    x = left + band->Width() + kBandMargin + kBandGap;
    rows = row + 1;
  }
  // The difference of the two heights is the border, which comes on top of the rows: two rows of
  // 26 and a border of 2 above and below make 56. With no visible band the height stays.
  if (autoSize_ && rows > 0) SetHeight(rows * rowSize_ + (Height() - ClientHeight()));
}

void TCustomControlBar::PaintBackground(TCanvas& canvas, const RECT& rect) {
  TGraphic* graphic = picture_->Graphic();
  // A graphic without size would give the tiling loops below a step of zero, and they would not
  // end.
  if (graphic == nullptr || graphic->Width() <= 0 || graphic->Height() <= 0) {
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(rect);
    return;
  }
  for (int y = rect.top; y < rect.bottom; y += graphic->Height()) {
    for (int x = rect.left; x < rect.right; x += graphic->Width()) canvas.Draw(x, y, graphic);
  }
}

void TCustomControlBar::Paint() {
  TCanvas& canvas = *Canvas();
  PaintBackground(canvas, ClientRect());
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* control = Controls(i);
    if (!control->Visible()) continue;
    RECT rect = BandRect(*control);
    TBandPaintOptions options{bpoGrabber, bpoFrame};
    if (OnBandPaint) OnBandPaint(this, control, &canvas, rect, options);
    DrawBand(canvas, rect, options);
  }
}

void TCustomControlBar::DrawBand(TCanvas& canvas, RECT rect, TBandPaintOptions options) {
  if (options.Contains(bpoFrame)) {
    Frame3D(&canvas, rect, BandHighColor(), BandShadColor(), 1);
    // Frame3D leaves the rectangle a pixel smaller on each side; growing it back keeps the grabber
    // in the same place with or without a frame.
    InflateRect(&rect, 1, 1);
  }
  if (!options.Contains(bpoGrabber)) return;
  for (const int x : {rect.left + 3, rect.left + 6}) {
    RECT bar{x, rect.top + 2, x + 3, rect.bottom - 3};
    Frame3D(&canvas, bar, BandHighColor(), BandShadColor(), 1);
    canvas.Brush()->SetColor(BandFaceColor());
    canvas.FillRect(bar);
  }
}
