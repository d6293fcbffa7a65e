/*
 * Encodes packed DIBs as DEX images and decodes them again. On the writing side EncodeDex builds
 * the whole compressed image in memory, and the stream, file and buffer calls differ in where they
 * put it. On the reading side files and buffers both go through LoadDibExFromStream, where ReadDex
 * takes the header, the colour block and the alpha block in stored order. A failed check throws,
 * and LoadDibExFromStream alone frees what had been read and answers 0. The object makers pass the
 * resulting blocks on to MakeDibObject.
 */
#include "graphics/formats/DexImage.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/formats/PackedDib.h"
#include "graphics/formats/ZlibBlock.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/FileReplacement.h"

namespace {

// A caller's memory read through the stream interface; it never writes.
class TBufferStream final : public TStream {
 public:
  // Keeps the pointer without copying, so the caller's memory must outlive the stream.
  TBufferStream(const BYTE* data, SIZE_T size) : data_(data), size_(std::int64_t(size)) {}

  std::int32_t Read(void* buffer, std::int32_t count) override {
    // Gives a short count at the end and 0 past it: with 100 bytes, 24 asked at position 90 give
    // 10, and at position 120 none. A negative count is raised to 0 first, since clamp needs its
    // upper bound no lower than its lower one.
    const std::int64_t n = std::clamp<std::int64_t>(size_ - position_, 0, std::max(count, 0));
    if (n > 0) std::memcpy(buffer, data_ + position_, std::size_t(n));
    position_ += n;
    return std::int32_t(n);
  }
  std::int32_t Write(const void*, std::int32_t) override { return 0; }
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
    const std::int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position_ : size_;
    // Only the lower end is limited; a position past the end is allowed, and Read then returns 0.
    position_ = std::max<std::int64_t>(base + offset, 0);
    return position_;
  }
  void SetSize(std::int64_t) override {}

 private:
  const BYTE* data_;
  std::int64_t size_;
  std::int64_t position_ = 0;
};

// The bytes a packed DIB occupies, from the start of its block; empty when
// the block is not sound.
std::span<const BYTE> PictureBytes(HGLOBAL block, const BYTE* locked) {
  TPackedDibLayout layout;
  if (locked == nullptr || !CheckPackedDib(locked, GlobalSize(block), layout)) return {};
  return {locked, PictureSize(layout)};
}

bool DeflatePicture(HGLOBAL block, std::vector<BYTE>& out) {
  const auto* locked = static_cast<const BYTE*>(GlobalLock(block));
  const std::span<const BYTE> bytes = PictureBytes(block, locked);
  // Deflated before the unlock, while the span still points to locked memory.
  if (!bytes.empty()) out = DeflateBest(bytes);
  GlobalUnlock(block);
  // An unsound block leaves `out` as it came, so callers must pass it empty for this to report the
  // failure.
  return !out.empty();
}

// Header, deflated colour block and deflated alpha block, as they are stored;
// empty when a block is not a sound packed DIB.
std::vector<BYTE> EncodeDex(HGLOBAL color, HGLOBAL alpha) {
  TPackedDibLayout layout;
  std::vector<BYTE> colorData, alphaData;
  if (!PackedDibLayout(color, layout) || !DeflatePicture(color, colorData)) return {};
  // Without an alpha block alphaData stays empty, and the AlphaSize of 0 that follows tells
  // readers there is none.
  if (alpha != 0 && !DeflatePicture(alpha, alphaData)) return {};
  TDexHeader header;
  header.BitCount = layout.BitCount;
  header.ColorSize = DWORD(colorData.size());
  header.AlphaSize = LONG(alphaData.size());
  // The stored sizes are known only after deflating, so the header is filled last: blocks of 1000
  // and 300 bytes give 24 + 1000 + 300 = 1324.
  header.TotalSize = kDexHeaderSize + header.ColorSize + DWORD(header.AlphaSize);
  std::vector<BYTE> image(kDexHeaderSize);
  WriteDexHeader(image.data(), header);
  image.insert(image.end(), colorData.begin(), colorData.end());
  image.insert(image.end(), alphaData.begin(), alphaData.end());
  return image;
}

// Inflates no more than the picture its own header describes, and no more
// than the stored bytes can hold.
HGLOBAL InflatePicture(std::span<const BYTE> stored) {
  TInflater inflater(stored);
  BYTE head[kBitmapInfoHeaderSize];
  TPackedDibLayout layout;
  // Checked as if the block could hold anything: this yields the size the
  // header implies.
  if (!inflater.Read(head, sizeof head) ||
      !CheckPackedDib(head, std::numeric_limits<std::size_t>::max(), layout))
    return 0;
  const std::size_t size = PictureSize(layout);
  // Tested before allocating, so a few stored bytes whose header declares a huge picture do not
  // reserve memory for it.
  if (size > InflateBound(stored.size())) return 0;
  const HGLOBAL block = GlobalAlloc(GHND, size);
  auto* target = static_cast<BYTE*>(GlobalLock(block));
  // Covers a failed allocation as well as a failed lock.
  if (target == nullptr) {
    GlobalFree(block);
    return 0;
  }
  // The whole stream again, its header included, in one piece.
  const bool whole = InflateWhole(stored, target, size);
  GlobalUnlock(block);
  if (whole) return block;
  GlobalFree(block);
  return 0;
}

HGLOBAL UnpackBlock(std::span<const BYTE> stored, DWORD version) {
  // Every version but DEX_VERSION_ZLIB is taken as plain stored bytes. DexHeaderIsValid does not
  // look at the version, so it falls to TakePackedDib to turn down bytes that form no picture.
  const HGLOBAL block = version == DEX_VERSION_ZLIB ? InflatePicture(stored) : BlockOfBytes(stored);
  return TakePackedDib(block);
}

// The stored bytes of the next block; false when the stream ends first.
bool ReadStored(TStream& stream, DWORD size, std::vector<BYTE>& out) {
  // The size comes from the image, so it is compared with what is left before the buffer grows to
  // it: at position 24 of a 200-byte stream 176 is accepted and 177 refused. The first limit keeps
  // the count within what Read can take.
  if (size > DWORD(INT32_MAX) || std::int64_t(size) > stream.Size() - stream.Position()) return false;
  out.resize(size);
  return stream.Read(out.data(), std::int32_t(size)) == std::int32_t(size);
}

// The checks that refuse a block: its stored bytes run past the stream's
// end, or they do not unpack into a sound packed DIB.
struct TBlockGuards {
  TDexGuard Cut;
  TDexGuard Damaged;
};
constexpr TBlockGuards kColorGuards{TDexGuard::ColorCut, TDexGuard::ColorBlock};
constexpr TBlockGuards kAlphaGuards{TDexGuard::AlphaCut, TDexGuard::AlphaBlock};

using EDexFormat = EReadRefusal<TDexGuard>;

// Reads and unpacks the next block; throws the check that refused it.
HGLOBAL ReadBlock(TStream& stream, DWORD size, DWORD version, TBlockGuards guards) {
  std::vector<BYTE> stored;
  if (!ReadStored(stream, size, stored)) throw EDexFormat("a block past the end", guards.Cut);
  const HGLOBAL block = UnpackBlock(stored, version);
  if (block == 0) throw EDexFormat("a block that does not unpack", guards.Damaged);
  return block;
}

bool AlphaFits(HGLOBAL color, HGLOBAL alpha) {
  TPackedDibLayout c, a;
  return PackedDibLayout(color, c) && PackedDibLayout(alpha, a) && a.BitCount == 8 && a.Width == c.Width &&
         a.Height == c.Height;
}

// The header's depth becomes the readers' result, from which MakeDibObject is told the kind of
// object, so it must agree with the picture itself.
bool ColorMatchesHeader(HGLOBAL color, const TDexHeader& header) {
  TPackedDibLayout c;
  return PackedDibLayout(color, c) && c.BitCount == header.BitCount;
}

// The blocks go to `color` and `alpha` as they are read, so that the caller
// frees what was read before a check refused.
DWORD ReadDex(TStream* stream, HGLOBAL& color, HGLOBAL& alpha) {
  using enum TDexGuard;
  BYTE bytes[kDexHeaderSize];
  if (stream == nullptr || stream->Read(bytes, kDexHeaderSize) != std::int32_t(kDexHeaderSize))
    throw EDexFormat("fewer bytes than the header", Header);
  const TDexHeader header = ReadDexHeader(bytes);
  if (!DexHeaderIsValid(header)) throw EDexFormat("no DEX signature", Signature);
  // Stored in the caller's variable before the next check, because a throw from here on leaves the
  // freeing to LoadDibExFromStream.
  color = ReadBlock(*stream, header.ColorSize, header.Version, kColorGuards);
  if (!ColorMatchesHeader(color, header)) throw EDexFormat("a depth other than the header's", ColorDepth);
  // AlphaSize is signed: zero and negative values both mean no alpha block, and the cast below
  // sees positive values alone.
  if (header.AlphaSize > 0) {
    alpha = ReadBlock(*stream, DWORD(header.AlphaSize), header.Version, kAlphaGuards);
    if (!AlphaFits(color, alpha)) throw EDexFormat("an alpha plane that does not fit", AlphaShape);
  }
  return header.BitCount;
}

}  // namespace

// Fields are read one by one because the disk form is packed: ColorSize at 14 follows a two-byte
// field, where a struct in memory would have padding. Bytes must hold 24 bytes, and nothing is
// validated here.
TDexHeader ReadDexHeader(const BYTE* Bytes) {
  TDexHeader h;
  h.Signature = le::Get32(Bytes);
  h.Version = le::Get32(Bytes + 4);
  h.TotalSize = le::Get32(Bytes + 8);
  h.BitCount = le::Get16(Bytes + 12);
  h.ColorSize = le::Get32(Bytes + 14);
  h.AlphaSize = le::GetI32(Bytes + 18);
  h.HeaderSize = le::Get16(Bytes + 22);
  return h;
}

// The offsets must stay the same as in ReadDexHeader.
void WriteDexHeader(BYTE* Bytes, const TDexHeader& Header) {
  le::Put32(Bytes, Header.Signature);
  le::Put32(Bytes + 4, Header.Version);
  le::Put32(Bytes + 8, Header.TotalSize);
  le::Put16(Bytes + 12, Header.BitCount);
  le::Put32(Bytes + 14, Header.ColorSize);
  le::Put32(Bytes + 18, DWORD(Header.AlphaSize));
  le::Put16(Bytes + 22, Header.HeaderSize);
}

// Version, block sizes and TotalSize are not judged here. The readers find the end of an image
// from its two block sizes and do not consult TotalSize.
bool DexHeaderIsValid(const TDexHeader& Header) {
  return Header.Signature == DEX_SIGNATURE && Header.HeaderSize == kDexHeaderSize;
}

std::vector<BYTE> EncodeRawDex(HGLOBAL Color) {
  TPackedDibLayout layout;
  if (!PackedDibLayout(Color, layout)) return {};
  TDexHeader header;
  header.Version = DEX_VERSION_RAW;
  header.BitCount = layout.BitCount;
  header.ColorSize = DWORD(PictureSize(layout));
  // AlphaSize keeps its default of 0. A 24-bit picture of 2 x 2 pixels takes 40 + 2 * 8 = 56
  // bytes, which makes an image of 80.
  header.TotalSize = kDexHeaderSize + header.ColorSize;
  std::vector<BYTE> image(header.TotalSize);
  WriteDexHeader(image.data(), header);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(Color));
  std::memcpy(image.data() + kDexHeaderSize, bytes, header.ColorSize);
  GlobalUnlock(Color);
  return image;
}

DWORD SaveDibExToStream(TStream* Stream, HGLOBAL Color, HGLOBAL Alpha) {
  const std::vector<BYTE> image = EncodeDex(Color, Alpha);
  if (Stream == nullptr || image.empty()) return 0;
  const auto size = std::int32_t(image.size());
  // A short write also counts as failure, though the bytes already taken stay in the stream.
  return Stream->Write(image.data(), size) == size ? DWORD(size) : 0;
}

bool SaveDibExFile(const char* FileName, HGLOBAL Color, HGLOBAL Alpha) {
  return ReplaceFileWith(FileName, [&](TStream& file) { return SaveDibExToStream(&file, Color, Alpha) > 0; });
}

DWORD SaveDibExToBuffer(BYTE* Buffer, SIZE_T Capacity, HGLOBAL Color, HGLOBAL Alpha) {
  const std::vector<BYTE> image = EncodeDex(Color, Alpha);
  // The image is complete before its size is compared, so Buffer is left untouched on failure.
  if (Buffer == nullptr || image.empty() || image.size() > Capacity) return 0;
  std::memcpy(Buffer, image.data(), image.size());
  return DWORD(image.size());
}

DWORD GetDEXSize(HGLOBAL Color, HGLOBAL Alpha) {
  TPackedDibLayout layout;
  if (!PackedDibLayout(Color, layout)) return 0;
  // An upper bound worked out without compressing, so the image written is usually smaller. The
  // sum is kept in 64 bits because two large bounds can pass the range of a DWORD; such a sum
  // gives 0 instead of wrapping to a size too small for the image.
  std::uint64_t size = kDexHeaderSize + DeflateBound(PictureSize(layout));
  if (Alpha != 0) {
    if (!PackedDibLayout(Alpha, layout)) return 0;
    size += DeflateBound(PictureSize(layout));
  }
  return size > 0xFFFFFFFFu ? 0 : DWORD(size);
}

DWORD LoadDibExFromStream(TStream* Stream, HGLOBAL& Color, HGLOBAL& Alpha) {
  // Cleared first so that LastRefusal speaks of this call and not an earlier one.
  TRefusal<TDexGuard>::Clear();
  // Zeroed before reading, so the clean-up below cannot free a handle the caller happened to pass
  // in.
  Color = Alpha = 0;
  const DWORD bitCount = RefusedAs<TDexGuard>(DWORD(0), [&] { return ReadDex(Stream, Color, Alpha); });
  if (bitCount == 0) {
    // When the alpha block is refused, the colour block has already been read and is released
    // here.
    GlobalFree(Color);
    GlobalFree(Alpha);
    Color = Alpha = 0;
  }
  return bitCount;
}

DWORD LoadDibExFile(const char* FileName, HGLOBAL& Color, HGLOBAL& Alpha) {
  // If opening throws, Color and Alpha keep their old values, since they are zeroed only in the
  // call below.
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  return LoadDibExFromStream(&file, Color, Alpha);
}

DWORD LoadDibExFromBuffer(const BYTE*& Pointer, SIZE_T& Length, HGLOBAL& Color, HGLOBAL& Alpha) {
  // A null Pointer counts as no bytes whatever Length says, and is then refused for its missing
  // header.
  TBufferStream stream(Pointer, Pointer == nullptr ? 0 : Length);
  const DWORD bitCount = LoadDibExFromStream(&stream, Color, Alpha);
  if (bitCount != 0) {
    // The position now equals the header plus both blocks. An image of 1324 bytes in a buffer of
    // 5000 moves Pointer by 1324 and leaves a Length of 3676.
    const auto used = SIZE_T(stream.Position());
    Pointer += used;
    Length -= used;
  }
  return bitCount;
}

TDibBaseObj* DibObjectFromDex(const char* FileName) {
  HGLOBAL color = 0, alpha = 0;
  const DWORD bitCount = LoadDibExFile(FileName, color, alpha);
  // After a failed load the count and both handles are 0, and the result is null.
  return MakeDibObject(bitCount, color, alpha);
}

TDibBaseObj* DibObjectFromBuffer(const BYTE* Pointer, SIZE_T Length) {
  HGLOBAL color = 0, alpha = 0;
  // Pointer and Length are copies here, so the caller does not see them move.
  const DWORD bitCount = LoadDibExFromBuffer(Pointer, Length, color, alpha);
  return MakeDibObject(bitCount, color, alpha);
}

TDibBaseObj* TakeDibObjectFromBuffer(const BYTE*& Pointer, SIZE_T& Length) {
  // Works on copies, because LoadDibExFromBuffer moves its arguments once the image reads, before
  // it is known whether the object can hold the picture.
  const BYTE* at = Pointer;
  SIZE_T left = Length;
  HGLOBAL color = 0, alpha = 0;
  const DWORD bitCount = LoadDibExFromBuffer(at, left, color, alpha);
  TDibBaseObj* picture = MakeDibObject(bitCount, color, alpha);
  // The image was read but the object took no picture from it; the object is deleted and the
  // caller's position stays.
  if (picture != nullptr && picture->Handle == 0) {
    delete picture;
    return nullptr;
  }
  if (picture != nullptr) {
    Pointer = at;
    Length = left;
  }
  return picture;
}
