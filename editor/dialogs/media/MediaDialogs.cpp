/*
 * Joins the metafile, sound and video dialogs to their object kinds as pairs of insert and edit
 * functions, which InstallMediaDialogs enters in the dialog table. An insert function runs its
 * dialog, builds an object from the resulting header and gives it to the caller, or returns null
 * when the dialog is not accepted. An edit function lets the dialog work on a copy of the object's
 * header and reports true when TakeHeader finds that the object's own header changed.
 */
#include "editor/dialogs/media/MediaDialogs.h"

#include <array>
#include <memory>
#include <stdexcept>

#include "editor/dialogs/media/MetafileDlg.h"
#include "editor/dialogs/media/SoundDlg.h"
#include "editor/dialogs/media/VideoDlg.h"
#include "editor/dialogs/objectlayout/DialogHeader.h"
#include "editor/objects/ImageObjects.h"
#include "editor/objects/ObjectDialogs.h"
#include "editor/objects/SoundObject.h"
#include "editor/objects/VideoObject.h"
#include "platform/files/Streams.h"
#include "platform/vcl/graphics/Metafile.h"

namespace vxedit {

namespace {

// The text area of the objects' editor; none without one.
TTextArea AreaOf(const TObjectSettings& settings) {
  return EditorTextArea(settings.Window).value_or(TTextArea{});
}

// The edited header on the object; true when it differs from the old one.
bool TakeHeader(TObjectItem& object, const TObjectInfo& header) {
  // The headers are compared in the form WriteObjectInfo gives them, so a difference it does not
  // write goes uncounted.
  std::array<BYTE, kObjectInfoSize> before{}, after{};
  WriteObjectInfo(object.Info, before.data());
  TakeDialogHeader(object, header);
  WriteObjectInfo(object.Info, after.data());
  return before != after;
}

TObjectItem* InsertMetafile(TObjectSettings& settings) {
  std::string fileName;
  TObjectInfo header;
  std::vector<BYTE> content;
  if (!InsertMetafileDialog(fileName, header, LinkOffered(settings), AreaOf(settings), content))
    return nullptr;
  auto object = NewDialogObject<TMetaObject>(settings, header, fileName);
  // A linked object gets no bytes here; the dialog leaves content empty in that case too.
  if (header.Linked == 0) object->SetBytes(std::move(content));
  // Ownership passes to the caller with the raw pointer.
  return object.release();
}

bool EditMetafile(TObjectItem& item) {
  auto& object = static_cast<TMetaObject&>(item);
  TMetafile picture;
  TMemoryStream stream;
  stream.Write(object.Bytes().data(), std::int32_t(object.Bytes().size()));
  // Writing leaves the stream at its end, so it is rewound before the picture is read from it.
  stream.Seek(0, soBeginning);
  try {
    picture.LoadFromStream(stream);
  } catch (const std::runtime_error&) {
    // A linked or damaged metafile: its header is edited over an empty preview.
  }
  TObjectInfo header = object.Info;
  // TakeHeader is reached only after OK, so a cancelled dialog leaves the object as it was.
  if (!EditMetafileDialog(picture, header, LinkOffered(object.Settings()), AreaOf(object.Settings())) ||
      !TakeHeader(object, header))
    return false;
  object.KeepHeaderSize();
  return true;
}

TObjectItem* InsertSound(TObjectSettings& settings) {
  TObjectInfo header;
  HGLOBAL wave = 0;
  if (!InsertSoundDialog(header, wave, LinkOffered(settings), AreaOf(settings))) return nullptr;
  auto object = NewDialogObject<TSoundObject>(settings, header, header.GetName());
  object->LoadData({});
  object->SetBlock(wave);
  return object.release();
}

bool EditSound(TObjectItem& object) {
  TObjectInfo header = object.Info;
  return EditSoundDialog(header, AreaOf(object.Settings())) && TakeHeader(object, header);
}

TObjectItem* InsertVideo(TObjectSettings& settings) {
  TObjectInfo header;
  if (!InsertVideoDialog(header, AreaOf(settings))) return nullptr;
  // The name is replaced before the object is built, so the header and the object's file name
  // agree.
  header.SetName(StoredVideoName(settings.DataFolder, header.GetName()));
  auto object = NewDialogObject<TVideoObject>(settings, header, header.GetName());
  object->LoadData({});
  return object.release();
}

bool EditVideo(TObjectItem& object) {
  TObjectInfo header = object.Info;
  if (!EditVideoDialog(header, AreaOf(object.Settings()))) return false;
  // The stored form of the name goes in before TakeHeader compares, so a name that comes out the
  // same as before is no change.
  header.SetName(StoredVideoName(object.Settings().DataFolder, header.GetName()));
  if (!TakeHeader(object, header)) return false;
  object.SetFileName(header.GetName());
  return true;
}

}  // namespace

void InstallMediaDialogs() {
  ObjectDialog(OBJ_METAFILE) = {InsertMetafile, EditMetafile};
  ObjectDialog(OBJ_SOUND) = {InsertSound, EditSound};
  ObjectDialog(OBJ_VIDEO) = {InsertVideo, EditVideo};
}

}  // namespace vxedit
