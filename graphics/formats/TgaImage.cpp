/*
 * Decodes the bytes of a TGA into 32-bit pixels, and packs rows of stored pixels into run-length
 * packets. Decoding takes two calls on the same bytes: ReadTgaHeader checks the layout and works
 * out where the map and the pixels lie, then DecodeTgaPixels relies on those offsets and sizes.
 * Depth and kind choose a converter for one stored pixel, which is handed down to either the raw
 * or the run-length loop. A refusal travels as an ETgaFormat exception up to these two functions,
 * which turn it into an empty or false result. The packet writer at the end shares no state with
 * the reader.
 */
#include "graphics/formats/TgaImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/ReadRefusal.h"
#include "platform/imaging/ArgbBitmap.h"

namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr BYTE kTopDownBit = 0x20;
constexpr BYTE kRunLengthTypes = 8;
// A loose ceiling: the densest packet is a run of 128 one-byte pixels in two bytes, 64 pixels a
// byte, so no complete picture exceeds it.
constexpr int kMostPixelsPerByte = 128;

enum TgaKind : BYTE { kColourMapped = 1, kTrueColour = 2, kGrey = 3 };

// Clears the run-length bit, so 9, 10 and 11 become 1, 2 and 3. Other values give meaningless
// kinds (12 gives 4), so the result counts only once KnownType has accepted the full type.
BYTE KindOf(BYTE imageType) { return BYTE(imageType & ~kRunLengthTypes); }

bool KnownType(BYTE imageType) {
  return imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 || imageType == 10 ||
         imageType == 11;
}

bool TrueColourDepth(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

// A colour-mapped pixel is an index of one byte, or of two at depths 15 and
// 16; the others take the true-colour depths, and grey also 8 bits.
bool DepthFits(BYTE kind, int depth) {
  if (kind == kColourMapped) return depth == 8 || depth == 15 || depth == 16;
  return TrueColourDepth(depth) || (kind == kGrey && depth == 8);
}

std::uint32_t Opaque(std::uint32_t rgb) { return 0xFF000000u | rgb; }

// Each five-bit part lands in the top of its byte with the low three bits 0, so full intensity is
// 0xF8, not 0xFF. With `alphaBit` the top bit chooses between opaque and transparent: 0x7FFF gives
// 0x00F8F8F8 with it and 0xFFF8F8F8 without.
std::uint32_t FromFiveBits(unsigned v, bool alphaBit) {
  const std::uint32_t alpha = alphaBit ? ((v & 0x8000) != 0 ? 0xFF000000u : 0u) : 0xFF000000u;
  return alpha | (((v >> 10) & 31u) << 19) | (((v >> 5) & 31u) << 11) | ((v & 31u) << 3);
}

// One stored colour (a pixel or a colour-map entry) of `bits` bits.
std::uint32_t ReadColour(const BYTE* p, int bits) {
  switch (bits) {
    case 15:
      return FromFiveBits(le::Get16(p), false);
    case 16:
      return FromFiveBits(le::Get16(p), true);
    case 24:
      return Opaque(std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
    default:
      return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
  }
}

// Every value an index of `Bytes` bytes can take has an entry, so that a
// lookup needs no bounds check; entries the map does not give stay 0.
template <int Bytes>
std::vector<std::uint32_t> ReadPalette(std::span<const BYTE> bytes, const TTgaHeader& header) {
  std::vector<std::uint32_t> palette(std::size_t(1) << (8 * Bytes));
  // Rounded up to whole bytes, so a 15-bit entry takes two.
  const int entryBytes = (header.MapEntryBits + 7) / 8;
  // Entries beyond the index range are dropped. With one-byte indices, MapFirst 250 and MapLength
  // 10 leave 6 entries; MapFirst 300 gives -44, clamped to none.
  const int entries = std::clamp(int(palette.size()) - header.MapFirst, 0, header.MapLength);
  for (int i = 0; i < entries; ++i)
    palette[std::size_t(header.MapFirst + i)] =
        ReadColour(bytes.data() + header.MapOffset + std::size_t(i) * entryBytes, header.MapEntryBits);
  return palette;
}

// Where each file row goes.
struct RowTarget {
  std::uint32_t* pixels;
  std::size_t stride;
  int width;
  int height;
  bool topDown;

  // In a bottom-up picture of height 3, file row 0 goes to row 2 in memory. `fileRow` must be
  // below the height.
  std::uint32_t* Row(int fileRow) const {
    return pixels + stride * std::size_t(topDown ? fileRow : height - 1 - fileRow);
  }
};

// Converts `count` stored pixels of `Bytes` bytes each.
template <int Bytes, typename Convert>
void ConvertRun(const BYTE* in, int count, std::uint32_t* out, const Convert& convert) {
  // Four stored bytes already have the memory layout of a 0xAARRGGBB value, least significant byte
  // first, so they are copied and `convert` is not called.
  if constexpr (Bytes == 4) {
    std::memcpy(out, in, std::size_t(count) * 4);
  } else {
    for (int i = 0; i < count; ++i, in += Bytes) out[i] = convert(in);
  }
}

using ETgaFormat = EReadRefusal<TTgaGuard>;
// Past the fixed header, only the ID field and the colour map are read.
using TTgaCursor = TByteCursor<ETgaFormat, TTgaGuard::MapCut>;
using TPixelCursor = TByteCursor<ETgaFormat, TTgaGuard::Pixels>;

[[noreturn]] void PixelsEndEarly() { throw ETgaFormat("the pixel data ends early", TTgaGuard::Pixels); }

// Whole pixels of `Bytes` bytes the cursor has left, at most `most`.
template <int Bytes>
int PixelsLeft(const TPixelCursor& in, int most) {
  // The division drops a pixel cut off in the middle: 7 bytes left at 3 bytes a pixel give 2.
  return int(std::min(in.Left() / Bytes, std::size_t(most)));
}

template <int Bytes, typename Convert>
void DecodeRaw(TPixelCursor& in, const RowTarget& target, const Convert& convert) {
  // Never 0, because ReadHeader refuses an empty picture; the division below depends on that.
  const std::size_t rowBytes = std::size_t(target.width) * Bytes;
  const auto wholeRows = int(std::min<std::size_t>(std::size_t(target.height), in.Left() / rowBytes));
  // Takes all the complete rows at once, which leaves the cursor at the start of a cut-off row, if
  // there is one.
  const BYTE* at = in.Bytes(std::size_t(wholeRows) * rowBytes);
  // The picture's rows in address order, so that fresh memory is first
  // touched from front to back whichever way the file runs.
  for (int y = 0; y < target.height; ++y) {
    const int fileRow = target.topDown ? y : target.height - 1 - y;
    if (fileRow < wholeRows)
      ConvertRun<Bytes>(at + std::size_t(fileRow) * rowBytes, target.width,
                        target.pixels + target.stride * std::size_t(y), convert);
  }
  if (wholeRows == target.height) return;
  // Fewer bytes than a full row remain here. The whole pixels among them are still stored before
  // the refusal is raised, so the caller's buffer holds everything the data gave.
  const int partial = PixelsLeft<Bytes>(in, target.width);
  ConvertRun<Bytes>(in.Bytes(std::size_t(partial) * Bytes), partial, target.Row(wholeRows), convert);
  PixelsEndEarly();
}

// The pixels as one stream in file order, so a packet may run on into the
// next row.
class PixelStream final {
 public:
  // Keeps a reference, so the target must outlive the stream, and needs a height of at least 1 for
  // Row(0) to lie in the picture.
  explicit PixelStream(const RowTarget& target) : target_(target), out_(target.Row(0)) {}
  bool Full() const { return row_ == target_.height; }
  int RoomInRow() const { return target_.width - x_; }
  std::uint32_t* Next() { return out_ + x_; }
  // `count` may not exceed RoomInRow(): x_ restarts at 0 and carries no surplus into the next row.
  // After the last row out_ stays put, so Next() may be used only while Full() is false.
  void Advance(int count) {
    x_ += count;
    if (x_ < target_.width) return;
    x_ = 0;
    if (++row_ < target_.height) out_ = target_.Row(row_);
  }

 private:
  const RowTarget& target_;
  std::uint32_t* out_;
  int row_ = 0;
  int x_ = 0;
};

template <int Bytes, typename Convert>
void DecodeRunLength(TPixelCursor& in, const RowTarget& target, const Convert& convert) {
  PixelStream stream(target);
  while (!stream.Full()) {
    const BYTE packet = in.U8();
    // The low seven bits hold the count less one, the top bit marks a run: 0x83 repeats one pixel
    // 4 times, 0x03 is followed by 4 separate pixels.
    int count = (packet & 127) + 1;
    if ((packet & 128) != 0) {
      std::uint32_t value;
      ConvertRun<Bytes>(in.Bytes(Bytes), 1, &value, convert);
      // Split at row ends, since the next file row may lie at a lower address or after a gap. At x
      // 8 of a width of 10, a run of 5 is stored as 2 and then 3. What is left of a packet after
      // the last row is ignored.
      while (count > 0 && !stream.Full()) {
        const int n = std::min(count, stream.RoomInRow());
        std::fill_n(stream.Next(), n, value);
        stream.Advance(n);
        count -= n;
      }
      continue;
    }
    while (count > 0 && !stream.Full()) {
      const int n = PixelsLeft<Bytes>(in, std::min(count, stream.RoomInRow()));
      // The count and the room are both at least 1 here, so 0 can only mean that no whole pixel is
      // left.
      if (n == 0) PixelsEndEarly();
      ConvertRun<Bytes>(in.Bytes(std::size_t(n) * Bytes), n, stream.Next(), convert);
      stream.Advance(n);
      count -= n;
    }
  }
}

template <int Bytes, typename Convert>
void DecodeWith(std::span<const BYTE> bytes, const TTgaHeader& header, const RowTarget& target,
                const Convert& convert) {
  TPixelCursor in(bytes.data(), bytes.size(), header.PixelOffset);
  if ((header.ImageType & kRunLengthTypes) != 0)
    DecodeRunLength<Bytes>(in, target, convert);
  else
    DecodeRaw<Bytes>(in, target, convert);
}

template <int Bytes>
void DecodeColourMapped(std::span<const BYTE> bytes, const TTgaHeader& header, const RowTarget& target) {
  // `Bytes` is the size of an index; the size of a map entry comes from MapEntryBits.
  const std::vector<std::uint32_t> palette = ReadPalette<Bytes>(bytes, header);
  if constexpr (Bytes == 1) {
    return DecodeWith<1>(bytes, header, target, [&palette](const BYTE* p) { return palette[*p]; });
  } else {
    // A 15-bit index leaves the top bit of its two bytes unused.
    const unsigned mask = header.PixelDepth == 15 ? 0x7FFFu : 0xFFFFu;
    return DecodeWith<2>(bytes, header, target,
                         [&palette, mask](const BYTE* p) { return palette[le::Get16(p) & mask]; });
  }
}

void DecodeKind(std::span<const BYTE> bytes, const TTgaHeader& header, const RowTarget& target) {
  // Settled before the depth switch, because depths 15 and 16 mean index widths here but colours
  // below.
  if (KindOf(header.ImageType) == kColourMapped)
    return header.PixelDepth == 8 ? DecodeColourMapped<1>(bytes, header, target)
                                  : DecodeColourMapped<2>(bytes, header, target);
  switch (header.PixelDepth) {
    case 8:
      // The multiplication copies the grey value into all three colours: 0x80 becomes 0x808080.
      return DecodeWith<1>(bytes, header, target,
                           [](const BYTE* p) { return Opaque(std::uint32_t(*p) * 0x010101u); });
    case 15:
      return DecodeWith<2>(bytes, header, target, [](const BYTE* p) { return ReadColour(p, 15); });
    case 16:
      return DecodeWith<2>(bytes, header, target, [](const BYTE* p) { return ReadColour(p, 16); });
    case 24:
      return DecodeWith<3>(bytes, header, target, [](const BYTE* p) { return ReadColour(p, 24); });
    default:
      return DecodeWith<4>(bytes, header, target, [](const BYTE* p) { return ReadColour(p, 32); });
  }
}

TTgaHeader ReadHeader(std::span<const BYTE> bytes) {
  using enum TTgaGuard;
  TTgaCursor in(bytes.data(), bytes.size());
  // Asked for in one step, so that a short file is refused as Header; the cursor's own refusal
  // would be MapCut.
  in.Need(kHeaderSize, Header);
  TTgaHeader header;
  const BYTE idLength = in.U8();
  const bool hasMap = in.U8() == 1;
  header.ImageType = in.U8();
  header.MapFirst = in.U16();
  header.MapLength = in.U16();
  header.MapEntryBits = in.U8();
  in.Skip(4);  // the origin
  header.Width = in.U16();
  header.Height = in.U16();
  header.PixelDepth = in.U8();
  header.TopDown = (in.U8() & kTopDownBit) != 0;
  const BYTE kind = KindOf(header.ImageType);
  // Has to come before the other checks, which rely on a valid `kind`.
  if (!KnownType(header.ImageType)) throw ETgaFormat("an unknown image type", Type);
  if (!DepthFits(kind, header.PixelDepth)) throw ETgaFormat("a depth the type does not take", Depth);
  if (kind == kColourMapped && (!hasMap || !TrueColourDepth(header.MapEntryBits)))
    throw ETgaFormat("no colour map the type can use", ColourMap);
  in.Skip(idLength);
  header.MapOffset = in.Position();
  // A map is stepped over even when a true-colour or grey picture carries one, since its bytes
  // still lie before the pixels.
  in.Skip(hasMap ? std::size_t(header.MapLength) * std::size_t((header.MapEntryBits + 7) / 8) : 0);
  header.PixelOffset = in.Position();
  // Widened to 64 bits: 65535 x 65535 is 4294836225, too large for an int.
  const std::int64_t pixels = std::int64_t(header.Width) * header.Height;
  // Stops a tiny file from claiming a huge picture before pixels are decoded: 100 bytes left allow
  // at most 12800. Passing does not prove the data complete; the decoding loops find that out.
  if (pixels == 0 || pixels > kMaxArgbPixels || pixels > std::int64_t(in.Left()) * kMostPixelsPerByte)
    throw ETgaFormat("a size the bytes cannot describe", Size);
  return header;
}

}  // namespace

std::optional<TTgaHeader> ReadTgaHeader(std::span<const BYTE> Bytes) {
  // Cleared first, so that a refusal read afterwards belongs to this call.
  TRefusal<TTgaGuard>::Clear();
  return RefusedAs<TTgaGuard>(std::optional<TTgaHeader>(), [&] { return std::optional(ReadHeader(Bytes)); });
}

bool DecodeTgaPixels(std::span<const BYTE> Bytes, const TTgaHeader& Header, std::uint32_t* Pixels,
                     std::size_t Stride) {
  // `Header` must come from ReadTgaHeader on the same bytes, as its offsets, depth and size are
  // not checked again. `Pixels` needs room for Height rows at `Stride`, which must be at least the
  // width.
  const RowTarget target{Pixels, Stride, Header.Width, Header.Height, Header.TopDown};
  TRefusal<TTgaGuard>::Clear();
  return RefusedAsFalse<TTgaGuard>([&] {
    DecodeKind(Bytes, Header, target);
    return true;
  });
}

namespace {

constexpr int kMostPixelsPerPacket = 128;

// Compares the stored bytes, so 32-bit pixels that differ only in alpha do not form a run.
bool SamePixel(const BYTE* a, const BYTE* b, int pixelBytes) {
  return std::memcmp(a, b, std::size_t(pixelBytes)) == 0;
}

// Equal pixels from x on, at most a packet's worth.
int RunFrom(const BYTE* row, int x, int width, int pixelBytes) {
  // Starts at 1 for the pixel at x itself, which must lie in the row.
  int run = 1;
  const BYTE* first = row + std::ptrdiff_t(x) * pixelBytes;
  while (x + run < width && run < kMostPixelsPerPacket &&
         SamePixel(first, first + std::ptrdiff_t(run) * pixelBytes, pixelBytes))
    ++run;
  return run;
}

}  // namespace

// Scanning ends at `Width`, so no packet crosses into another row, and a width of 0 appends
// nothing. The row A A B C C becomes 0x81 A, 0x00 B, 0x81 C.
void AppendTgaRunLengthRow(std::vector<BYTE>& Out, const BYTE* Row, int Width, int PixelBytes) {
  int x = 0;
  while (x < Width) {
    const BYTE* first = Row + std::ptrdiff_t(x) * PixelBytes;
    const int run = RunFrom(Row, x, Width, PixelBytes);
    if (run >= 2) {
      Out.push_back(BYTE(0x80 | (run - 1)));
      Out.insert(Out.end(), first, first + PixelBytes);
      x += run;
      continue;
    }
    // Raw pixels up to the next pixel that starts a run.
    int count = 1;
    // Stopping before a pair leaves it to the next turn of the outer loop, which writes it as a
    // run. The limit of 128 keeps count - 1 within seven bits, so the top bit stays clear and
    // marks the packet as raw.
    while (x + count < Width && count < kMostPixelsPerPacket &&
           RunFrom(Row, x + count, Width, PixelBytes) < 2)
      ++count;
    Out.push_back(BYTE(count - 1));
    Out.insert(Out.end(), first, first + std::ptrdiff_t(count) * PixelBytes);
    x += count;
  }
}
