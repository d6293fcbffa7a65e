/*
 * Shows a page picture through a back buffer and maps mouse positions to its regions. workDib_ is
 * attached to the bitmap of backBuffer_, so the dib calls and the canvas handlers draw into one
 * image, which Paint then copies to the window. offset_ is the picture row at the top of the
 * client area: painting subtracts it and hit tests add it. Wheel, key and bar messages enter
 * through Dispatch, get a target from the PageScroll functions and end in ScrollTo, which limits
 * it.
 */
#include "ui/hotrack/DibHotrack.h"

#include <algorithm>

#include "graphics/exports/DibObjectExports.h"
#include "platform/base/GlobalMemory.h"

namespace {

constexpr WORD kHalf = 50;

}  // namespace

TDibHotrack::TDibHotrack(TComponent* owner) : TCustomControl(owner), workDib_(CreateDibObject(24)) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  SetBounds(Left(), Top(), 300, 300);
}

TDibHotrack::~TDibHotrack() = default;

TDibTrackResult TDibHotrack::LoadFromMemory(HGLOBAL block) {
  // Both are cleared before the read because ReadDibTrackBlock leaves its page untouched on a
  // refusal; without this the old picture and highlight would outlive a refused block.
  page_ = {};
  highlighted_ = {};
  if (block == 0) {
    UpdateScrollbar();
    Invalidate();
    return TDibTrackResult::Ok;
  }
  const TDibTrackResult result = ReadDibTrackBlock(block, page_);
  if (result != TDibTrackResult::Ok) return result;
  UpdateScrollbar();
  Invalidate();
  return result;
}

void TDibHotrack::UpdateScrollbar() {
  if (scrollbar_ == nullptr) return;
  scrollbar_->SetRelativeControl(this);
  if (Picture() != nullptr) {
    scrollbar_->SetMaxRange(PictureHeight() - ClientHeight());
    scrollbar_->SetPosition(0);
    scrollbar_->SetVisible(Scrollable());
  }
  offset_ = 0;
}

const TDibTrackRegion* TDibHotrack::RegionAt(int x, int y) const {
  return DibTrackRegionAt(page_.Regions, x, y);
}

void TDibHotrack::ClearRegions() { page_.Regions.clear(); }

void TDibHotrack::SetScrollbar(TAdvScrollbar* scrollbar) {
  scrollbar_ = scrollbar;
  // Asks the bar to announce its destruction, so that Notification can clear the pointer before it
  // dangles.
  if (scrollbar != nullptr) scrollbar->FreeNotification(this);
  UpdateScrollbar();
}

void TDibHotrack::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation == opRemove && component == scrollbar_) scrollbar_ = nullptr;
}

int TDibHotrack::PictureHeight() const { return Picture() != nullptr ? dibGetHeight(Picture()) : 0; }

bool TDibHotrack::Scrollable() const { return PictureHeight() > ClientHeight(); }

// Must run after a size change: Paint copies the buffer one to one, and a resized bitmap can have
// a new handle, so workDib_ is attached again at the end.
void TDibHotrack::ResizeBuffer() {
  if (!backBuffer_) backBuffer_ = std::make_unique<TBitmap>();
  backBuffer_->SetPixelFormat(pf24bit);
  backBuffer_->SetSize(std::max(ClientWidth(), 0), std::max(ClientHeight(), 0));
  dibAttachBitmap(workDib_.get(), backBuffer_->Handle());
}

void TDibHotrack::DrawHighlight(const RECT& rect) {
  // Region rectangles are in picture pixels with exclusive right and bottom edges, while the merge
  // calls get the last pixel to draw. At offset 36 a region from row 20 to 60 is drawn from row
  // -16 to row 23.
  const RECT shown{rect.left, rect.top - offset_, rect.right, rect.bottom - offset_};
  if (hotType_ == hrFrame) {
    dibRectangleMerge(workDib_.get(), shown.left, shown.top, shown.right - 1, shown.bottom - 1, 1, hotColor_,
                      kHalf);
  } else {
    dibBarMerge(workDib_.get(), shown.left, shown.top, shown.right - 1, shown.bottom - 1, hotColor_, kHalf);
  }
}

void TDibHotrack::Paint() {
  // There is no buffer before the first WM_SIZE, and an empty one while the client area has no
  // width or height.
  if (!backBuffer_ || backBuffer_->Width() == 0 || backBuffer_->Height() == 0) return;
  TCanvas* back = backBuffer_->Canvas();
  if (OnDrawBackground) {
    OnDrawBackground(this, back);
  } else {
    back->FillRect(ClientRect());
  }
  if (Picture() != nullptr) dibDrawTransparent(workDib_.get(), 0, -offset_, Picture(), 0, 0);
  if (!IsRectEmpty(&highlighted_)) DrawHighlight(highlighted_);
  if (OnAfterDraw) OnAfterDraw(this, back);
  Canvas()->Draw(0, 0, backBuffer_.get());
}

void TDibHotrack::ScrollTo(int offset, int maximum) {
  // std::clamp needs a lower bound no greater than the upper one; the inner max gives that when
  // the picture is shorter than the client area and maximum is negative.
  offset = std::clamp(offset, 0, std::max(maximum, 0));
  if (offset != offset_) {
    offset_ = offset;
    Invalidate();
  }
  if (scrollbar_ != nullptr) scrollbar_->SetPosition(offset_ + 1);
}

void TDibHotrack::ScrollBarMessage(const TMessage& message) {
  int target = 0;
  int maximum = 0;
  if (BarScrollTarget(scrollbar_, message, offset_, ClientHeight(), target, maximum))
    ScrollTo(target, maximum);
}

void TDibHotrack::KeyScroll(WORD key) {
  const int maximum = PictureHeight() - ClientHeight();
  int target = 0;
  if (Scrollable() && KeyScrollTarget(key, offset_, ClientHeight(), maximum, target))
    ScrollTo(target, maximum);
}

void TDibHotrack::PictureMouseMove(int x, int y) {
  if (Picture() == nullptr || page_.Regions.empty()) return;
  if (const TDibTrackRegion* region = RegionAt(x, y + offset_)) {
    SetCursor(hotCursor_);
    if (showHotRegion_) {
      highlighted_ = region->Rect;
      Invalidate();
    }
    if (OnTracking) OnTracking(this, region->Rect, region->ID);
    return;
  }
  SetCursor(0);
  // The old rectangle has to be tested before it is cleared, or leaving a region would not trigger
  // the repaint that removes its highlight.
  if (!IsRectEmpty(&highlighted_)) Invalidate();
  highlighted_ = {};
}

void TDibHotrack::PictureMouseDown(int x, int y) {
  if (CanFocus()) SetFocus();
  if (Picture() == nullptr || page_.Regions.empty()) return;
  if (const TDibTrackRegion* region = RegionAt(x, y + offset_))
    if (OnHottrack) OnHottrack(this, region->Rect, region->ID);
}

void TDibHotrack::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_SIZE:
      TCustomControl::Dispatch(message);
      ResizeBuffer();
      UpdateScrollbar();
      Invalidate();
      return;
    case WM_VSCROLL:
      ScrollBarMessage(message);
      return;
    case WM_MOUSEWHEEL:
      if (Scrollable())
        ScrollTo(WheelScrollTarget(message.WParam, offset_), PictureHeight() - ClientHeight());
      return;
    case WM_KEYDOWN:
      KeyScroll(WORD(message.WParam));
      TCustomControl::Dispatch(message);
      return;
    case WM_MOUSEMOVE:
      TCustomControl::Dispatch(message);
      PictureMouseMove(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
      return;
    case WM_LBUTTONDOWN:
      TCustomControl::Dispatch(message);
      PictureMouseDown(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
      return;
    case WM_ERASEBKGND:
      // Reports the background as erased; Paint covers the client area from the buffer, and a
      // separate erase would flicker.
      message.Result = 1;
      return;
    case WM_GETDLGCODE:
      // Keeps a dialog from using the arrow keys to move the focus, so they arrive here as
      // WM_KEYDOWN.
      message.Result = DLGC_WANTARROWS;
      return;
    default:
      TCustomControl::Dispatch(message);
  }
}
