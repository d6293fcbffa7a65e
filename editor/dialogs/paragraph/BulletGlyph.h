// The bullet character of a bullet format selected into a device context
// as the format dialogs' previews draw it: its face, its colour and its
// size (10 points for "Auto") at 96 pixels per inch.
#pragma once

#include "editor/model/ParagraphFormat.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"

namespace vxedit {

class TBulletGlyph final {
 public:
  TBulletGlyph(HDC dc, const TBulletFormat& bullet);

  SIZE Size() const { return size_; }
  // Transparently, with its cell's top-left corner at (x, y).
  void Draw(int x, int y) const;

 private:
  HDC dc_;
  char character_;
  COLORREF color_;
  TOwnedFont font_;
  TSelection selected_;
  SIZE size_{};
};

}  // namespace vxedit
