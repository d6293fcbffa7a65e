// The picture dialog: a BMP file for a new picture object, or the settings
// of an existing one, whose packed DIB it previews without taking it.
#pragma once

#include "editor/dialogs/pictures/PictureForm.h"

namespace vxedit {

class TPicFrm final : public TPictureForm {
 public:
  explicit TPicFrm(TComponent* owner, const TTextArea& area = kLetterTextArea);
  ~TPicFrm() override;

  // Previews the caller's picture; the dialog never frees it.
  void ShowPicture(HGLOBAL picture);

  // What the dialog keeps between its uses.
  static TBrowserMemory& KeptBrowser();

 protected:
  bool ChooseFile(std::string& fileName) override;
  TPictureLoad ReadPicture(const std::string& fileName) override;
  HGLOBAL PreviewDib() const override { return picture_; }
  bool FileAcceptable(const std::string& fileName) override;
  std::vector<std::string> Extensions() const override { return {".bmp"}; }
  HGLOBAL LoadThumbnail(const std::string& fileName, SIZE box) const override;
  TBrowserMemory& Memory() const override { return KeptBrowser(); }

 private:
  void FreeOwnedPicture();

  HGLOBAL picture_ = 0;
  bool owned_ = false;
};

}  // namespace vxedit
