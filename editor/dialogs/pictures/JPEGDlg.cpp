/*
 * Reads JPEG files for the dialog's preview and for the browser's thumbnails. The preview shows
 * either the caller's image or one the dialog owns, and each change of image goes through one step
 * that also replaces the decoded bitmap.
 */
#include "editor/dialogs/pictures/JPEGDlg.h"

#include "editor/window/EditorMessageBox.h"
#include "editor/window/FileDialogs.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/FileBytes.h"

namespace vxedit {

namespace {

// 2^28 bytes, or 256 MB.
constexpr std::int64_t kMaxJpegFile = std::int64_t(1) << 28;

}  // namespace

std::optional<std::vector<BYTE>> ReadJpegFile(const std::string& fileName) {
  return ReadFileBytes(fileName, kMaxJpegFile);
}

int ThumbnailScaleDenom(int w, int h, SIZE box) {
  // The largest divisor is tried first: 1600 x 1200 for a 150 x 150 box gives 200 x 150 at 8,
  // which still covers it.
  for (int denom : {8, 4, 2})
    if (w / denom >= box.cx && h / denom >= box.cy) return denom;
  return 1;
}

HGLOBAL LoadJpegThumbnail(const std::string& fileName, SIZE box) {
  const auto bytes = ReadJpegFile(fileName);
  TJpegImage image;
  if (!bytes || !image.LoadFromBytes(*bytes)) return 0;
  TJpegDecodeOptions options;
  options.Performance = TJpegPerformance::BestSpeed;
  options.Smoothing = false;
  options.ScaleDenom = ThumbnailScaleDenom(image.Width(), image.Height(), box);
  return DecodeJpeg(*bytes, options);
}

TJPEGFrm::TJPEGFrm(TComponent* owner, const TTextArea& area)
    : TPictureForm(owner, "JPEG Image Object Attributes", u"Thuộc tính đối tượng ảnh JPEG", area) {}

TJPEGFrm::~TJPEGFrm() { Display(nullptr); }

void TJPEGFrm::Display(const TJpegImage* image) {
  // GlobalFree returns 0 on success, which also clears the handle.
  if (decoded_ != 0) decoded_ = GlobalFree(decoded_);
  // ReadPicture passes the owned image itself, which must survive this call.
  if (image != owned_.get()) owned_.reset();
  image_ = image;
  if (image_ != nullptr) decoded_ = image_->ToPackedDib();
  pbPreview->Invalidate();
}

void TJPEGFrm::ShowImage(const TJpegImage& image) { Display(&image); }

bool TJPEGFrm::ChooseFile(std::string& fileName) { return OpenJPEGDialog(Handle(), fileName); }

TPictureLoad TJPEGFrm::ReadPicture(const std::string& fileName) {
  const auto bytes = ReadJpegFile(fileName);
  auto image = std::make_unique<TJpegImage>();
  if (bytes && image->LoadFromBytes(*bytes)) {
    // This frees the previous owned image while image_ may still point to it, so Display must
    // follow at once.
    owned_ = std::move(image);
    Display(owned_.get());
    // A file can load and still fail to decode; that counts as a failure too.
    if (decoded_ != 0) return TPictureLoad::Loaded;
  }
  Display(nullptr);
  EditorMessageBox(Handle(), u"Cannot load the image!", EMB_ICON_ERROR, EMB_OK);
  return TPictureLoad::Failed;
}

HGLOBAL TJPEGFrm::LoadThumbnail(const std::string& fileName, SIZE box) const {
  return LoadJpegThumbnail(fileName, box);
}

TBrowserMemory& TJPEGFrm::KeptBrowser() {
  static TBrowserMemory memory;
  return memory;
}

}  // namespace vxedit
