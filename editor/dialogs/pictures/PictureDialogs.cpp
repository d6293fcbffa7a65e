/*
 * Runs the picture and JPEG dialogs and turns their answers into objects. An insertion hook builds
 * a place from the object settings, runs the dialog and hands the file name and header to a
 * New...Object function. An edit hook runs the same form over the object's picture and changes
 * only its header. InstallPictureDialogs has to run before the hooks can be used.
 */
#include "editor/dialogs/pictures/PictureDialogs.h"

#include <functional>
#include <memory>

#include "editor/dialogs/objectlayout/DialogHeader.h"
#include "editor/dialogs/pictures/JPEGDlg.h"
#include "editor/dialogs/pictures/PicDlg.h"
#include "editor/objects/BitmapObjects.h"
#include "editor/objects/ImageObjects.h"
#include "editor/objects/ObjectDialogs.h"
#include "editor/window/EditorClasses.h"
#include "editor/window/EditorMessageBox.h"
#include "editor/window/FormatEditor.h"
#include "graphics/formats/BmpFile.h"
#include "platform/files/FileCalls.h"

namespace vxedit {

namespace {

// The one modal run of the two dialogs; the browser's folder and height
// are kept for the next one.
bool RunDialog(TPictureForm& form, const TPictureDialogPlace& place) {
  form.SetAllowLink(place.AllowLink);
  form.SetDataFolder(place.DataFolder);
  const bool ok = form.ShowModal() == mrOk;
  // Runs on cancel too, so browsing done before a cancelled dialog is still remembered. It needs
  // the form's controls, hence the call before the form goes out of scope.
  form.Remember();
  return ok;
}

template <class Form>
bool InsertDialog(std::string& fileName, TObjectInfo& header, const TPictureDialogPlace& place) {
  Form form(nullptr, place.Area);
  // On cancel the caller's fileName and header are left untouched.
  if (!RunDialog(form, place)) return false;
  fileName = form.FileName();
  header = form.Header;
  return true;
}

// The editor's text area, the object list's link setting.
TPictureDialogPlace PlaceOf(const TObjectSettings& settings) {
  TPictureDialogPlace place;
  place.DataFolder = settings.DataFolder;
  TFormatEditor* editor = EditorOf(settings.Window);
  // Without an editor the place keeps the default letter text area and offers no link; only the
  // data folder is filled in.
  if (editor == nullptr) return place;
  place.Area = *EditorTextArea(settings.Window);
  place.AllowLink = LinkOffered(settings);
  return place;
}

using TInsertDialog = bool (*)(std::string&, TObjectInfo&, const TPictureDialogPlace&);
using TNewObject = TObjectItem* (*)(TObjectSettings&, const std::string&, const TObjectInfo&);

// The insertion hook of a kind: its dialog, then the object of the answer.
std::function<TObjectItem*(TObjectSettings&)> InsertHook(TInsertDialog dialog, TNewObject make) {
  // The two function pointers are captured by value because the hook outlives this call.
  return [dialog, make](TObjectSettings& settings) -> TObjectItem* {
    std::string fileName;
    TObjectInfo header;
    if (!dialog(fileName, header, PlaceOf(settings))) return nullptr;
    return make(settings, fileName, header);
  };
}

bool FileFound(const std::string& fileName) {
  if (vxfile::IsFile(fileName)) return true;
  EditorMessageBox(0, u"Cannot found the specified file!", EMB_ICON_ERROR, EMB_OK);
  return false;
}

}  // namespace

bool InsertPictureDialog(std::string& fileName, TObjectInfo& header, const TPictureDialogPlace& place) {
  return InsertDialog<TPicFrm>(fileName, header, place);
}

bool InsertJPEGDialog(std::string& fileName, TObjectInfo& header, const TPictureDialogPlace& place) {
  return InsertDialog<TJPEGFrm>(fileName, header, place);
}

bool EditPictureDialog(HGLOBAL picture, TObjectInfo& header, const TPictureDialogPlace& place) {
  TPicFrm form(nullptr, place.Area);
  form.SetEditing(header);
  form.ShowPicture(picture);
  if (!RunDialog(form, place)) return false;
  // Copied back only after OK, so a cancelled edit changes nothing in the caller's header.
  header = form.Header;
  return true;
}

bool EditJPEGDialog(const TJpegImage& image, TObjectInfo& header, const TPictureDialogPlace& place) {
  TJPEGFrm form(nullptr, place.Area);
  form.SetEditing(header);
  form.ShowImage(image);
  if (!RunDialog(form, place)) return false;
  header = form.Header;
  return true;
}

TObjectItem* NewPictureObject(TObjectSettings& settings, const std::string& fileName,
                              const TObjectInfo& header) {
  // The smart pointer owns the object until release(), so the error returns below destroy the
  // half-made object.
  auto picture = NewDialogObject<TPictureObj>(settings, header, fileName);
  // A linked object only names its file, so the file is neither looked for nor read here.
  if (header.Linked != 0) return picture.release();
  // Tested before loading so that a missing file gets its own message instead of the one for a
  // corrupted bitmap.
  if (!FileFound(fileName)) return nullptr;
  const HGLOBAL block = LoadDIBFile(fileName.c_str());
  if (block == 0) {
    EditorMessageBox(0, u"This isn't a bitmap file or it may be corrupted.", EMB_ICON_ERROR, EMB_OK);
    return nullptr;
  }
  picture->SetBlock(block);
  return picture.release();
}

TObjectItem* NewJPEGObject(TObjectSettings& settings, const std::string& fileName,
                           const TObjectInfo& header) {
  auto jpeg = NewDialogObject<TJPEGObject>(settings, header, fileName);
  if (header.Linked != 0) return jpeg.release();
  if (!FileFound(fileName)) return nullptr;
  auto bytes = ReadJpegFile(fileName);
  // An unreadable file and bytes that SetJpeg rejects end in the same message; the order of the
  // tests keeps an empty result from being dereferenced.
  if (!bytes || !jpeg->SetJpeg(std::move(*bytes))) {
    EditorMessageBox(0, u"Cannot load the image!", EMB_ICON_ERROR, EMB_OK);
    return nullptr;
  }
  return jpeg.release();
}

void InstallPictureDialogs() {
  ObjectDialog(OBJ_PICTURE).Insert = InsertHook(InsertPictureDialog, NewPictureObject);
  ObjectDialog(OBJ_PICTURE).Edit = [](TObjectItem& object) {
    // The cast is unchecked: this hook must only be given objects of the OBJ_PICTURE kind.
    auto& picture = static_cast<TPictureObj&>(object);
    // object.Info is passed by reference, so OK writes the new settings straight into the object.
    return EditPictureDialog(picture.Block(), object.Info, PlaceOf(object.Settings()));
  };
  ObjectDialog(OBJ_JPEG).Insert = InsertHook(InsertJPEGDialog, NewJPEGObject);
  ObjectDialog(OBJ_JPEG).Edit = [](TObjectItem& object) {
    // The decoded image is a local that stays alive until the modal dialog has returned.
    TJpegImage image;
    image.LoadFromBytes(static_cast<TJPEGObject&>(object).Bytes());
    return EditJPEGDialog(image, object.Info, PlaceOf(object.Settings()));
  };
}

}  // namespace vxedit
