// A scroll bar control over the "SCROLLBAR" window class, with its own
// position, range and steps.
#pragma once

#include <functional>

#include "platform/vcl/controls/base/StdCtrlCommon.h"

enum TScrollBarKind { sbHorizontal, sbVertical };
enum TScrollCode {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll
};

using TScrollEvent = std::function<void(TPersistent* sender, TScrollCode code, int& position)>;

class TScrollBar final : public TWinControl {
 public:
  explicit TScrollBar(TComponent* owner);
  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind kind);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int min) { SetParams(position_, min, max_); }
  void SetMax(int max) { SetParams(position_, min_, max); }
  // Kept inside Min..Max; a change raises OnChange.
  void SetPosition(int position) { SetParams(position, min_, max_); }
  // EInvalidOperation "Scroll bar property out of range" when max < min.
  void SetParams(int position, int min, int max);
  int SmallChange() const { return smallChange_; }
  void SetSmallChange(int change) { smallChange_ = change; }
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int change) { largeChange_ = change; }
  int PageSize() const { return pageSize_; }
  void SetPageSize(int pageSize);

  TNotifyEvent OnChange;
  // May change the position the scroll moves to.
  TScrollEvent OnScroll;
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  virtual void Change();
  virtual void Scroll(TScrollCode code, int& position);

 private:
  void DoScroll(TMessage& message);
  void UpdateWindow();
  TScrollBarKind kind_ = sbHorizontal;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int smallChange_ = 1;
  int largeChange_ = 1;
  int pageSize_ = 0;
};
