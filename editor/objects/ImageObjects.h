// Pictures kept in the form they are stored in: JPEG pictures (kind 5),
// metafiles (kind 8) and transparent DEX pictures (kind 10). Each keeps its
// stored bytes, so that a document saves them as they were read; content
// that does not decode draws the placeholder.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "editor/objects/ObjectItem.h"

class TDibBaseObj;
class TMetafile;

namespace vxedit {

class TStoredBytesObject : public TObjectItem {
 public:
  using TObjectItem::TObjectItem;

  const std::vector<BYTE>& Bytes() const { return bytes_; }
  // New content; the natural size is the caller's to set.
  virtual void SetBytes(std::vector<BYTE> bytes) { bytes_ = std::move(bytes); }

  // A linked picture takes the bytes the host gives for its name.
  bool LoadData(std::span<const BYTE> data) override;
  bool CopyFrom(const TObjectItem& source) override;
  void Draw(HDC dc, int x, int y) override;

 protected:
  // A linked picture stores no data.
  std::size_t DataBytes() const override;
  void WriteData(BYTE* out) const override;
  // Draws the content into the rectangle; false draws the placeholder.
  virtual bool DrawContent(HDC dc, const RECT& rect) = 0;

  std::vector<BYTE> bytes_;
};

class TJPEGObject final : public TStoredBytesObject {
 public:
  explicit TJPEGObject(TObjectSettings& settings) : TStoredBytesObject(settings) { Info.Kind = OBJ_JPEG; }
  ~TJPEGObject() override;
  // The bytes of a JPEG file; false (nothing changed) when they are none.
  bool SetJpeg(std::vector<BYTE> bytes);
  void SetBytes(std::vector<BYTE> bytes) override;

 protected:
  bool DrawContent(HDC dc, const RECT& rect) override;

 private:
  HGLOBAL decoded_ = 0;  // the picture as a packed DIB, made on first draw
};

// The bytes of a placeable Windows metafile or an enhanced one, as the
// metafile picture saves them, played into the object's rectangle.
class TMetaObject final : public TStoredBytesObject {
 public:
  explicit TMetaObject(TObjectSettings& settings);
  ~TMetaObject() override;
  void SetBytes(std::vector<BYTE> bytes) override;
  // The size its header holds (as its dialog chose it) becomes its own.
  void KeepHeaderSize() { SetNaturalSize(Info.Width, Info.Height); }

 protected:
  bool DrawContent(HDC dc, const RECT& rect) override;

 private:
  std::unique_ptr<TMetafile> picture_;  // null when the bytes hold none
};

class TDEXObject final : public TStoredBytesObject {
 public:
  explicit TDEXObject(TObjectSettings& settings);
  ~TDEXObject() override;
  // Takes the picture; it is stored as a DEX image in the slot the graphics
  // library reserves for it. False when it cannot be encoded.
  bool SetDib(TDibBaseObj* dib);
  TDibBaseObj* Dib() const { return dib_.get(); }

  bool LoadData(std::span<const BYTE> data) override;
  bool CopyFrom(const TObjectItem& source) override;

 protected:
  bool DrawContent(HDC dc, const RECT& rect) override;

 private:
  std::unique_ptr<TDibBaseObj> dib_;
};

}  // namespace vxedit
