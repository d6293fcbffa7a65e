// Every dialog group of the editor library installed as the library
// installs them when it loads, and the object and drawing hooks emptied
// again after a test.
#pragma once

#include "editor/dialogs/caption/CaptionAnimationHooks.h"
#include "editor/dialogs/drawing/DrawingDialogs.h"
#include "editor/dialogs/find/EditorWindowDialogs.h"
#include "editor/dialogs/fonts/FontDialogs.h"
#include "editor/dialogs/formats/FormatDlg.h"
#include "editor/dialogs/media/MediaDialogs.h"
#include "editor/dialogs/paragraph/ParagraphDialogs.h"
#include "editor/dialogs/pictures/PictureDialogs.h"
#include "editor/dialogs/transparent/DexDlg.h"
#include "editor/editing/DialogSeams.h"
#include "editor/objects/ObjectDialogs.h"

int EditorPictureCount();

namespace vxedit {

inline void InstallEveryDialog() {
  static_cast<void>(EditorPictureCount());  // links the pictures' unit
  InstallFontDialogs();
  InstallParagraphDialogs();
  InstallFormatsDialog();
  InstallEditorWindowDialogs();
  InstallDrawingDialogs();
  InstallCaptionAndAnimationDialogs();
  InstallMediaDialogs();
  InstallPictureDialogs();
  InstallTransparentPictureDialogs();
}

inline void RemoveObjectDialogs() {
  for (WORD kind = OBJ_PICTURE; kind <= OBJ_DEX; ++kind) ObjectDialog(kind) = {};
  EditorDialogs().DrawingTool = nullptr;
}

}  // namespace vxedit
