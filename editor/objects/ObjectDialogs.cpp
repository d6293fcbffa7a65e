/*
 * Holds one slot of dialog hooks for each of the editor's own kinds and leads insertion codes to
 * them.
 */
#include "editor/objects/ObjectDialogs.h"

#include <array>

#include "editor/objects/EditorObjects.h"

namespace vxedit {

TObjectDialog& ObjectDialog(WORD kind) {
  // Indexed by the kind itself, so slot 0 goes unused.
  static std::array<TObjectDialog, OBJ_DEX + 1> dialogs;
  static TObjectDialog none;
  if (kind < OBJ_PICTURE || kind > OBJ_DEX) {
    // Emptied on each request, so hooks assigned to this shared slot do not last.
    none = {};
    return none;
  }
  return dialogs[kind];
}

// Codes and kinds are numbered differently: code 3 makes kind 2, code 9 kind 8.
WORD KindOfInsertionCode(WORD code) {
  switch (code) {
    case INSERT_PICTURE:
      return OBJ_PICTURE;
    case INSERT_ANIMATION:
      return OBJ_ANIMATION;
    case INSERT_SOUND:
      return OBJ_SOUND;
    case INSERT_VIDEO:
      return OBJ_VIDEO;
    case INSERT_JPEG:
      return OBJ_JPEG;
    case INSERT_CAPTION:
      return OBJ_CAPTION;
    case INSERT_METAFILE:
      return OBJ_METAFILE;
    case INSERT_TEXTBOX:
      return OBJ_TEXTBOX;
    case INSERT_DEX:
      return OBJ_DEX;
    default:
      return 0;
  }
}

TObjectItem* InsertThroughObjectDialog(WORD code, TObjectSettings& settings) {
  const auto& insert = ObjectDialog(KindOfInsertionCode(code)).Insert;
  return insert ? insert(settings) : nullptr;
}

}  // namespace vxedit
