#include "graphics/device/DibDeviceDrawing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"
#include "graphics/device/LibraryDrawDib.h"
#include "graphics/drawing/DibCoordinates.h"
#include "platform/base/BitmapHeaders.h"
#include "platform/gdi/Gdi.h"
#include "platform/imaging/ArgbDrawing.h"

namespace {

// The 24-bit DIB section the compositing draws into, selected into a memory
// device context of its own: one per thread, made at the first use and only
// ever grown, so that drawing the pieces of a picture strip makes no new
// section each time. The device context is made first, so that the
// platform's own tables outlive it.
class TWorkBitmap final {
 public:
  // A bitmap of at least Width x Height; false when it cannot be made.
  bool Fit(LONG Width, LONG Height) {
    if (Width < 1 || Height < 1) return false;
    if (bitmap_.get() != 0 && Width <= width_ && Height <= height_) return true;
    const LONG width = std::max(Width, width_);
    const LONG height = std::max(Height, height_);
    Release();
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD unused;
    } info{};
    // Bottom-up, as a DIB object addresses its rows.
    info.header = {.biSize = kBitmapInfoHeaderSize,
                   .biWidth = width,
                   .biHeight = height,
                   .biPlanes = 1,
                   .biBitCount = 24};
    void* bits = nullptr;
    bitmap_ = TOwnedBitmap(
        CreateDIBSection(dc_.get(), reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, 0, 0));
    if (bitmap_.get() == 0) return false;
    selected_.emplace(dc_.get(), bitmap_.get());
    width_ = width;
    height_ = height;
    return true;
  }
  HDC Dc() const { return dc_.get(); }
  HBITMAP Bitmap() const { return bitmap_.get(); }

 private:
  void Release() {
    selected_.reset();
    bitmap_ = TOwnedBitmap();
    width_ = 0;
    height_ = 0;
  }

  TMemoryDC dc_;
  TOwnedBitmap bitmap_;
  std::optional<TSelection> selected_;
  LONG width_ = 0;
  LONG height_ = 0;
};

TWorkBitmap& Work() {
  thread_local TWorkBitmap work;
  return work;
}

// Reads the device context's Width x Height pixels at X, Y into the top left
// of the work bitmap and draws into them there; false when there is no work
// bitmap.
template <typename DrawInto>
bool Compose(HDC Hdc, LONG X, LONG Y, LONG Width, LONG Height, DrawInto&& drawInto) {
  TWorkBitmap& work = Work();
  if (!work.Fit(Width, Height)) return false;
  BitBlt(work.Dc(), 0, 0, Width, Height, Hdc, X, Y, SRCCOPY);
  TDib24Bits canvas;
  canvas.AttachBitmap(work.Bitmap());
  drawInto(canvas);
  return true;
}

template <typename DrawInto>
void Composite(HDC Hdc, LONG X, LONG Y, LONG Width, LONG Height, DrawInto&& drawInto) {
  if (Compose(Hdc, X, Y, Width, Height, drawInto))
    BitBlt(Hdc, X, Y, Width, Height, Work().Dc(), 0, 0, SRCCOPY);
}

// W limited to the object's size - SX + 1; negative stays negative.
LONG PieceExtent(LONG W, LONG Size, LONG S) {
  return Narrow(std::min<std::int64_t>(W, std::int64_t(Size) - S + 1));
}

WORD FitPercent(LONG From, LONG To, LONG Size) {
  return WORD(RoundEven((double(To) - From + 1) / Size * 100));
}

// The object's header and palette, as the drawing calls read them.
struct TDibInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256] = {};

  explicit TDibInfo(const TDibBaseObj& Object) {
    ReadBitmapInfoHeader(Object.DibPtr, kBitmapInfoHeaderSize, header);
    if (Object.DibPal != nullptr) std::memcpy(colors, Object.DibPal, sizeof colors);
  }
};

// The object as compositing draws it, as straight ARGB: drawn once over
// black and once over white, a pixel's alpha is what the two grounds
// left out and its colour what it added over black.
std::unique_ptr<TArgbBitmap> ComposedArgb(TDibBaseObj& Object) {
  std::unique_ptr<TArgbBitmap> picture = TArgbBitmap::Create(Object.Width, Object.Height);
  TDib24Bits overBlack;
  TDib24Bits overWhite;
  overBlack.SetSize(Object.Width, Object.Height);
  overWhite.SetSize(Object.Width, Object.Height);
  if (picture == nullptr || !overBlack.HasImage() || !overWhite.HasImage()) return nullptr;
  overBlack.Bar(0, 0, Object.Width - 1, Object.Height - 1, RGB(0, 0, 0));
  overWhite.Bar(0, 0, Object.Width - 1, Object.Height - 1, RGB(255, 255, 255));
  overBlack.DrawTransparent(0, 0, &Object, 1, 1);
  overWhite.DrawTransparent(0, 0, &Object, 1, 1);
  for (LONG y = 0; y < Object.Height; ++y) {
    const BYTE* black = overBlack.RowAddress(y);
    const BYTE* white = overWhite.RowAddress(y);
    std::uint32_t* out = picture->Row(y);
    for (LONG x = 0; x < Object.Width; ++x, black += 3, white += 3) {
      int alpha = 255;
      for (int c = 0; c < 3; ++c) alpha = std::min(alpha, 255 - (int(white[c]) - int(black[c])));
      alpha = std::clamp(alpha, 0, 255);
      std::uint32_t pixel = std::uint32_t(alpha) << 24;
      for (int c = 0; c < 3 && alpha > 0; ++c)
        pixel |= std::uint32_t(std::min(255, (int(black[c]) * 255 + alpha / 2) / alpha)) << (8 * c);
      out[x] = pixel;
    }
  }
  return picture;
}

}  // namespace

void DrawAlphaDibOnDC(HDC Hdc, LONG X, LONG Y, TDibBaseObj* Object) {
  if (Object == nullptr) return;
  Composite(Hdc, X, Y, Object->Width, Object->Height,
            [&](TDib24Bits& canvas) { canvas.DrawTransparent(0, 0, Object, 1, 1); });
}

void PrintAlphaDibOnDC(HDC Hdc, LONG X, LONG Y, LONG Width, LONG Height, TDibBaseObj* Object) {
  if (Object == nullptr || !Object->HasImage()) return;
  const std::unique_ptr<TArgbBitmap> picture = ComposedArgb(*Object);
  if (picture != nullptr)
    DrawArgbBitmap(Hdc, *picture,
                   PlacementInRect(X, Y, Width, Height, RECT{0, 0, Object->Width, Object->Height}),
                   std::nullopt);
}

void dibDrawMergeDC(HDC Hdc, LONG X, LONG Y, TDibBaseObj* Object, WORD Percent) {
  if (Object == nullptr) return;
  Composite(Hdc, X, Y, Object->Width, Object->Height, [&](TDib24Bits& canvas) {
    canvas.DrawMerge(0, 0, Object, 0, 0, Object->Width, Object->Height, 1, 1, Percent);
  });
}

void dibDrawPartAlpha(TDibBaseObj* Object, HDC Hdc, LONG X, LONG Y, LONG SX, LONG SY, LONG W, LONG H) {
  if (Object == nullptr) return;
  W = PieceExtent(W, Object->Width, SX);
  H = PieceExtent(H, Object->Height, SY);
  Composite(Hdc, X, Y, W, H, [&](TDib24Bits& canvas) { canvas.DrawPeace(0, 0, Object, SX, SY, W, H, 1, 1); });
}

void dibDrawMergePartAlpha(TDibBaseObj* Object, HDC Hdc, LONG X, LONG Y, LONG SX, LONG SY, LONG W, LONG H,
                           WORD Percent) {
  if (Object == nullptr) return;
  W = PieceExtent(W, Object->Width, SX);
  H = PieceExtent(H, Object->Height, SY);
  Composite(Hdc, X, Y, W, H,
            [&](TDib24Bits& canvas) { canvas.DrawMerge(0, 0, Object, SX, SY, W, H, 1, 1, Percent); });
}

void StretchAlphaDibOnDC(HDC Hdc, LONG X1, LONG Y1, LONG X2, LONG Y2, TDibBaseObj* Object) {
  if (Object == nullptr || !Object->HasImage()) return;
  const WORD percentX = FitPercent(X1, X2, Object->Width);
  const WORD percentY = FitPercent(Y1, Y2, Object->Height);
  Composite(Hdc, X1, Y1, Object->Width, Object->Height, [&](TDib24Bits& canvas) {
    canvas.ScaleEx(0, 0, percentX, percentY, Object, 0, 0, Object->Width, Object->Height, 100);
  });
}

void TDibBaseObj::Draw(HDC Hdc, LONG X, LONG Y) {
  if (AlphaDib != nullptr) {
    DrawAlphaDibOnDC(Hdc, X, Y, this);
    return;
  }
  if (!HasImage() || LibraryDrawDib == 0) return;
  const TDibInfo info(*this);
  DrawDibDraw(LibraryDrawDib, Hdc, X, Y, Width, Height, &info.header, DibData, 0, 0, Width, Height, 0);
}

void TDibBaseObj::DrawPart(HDC Hdc, LONG XDest, LONG YDest, LONG DestWidth, LONG DestHeight, LONG XSrc,
                           LONG YSrc, LONG SrcWidth, LONG SrcHeight) {
  if (!HasImage()) return;
  const TDibInfo info(*this);
  DrawDibDraw(LibraryDrawDib, Hdc, XDest, YDest, DestWidth, DestHeight, &info.header, DibData, XSrc, YSrc,
              SrcWidth, SrcHeight, 0);
}
