// The position bar of the media players: a thumb over 0 to Max on a line or
// bar track, optionally skinned with a background and a thumb bitmap, with
// tick marks, a filled part behind the thumb, paging by clicks and keys, and
// reports of every move or only of the final one.
#pragma once

#include <functional>
#include <memory>

#include "controls/scheme/Control256.h"
#include "platform/vcl/graphics/Bitmap.h"

enum TMedScrollOrient { smHorizontal, smVertical };
enum TMedScrollStyle { mssLine, mssBar };
enum TMedTickMarkStyle { mtsNone, mtsLeftTop, mtsRightBottom, mtsBoth };
enum TMediaTrackMode { tmTracking, tmNone };
using TMedScrollChange = std::function<void(TPersistent* sender, int position)>;
using TMediaDrawBkgndEvent = std::function<void(TPersistent* sender, const RECT& rect)>;
using TMediaDrawBoxEvent = std::function<void(TPersistent* sender, const RECT& rect)>;

class TCustomMedScroll : public TCustomControl256 {
 public:
  explicit TCustomMedScroll(TComponent* owner);
  ~TCustomMedScroll() override;

  TMedScrollOrient Orientation() const { return orientation_; }
  void SetOrientation(TMedScrollOrient orientation);
  // A copy; a non-empty one sets the orientation and the bar's size.
  TBitmap* Background() const { return background_.get(); }
  void SetBackground(TBitmap* bitmap);
  TBitmap* ThumbBox() const { return thumbBox_.get(); }
  void SetThumbBox(TBitmap* bitmap);
  int Max() const { return max_; }
  void SetMax(int max);
  // Ignored outside 0 to Max and while the thumb is dragged; never fires OnChange.
  int Position() const { return position_; }
  void SetPosition(int position);
  int PageSize() const { return pageSize_; }
  void SetPageSize(int pageSize) { pageSize_ = pageSize; }
  TMedScrollStyle TrackStyle() const { return trackStyle_; }
  void SetTrackStyle(TMedScrollStyle style);
  TMedTickMarkStyle TickMarks() const { return tickMarks_; }
  void SetTickMarks(TMedTickMarkStyle style);
  bool FillPassed() const { return fillPassed_; }
  void SetFillPassed(bool fill);
  TColor FillPassedColor() const { return fillPassedColor_; }
  void SetFillPassedColor(TColor color);
  bool UseThumbBox() const { return useThumbBox_; }
  void SetUseThumbBox(bool use);
  // tmNone: a drag reports once, on release.
  TMediaTrackMode TrackMode() const { return trackMode_; }
  void SetTrackMode(TMediaTrackMode mode) { trackMode_ = mode; }
  int HotCursor() const { return hotCursor_; }
  void SetHotCursor(int cursor) { hotCursor_ = cursor; }
  // Along the track, in pixels.
  int ThumbOffset() const { return offset_; }
  int Travel() const { return travel_; }

  TMedScrollChange OnChange;
  TMediaDrawBkgndEvent OnDrawBack;
  TMediaDrawBoxEvent OnDrawBox;

  void SetBounds(int left, int top, int width, int height) override;
  void Dispatch(TMessage& message) override;

 protected:
  virtual void PositionChanged();
  void Loaded() override;
  void Paint() override;
  void Resize() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;

 private:
  bool Horizontal() const { return orientation_ == smHorizontal; }
  void UpdateThumbSize();
  // The thumb's size, travel and offset again, then a repaint.
  void ThumbLayoutChanged();
  POINT ThumbOrigin() const;
  RECT ThumbRect() const;
  void ChangeByUser(int position);
  int PositionAt(int along) const;
  void PaintLineTrack(HDC dc);
  void PaintBarTrack(HDC dc);
  void PaintTicks(HDC dc);
  void PaintThumb(HDC dc);

  TMedScrollOrient orientation_ = smHorizontal;
  std::unique_ptr<TBitmap> background_;
  std::unique_ptr<TBitmap> thumbBox_;
  int max_ = 100;
  int position_ = 0;
  int pageSize_ = 10;
  TMedScrollStyle trackStyle_ = mssLine;
  TMedTickMarkStyle tickMarks_ = mtsBoth;
  bool fillPassed_ = false;
  TColor fillPassedColor_ = clHighlight;
  bool useThumbBox_ = true;
  TMediaTrackMode trackMode_ = tmTracking;
  int hotCursor_ = -21;
  int thumbWidth_ = 10;
  int thumbHeight_ = 21;
  int travel_ = 90;
  int offset_ = 0;
  bool dragging_ = false;
  bool released_ = true;
  int grip_ = 0;
  int normalCursor_ = 0;
};

class TMedScroll final : public TCustomMedScroll {
 public:
  using TCustomMedScroll::TCustomMedScroll;
};
