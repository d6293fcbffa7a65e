/*
 * Keeps a packed DIB in a locked global memory block, with direct pointers to its header, palette
 * and rows and an optional 8-bit alpha image of the same size. SetSize and SetHandle drop the old
 * block and alpha, then either fill in all image fields or leave the object empty. Handle tells
 * the states apart: 0 is no image, 1 is pixels borrowed from a DIB section, and anything higher is
 * a global block. Flips change the rows in place and are repeated on the alpha image. The free
 * functions duplicate an object and move 8-bit pixels to another palette.
 */
#include "graphics/dib/DibObj.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "graphics/formats/PackedDibCheck.h"
#include "graphics/rows/DibAsm.h"
#include "platform/base/BitmapHeaders.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"

static_assert(sizeof(RGBQUAD) == 4, "palette entries are read in place from the block");

namespace {

constexpr std::size_t kPaletteBytes = 256 * sizeof(RGBQUAD);
// Blocks made by SetSize carry two rows behind the last one.
constexpr LONG kSpareRows = 2;
constexpr LONG kPelsPerMeter = 96;

// The index is split into bits as rrrgggbb. Index 37 (001 001 01) gives red 36, green 36, blue 84;
// index 255 gives 252 for all three, so the brightest entry is just short of pure white.
constexpr std::array<RGBQUAD, 256> MakeDefaultPalette() {
  std::array<RGBQUAD, 256> palette{};
  for (int i = 0; i < 256; ++i) {
    palette[i].rgbRed = BYTE((i >> 5) * 36);
    palette[i].rgbGreen = BYTE(((i >> 2) & 7) * 36);
    palette[i].rgbBlue = BYTE((i & 3) * 84);
  }
  return palette;
}
constexpr std::array<RGBQUAD, 256> kDefaultPalette = MakeDefaultPalette();

void SetGreyRamp(RGBQUAD* palette) {
  for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
}

BITMAPINFOHEADER NewImageHeader(LONG width, LONG height, WORD bitCount) {
  BITMAPINFOHEADER header;
  header.biSize = kBitmapInfoHeaderSize;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = bitCount;
  header.biCompression = BI_RGB;
  header.biXPelsPerMeter = kPelsPerMeter;
  header.biYPelsPerMeter = kPelsPerMeter;
  return header;
}

// Copies the whole block, including any spare bytes after the rows. Global locks are counted, so a
// source already locked by its object stays locked after the unlock here. The caller owns the
// copy.
HGLOBAL CopyBlock(HGLOBAL source) {
  const SIZE_T size = GlobalSize(source);
  const HGLOBAL copy = GlobalAlloc(GHND, size);
  if (copy == 0) return 0;
  const void* from = GlobalLock(source);
  void* to = GlobalLock(copy);
  if (from != nullptr && to != nullptr) std::memcpy(to, from, size);
  GlobalUnlock(copy);
  GlobalUnlock(source);
  return copy;
}

COLORREF EntryColor(const RGBQUAD& entry) { return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue); }

double ColorDistance(COLORREF color, const RGBQUAD& entry) {
  const double red = double(GetRValue(color)) - entry.rgbRed;
  const double green = double(GetGValue(color)) - entry.rgbGreen;
  const double blue = double(GetBValue(color)) - entry.rgbBlue;
  return std::sqrt(red * red + green * green + blue * blue);
}

}  // namespace

const RGBQUAD* const DefaultPalette = kDefaultPalette.data();

TDibBaseObj::TDibBaseObj() { RestorePlotRoutines(); }

TDibBaseObj::~TDibBaseObj() {
  ReleaseBlock();
  FreeAlpha();
}

void TDibBaseObj::RestorePlotRoutines() {
  PlotPixel = {this, &TDibBaseObj::PutPixel};
  PlotBar = {this, &TDibBaseObj::Bar};
}

// Both the object and the method must still be those set by RestorePlotRoutines; replacing either
// one counts as redirected.
bool TDibBaseObj::PlotsOwnPixels() const {
  return PlotPixel.Object == this && PlotPixel.Code == &TDibBaseObj::PutPixel;
}

void TDibBaseObj::ReleaseBlock() {
  // Handle 1 marks pixels borrowed from a DIB section: never ours to release.
  if (Handle > 1) {
    GlobalUnlock(Handle);
    // With Lock set the block is only unlocked, not freed. The fields still point into it
    // afterwards, so callers must clear or overwrite them.
    if (!Lock) GlobalFree(Handle);
  }
}

// Only clears the fields. It has to follow ReleaseBlock, because the handle needed for releasing
// is lost here.
void TDibBaseObj::ForgetImage() {
  Handle = 0;
  Width = 0;
  Height = 0;
  AlignWidth = 0;
  DibPtr = nullptr;
  DibData = nullptr;
  DibPal = nullptr;
  DibSize = 0;
}

void TDibBaseObj::FreeAlpha() {
  delete AlphaDib;
  AlphaDib = nullptr;
}

bool TDibBaseObj::TakesBitCount(WORD BitCount) const { return BitCount == 8 * BytesPerPixel; }

// The old image and alpha go before the new size is checked, so a refused size or failed
// allocation leaves an empty object.
void TDibBaseObj::SetSize(LONG NewWidth, LONG NewHeight) {
  ReleaseBlock();
  ForgetImage();
  FreeAlpha();
  Lock = 0;
  const WORD bitCount = WORD(8 * BytesPerPixel);
  const std::int64_t rowBytes = DibRowBytes(bitCount, NewWidth);
  if (NewWidth <= 0 || NewHeight <= 0 || rowBytes < 0) return;
  const std::int64_t imageBytes = rowBytes * NewHeight;
  // DibSize is a 32-bit LONG. A 24-bit image of 30000 x 30000 needs 90000 * 30000 = 2,700,000,000
  // bytes and is refused.
  if (imageBytes > INT32_MAX) return;
  const std::size_t paletteBytes = BytesPerPixel == 1 ? kPaletteBytes : 0;
  // The spare rows count in the block but not in DibSize: an 8-bit 10 x 10 image has 12-byte rows,
  // so the block takes 40 + 1024 + 12 * 12 = 1208 bytes while DibSize is 120.
  const std::size_t blockBytes =
      kBitmapInfoHeaderSize + paletteBytes + std::size_t(rowBytes) * std::size_t(NewHeight + kSpareRows);
  const HGLOBAL block = GlobalAlloc(GHND, blockBytes);
  BYTE* bytes = block == 0 ? nullptr : static_cast<BYTE*>(GlobalLock(block));
  if (bytes == nullptr) {
    GlobalFree(block);
    return;
  }
  // Sets the pixels to index 255, or to white in 24 bits. It must precede the header and palette,
  // which it would otherwise overwrite.
  std::memset(bytes, 0xFF, blockBytes);
  WriteBitmapInfoHeader(bytes, NewImageHeader(NewWidth, NewHeight, bitCount));
  if (BytesPerPixel == 1) std::memcpy(bytes + kBitmapInfoHeaderSize, DefaultPalette, kPaletteBytes);
  Handle = block;
  Width = NewWidth;
  Height = NewHeight;
  AlignWidth = LONG(rowBytes);
  DibPtr = bytes;
  DibPal = BytesPerPixel == 1 ? reinterpret_cast<RGBQUAD*>(bytes + kBitmapInfoHeaderSize) : nullptr;
  DibData = bytes + kBitmapInfoHeaderSize + paletteBytes;
  DibSize = LONG(imageBytes);
  // Read last, once the fields describing the image are in place. The top-left pixel supplies the
  // transparent colour.
  if (BytesPerPixel == 1) TransColor = BYTE(GetPixel(0, 0));
}

// An unchanged size keeps pixels and alpha; any other discards both through SetSize.
void TDibBaseObj::SetAttributes(LONG NewWidth, LONG NewHeight) {
  if (NewWidth != Width || NewHeight != Height) SetSize(NewWidth, NewHeight);
}

// Takes ownership of Block: one that fails the check or has the wrong depth is freed here, so the
// caller must not use it after the call. Zero just empties the object.
void TDibBaseObj::SetHandle(HGLOBAL Block) {
  // Setting the block already held must stop here, because ReleaseBlock could free the very block
  // being set.
  if (Block != 0 && Block == Handle) return;
  ReleaseBlock();
  ForgetImage();
  FreeAlpha();
  Lock = 0;
  if (Block == 0) return;
  TPackedDibLayout layout;
  BYTE* bytes = nullptr;
  if (PreparePackedDib(Block, layout) && TakesBitCount(layout.BitCount)) {
    bytes = static_cast<BYTE*>(GlobalLock(Block));
  }
  if (bytes == nullptr) {
    GlobalFree(Block);
    return;
  }
  Handle = Block;
  Width = layout.Width;
  Height = layout.Height;
  AlignWidth = layout.AlignWidth;
  DibPtr = bytes;
  DibPal = layout.BitCount == 8 ? reinterpret_cast<RGBQUAD*>(bytes + kBitmapInfoHeaderSize) : nullptr;
  DibData = bytes + layout.DataOffset;
  DibSize = layout.ImageSize;
  if (BytesPerPixel == 1) TransColor = BYTE(GetPixel(0, 0));
}

// Builds a new alpha image in place of the old one. For 24-bit images it stays at the 255 that
// SetSize fills in, fully opaque. For 8-bit images pixels equal to TransColor get 0 and the others
// 255.
void TDibBaseObj::CreateAlphaChannel() {
  FreeAlpha();
  if (!HasImage()) return;
  AlphaDib = new TDib8Bits;
  AlphaDib->SetSize(Width, Height);
  if (!AlphaDib->HasImage()) {
    FreeAlpha();
    return;
  }
  // Replaces the default palette, so that alpha value i is also shown as grey i.
  SetGreyRamp(AlphaDib->DibPal);
  if (BytesPerPixel != 1) return;
  for (LONG y = 0; y < Height; ++y) {
    const BYTE* pixels = RowAddress(y);
    BYTE* alpha = AlphaDib->RowAddress(y);
    for (LONG x = 0; x < Width; ++x) alpha[x] = pixels[x] == TransColor ? 0 : 255;
  }
}

// Takes ownership of Alpha and deletes it when it is empty or of another size. The old alpha must
// be freed beforehand, since the pointer is simply overwritten.
void TDibBaseObj::AdoptAlpha(TDib8Bits* Alpha) {
  // TDib8Bits only ever holds 8-bit pixels, so the size is all to check.
  if (Alpha->HasImage() && Alpha->Width == Width && Alpha->Height == Height) {
    AlphaDib = Alpha;
  } else {
    delete Alpha;
  }
}

void TDibBaseObj::LoadAlphaFromFile(const char* FileName) {
  // The old alpha is gone even if the file turns out to be unusable.
  FreeAlpha();
  auto* alpha = new TDib8Bits;
  alpha->LoadFromFile(FileName);
  AdoptAlpha(alpha);
}

HGLOBAL TDibBaseObj::GetAlphaHandle() const { return AlphaDib == nullptr ? 0 : AlphaDib->Handle; }

void TDibBaseObj::SetAlphaHandle(HGLOBAL Block) {
  // Without an image the block is not taken over and stays with the caller.
  if (!HasImage()) return;
  // FreeAlpha would otherwise release the block about to be set. A zero Block passes this test and
  // removes the alpha: the empty object made below is deleted by AdoptAlpha.
  if (Block != 0 && Block == GetAlphaHandle()) return;
  FreeAlpha();
  auto* alpha = new TDib8Bits;
  alpha->SetHandle(Block);
  AdoptAlpha(alpha);
}

// Turns palette colours into grey levels stored as the pixels themselves. Pure red gives 0.3 * 255
// = 76.5 and becomes 76.
void TDibBaseObj::ConvertAlphaGrayscale() {
  if (AlphaDib == nullptr || !AlphaDib->HasImage()) return;
  BYTE grey[256];
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& entry = AlphaDib->DibPal[i];
    // Ties go to the even neighbour, as the default rounding mode does.
    grey[i] = BYTE(std::nearbyint(0.3 * entry.rgbRed + 0.59 * entry.rgbGreen + 0.11 * entry.rgbBlue));
  }
  for (LONG y = 0; y < AlphaDib->Height; ++y) {
    DibAsm::Translate(grey, AlphaDib->RowAddress(y), AlphaDib->Width);
  }
  // Comes after the translation, since the grey table was built from the old palette and the
  // pixels are levels only now.
  SetGreyRamp(AlphaDib->DibPal);
}

void TDibBaseObj::FlipHorizontal() {
  if (!HasImage()) return;
  const std::size_t pixelBytes = BytesPerPixel;
  for (LONG y = 0; y < Height; ++y) {
    BYTE* row = RowAddress(y);
    // Swaps whole pixels, so the colour bytes within each keep their order. In a row of 5, columns
    // 0 and 4 then 1 and 3 change places and column 2 stays.
    for (LONG left = 0, right = Width - 1; left < right; ++left, --right) {
      std::swap_ranges(row + left * pixelBytes, row + (left + 1) * pixelBytes, row + right * pixelBytes);
    }
  }
  // The alpha must turn with the picture or it would mask the wrong pixels.
  if (AlphaDib != nullptr) AlphaDib->FlipHorizontal();
}

void TDibBaseObj::FlipVertical() {
  if (!HasImage()) return;
  for (LONG top = 0, bottom = Height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(RowAddress(top), RowAddress(top) + AlignWidth, RowAddress(bottom));
  }
  if (AlphaDib != nullptr) AlphaDib->FlipVertical();
}

TDib8Bits::TDib8Bits() = default;

// Copies the pixel indices only, not the palette, so colours may differ in the target. Equal
// width, height and depth make DibSize valid for both buffers.
void TDib8Bits::CopyTo(TDibBaseObj* Target) {
  if (Target == nullptr || !HasImage() || !Target->HasImage()) return;
  if (Target->BytesPerPixel != 1 || Target->Width != Width || Target->Height != Height) return;
  std::memmove(Target->DibData, DibData, std::size_t(DibSize));
}

TDib24Bits::TDib24Bits() { BytesPerPixel = 3; }

void TDib24Bits::AttachBitmap(HBITMAP Bitmap) {
  BITMAP bitmap;
  if (GetObject(Bitmap, sizeof bitmap, &bitmap) == 0 || bitmap.bmBitsPixel != 24) return;
  // Only a DIB section lends its pixels; a device bitmap has none to lend.
  if (bitmap.bmBits == nullptr || bitmap.bmWidth <= 0 || bitmap.bmHeight <= 0) return;
  // Reached only after the bitmap has passed the tests, so a refused one leaves the current image
  // as it was.
  ReleaseBlock();
  BITMAPINFOHEADER header;
  header.biSize = kBitmapInfoHeaderSize;
  header.biWidth = bitmap.bmWidth;
  header.biHeight = bitmap.bmHeight;
  header.biPlanes = bitmap.bmPlanes;
  header.biBitCount = 24;
  WriteBitmapInfoHeader(SectionHeader, header);
  // ReleaseBlock skips this value, so the pixels remain the bitmap's. The bitmap must outlive
  // their use here.
  Handle = 1;
  Width = bitmap.bmWidth;
  Height = bitmap.bmHeight;
  AlignWidth = LONG(DibRowBytes(24, Width));
  DibPtr = SectionHeader;
  DibData = static_cast<BYTE*>(bitmap.bmBits);
  DibPal = nullptr;
  DibSize = AlignWidth * Height;
  Lock = 1;
  Borrowed = 1;
}

TDibBaseObj* CreateDibFrom(TDibBaseObj* Source) {
  // Handle 1 is refused along with 0, as borrowed pixels have no global block to copy.
  if (Source == nullptr || Source->Handle < 2) return nullptr;
  TDibBaseObj* copy = Source->BytesPerPixel == 1 ? static_cast<TDibBaseObj*>(new TDib8Bits)
                                                 : static_cast<TDibBaseObj*>(new TDib24Bits);
  // SetHandle takes the copied block and frees it if unusable. A failed copy arrives as 0 and
  // leaves the object empty, which the next test catches.
  copy->SetHandle(CopyBlock(Source->Handle));
  if (!copy->HasImage()) {
    delete copy;
    return nullptr;
  }
  // If copying the alpha fails, the picture is still returned, without alpha.
  if (Source->AlphaDib != nullptr && Source->AlphaDib->Handle > 1) {
    copy->SetAlphaHandle(CopyBlock(Source->AlphaDib->Handle));
  }
  return copy;
}

// Compares red, green and blue of the 256 entries; the reserved byte is ignored.
bool SamePalette(const RGBQUAD* PaletteA, const RGBQUAD* PaletteB) {
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& a = PaletteA[i];
    const RGBQUAD& b = PaletteB[i];
    if (a.rgbBlue != b.rgbBlue || a.rgbGreen != b.rgbGreen || a.rgbRed != b.rgbRed) return false;
  }
  return true;
}

BYTE NearestColor(COLORREF Color, const RGBQUAD* Palette) {
  BYTE best = 0;
  // An entry must be nearer than 255 to be chosen, otherwise index 0 is returned. The strict
  // comparison below gives ties to the lowest index.
  double bestDistance = 255.0;
  for (int i = 0; i < 256; ++i) {
    const double distance = ColorDistance(Color, Palette[i]);
    if (distance < bestDistance) {
      best = BYTE(i);
      bestDistance = distance;
    }
  }
  return best;
}

// Moves each pixel to the nearest colour of the new palette, then installs that palette. Lookups
// are kept across rows, so at most 256 searches are made however large the image.
void ChangeDibPaletteTo(TDibBaseObj* Object, const RGBQUAD* Palette) {
  if (Object == nullptr || Palette == nullptr || Object->BytesPerPixel != 1 || !Object->HasImage() ||
      Object->DibPal == nullptr) {
    return;
  }
  // Every pixel of one index maps to the same new index: look each up once.
  BYTE mapping[256];
  bool known[256] = {};
  for (LONG y = 0; y < Object->Height; ++y) {
    BYTE* row = Object->RowAddress(y);
    for (LONG x = 0; x < Object->Width; ++x) {
      const BYTE index = row[x];
      if (!known[index]) {
        mapping[index] = NearestColor(EntryColor(Object->DibPal[index]), Palette);
        known[index] = true;
      }
    }
    // The scan above has filled in the indices found in this row, so entries of mapping still
    // unset are not needed.
    DibAsm::Translate(mapping, row, Object->Width);
  }
  // Must come last, because the lookups read the old colours from DibPal.
  std::memmove(Object->DibPal, Palette, kPaletteBytes);
}

// An empty base object: its pixel operations read as outside the image and
// draw nothing; each depth supplies its own.
DWORD TDibBaseObj::GetPixel(LONG, LONG) { return 0; }
COLORREF TDibBaseObj::GetPixelEx(LONG X, LONG Y) { return GetPixel(X, Y); }
void TDibBaseObj::PutPixel(LONG, LONG, COLORREF) {}
void TDibBaseObj::PutShadPixel(LONG, LONG, WORD) {}
void TDibBaseObj::Bar(LONG, LONG, LONG, LONG, COLORREF) {}
void TDibBaseObj::BarShadow(LONG, LONG, LONG, LONG, WORD) {}
void TDibBaseObj::PutMergePixel(LONG, LONG, COLORREF, WORD) {}
void TDibBaseObj::BarMerge(LONG, LONG, LONG, LONG, COLORREF, WORD) {}
