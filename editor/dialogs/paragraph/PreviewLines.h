// The 3-pixel lines the format dialogs' previews stand for text with, in
// the button face colour unless told.
#pragma once

#include "foundation/drawing/ScopedPen.h"
#include "platform/vcl/graphics/Graphics.h"

namespace vxedit {

class TPreviewPen final {
 public:
  explicit TPreviewPen(HDC dc, TColor color = clBtnFace);
  void Line(int left, int y, int right) const;

 private:
  HDC dc_;
  TScopedPen pen_;
};

}  // namespace vxedit
