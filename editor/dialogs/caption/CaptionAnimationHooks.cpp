#include "editor/dialogs/caption/CaptionAnimationHooks.h"

#include <memory>

#include "editor/dialogs/animation/AniDlg.h"
#include "editor/dialogs/caption/CaptionDlg.h"
#include "editor/objects/BitmapObjects.h"
#include "editor/objects/ObjectDialogs.h"

namespace vxedit {

namespace {

TObjectItem* InsertCaption(TObjectSettings& settings) {
  TTextArea area;
  TObjectInfo header;
  TCaptionData data;
  if (!EditorTextArea(settings, area) || !InsertCaptionDialog(area, header, data)) return nullptr;
  auto caption = std::make_unique<TCaptionObject>(settings);
  caption->Info = header;
  caption->SetCaption(data);
  return caption.release();
}

bool EditCaption(TObjectItem& object) {
  auto* caption = dynamic_cast<TCaptionObject*>(&object);
  TTextArea area;
  if (caption == nullptr || !EditorTextArea(object.Settings(), area)) return false;
  TObjectInfo header = caption->Info;
  TCaptionData data = caption->Caption();
  if (!EditCaptionDialog(area, header, data)) return false;
  caption->Info = header;
  caption->SetCaption(data);
  return true;
}

TObjectItem* InsertAnimation(TObjectSettings& settings) {
  TTextArea area;
  HGLOBAL picture = 0;
  TObjectInfo header;
  if (!EditorTextArea(settings, area) || !InsertAnimationDialog(area, picture, header, false)) return nullptr;
  auto animation = std::make_unique<TAnimateObj>(settings);
  animation->Info = header;
  animation->SetBlock(picture);
  return animation.release();
}

bool EditAnimation(TObjectItem& object) {
  auto* animation = dynamic_cast<TAnimateObj*>(&object);
  TTextArea area;
  if (animation == nullptr || !EditorTextArea(object.Settings(), area)) return false;
  TObjectInfo header = animation->Info;
  if (!EditAnimationDialog(area, animation->Block(), header)) return false;
  animation->Info = header;
  // The frame count may have changed the frame's size.
  animation->SetBlock(animation->Block());
  return true;
}

}  // namespace

void InstallCaptionAndAnimationDialogs() {
  ObjectDialog(OBJ_CAPTION) = {InsertCaption, EditCaption};
  ObjectDialog(OBJ_ANIMATION) = {InsertAnimation, EditAnimation};
}

}  // namespace vxedit
