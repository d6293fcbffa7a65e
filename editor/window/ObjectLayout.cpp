/*
 * Answers the layout straight from the shared object list, split by Info.Floating: inline objects
 * are measured and drawn by id, while floating ones become bands beside the text.
 */
#include "editor/window/ObjectLayout.h"

namespace vxedit {

TInlineSize TObjectLayout::InlineSize(BYTE id) const {
  const TObjectItem* object = objects_.FindById(id);
  // A floating object takes no room in its line, so it measures zero, like an id without an
  // object.
  if (object == nullptr || object->Info.Floating) return {};
  return {object->OuterWidth(), object->OuterHeight(), object->Descent()};
}

void TObjectLayout::DrawInline(HDC dc, BYTE id, int x, int baseline, bool printing, int pictureMode) const {
  TObjectItem* object = objects_.FindById(id);
  if (object == nullptr || object->Info.Floating) return;
  // These settings belong to the whole list and outlast this call.
  objects_.Settings.Printing = printing;
  objects_.Settings.PictureMode = DWORD(pictureMode);
  object->Draw(dc, x, baseline);
}

std::vector<TFloatingBand> TObjectLayout::FloatingBands() const {
  std::vector<TFloatingBand> bands;
  for (TItemNode* node = objects_.First; node != nullptr; node = node->Next) {
    const auto* object = static_cast<const TObjectItem*>(node);
    if (!object->Info.Floating || !object->Info.InFlow || object->Excluded) continue;
    bands.push_back({object->Info.Side == 1, object->Top(), object->OuterWidth(), object->OuterHeight()});
  }
  return bands;
}

}  // namespace vxedit
