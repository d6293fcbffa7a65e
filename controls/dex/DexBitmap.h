// TDEXBitmap: one DEX picture (colour DIB and optional alpha plane) held as a
// DIB object, the form in which the forms and controls keep their pictures.
#pragma once

#include <memory>
#include <string>

#include "graphics/dib/DibObj.h"
#include "platform/files/Streams.h"
#include "platform/modules/Modules.h"
#include "platform/vcl/components/Persistent.h"

class TDEXBitmap final : public TPersistent {
 public:
  TDEXBitmap() = default;
  ~TDEXBitmap() override;

  // Replaces the picture by the DEX image at the stream's position; an
  // image of another depth than 8 or 24 bits, or one that cannot be read,
  // leaves it empty. A missing alpha block is no fault.
  void LoadFromStream(TStream& Stream);
  // The DEX image (level-9 blocks); nothing when empty.
  void SaveToStream(TStream& Stream) const;
  // Throws EFOpenError / EFCreateError when the file cannot be had.
  void LoadFromFile(const std::string& Name);
  void SaveToFile(const std::string& Name) const;
  // The "DEXBITMAP" resource Name of the module; empty when there is none or
  // it holds no 8- or 24-bit DEX image.
  void LoadFromResourceName(HMODULE Instance, const char* Name);

  void Clear();
  bool IsEmpty() const { return dib_ == nullptr; }
  int GetWidth() const;
  int GetHeight() const;
  // The held object (null when empty), shared with the bitmaps assigned from
  // this one: drawn from, never into.
  TDibBaseObj* Dib() const { return dib_.get(); }
  // 0 when empty, 255 without an alpha plane, else the plane at (X, Y).
  BYTE AlphaAt(LONG X, LONG Y) const;

  // Only from another TDEXBitmap (its picture, shared: none of the two ever
  // changes a picture's pixels, only replaces the picture) or nil (empties);
  // other sources are ignored.
  void Assign(const TPersistent* Source) override;

  // Called after the picture changed.
  TNotifyEvent OnChange;

 protected:
  virtual void Changed();

 private:
  // Takes the blocks of a read image; empty unless the depth is 8 or 24.
  void TakeImage(DWORD BitCount, HGLOBAL Color, HGLOBAL Alpha);
  void FreeDib();

  std::shared_ptr<TDibBaseObj> dib_;
};
