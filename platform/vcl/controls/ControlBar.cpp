/*
 * Lays out child controls as bands in rows of equal height and paints the frame and grabber around
 * each. AlignControls derives a band's row from the child's present top and packs each row from
 * the left, so moving a child is enough to move its band. Paint draws the background, then derives
 * each band from the child's bounds with BandRect and lets OnBandPaint adjust it before DrawBand.
 */
#include "platform/vcl/controls/ControlBar.h"

#include <algorithm>
#include <vector>

#include "platform/vcl/controls/ExtCtrls.h"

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
  // The size stays at least 1 because AlignControls divides by it.
  rowSize_ = std::max(1, size);
  Realign();
}

void TCustomControlBar::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Realign();
}

// A control at left 13, top 2, sized 100 by 22, has the band {2, 0, 115, 26}.
RECT TCustomControlBar::BandRect(const TControl& control) const {
  return {control.Left() - kGrabberWidth, control.Top() - kBandMargin, control.Left() + control.Width() + kBandMargin,
          control.Top() + control.Height() + kBandMargin};
}

void TCustomControlBar::AlignControls(TControl*, RECT&) {
  std::vector<TControl*> bands;
  for (int i = 0; i < ControlCount(); ++i) {
    if (Controls(i)->Visible()) bands.push_back(Controls(i));
  }
  // With RowSize 26, tops up to 25 give row 0 and a top of 30 gives row 1; negative tops count as
  // row 0.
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
    // In row 0 a first band 100 wide goes to left 13 and leaves x at 117, so the next control
    // starts at 128. In row 1 the top becomes 28, and 28 / 26 is 1 again, so a further alignment
    // keeps the row.
    band->SetBounds(left, row * rowSize_ + kBandMargin, band->Width(), rowSize_ - 2 * kBandMargin);
    x = left + band->Width() + kBandMargin + kBandGap;
    rows = row + 1;
  }
  // Rows left empty above the last band still count towards the height. Without visible bands the
  // height stays as it is.
  if (autoSize_ && rows > 0) SetHeight(rows * rowSize_ + (Height() - ClientHeight()));
}

void TCustomControlBar::PaintBackground(TCanvas& canvas, const RECT& rect) {
  TGraphic* graphic = picture_->Graphic();
  // A graphic of zero width or height must not reach the tiling loops, whose steps would then be 0
  // and never end.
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
    // The handler gets rect and options by reference, so its changes decide what DrawBand draws.
    if (OnBandPaint) OnBandPaint(this, control, &canvas, rect, options);
    DrawBand(canvas, rect, options);
  }
}

void TCustomControlBar::DrawBand(TCanvas& canvas, RECT rect, TBandPaintOptions options) {
  if (options.Contains(bpoFrame)) {
    Frame3D(&canvas, rect, BandHighColor(), BandShadColor(), 1);
    // Undoes the one-pixel inset of Frame3D, so the grabber is placed from the same edge with or
    // without a frame.
    InflateRect(&rect, 1, 1);
  }
  if (!options.Contains(bpoGrabber)) return;
  // Two bars, each 3 wide, cover left + 3 to left + 9 and so stay inside the 11-pixel grabber
  // room.
  for (const int x : {rect.left + 3, rect.left + 6}) {
    RECT bar{x, rect.top + 2, x + 3, rect.bottom - 3};
    Frame3D(&canvas, bar, BandHighColor(), BandShadColor(), 1);
    canvas.Brush()->SetColor(BandFaceColor());
    canvas.FillRect(bar);
  }
}
