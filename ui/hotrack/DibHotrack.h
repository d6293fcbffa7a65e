// A tall picture page with hot regions in a fixed-width control: it scrolls
// with an external scroll bar, the wheel and the keys; the cursor changes
// over a region, which can be highlighted, and a click reports its ID.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/std/AdvScrollbar.h"
#include "platform/vcl/controls/base/WinControl.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "ui/hotrack/HotTrackPage.h"
#include "ui/hotrack/PageScroll.h"

enum THotRegionType { hrFrame, hrBar };

using TDibTextDrawBk = std::function<void(TPersistent* sender, TCanvas* canvas)>;
using TDibTextHotrackEvent =
    std::function<void(TPersistent* sender, const RECT& rect, const std::string& id)>;

class TDibHotrack final : public TCustomControl {
 public:
  explicit TDibHotrack(TComponent* owner);
  ~TDibHotrack() override;

  // The block stays the caller's. A nil block empties the page; a block
  // that is not a sound page leaves it empty and unpainted.
  TDibTrackResult LoadFromMemory(HGLOBAL block);
  void UpdateScrollbar();
  // The region under a point of the picture, in list order; null when none.
  const TDibTrackRegion* RegionAt(int x, int y) const;
  void ClearRegions();

  bool ShowHotRegion() const { return showHotRegion_; }
  void SetShowHotRegion(bool show) { showHotRegion_ = show; }
  TColor HotColor() const { return hotColor_; }
  void SetHotColor(TColor color) { hotColor_ = color; }
  THotRegionType HotType() const { return hotType_; }
  void SetHotType(THotRegionType type) { hotType_ = type; }
  int HotCursor() const { return hotCursor_; }
  void SetHotCursor(int cursor) { hotCursor_ = cursor; }
  TAdvScrollbar* Scrollbar() const { return scrollbar_; }
  void SetScrollbar(TAdvScrollbar* scrollbar);
  TDibBaseObj* Picture() const { return page_.Picture.get(); }
  const std::vector<TDibTrackRegion>& Regions() const { return page_.Regions; }
  int ScrollOffset() const { return offset_; }
  const RECT& Highlighted() const { return highlighted_; }

  TDibTextDrawBk OnDrawBackground;
  TDibTextDrawBk OnAfterDraw;
  TDibTextHotrackEvent OnHottrack;
  TDibTextHotrackEvent OnTracking;

  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void DrawHighlight(const RECT& rect);
  void ResizeBuffer();
  int PictureHeight() const;
  bool Scrollable() const;
  void ScrollTo(int offset, int maximum);
  void ScrollBarMessage(const TMessage& message);
  void KeyScroll(WORD key);
  void PictureMouseMove(int x, int y);
  void PictureMouseDown(int x, int y);

  TDibTrackPage page_;
  std::unique_ptr<TDibBaseObj> workDib_;
  std::unique_ptr<TBitmap> backBuffer_;
  int offset_ = 0;
  RECT highlighted_{};
  bool showHotRegion_ = false;
  TColor hotColor_ = 255;
  THotRegionType hotType_ = hrFrame;
  int hotCursor_ = -21;
  TAdvScrollbar* scrollbar_ = nullptr;
};
