// JPEG pictures: the bytes of a JPEG file, decoded into packed DIBs (24 bits,
// or 8 bits with a 256-colour palette that the decoder's colour quantiser
// chooses) or 32-bit ARGB bitmaps, and encoded from packed DIBs at a chosen
// quality.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/imaging/ArgbBitmap.h"

enum class TJpegPixelFormat { Bits24, Bits8 };
// Best quality decodes with the accurate transform and two-pass quantising
// with dithering; best speed with the fast transform and one pass.
enum class TJpegPerformance { BestQuality, BestSpeed };

struct TJpegDecodeOptions {
  TJpegPixelFormat PixelFormat = TJpegPixelFormat::Bits24;
  TJpegPerformance Performance = TJpegPerformance::BestQuality;
  // Smooth upsampling of the colour planes (and block smoothing of
  // progressive pictures).
  bool Smoothing = true;
  // 1, 2, 4 or 8 (others count as 1): the picture is decoded at that
  // fraction of its size, the transform doing the scaling, which is much
  // faster than decoding whole and shrinking.
  int ScaleDenom = 1;
};

// A new moveable block holding the packed DIB (40-byte header, a 256-entry
// palette at 8 bits, bottom-up rows padded to 4 bytes); 0 when the bytes are
// no JPEG picture the decoder can read, are damaged, or the picture would
// take more than 2^28 bytes.
HGLOBAL DecodeJpeg(std::span<const BYTE> Bytes, const TJpegDecodeOptions& Options = {});
// The picture decoded with the default options straight into a 32-bit
// bitmap of opaque 0xFFRRGGBB pixels; null as DecodeJpeg gives 0.
std::unique_ptr<TArgbBitmap> DecodeJpegArgb(std::span<const BYTE> Bytes);

// The bytes of a JPEG file of the packed DIB (8 or 24 bits) at Quality
// (1..100, clamped); empty when the block is not a sound 8- or 24-bit DIB.
std::vector<BYTE> EncodeJpeg(HGLOBAL PackedDib, int Quality,
                             TJpegPerformance Performance = TJpegPerformance::BestQuality);

// One JPEG picture held as the bytes of its file, the form it is stored and
// exchanged in.
class TJpegImage final {
 public:
  bool Empty() const { return bytes_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<BYTE>& Bytes() const { return bytes_; }

  // Takes a copy of the bytes when their header reads as a JPEG picture;
  // false (and the image empty) otherwise.
  bool LoadFromBytes(std::span<const BYTE> Bytes);
  // Encodes the packed DIB at CompressionQuality; false (and the image
  // empty) when the block is not a sound 8- or 24-bit DIB.
  bool Compress(HGLOBAL PackedDib);
  void Clear();
  // See DecodeJpeg; 0 when empty.
  HGLOBAL ToPackedDib() const;

  int CompressionQuality = 90;
  TJpegPerformance Performance = TJpegPerformance::BestQuality;
  TJpegPixelFormat PixelFormat = TJpegPixelFormat::Bits24;
  bool Smoothing = true;

 private:
  std::vector<BYTE> bytes_;
  int width_ = 0;
  int height_ = 0;
};
