/*
 * Connects drop caps and animated pictures to their dialogs through the hooks looked up by object
 * kind. An insertion runs the dialog first and builds the object only after OK, returning null
 * otherwise; an edit works on copies of the object's records and writes them back only after OK,
 * returning false otherwise.
 */
#include "editor/dialogs/caption/CaptionAnimationHooks.h"

#include <memory>

#include "editor/dialogs/animation/AniDlg.h"
#include "editor/dialogs/caption/CaptionDlg.h"
#include "editor/objects/BitmapObjects.h"
#include "editor/objects/ObjectDialogs.h"

namespace vxedit {

namespace {

TObjectItem* InsertCaption(TObjectSettings& settings) {
  const auto area = EditorTextArea(settings.Window);
  TObjectInfo header;
  TCaptionData data;
  if (!area || !InsertCaptionDialog(*area, header, data)) return nullptr;
  auto caption = std::make_unique<TCaptionObject>(settings);
  caption->Info = header;
  caption->SetCaption(data);
  // The caller takes ownership of the new object.
  return caption.release();
}

bool EditCaption(TObjectItem& object) {
  auto* caption = dynamic_cast<TCaptionObject*>(&object);
  const auto area = EditorTextArea(object.Settings().Window);
  if (caption == nullptr || !area) return false;
  TObjectInfo header = caption->Info;
  TCaptionData data = caption->Caption();
  if (!EditCaptionDialog(*area, header, data)) return false;
  caption->Info = header;
  caption->SetCaption(data);
  return true;
}

TObjectItem* InsertAnimation(TObjectSettings& settings) {
  const auto area = EditorTextArea(settings.Window);
  HGLOBAL picture = 0;
  TObjectInfo header;
  if (!area || !InsertAnimationDialog(*area, picture, header, false)) return nullptr;
  auto animation = std::make_unique<TAnimateObj>(settings);
  animation->Info = header;
  // The header goes in before the block, because the frame's size depends on the frame count it
  // carries. The object receives the picture that the dialog handed over.
  animation->SetBlock(picture);
  return animation.release();
}

bool EditAnimation(TObjectItem& object) {
  auto* animation = dynamic_cast<TAnimateObj*>(&object);
  const auto area = EditorTextArea(object.Settings().Window);
  if (animation == nullptr || !area) return false;
  TObjectInfo header = animation->Info;
  // The dialog borrows the object's own block and never frees it, so the object keeps its picture
  // on either answer.
  if (!EditAnimationDialog(*area, animation->Block(), header)) return false;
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
