/*
 * Keeps an image in a DIB section, whose pixels can be reached both by GDI calls and directly in
 * memory. Size changes, format changes, copies and loads each build a complete new section first
 * and then hand it to SetImage, which swaps it in and releases the old one. A memory device
 * context is made on demand by ContextNeeded and shared by the canvas and the drawing code. It
 * must be freed before the bitmap handle is deleted, because GDI does not delete a bitmap that is
 * selected into a context.
 */
#include "platform/vcl/graphics/Bitmap.h"

#include <cstring>

#include "platform/base/BitmapHeaders.h"
#include "platform/base/ByteOrder.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"

namespace {

constexpr WORD kBitmapSignature = 0x4D42;  // "BM"
// Beyond this a bitmap file is taken as damaged rather than allocated.
constexpr std::int64_t kMaxPixelBytes = std::int64_t(1) << 30;
// Also keeps Stride within an int: 1048576 pixels of 32 bits make 33554432 bits.
constexpr LONG kMaxWidth = 1 << 20;
const char* const kInvalidBitmap = "Bitmap image is not valid";

// Rows are padded to whole 32-bit units. Five pixels of 24 bits are 120 bits, which round up to 4
// units, or 16 bytes.
int Stride(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

std::vector<RGBQUAD> MonochromeColors() { return {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}}; }

// A BITMAPINFO with room for its colour table, laid out as the drawing
// calls read it. The vector's block comes from operator new, aligned for
// any header type.
class InfoBuffer final {
 public:
  InfoBuffer(const BITMAPINFOHEADER& header, const std::vector<RGBQUAD>& colors)
      : bytes_(sizeof(BITMAPINFO) + colors.size() * sizeof(RGBQUAD)) {
    auto* info = reinterpret_cast<BITMAPINFO*>(bytes_.data());
    info->bmiHeader = header;
    for (std::size_t i = 0; i < colors.size(); ++i) info->bmiColors[i] = colors[i];
  }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(bytes_.data()); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// On success bits points at the pixel memory, which belongs to the returned bitmap and lasts as
// long as it does. The caller owns the handle and must check it for 0.
HBITMAP NewSection(const BITMAPINFOHEADER& header, const std::vector<RGBQUAD>& colors, void** bits) {
  InfoBuffer info(header, colors);
  return CreateDIBSection(0, info.Info(), DIB_RGB_COLORS, bits, 0, 0);
}

void* SectionBits(HBITMAP bitmap) {
  DIBSECTION section;
  if (GetObjectW(bitmap, sizeof(section), &section) == 0) return nullptr;
  return section.dsBm.bmBits;
}

[[noreturn]] void InvalidBitmap() { throw EInvalidGraphic(kInvalidBitmap); }

// Gives the number of table entries stored in the file. Depths above 8 bits count as having none,
// and a biClrUsed of 0 means a full table: 4 bits give 16 entries. A count of 20 at 4 bits is
// rejected, since no pixel could refer to the extra ones.
int ColorCount(const BITMAPINFOHEADER& header) {
  if (header.biBitCount > 8) return 0;
  int full = 1 << header.biBitCount;
  if (header.biClrUsed == 0) return full;
  if (header.biClrUsed > DWORD(full)) InvalidBitmap();
  return int(header.biClrUsed);
}

void CheckHeader(const BITMAPINFOHEADER& header) {
  static constexpr int kBitCounts[] = {1, 4, 8, 16, 24, 32};
  bool knownDepth = false;
  for (int count : kBitCounts) knownDepth = knownDepth || header.biBitCount == count;
  // INT32_MIN is refused because it has no positive counterpart, and the height is negated further
  // on. The width limit is tested here, before Stride multiplies the width.
  if (header.biSize < kBitmapInfoHeaderSize || header.biSize > 1024 || header.biWidth <= 0 ||
      header.biHeight == 0 || header.biHeight == INT32_MIN || header.biPlanes != 1 || !knownDepth ||
      header.biCompression != BI_RGB || header.biWidth > kMaxWidth)
    InvalidBitmap();
  // The product is taken in 64 bits, as a permitted width times a large height would overflow an
  // int.
  std::int64_t bytes = std::int64_t(Stride(header.biWidth, header.biBitCount)) *
                       (header.biHeight < 0 ? -std::int64_t(header.biHeight) : header.biHeight);
  if (bytes > kMaxPixelBytes) InvalidBitmap();
}

// A count beyond what the stream still holds raises the read error before
// anything is allocated for it.
void Read(TStream& stream, std::vector<std::uint8_t>& bytes, std::size_t count) {
  const std::int64_t left = stream.Size() - stream.Position();
  if (left < 0 || count > std::uint64_t(left)) throw EReadError("Stream read error");
  bytes.resize(count);
  if (count > 0) stream.ReadBuffer(bytes.data(), std::int32_t(count));
}

}  // namespace

class TBitmapCanvas final : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap* bitmap) : bitmap_(bitmap) {}

 protected:
  // Gives the canvas the bitmap's shared context rather than one of its own.
  void CreateHandle() override { SetHandle(bitmap_->ContextNeeded()); }

 private:
  TBitmap* bitmap_;
};

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  // The context goes first: this detaches the canvas and deselects the bitmap, so that
  // DeleteObject can succeed.
  FreeContext();
  canvas_.reset();
  if (handle_ != 0) DeleteObject(handle_);
}

TCanvas* TBitmap::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<TBitmapCanvas>(this);
    // Drawing through the canvas thereby marks the bitmap as modified and reaches its own
    // OnChange.
    canvas_->OnChange = [this](TPersistent*) { Changed(); };
  }
  return canvas_.get();
}

HDC TBitmap::ContextNeeded() {
  if (dc_ == 0) {
    dc_ = CreateCompatibleDC(0);
    // The object that was selected before is remembered, because FreeContext has to put it back.
    // An empty bitmap gets a context with nothing of its own selected.
    if (handle_ != 0) oldBitmap_ = SelectObject(dc_, handle_);
  }
  return dc_;
}

void TBitmap::FreeContext() {
  if (dc_ == 0) return;
  // The canvas must drop the handle before it is deleted; its next use then asks for a new one
  // through CreateHandle.
  if (canvas_) canvas_->SetHandle(0);
  if (oldBitmap_ != 0) SelectObject(dc_, oldBitmap_);
  DeleteDC(dc_);
  dc_ = 0;
  oldBitmap_ = 0;
}

BITMAPINFOHEADER TBitmap::InfoHeader() const {
  BITMAPINFOHEADER header;
  header.biSize = kBitmapInfoHeaderSize;
  header.biWidth = width_;
  header.biHeight = height_;
  header.biPlanes = 1;
  header.biBitCount = WORD(bitCount_);
  header.biCompression = BI_RGB;
  header.biSizeImage = DWORD(Stride(width_, bitCount_) * height_);
  header.biClrUsed = DWORD(colors_.size());
  return header;
}

// Takes ownership of handle and deletes the previous bitmap. It does not raise OnChange; callers
// call Changed once the rest of their state is set.
void TBitmap::SetImage(HBITMAP handle, int width, int height, int bitCount, std::vector<RGBQUAD> colors) {
  FreeContext();
  if (handle_ != 0) DeleteObject(handle_);
  handle_ = handle;
  width_ = width;
  height_ = height;
  bitCount_ = bitCount;
  colors_ = std::move(colors);
}

void TBitmap::NewImage(int width, int height, int bitCount) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // One bit always gets black and white, other depths up to 8 bits keep the present table, and
  // deeper ones have none.
  std::vector<RGBQUAD> colors = bitCount == 1   ? MonochromeColors()
                                : bitCount <= 8 ? colors_
                                                : std::vector<RGBQUAD>{};
  // A zero side leaves no handle but still records the dimensions. On a new bitmap SetWidth(100)
  // stores 100 by 0, and SetHeight(50) then creates the 100 by 50 image.
  if (width == 0 || height == 0) return SetImage(0, width, height, bitCount, std::move(colors));
  BITMAPINFOHEADER header;
  header.biSize = kBitmapInfoHeaderSize;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = WORD(bitCount);
  header.biClrUsed = DWORD(colors.size());
  void* bits = nullptr;
  HBITMAP handle = NewSection(header, colors, &bits);
  if (handle == 0) throw EOutOfResources("Out of system resources");
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, handle);
  // White goes on first, so the area the old image does not cover stays white. Going from 10 by 10
  // to 20 by 5 keeps the top five rows and leaves the right half white.
  PatBlt(dc, 0, 0, width, height, WHITENESS);
  if (handle_ != 0) BitBlt(dc, 0, 0, width_, height_, ContextNeeded(), 0, 0, SRCCOPY);
  // The new bitmap has to be out of this temporary context before SetImage takes it, or
  // ContextNeeded could not select it into another.
  SelectObject(dc, old);
  DeleteDC(dc);
  SetImage(handle, width, height, bitCount, std::move(colors));
}

void TBitmap::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  NewImage(width, height, bitCount_);
  Changed();
}

TPixelFormat TBitmap::PixelFormat() const {
  switch (bitCount_) {
    case 1:
      return pf1bit;
    case 4:
      return pf4bit;
    case 8:
      return pf8bit;
    case 16:
      return pf16bit;
    case 24:
      return pf24bit;
    case 32:
      return pf32bit;
    default:
      return pfCustom;
  }
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format != pf1bit && format != pf24bit && format != pf32bit)
    throw EInvalidGraphic("Unsupported pixel format");
  const int bitCount = format == pf1bit ? 1 : format == pf24bit ? 24 : 32;
  if (bitCount == bitCount_) return;
  // Without pixels there is nothing to convert, so recording the depth and its colour table is
  // enough for a later SetSize.
  if (handle_ == 0) {
    bitCount_ = bitCount;
    colors_ = bitCount == 1 ? MonochromeColors() : std::vector<RGBQUAD>{};
  } else {
    // A colour source turns into black and white against white.
    SetBkColor(ContextNeeded(), RGB(255, 255, 255));
    // NewImage copies from the context whose background was just set, then SetImage frees that
    // context, so the background colour needs no restoring.
    NewImage(width_, height_, bitCount);
  }
  Changed();
}

BYTE* TBitmap::ScanLine(int row) {
  if (handle_ == 0 || row < 0 || row >= height_) throw EInvalidGraphic("Scan line index out of range");
  auto* bits = static_cast<BYTE*>(SectionBits(handle_));
  // Rows are counted from the end of the memory: with a height of 10, row 0 begins 9 strides in
  // and row 9 at the start.
  return bits + std::size_t(Stride(width_, bitCount_)) * std::size_t(height_ - 1 - row);
}

TColor TBitmap::TransparentColor() {
  // A fixed mode without a chosen colour still falls through to the corner pixel.
  if (transparentMode_ == tmFixed && transparentColor_ != clDefault) return transparentColor_;
  if (handle_ == 0) return clDefault;
  return TColor(GetPixel(ContextNeeded(), 0, height_ - 1));
}

void TBitmap::SetTransparentColor(TColor color) {
  if (transparentMode_ == tmFixed && color == transparentColor_) return;
  transparentColor_ = color;
  // Passing clDefault returns to tmAuto instead of fixing a colour.
  transparentMode_ = color == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
  if (mode == transparentMode_) return;
  transparentMode_ = mode;
  if (mode == tmAuto) transparentColor_ = clDefault;
  Changed();
}

void TBitmap::Assign(const TPersistent* source) {
  if (source == nullptr) {
    SetImage(0, 0, 0, 24, {});
    return Changed();
  }
  auto bitmap = dynamic_cast<const TBitmap*>(source);
  if (bitmap == nullptr) return TGraphic::Assign(source);
  if (bitmap == this) return;
  // The copy is complete before SetImage runs, so running out of resources leaves this bitmap
  // untouched. An empty source passes 0 along with its dimensions.
  HBITMAP copy = 0;
  if (bitmap->handle_ != 0) {
    void* bits = nullptr;
    copy = NewSection(bitmap->InfoHeader(), bitmap->colors_, &bits);
    if (copy == 0) throw EOutOfResources("Out of system resources");
    // Both sections are described by the same header fields, so the rows have equal strides and
    // can be copied as one block.
    std::memcpy(bits, SectionBits(bitmap->handle_),
                std::size_t(Stride(bitmap->width_, bitmap->bitCount_)) * std::size_t(bitmap->height_));
  }
  SetImage(copy, bitmap->width_, bitmap->height_, bitmap->bitCount_, bitmap->colors_);
  transparentColor_ = bitmap->transparentColor_;
  transparentMode_ = bitmap->transparentMode_;
  // Raises a change of its own when the flag differs, in addition to the one below.
  SetTransparent(bitmap->Transparent());
  Changed();
}

// Everything is read and checked in local variables, and SetImage comes last, so an exception on
// the way leaves the old image in place.
void TBitmap::LoadFromStream(TStream& stream) {
  std::int64_t start = stream.Position();
  std::uint8_t head[kBitmapFileHeaderSize + kBitmapInfoHeaderSize];
  stream.ReadBuffer(head, sizeof(head));
  BITMAPFILEHEADER file;
  BITMAPINFOHEADER header;
  ReadBitmapFileHeader(head, sizeof(head), file);
  ReadBitmapInfoHeader(head + kBitmapFileHeaderSize, kBitmapInfoHeaderSize, header);
  if (file.bfType != kBitmapSignature) InvalidBitmap();
  CheckHeader(header);
  std::vector<std::uint8_t> bytes;
  // Skips what a larger header holds beyond the fields already read. The bytes are discarded, as
  // the buffer is reused for the colour table.
  Read(stream, bytes, header.biSize - kBitmapInfoHeaderSize);
  int colorCount = ColorCount(header);
  Read(stream, bytes, std::size_t(colorCount) * 4);
  std::vector<RGBQUAD> colors(static_cast<std::size_t>(colorCount));
  for (int i = 0; i < colorCount; ++i)
    colors[std::size_t(i)] =
        RGBQUAD{bytes[std::size_t(i) * 4], bytes[std::size_t(i) * 4 + 1], bytes[std::size_t(i) * 4 + 2], 0};
  // The rows start at bfOffBits when it points past the colour table.
  std::int64_t offset = std::int64_t(file.bfOffBits);
  // Measured from where the bitmap began, so it may sit in the middle of a stream. With a 40-byte
  // header and two colours the table ends at 14 + 40 + 8 = 62; an offset of 70 skips 8 more bytes.
  std::int64_t tableEnd = stream.Position() - start;
  if (offset > tableEnd) {
    if (offset - tableEnd > kMaxPixelBytes) InvalidBitmap();
    Read(stream, bytes, std::size_t(offset - tableEnd));
  }
  int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  Read(stream, bytes, std::size_t(Stride(header.biWidth, header.biBitCount)) * std::size_t(height));
  // The header now describes what is really held: no extension, and the actual colour count where
  // the file may have said 0.
  header.biSize = kBitmapInfoHeaderSize;
  header.biClrUsed = DWORD(colorCount);
  void* bits = nullptr;
  HBITMAP handle = NewSection(header, colors, &bits);
  if (handle == 0) InvalidBitmap();
  std::memcpy(bits, bytes.data(), bytes.size());
  SetImage(handle, header.biWidth, height, header.biBitCount, std::move(colors));
  Changed();
}

// An empty bitmap writes nothing at all. Otherwise the headers and colour table go out in one
// block, followed by the pixel memory as it stands. For 2 by 2 pixels of 24 bits, the offset is
// 54, the rows take 2 times 8 bytes, and the file size is 70.
void TBitmap::SaveToStream(TStream& stream) {
  if (handle_ == 0) return;
  BITMAPINFOHEADER header = InfoHeader();
  DWORD tableBytes = DWORD(colors_.size()) * 4;
  BITMAPFILEHEADER file;
  file.bfType = kBitmapSignature;
  file.bfOffBits = kBitmapFileHeaderSize + kBitmapInfoHeaderSize + tableBytes;
  file.bfSize = file.bfOffBits + header.biSizeImage;
  std::vector<std::uint8_t> bytes(file.bfOffBits);
  WriteBitmapFileHeader(bytes.data(), file);
  WriteBitmapInfoHeader(bytes.data() + kBitmapFileHeaderSize, header);
  std::uint8_t* table = bytes.data() + kBitmapFileHeaderSize + kBitmapInfoHeaderSize;
  for (const RGBQUAD& color : colors_) {
    *table++ = color.rgbBlue;
    *table++ = color.rgbGreen;
    *table++ = color.rgbRed;
    *table++ = 0;
  }
  stream.WriteBuffer(bytes.data(), std::int32_t(bytes.size()));
  stream.WriteBuffer(SectionBits(handle_), std::int32_t(header.biSizeImage));
}

void TBitmap::Draw(TCanvas& canvas, const RECT& rect) {
  if (handle_ == 0) return;
  HDC dest = canvas.Handle();
  HDC source = ContextNeeded();
  if (!Transparent()) {
    StretchBlt(dest, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source, 0, 0,
               width_, height_, canvas.CopyMode());
    return;
  }
  // ColorToRGB comes first because the mask compares real pixel values, while a TColor may name a
  // system colour.
  HBITMAP mask = MaskOf(source, width_, height_, ColorToRGB(TransparentColor()));
  HDC maskDc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(maskDc, mask);
  StretchMasked(dest, rect, source, maskDc, width_, height_);
  // The mask must be deselected before it can be deleted.
  SelectObject(maskDc, old);
  DeleteDC(maskDc);
  DeleteObject(mask);
}

// Relies on GDI's colour-to-monochrome rule: pixels equal to the source context's background
// colour become 1 and the others 0. That background is restored afterwards. The caller owns the
// returned bitmap and must delete it.
HBITMAP MaskOf(HDC source, int width, int height, COLORREF color) {
  HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, mask);
  COLORREF background = SetBkColor(source, color);
  BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
  SetBkColor(source, background);
  SelectObject(dc, old);
  DeleteDC(dc);
  return mask;
}

void StretchMasked(HDC dest, const RECT& rect, HDC source, HDC mask, int sourceWidth, int sourceHeight) {
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  // The mask's 1 bits become white, which AND leaves alone.
  COLORREF text = SetTextColor(dest, RGB(0, 0, 0));
  COLORREF background = SetBkColor(dest, RGB(255, 255, 255));
  // XOR, AND, XOR picks a pixel without a temporary copy. With dest 0x0F and source 0x33 the first
  // step gives 0x3C. Where the mask is 1, AND keeps 0x3C and the last XOR restores 0x0F; where it
  // is 0, AND gives 0 and the last XOR leaves 0x33.
  StretchBlt(dest, rect.left, rect.top, width, height, source, 0, 0, sourceWidth, sourceHeight, SRCINVERT);
  StretchBlt(dest, rect.left, rect.top, width, height, mask, 0, 0, sourceWidth, sourceHeight, SRCAND);
  StretchBlt(dest, rect.left, rect.top, width, height, source, 0, 0, sourceWidth, sourceHeight, SRCINVERT);
  SetTextColor(dest, text);
  SetBkColor(dest, background);
}
