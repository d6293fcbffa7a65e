// A column of a list view: caption, width and alignment, mirrored into the
// view's window.
#pragma once

#include <string>

#include "platform/vcl/controls/base/StdCtrlCommon.h"

class TCustomListView;

class TListColumn final {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int Width() const { return width_; }
  void SetWidth(int width);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  int Index() const;

 private:
  friend class TListColumns;
  explicit TListColumn(TCustomListView* view) : view_(view) {}
  void Update();

  TCustomListView* view_;
  std::string caption_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
};
