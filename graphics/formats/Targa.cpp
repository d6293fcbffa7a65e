/*
 * Reads and writes TGA pictures, held as two 32-bit bitmaps: the colour, and the alpha as a grey
 * mask. Stream and clipboard loads both end in TakeTga, and refusals thrown on the way leave as
 * EInvalidGraphic through LoadRefusing. Each load also records pixel kind, alpha and source
 * format, from which SaveToStream picks the depth and compression. A ".bmp" file name goes to the
 * colour bitmap's own reader or writer instead.
 */
#include "graphics/formats/Targa.h"

#include <climits>
#include <cstring>
#include <vector>

#include "graphics/formats/TgaImage.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/ReadRefusal.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"

namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr BYTE kUncompressedTrueColour = 2;
constexpr BYTE kRunLengthTrueColour = 10;
// The bit that marks run-length coding in an image type: 10 is 2 with this bit set.
constexpr BYTE kRunLengthTypes = 8;
constexpr BYTE kColourMapped = 1;
constexpr std::size_t kClipboardLengthSize = 4;
const char* const kInvalidTga = "TGA image is not valid";

std::unique_ptr<TBitmap> NewBitmap32(int width, int height) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  bitmap->SetSize(width, height);
  return bitmap;
}

bool IsBmpName(const std::string& fileName) { return UpperCase(ExtractFileExt(fileName)) == ".BMP"; }

// With the run-length bit masked off, types 1 and 9 both count as indexed whatever their depth.
// Depths not listed, such as 8-bit grey, fall to the same kind.
TTargaPixelKind PixelKindOf(const TTgaHeader& header) {
  if ((header.ImageType & ~kRunLengthTypes) == kColourMapped) return tpkIndexedOrGrey;
  switch (header.PixelDepth) {
    case 15:
    case 16:
      return tpk16Bit;
    case 24:
      return tpk24Bit;
    case 32:
      return tpk32Bit;
    default:
      return tpkIndexedOrGrey;
  }
}

// Relies on the enum placing each run-length form three after its plain one: type 2 gives 2, type
// 10 gives 2 + 3 = 5.
TTargaSourceFormat SourceFormatOf(BYTE imageType) {
  const int kind = imageType & ~kRunLengthTypes;
  return TTargaSourceFormat((imageType & kRunLengthTypes) != 0 ? kind + 3 : kind);
}

using ETgaFormat = EReadRefusal<TTgaGuard>;
// A clipboard block shorter than its length field says has no whole TGA.
using TClipboardCursor = TByteCursor<ETgaFormat, TTgaGuard::Source>;

std::vector<BYTE> ReadRest(TStream& stream) {
  const std::int64_t rest = stream.Size() - stream.Position();
  // A position past the end makes the rest negative, and ReadBuffer takes a signed 32-bit count.
  if (rest < 0 || rest > INT32_MAX) throw ETgaFormat("no TGA from the stream's position", TTgaGuard::Source);
  std::vector<BYTE> bytes(std::size_t(rest), 0);
  stream.ReadBuffer(bytes.data(), std::int32_t(rest));
  return bytes;
}

// The TGA behind the block's 32-bit length field.
std::span<const BYTE> ClipboardTga(std::span<const BYTE> block) {
  TClipboardCursor in(block.data(), block.size());
  // The field decides where the TGA ends, because GlobalSize may report more bytes than were asked
  // for.
  const auto length = std::int32_t(in.U32());
  if (length < 0) throw ETgaFormat("a negative length", TTgaGuard::Source);
  return {in.Bytes(std::size_t(length)), std::size_t(length)};
}

TTgaHeader HeaderOf(std::span<const BYTE> bytes) {
  const std::optional<TTgaHeader> header = ReadTgaHeader(bytes);
  // Passes on the reason ReadTgaHeader recorded, so the rethrow does not replace it with a vaguer
  // one.
  if (!header) throw ETgaFormat("not a TGA this reader takes", LastRefusal<TTgaGuard>());
  return *header;
}

std::vector<std::uint32_t> PixelsOf(std::span<const BYTE> bytes, const TTgaHeader& header) {
  std::vector<std::uint32_t> pixels(std::size_t(header.Width) * std::size_t(header.Height));
  if (!DecodeTgaPixels(bytes, header, pixels.data(), std::size_t(header.Width)))
    throw ETgaFormat("the pixel data ends early", TTgaGuard::Pixels);
  return pixels;
}

// Runs a load at a public call: a TGA refused raises EInvalidGraphic, its
// data cut short or not a TGA this reader takes.
template <class Body>
void LoadRefusing(Body&& body) {
  // The message below is chosen from the last recorded refusal, so one left by an earlier load
  // must go first.
  TRefusal<TTgaGuard>::Clear();
  if (!RefusedAsFalse<TTgaGuard>([&] {
        body();
        return true;
      }))
    throw EInvalidGraphic(LastRefusal<TTgaGuard>() == TTgaGuard::Pixels ? "TGA image data is incomplete"
                                                                        : kInvalidTga);
}

// The colour goes to the colour image's blue, green and red bytes; the
// alpha, when the file has it, to all three of the mask's.
void StorePixels(const std::vector<std::uint32_t>& pixels, int width, bool withAlpha, TBitmap& colour,
                 TBitmap& mask) {
  for (int y = 0; y < colour.Height(); ++y) {
    auto* colourRow = reinterpret_cast<std::uint32_t*>(colour.ScanLine(y));
    auto* maskRow = reinterpret_cast<std::uint32_t*>(mask.ScanLine(y));
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
      colourRow[x] = argb & 0x00FFFFFFu;
      // The multiplication repeats the alpha in three bytes: 0x80 becomes 0x808080. Without alpha
      // the mask is white, that is, opaque.
      maskRow[x] = withAlpha ? (argb >> 24) * 0x010101u : 0x00FFFFFFu;
    }
  }
}

// Bytes not set stay 0: no id field, no colour map and, in the last byte, a bottom-left origin.
// The rows must therefore follow bottom first.
void WriteHeader(TStream& stream, BYTE imageType, BYTE depth, int width, int height) {
  BYTE header[kHeaderSize] = {};
  header[2] = imageType;
  le::Put16(header + 12, WORD(width));
  le::Put16(header + 14, WORD(height));
  header[16] = depth;
  stream.WriteBuffer(header, sizeof header);
}

// One pixel of the colour image (and the mask's blue byte as alpha) in the
// file's form.
void AppendPixel(std::vector<BYTE>& out, const BYTE* colour, const BYTE* mask, BYTE depth) {
  if (depth == 16) {
    // Five bits a channel, blue lowest and the top bit 0. Blue 255, green 128, red 0 give 31 + (16
    // << 5) = 543, stored as 1F 02.
    const unsigned v = (colour[0] >> 3) | ((colour[1] >> 3) << 5) | ((colour[2] >> 3) << 10);
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
    return;
  }
  out.insert(out.end(), colour, colour + 3);
  if (depth == 32) out.push_back(mask[0]);
}

}  // namespace

// Both bitmaps exist from the start, so the other methods use them without a null check.
TTarga::TTarga() : colour_(NewBitmap32(0, 0)), mask_(NewBitmap32(0, 0)) {}
TTarga::~TTarga() = default;

void TTarga::TakeTga(std::span<const BYTE> bytes) {
  const TTgaHeader header = HeaderOf(bytes);
  const std::vector<std::uint32_t> pixels = PixelsOf(bytes, header);
  const bool withAlpha = header.PixelDepth == 32;
  std::unique_ptr<TBitmap> colour = NewBitmap32(header.Width, header.Height);
  std::unique_ptr<TBitmap> mask = NewBitmap32(header.Width, header.Height);
  StorePixels(pixels, header.Width, withAlpha, *colour, *mask);
  // Whatever can refuse the data has run by now, so a failed load leaves the previous picture in
  // place.
  colour_ = std::move(colour);
  mask_ = std::move(mask);
  pixelKind_ = PixelKindOf(header);
  hasAlpha_ = withAlpha;
  sourceFormat_ = SourceFormatOf(header.ImageType);
  Changed();
}

// Takes everything from the current position to the stream's end, so nothing else can follow the
// TGA.
void TTarga::LoadFromStream(TStream& stream) {
  LoadRefusing([&] { TakeTga(ReadRest(stream)); });
}

void TTarga::LoadFromFile(const std::string& fileName) {
  if (!IsBmpName(fileName)) return TGraphic::LoadFromFile(fileName);
  std::unique_ptr<TBitmap> colour = NewBitmap32(0, 0);
  colour->LoadFromFile(fileName);
  // The file brings its own pixel format, while saving steps through the rows four bytes a pixel.
  colour->SetPixelFormat(pf32bit);
  // Only the size matters here: with the values set below, SaveToStream writes 24 bits and no mask
  // byte.
  mask_ = NewBitmap32(colour->Width(), colour->Height());
  colour_ = std::move(colour);
  pixelKind_ = tpk24Bit;
  hasAlpha_ = false;
  sourceFormat_ = tsfNone;
  Changed();
}

void TTarga::SaveToStream(TStream& stream) {
  // The save loop takes a mask row for every colour row, even at depths that write no alpha, so
  // the sizes must agree.
  if (mask_->Width() != Width() || mask_->Height() != Height()) mask_->SetSize(Width(), Height());
  const bool runLength = sourceFormat_ == tsfRunLengthTrueColour;
  BYTE depth = 24;
  // A run-length picture is written at 32 bits with alpha and 24 without, so a 16-bit one grows to
  // 24. Uncompressed output keeps 16 or 32 by the pixel kind; indexed and grey pictures become
  // 24-bit.
  if (runLength ? hasAlpha_ : pixelKind_ == tpk32Bit) depth = 32;
  if (!runLength && pixelKind_ == tpk16Bit) depth = 16;
  WriteHeader(stream, runLength ? kRunLengthTrueColour : kUncompressedTrueColour, depth, Width(), Height());
  const int pixelBytes = depth / 8;
  std::vector<BYTE> row;
  std::vector<BYTE> out;
  for (int y = Height() - 1; y >= 0; --y) {
    const BYTE* colour = colour_->ScanLine(y);
    const BYTE* mask = mask_->ScanLine(y);
    row.clear();
    for (int x = 0; x < Width(); ++x) AppendPixel(row, colour + 4 * x, mask + 4 * x, depth);
    out.clear();
    if (runLength) {
      // Rows are packed one at a time, so no run crosses from one row into the next.
      AppendTgaRunLengthRow(out, row.data(), Width(), pixelBytes);
    } else {
      // The swap spares a copy; the buffer that row gets back is cleared on the next pass.
      out.swap(row);
    }
    stream.WriteBuffer(out.data(), std::int32_t(out.size()));
  }
}

void TTarga::SaveToFile(const std::string& fileName) {
  // A BMP gets the colour alone; the mask is not saved.
  if (IsBmpName(fileName)) return colour_->SaveToFile(fileName);
  TGraphic::SaveToFile(fileName);
}

void TTarga::LoadFromClipboardFormat(UINT format, HGLOBAL data, HPALETTE palette) {
  if (format != kTargaClipboardFormat) return TGraphic::LoadFromClipboardFormat(format, data, palette);
  // The block is copied and unlocked before parsing, so a refusal thrown there cannot leave it
  // locked.
  std::vector<BYTE> block(GlobalSize(data));
  const void* bytes = GlobalLock(data);
  if (bytes != nullptr && !block.empty()) std::memcpy(block.data(), bytes, block.size());
  GlobalUnlock(data);
  // After a failed lock the empty block makes the length read refuse the load.
  if (bytes == nullptr) block.clear();
  LoadRefusing([&] { TakeTga(ClipboardTga(block)); });
}

void TTarga::SaveToClipboardFormat(UINT& format, HGLOBAL& data, HPALETTE& palette) {
  TMemoryStream stream;
  SaveToStream(stream);
  const auto length = std::size_t(stream.Size());
  // The block is the length field plus the TGA: an uncompressed 2 by 2 picture at 24 bits takes 4
  // + 18 + 12 = 34 bytes. It is handed to the caller through data.
  data = GlobalAlloc(GMEM_MOVEABLE, kClipboardLengthSize + length);
  auto* block = static_cast<BYTE*>(GlobalLock(data));
  // Locking a handle of 0 also gives null, so this one check covers a failed allocation too.
  if (block == nullptr) throw EOutOfResources("Out of system resources");
  le::Put32(block, DWORD(length));
  std::memcpy(block + kClipboardLengthSize, stream.Memory(), length);
  GlobalUnlock(data);
  format = kTargaClipboardFormat;
  palette = 0;
}

void TTarga::Assign(const TPersistent* source) {
  auto targa = dynamic_cast<const TTarga*>(source);
  if (targa == nullptr) return TGraphic::Assign(source);
  if (targa == this) return;
  // Assigns the contents, not the pointers, so each picture keeps its own pair of bitmaps.
  colour_->Assign(targa->colour_.get());
  mask_->Assign(targa->mask_.get());
  pixelKind_ = targa->pixelKind_;
  hasAlpha_ = targa->hasAlpha_;
  sourceFormat_ = targa->sourceFormat_;
  Changed();
}

void TTarga::Draw(TCanvas& canvas, const RECT& rect) { canvas.StretchDraw(rect, colour_.get()); }

namespace {

// Linked in with the class, so every picture of the program reads ".tga".
[[maybe_unused]] const bool kRegistered = [] {
  // Runs during static initialisation, before main; the flag exists only to trigger it.
  TPicture::RegisterFileFormat("tga", "Targa image", GraphicClassOf<TTarga>);
  TPicture::RegisterClipboardFormat(kTargaClipboardFormat, GraphicClassOf<TTarga>);
  return true;
}();

}  // namespace
