// The object list as the layout and the drawing see it: inline sizes and
// drawing by id, and the floating objects the text flows around.
#pragma once

#include "editor/layout/LayoutObjects.h"
#include "editor/objects/EditorObjects.h"

namespace vxedit {

class TObjectLayout final : public TLayoutObjects {
 public:
  explicit TObjectLayout(TEditorObjects& objects) : objects_(objects) {}

  TInlineSize InlineSize(BYTE id) const override;
  void DrawInline(HDC dc, BYTE id, int x, int baseline, bool printing, int pictureMode) const override;
  std::vector<TFloatingBand> FloatingBands() const override;
  void ResetPlaces(LONG from, int top) override { objects_.ExcludeFloating(from, top); }
  void KeepPlaces(LONG from, LONG to) override { objects_.IncludeFloating(from, to); }
  bool PlaceAnchored(LONG start, LONG count, int y) override {
    return objects_.PlaceAnchored(start, count, y);
  }

 private:
  TEditorObjects& objects_;
};

}  // namespace vxedit
