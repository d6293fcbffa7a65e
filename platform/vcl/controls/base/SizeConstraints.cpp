/*
 * Stores a changed limit, corrects its opposite where needed, and fires OnChange once afterwards.
 */
#include "platform/vcl/controls/base/SizeConstraints.h"

void TSizeConstraints::Changed() {
  if (OnChange) OnChange(this);
}

void TSizeConstraints::SetMinWidth(int value) {
  if (minWidth_ == value) return;
  minWidth_ = value;
  if (maxWidth_ > 0 && maxWidth_ < minWidth_) maxWidth_ = minWidth_;
  Changed();
}
