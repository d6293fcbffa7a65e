#include "editor/objects/VideoObject.h"

#include "platform/video/AviFile.h"
#include "platform/base/FileNames.h"
#include "platform/gdi/Gdi.h"
#include "platform/base/GlobalMemory.h"
#include "graphics/formats/PackedDib.h"
#include "graphics/device/PackedDibDrawing.h"
#include "platform/base/TextEncodings.h"

namespace vxedit {

namespace {

constexpr int kNoVideoSize = 16;

}  // namespace

bool VideoFrameSize(const std::string& path, SIZE& size) {
  PAVIFILE file = 0;
  const std::u16string wide = Utf8ToUtf16(path);
  if (AVIFileOpenW(&file, wide.c_str(), OF_READ | OF_SHARE_DENY_WRITE, nullptr) != AVIERR_OK) return false;
  PAVISTREAM stream = 0;
  AVISTREAMINFOW info;
  const bool read = AVIFileGetStream(file, &stream, streamtypeVIDEO, 0) == AVIERR_OK &&
                    AVIStreamInfoW(stream, &info, sizeof info) == AVIERR_OK;
  if (stream != 0) AVIStreamRelease(stream);
  AVIFileRelease(file);
  if (!read) return false;
  size = SIZE{info.rcFrame.right - info.rcFrame.left, info.rcFrame.bottom - info.rcFrame.top};
  return size.cx > 0 && size.cy > 0;
}

TVideoObject::TVideoObject(TObjectSettings& settings) : TObjectItem(settings) { Info.Kind = OBJ_VIDEO; }

TVideoObject::~TVideoObject() {
  if (preview_ != 0) GlobalFree(preview_);
}

std::optional<std::string> TVideoObject::VideoPath() const {
  if (settings_.DataFolder.empty()) return std::nullopt;
  return ContentPath(settings_.DataFolder, Info.GetName());
}

bool TVideoObject::LoadData(std::span<const BYTE>) {
  const WORD width = Info.Width;
  const WORD height = Info.Height;
  SizeFromContent();
  if (width != 0 && height != 0) {
    Info.Width = width;
    Info.Height = height;
  }
  return true;
}

bool TVideoObject::CopyFrom(const TObjectItem& source) {
  TObjectItem::CopyFrom(source);
  SizeFromContent();
  Info.Width = source.Info.Width;
  Info.Height = source.Info.Height;
  return true;
}

void TVideoObject::SetFileName(const std::string& name) {
  TObjectItem::SetFileName(name);
  SizeFromContent();
}

void TVideoObject::SizeFromContent() {
  if (preview_ != 0) preview_ = GlobalFree(preview_);
  preview_ = QueryLinkedData();
  TPackedDibLayout layout;
  if (preview_ != 0 && PackedDibLayout(preview_, layout)) {
    SetNaturalSize(layout.Width, layout.Height);
    return;
  }
  SIZE size{};
  const std::optional<std::string> path = VideoPath();
  if (path && VideoFrameSize(*path, size)) {
    SetNaturalSize(size.cx, size.cy);
    return;
  }
  SetNaturalSize(kNoVideoSize, kNoVideoSize);
}

void TVideoObject::Draw(HDC dc, int x, int y) {
  TObjectItem::Draw(dc, x, y);
  const RECT r = ObjectRect();
  if (preview_ != 0 && PutDIBStr(dc, r.left, r.top, Width(), Height(), preview_, 0)) return;
  const HBRUSH brush = CreateSolidBrush(settings_.Printing ? RGB(255, 255, 255) : RGB(0, 0, 0));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

}  // namespace vxedit
