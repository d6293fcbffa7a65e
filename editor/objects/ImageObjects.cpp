/*
 * Keeps each picture as its stored bytes and holds a decoded form beside them for drawing. New
 * content passes through the virtual SetBytes, where a JPEG drops its old decoded block and a
 * metafile is parsed at once. A DEX picture has no such override, so its LoadData, CopyFrom and
 * SetDib set dib_ themselves after the bytes. Saving uses the bytes alone, so content that cannot
 * be decoded is still written back.
 */
#include "editor/objects/ImageObjects.h"

#include <cstdint>
#include <cstring>

#include "graphics/device/DibDeviceDrawing.h"
#include "graphics/device/PackedDibDrawing.h"
#include "graphics/dib/DibObj.h"
#include "graphics/formats/DexImage.h"
#include "graphics/formats/JpegImage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/Streams.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/vcl/graphics/Metafile.h"

namespace vxedit {

bool TStoredBytesObject::LoadData(std::span<const BYTE> data) {
  if (!Info.Linked) {
    SetBytes(std::vector<BYTE>(data.begin(), data.end()));
    return true;
  }
  const HGLOBAL block = QueryLinkedData();
  // A missing or empty block gives empty bytes, which Draw shows as the placeholder. The block is
  // this function's to free once copied.
  std::vector<BYTE> linked(block != 0 ? GlobalSize(block) : 0);
  if (!linked.empty()) CopyBlockTo(block, linked.data());
  if (block != 0) GlobalFree(block);
  SetBytes(std::move(linked));
  return true;
}

std::size_t TStoredBytesObject::DataBytes() const { return Info.Linked ? 0 : bytes_.size(); }

bool TStoredBytesObject::CopyFrom(const TObjectItem& source) {
  TObjectItem::CopyFrom(source);
  // The bytes are copied, and the virtual call lets the picture refresh its decoded form from
  // them.
  SetBytes(static_cast<const TStoredBytesObject&>(source).bytes_);
  return true;
}

void TStoredBytesObject::Draw(HDC dc, int x, int y) {
  TObjectItem::Draw(dc, x, y);
  // The order matters: DrawContent is reached only for a visible picture that has bytes.
  if (Visible == 0 || bytes_.empty() || !DrawContent(dc, ObjectRect())) DrawPlaceholder(dc);
}

void TStoredBytesObject::WriteData(BYTE* out) const {
  if (!Info.Linked && !bytes_.empty()) std::memcpy(out, bytes_.data(), bytes_.size());
}

TJPEGObject::~TJPEGObject() {
  if (decoded_ != 0) GlobalFree(decoded_);
}

bool TJPEGObject::SetJpeg(std::vector<BYTE> bytes) {
  // Tested on a temporary first, because SetBytes would replace the old content even with bytes
  // that do not decode.
  if (!TJpegImage().LoadFromBytes(bytes)) return false;
  SetBytes(std::move(bytes));
  SetNaturalSize(NaturalWidth, NaturalHeight);
  return true;
}

void TJPEGObject::SetBytes(std::vector<BYTE> bytes) {
  bytes_ = std::move(bytes);
  // GlobalFree returns 0 on success, which also clears the field, so the next draw decodes the new
  // bytes.
  if (decoded_ != 0) decoded_ = GlobalFree(decoded_);
  TJpegImage image;
  if (!image.LoadFromBytes(bytes_)) return;
  NaturalWidth = image.Width();
  NaturalHeight = image.Height();
}

bool TJPEGObject::DrawContent(HDC dc, const RECT& rect) {
  // The decoded block is kept for later draws; after a failure the field stays 0 and the next draw
  // tries again.
  if (decoded_ == 0) decoded_ = DecodeJpeg(bytes_);
  if (decoded_ == 0) return false;
  const LONG w = rect.right - rect.left;
  const LONG h = rect.bottom - rect.top;
  // Printing reports success whatever PutDIBit does, so no placeholder follows.
  if (settings_.Printing) return PutDIBit(dc, rect.left, rect.top, w, h, decoded_), true;
  return PutDIBStr(dc, rect.left, rect.top, w, h, decoded_, 0) != FALSE;
}

TMetaObject::TMetaObject(TObjectSettings& settings) : TStoredBytesObject(settings) {
  Info.Kind = OBJ_METAFILE;
}
// Defined here, where TMetafile is a complete type, as the unique_ptr needs to delete it; the
// header only declares the class.
TMetaObject::~TMetaObject() = default;

void TMetaObject::SetBytes(std::vector<BYTE> bytes) {
  bytes_ = std::move(bytes);
  picture_.reset();
  // The stream takes a signed 32-bit count. Larger content keeps its bytes but has no picture.
  if (bytes_.size() > std::size_t(INT32_MAX)) return;
  picture_ = std::make_unique<TMetafile>();
  TMemoryStream stream;
  stream.Write(bytes_.data(), std::int32_t(bytes_.size()));
  // Writing left the position at the end, and loading reads from the current position.
  stream.Seek(0, soBeginning);
  try {
    picture_->LoadFromStream(stream);
    // A vector picture takes any size: the one its header was given (in its
    // dialog, or stored), the file's own only when it has none.
    NaturalWidth = Info.Width != 0 ? Info.Width : picture_->Width();
    // Width and height are chosen separately: a header of 300 by 0 with a file of 640 by 480 gives
    // 300 by 480.
    NaturalHeight = Info.Height != 0 ? Info.Height : picture_->Height();
  } catch (const Exception&) {
    picture_.reset();
  }
}

bool TMetaObject::DrawContent(HDC dc, const RECT& rect) {
  if (picture_ == nullptr) return false;
  TCanvas canvas;
  canvas.SetHandle(dc);
  canvas.StretchDraw(rect, picture_.get());
  // The device context belongs to the caller, so the canvas lets go of it before it is destroyed.
  canvas.SetHandle(0);
  return true;
}

TDEXObject::TDEXObject(TObjectSettings& settings) : TStoredBytesObject(settings) { Info.Kind = OBJ_DEX; }
TDEXObject::~TDEXObject() = default;

bool TDEXObject::SetDib(TDibBaseObj* dib) {
  // Ownership passes at once: the picture is deleted on each failing return too.
  std::unique_ptr<TDibBaseObj> owned(dib);
  if (dib == nullptr || !dib->HasImage()) return false;
  const HGLOBAL alpha = dib->GetAlphaHandle();
  const DWORD slot = GetDEXSize(dib->Handle, alpha);
  std::vector<BYTE> bytes(slot);
  if (slot == 0 || SaveDibExToBuffer(bytes.data(), bytes.size(), dib->Handle, alpha) == 0) return false;
  SetBytes(std::move(bytes));
  SetNaturalSize(dib->Width, dib->Height);
  dib_ = std::move(owned);
  return true;
}

bool TDEXObject::LoadData(std::span<const BYTE> data) {
  TStoredBytesObject::LoadData(data);
  // Decodes bytes_ and not `data`, because a linked picture's content came from the host.
  dib_.reset(bytes_.empty() ? nullptr : DibObjectFromBuffer(bytes_.data(), bytes_.size()));
  if (dib_ != nullptr) {
    NaturalWidth = dib_->Width;
    NaturalHeight = dib_->Height;
  }
  return true;
}

bool TDEXObject::CopyFrom(const TObjectItem& source) {
  TStoredBytesObject::CopyFrom(source);
  const auto& dex = static_cast<const TDEXObject&>(source);
  // Each object owns its decoded picture, so the copy gets a new one; a source without one leaves
  // none here.
  dib_.reset(dex.dib_ != nullptr ? CreateDibFrom(dex.dib_.get()) : nullptr);
  return true;
}

bool TDEXObject::DrawContent(HDC dc, const RECT& rect) {
  if (dib_ == nullptr) return false;
  const LONG w = rect.right - rect.left;
  const LONG h = rect.bottom - rect.top;
  // Printed or resized, the picture keeps its transparency as the screen
  // shows it at its own size.
  if (w == dib_->Width && h == dib_->Height && !settings_.Printing) {
    dib_->Draw(dc, rect.left, rect.top);
  } else {
    PrintAlphaDibOnDC(dc, rect.left, rect.top, w, h, dib_.get());
  }
  return true;
}

}  // namespace vxedit
