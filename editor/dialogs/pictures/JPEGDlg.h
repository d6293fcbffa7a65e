// The JPEG dialog: a JPEG file for a new JPEG picture object, or the
// settings of an existing one, whose image it previews without taking it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "editor/dialogs/pictures/PictureForm.h"
#include "graphics/formats/JpegImage.h"

namespace vxedit {

// The bytes of a JPEG file, read whole; nothing when it cannot be read or
// is larger than any picture the editor takes.
std::optional<std::vector<BYTE>> ReadJpegFile(const std::string& fileName);
// The DCT scaling (1, 2, 4 or 8) that decodes a w x h picture smallest
// while still covering the box.
int ThumbnailScaleDenom(int w, int h, SIZE box);
// A packed DIB of the JPEG file at least as large as the box where the
// picture allows; 0 for a file that is no JPEG picture.
HGLOBAL LoadJpegThumbnail(const std::string& fileName, SIZE box);

class TJPEGFrm final : public TPictureForm {
 public:
  explicit TJPEGFrm(TComponent* owner, const TTextArea& area = kLetterTextArea);
  ~TJPEGFrm() override;

  // Previews the caller's image; the dialog never frees it.
  void ShowImage(const TJpegImage& image);
  // The image shown; null without one.
  const TJpegImage* Image() const { return image_; }

  // What the dialog keeps between its uses.
  static TBrowserMemory& KeptBrowser();

 protected:
  bool ChooseFile(std::string& fileName) override;
  TPictureLoad ReadPicture(const std::string& fileName) override;
  HGLOBAL PreviewDib() const override { return decoded_; }
  bool FileAcceptable(const std::string&) override { return true; }
  std::vector<std::string> Extensions() const override { return {".jpg", ".jpeg"}; }
  HGLOBAL LoadThumbnail(const std::string& fileName, SIZE box) const override;
  TBrowserMemory& Memory() const override { return KeptBrowser(); }

 private:
  void Display(const TJpegImage* image);

  const TJpegImage* image_ = nullptr;
  std::unique_ptr<TJpegImage> owned_;
  HGLOBAL decoded_ = 0;  // the image shown, decoded for the preview
};

}  // namespace vxedit
