// Limits of a control's size, told on by OnChange.
#pragma once

#include "platform/vcl/components/Component.h"

// 0 means no limit.
class TSizeConstraints final : public TPersistent {
 public:
  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }
  int MaxWidth() const { return maxWidth_; }
  int MaxHeight() const { return maxHeight_; }
  // A maximum below the minimum raises the maximum to it, and the other way round.
  void SetMinWidth(int value);
  void SetMinHeight(int value);
  void SetMaxWidth(int value);
  void SetMaxHeight(int value);
  // The size these limits allow.
  void Apply(int& width, int& height) const;
  void Assign(const TPersistent* source) override;
  TNotifyEvent OnChange;

 private:
  void Changed();
  int minWidth_ = 0;
  int minHeight_ = 0;
  int maxWidth_ = 0;
  int maxHeight_ = 0;
};
