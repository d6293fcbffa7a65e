// The picture and JPEG dialogs as the editor's objects use them: a new
// object's file and header, or an existing object's header edited over its
// picture; and the hooks that make and edit the two kinds through them.
#pragma once

#include <string>

#include "editor/dialogs/objectlayout/TextArea.h"
#include "editor/objects/ObjectItem.h"
#include "graphics/formats/JpegImage.h"

namespace vxedit {

// What the dialogs take from the editor they open for.
struct TPictureDialogPlace {
  TTextArea Area = kLetterTextArea;
  std::string DataFolder;  // where the browser goes at worst
  bool AllowLink = false;  // the "File nằm ngoài" box is offered
};

// On OK the chosen file and the header the dialog filled; false on cancel.
bool InsertPictureDialog(std::string& fileName, TObjectInfo& header, const TPictureDialogPlace& place);
// Edits the header over the caller's picture (a packed DIB), which the
// dialog never frees; true on OK.
bool EditPictureDialog(HGLOBAL picture, TObjectInfo& header, const TPictureDialogPlace& place);
bool InsertJPEGDialog(std::string& fileName, TObjectInfo& header, const TPictureDialogPlace& place);
bool EditJPEGDialog(const TJpegImage& image, TObjectInfo& header, const TPictureDialogPlace& place);

// The objects a dialog's answer makes: the picture of the file, or a linked
// object naming it; null, with the message shown, when the file gives none.
TObjectItem* NewPictureObject(TObjectSettings& settings, const std::string& fileName,
                              const TObjectInfo& header);
TObjectItem* NewJPEGObject(TObjectSettings& settings, const std::string& fileName, const TObjectInfo& header);

// Fills the Insert and Edit hooks of pictures and JPEG pictures.
void InstallPictureDialogs();

}  // namespace vxedit
