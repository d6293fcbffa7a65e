// A 32-bit picture with straight (not premultiplied) alpha: pixels
// 0xAARRGGBB, rows top-down, held in a DIB section of the platform so that
// a memory DC can select it. What the image library keeps its pictures in.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi/Gdi.h"

// The largest picture held: 2^26 pixels (256 MB).
constexpr std::int64_t kMaxArgbPixels = std::int64_t(1) << 26;

constexpr INT PixelFormat32bppARGB = 0x26200A;
constexpr UINT ImageLockModeRead = 1;
constexpr UINT ImageLockModeWrite = 2;

// The record a lock fills in.
struct BitmapData {
  UINT Width = 0;
  UINT Height = 0;
  INT Stride = 0;
  INT PixelFormat = 0;
  void* Scan0 = nullptr;
};

class TArgbBitmap final {
 public:
  // Null for a size of 0, above kMaxArgbPixels, or when the memory is not
  // there; the pixels start at 0 (transparent black).
  static std::unique_ptr<TArgbBitmap> Create(int width, int height);
  // As Create, for a decoder that writes every pixel before the picture is
  // read: the pixels are not cleared first.
  static std::unique_ptr<TArgbBitmap> CreateToFill(int width, int height);
  ~TArgbBitmap();
  TArgbBitmap(const TArgbBitmap&) = delete;
  TArgbBitmap& operator=(const TArgbBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t* Row(int y) { return pixels_ + std::size_t(y) * std::size_t(width_); }
  const std::uint32_t* Row(int y) const { return pixels_ + std::size_t(y) * std::size_t(width_); }
  HBITMAP Handle() const { return handle_; }

  // The whole picture for reading and writing as 32-bit ARGB; the pixels
  // are the bitmap's own, so changes show at once. A second lock answers
  // the first one's record.
  const BitmapData& LockBits();
  void UnlockBits() { locked_ = false; }
  bool Locked() const { return locked_; }

 private:
  static std::unique_ptr<TArgbBitmap> Make(int width, int height, bool cleared);
  TArgbBitmap(int width, int height, HBITMAP handle, std::uint32_t* pixels)
      : width_(width), height_(height), handle_(handle), pixels_(pixels) {}

  int width_;
  int height_;
  HBITMAP handle_;
  std::uint32_t* pixels_;
  BitmapData locked_bits_;
  bool locked_ = false;
};
