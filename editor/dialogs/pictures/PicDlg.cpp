/*
 * Supplies the BMP side of the shared picture form: checking, loading and previewing a packed DIB.
 * A block loaded from a file belongs to the dialog, one passed to ShowPicture stays the caller's,
 * and owned_ tells which kind picture_ holds. Replacing the picture and destroying the dialog both
 * go through FreeOwnedPicture.
 */
#include "editor/dialogs/pictures/PicDlg.h"

#include "editor/window/EditorMessageBox.h"
#include "editor/window/FileDialogs.h"
#include "graphics/formats/BmpFile.h"
#include "platform/base/GlobalMemory.h"

namespace vxedit {

namespace {

constexpr char16_t kNotABitmap[] = u"This isn't a bitmap file or it may be corrupted.";

}  // namespace

TPicFrm::TPicFrm(TComponent* owner, const TTextArea& area)
    : TPictureForm(owner, "Picture Object Attributes", u"Thuộc tính đối tượng ảnh BMP", area) {}

TPicFrm::~TPicFrm() { FreeOwnedPicture(); }

void TPicFrm::FreeOwnedPicture() {
  if (owned_ && picture_ != 0) GlobalFree(picture_);
  picture_ = 0;
  owned_ = false;
}

void TPicFrm::ShowPicture(HGLOBAL picture) {
  // This also resets owned_, which keeps the destructor from freeing the caller's block.
  FreeOwnedPicture();
  picture_ = picture;
  pbPreview->Invalidate();
}

bool TPicFrm::ChooseFile(std::string& fileName) { return OpenPictureDialog(Handle(), fileName); }

TPictureLoad TPicFrm::ReadPicture(const std::string& fileName) {
  if (!BitmapFileValid(fileName.c_str())) {
    EditorMessageBox(Handle(), kNotABitmap, EMB_ICON_ERROR, EMB_OK);
    return TPictureLoad::Refused;
  }
  // Freed only after the file has passed the check, so a refused file leaves the current picture
  // showing.
  FreeOwnedPicture();
  picture_ = LoadDIBFile(fileName.c_str());
  if (picture_ == 0) {
    EditorMessageBox(Handle(), u"Cannot load the bitmap file!", EMB_ICON_ERROR, EMB_OK);
    return TPictureLoad::Failed;
  }
  owned_ = true;
  return TPictureLoad::Loaded;
}

bool TPicFrm::FileAcceptable(const std::string& fileName) {
  if (BitmapFileValid(fileName.c_str())) return true;
  EditorMessageBox(Handle(), kNotABitmap, EMB_ICON_ERROR, EMB_OK);
  return false;
}

HGLOBAL TPicFrm::LoadThumbnail(const std::string& fileName, SIZE) const {
  return LoadDIBFile(fileName.c_str());
}

TBrowserMemory& TPicFrm::KeptBrowser() {
  // Static, so folder and height outlive each form.
  static TBrowserMemory memory;
  return memory;
}

}  // namespace vxedit
