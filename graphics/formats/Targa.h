// TTarga: a TGA picture in the picture framework, held as two 32-bit
// bitmaps of one size: the colour image and a mask whose blue, green and
// red bytes carry each pixel's alpha (white where the file has none).
// Registered for ".tga" files and clipboard format 20 once linked in.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/vcl/graphics/Bitmap.h"

// How the loaded pixels were stored.
enum TTargaPixelKind : int { tpkIndexedOrGrey = 0, tpk16Bit = 1, tpk24Bit = 2, tpk32Bit = 3 };

// The file's image type: none, colour-mapped, true colour, grey, and the
// same three run-length encoded.
enum TTargaSourceFormat : int {
  tsfNone = 0,
  tsfColourMapped = 1,
  tsfTrueColour = 2,
  tsfGrey = 3,
  tsfRunLengthColourMapped = 4,
  tsfRunLengthTrueColour = 5,
  tsfRunLengthGrey = 6,
};

inline constexpr UINT kTargaClipboardFormat = 20;

class TTarga final : public TGraphic {
 public:
  TTarga();
  ~TTarga() override;

  bool Empty() const override { return colour_->Empty(); }
  int Width() const override { return colour_->Width(); }
  int Height() const override { return colour_->Height(); }
  // The size follows the pictures loaded or assigned.
  void SetWidth(int) override {}
  void SetHeight(int) override {}

  TBitmap& Bitmap() { return *colour_; }
  TBitmap& Mask() { return *mask_; }
  TTargaPixelKind PixelKind() const { return pixelKind_; }
  bool HasAlpha() const { return hasAlpha_; }
  TTargaSourceFormat SourceFormat() const { return sourceFormat_; }

  // A TGA from the stream's position to its end. A file this reader does
  // not take, or one whose pixel data ends early, raises EInvalidGraphic
  // and leaves the picture as it was.
  void LoadFromStream(TStream& stream) override;
  // Run-length true-colour pictures are written run-length (32-bit with
  // their alpha when they had it, else 24-bit); the others uncompressed at
  // 16, 24 or 32 bits as they were loaded.
  void SaveToStream(TStream& stream) override;
  // A name ending in ".bmp" reads or writes a bitmap file of the colour
  // image; any other name a TGA.
  void LoadFromFile(const std::string& fileName) override;
  void SaveToFile(const std::string& fileName) override;
  // Format 20 only: a 32-bit length, least significant byte first, then
  // that many bytes of a TGA.
  void LoadFromClipboardFormat(UINT format, HGLOBAL data, HPALETTE palette) override;
  void SaveToClipboardFormat(UINT& format, HGLOBAL& data, HPALETTE& palette) override;

  std::unique_ptr<TGraphic> NewInstance() const override { return std::make_unique<TTarga>(); }
  // From another TTarga both bitmaps are copied.
  void Assign(const TPersistent* source) override;

 protected:
  void Draw(TCanvas& canvas, const RECT& rect) override;

 private:
  // Takes the TGA in `bytes`; throws the check that refuses it, the picture
  // left as it was.
  void TakeTga(std::span<const BYTE> bytes);
  void SaveRunLength(TStream& stream);
  void SaveUncompressed(TStream& stream);

  std::unique_ptr<TBitmap> colour_;
  std::unique_ptr<TBitmap> mask_;
  TTargaPixelKind pixelKind_ = tpkIndexedOrGrey;
  bool hasAlpha_ = false;
  TTargaSourceFormat sourceFormat_ = tsfNone;
};
