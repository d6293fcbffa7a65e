/*
 * Reads a whole metafile stream into memory, works out which of two kinds it holds and keeps
 * bytes, kind and pixel size together in one image. Loading builds the new image completely before
 * storing it, so a throw on the way leaves the old picture. Saving and drawing branch on the
 * stored kind.
 */
#include "platform/vcl/graphics/Metafile.h"

#include <cmath>
#include <utility>

#include "platform/metafile/MetafilePlayer.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"

namespace {

constexpr int kPixelsPerInch = 96;
constexpr int kHundredthsPerInch = 2540;
// Larger streams are not taken for metafiles.
constexpr std::int64_t kMaxMetafileBytes = 64 << 20;

[[noreturn]] void InvalidMetafile() { throw EInvalidGraphic("Metafile is not valid"); }

// Rounds to the nearest whole number and gives 0 for a zero denominator. For example, 100 pixels
// make 100 * 2540 / 96 = 2645.8, so 2646 hundredths of a millimetre.
int Scaled(double value, double numerator, double denominator) {
  return denominator != 0 ? int(std::lround(value * numerator / denominator)) : 0;
}

}  // namespace

void TMetafile::SetWidth(int width) {
  image_.width = width;
  Changed();
}

void TMetafile::SetHeight(int height) {
  image_.height = height;
  Changed();
}

int TMetafile::MMWidth() const { return Scaled(image_.width, kHundredthsPerInch, kPixelsPerInch); }

int TMetafile::MMHeight() const { return Scaled(image_.height, kHundredthsPerInch, kPixelsPerInch); }

void TMetafile::LoadFromStream(TStream& stream) {
  const std::int64_t available = stream.Size() - stream.Position();
  if (available <= 0 || available > kMaxMetafileBytes) InvalidMetafile();
  std::vector<BYTE> bytes(static_cast<std::size_t>(available));
  stream.ReadBuffer(bytes.data(), std::int32_t(bytes.size()));
  PlaceableMetaHeader box;
  if (ReadPlaceableMetaHeader(bytes.data(), bytes.size(), box)) {
    const BYTE* body = bytes.data() + kPlaceableHeaderSize;
    const std::size_t size = bytes.size() - kPlaceableHeaderSize;
    // Scaled would turn a zero inch into a size of 0, so such a box is refused here along with
    // empty or reversed ones.
    if (box.inch == 0 || box.right <= box.left || box.bottom <= box.top || !IsWindowsMetafile(body, size))
      InvalidMetafile();
    // Bytes after the metafile's own length are dropped. A box 2880 units wide at 1440 units an
    // inch becomes 192 pixels.
    image_ = Image{std::vector<BYTE>(body, body + WindowsMetafileBytes(body)), false, box,
                   Scaled(box.right - box.left, kPixelsPerInch, box.inch),
                   Scaled(box.bottom - box.top, kPixelsPerInch, box.inch)};
  } else if (IsEnhancedMetafile(bytes.data(), bytes.size())) {
    const ENHMETAHEADER header = ReadEnhancedHeader(bytes.data());
    bytes.resize(header.nBytes);
    // The frame is in 0.01 mm; subtracting as double keeps extreme bounds from overflowing.
    image_ = Image{
        std::move(bytes), true, PlaceableMetaHeader{},
        Scaled(double(header.rclFrame.right) - header.rclFrame.left, kPixelsPerInch, kHundredthsPerInch),
        Scaled(double(header.rclFrame.bottom) - header.rclFrame.top, kPixelsPerInch, kHundredthsPerInch)};
  } else {
    InvalidMetafile();
  }
  Changed();
}

void TMetafile::SaveToStream(TStream& stream) {
  if (image_.bits.empty()) return;
  // The bits are kept without the placeable header, so it is rebuilt from the box and written
  // first.
  if (!image_.enhanced) {
    const std::vector<BYTE> header = PlaceableMetaHeaderBytes(image_.box);
    stream.WriteBuffer(header.data(), std::int32_t(header.size()));
  }
  stream.WriteBuffer(image_.bits.data(), std::int32_t(image_.bits.size()));
}

void TMetafile::Assign(const TPersistent* source) {
  auto metafile = dynamic_cast<const TMetafile*>(source);
  if (source != nullptr && metafile == nullptr) return TGraphic::Assign(source);
  // Self-assignment reports no change; a null source empties the picture.
  if (metafile == this) return;
  image_ = metafile != nullptr ? metafile->image_ : Image{};
  Changed();
}

void TMetafile::Draw(TCanvas& canvas, const RECT& rect) {
  const std::vector<BYTE>& bits = image_.bits;
  if (bits.empty()) return;
  if (image_.enhanced) {
    PlayEnhancedMetafile(canvas.Handle(), bits.data(), bits.size(), rect);
  } else {
    PlayWindowsMetafile(canvas.Handle(), bits.data(), bits.size(), &image_.box, &rect);
  }
}
