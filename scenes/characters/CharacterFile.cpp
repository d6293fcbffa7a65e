/*
 * Reads a character file from an open stream and hands back its index or a gesture only when every
 * check passes. Bytes come in blocks from TFileBlocks, which holds the position and the end of the
 * file, and a cursor splits each block into fields. ReadCharacterIndex comes first, because both
 * gesture readers need its header and one of its entries to find and bound their blocks. A failed
 * check throws with its guard, and RefusedAsFalse turns that into false at the public functions.
 * Results are built in locals, so a refusal leaves the caller's data as it was.
 */
#include "scenes/characters/CharacterFile.h"

#include <cstring>

#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/formats/DexImage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/FileReads.h"
#include "platform/files/Streams.h"

namespace vxscene {
namespace {

// The head of a gesture: loop mode, entry and exit names, frame count.
constexpr std::size_t kGestureHeadSize = 1 + 2 * kGestureNameSize + 2;
// The signature's field in the header, NUL-padded.
constexpr std::size_t kSignatureFieldSize = 16;

using ECharacterFormat = EReadRefusal<TCharacterGuard>;
using TCharacterCursor = TByteCursor<ECharacterFormat, TCharacterGuard::Cut>;

// Blocks of the open file from a position up to the file's stored size, each
// read whole before its fields are: a block past that size, or one the file
// does not deliver, throws Cut.
class TFileBlocks final {
 public:
  TFileBlocks(TStream& file, std::int64_t position, std::int64_t end)
      : reads_(file, TCharacterGuard::Cut, end), position_(position) {}

  std::vector<BYTE> Take(std::size_t count) {
    // Tested before the buffer is made: a stored wave size of 2,000,000,000 in a 10,000-byte file
    // is refused without allocating anything.
    if (std::int64_t(count) > Left())
      throw ECharacterFormat("a block past the stored size", TCharacterGuard::Cut);
    std::vector<BYTE> bytes(count);
    reads_.Read(position_, bytes.data(), std::int32_t(count), TCharacterGuard::Cut);
    // Moves on only after a full read, so consecutive calls return adjoining blocks. The readers
    // rely on this and never seek.
    position_ += std::int64_t(count);
    return bytes;
  }
  std::int64_t Left() const { return reads_.Size() - position_; }

 private:
  TFileReads<TCharacterGuard> reads_;
  std::int64_t position_;
};

// A name field: up to its NUL, all 16 bytes without one.
std::string NameOf(const BYTE* bytes) {
  // The search stops at the field's 16 bytes, since a full-length name has no NUL and the next
  // field follows directly.
  const void* nul = std::memchr(bytes, 0, kGestureNameSize);
  const std::size_t length = nul ? std::size_t(static_cast<const BYTE*>(nul) - bytes) : kGestureNameSize;
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

bool SignatureMatches(const BYTE* bytes) {
  // The size counts the literal's NUL, so 13 of the field's 16 bytes are compared: a longer text
  // that merely begins with the signature fails, and the last three bytes do not matter.
  return std::memcmp(bytes, kCharacterSignature, sizeof kCharacterSignature) == 0;
}

// Bytes 20-35 and 48-51 are reserved and not read.
TCharacterHeader ReadHeaderFields(TCharacterCursor& in) {
  if (!SignatureMatches(in.Bytes(kSignatureFieldSize)))
    throw ECharacterFormat("no character signature", TCharacterGuard::Signature);
  // The fields must be taken in file order: version at 16, file size at 36, frame width at 40,
  // height at 44 and gesture count at 52, which ends the header at 54.
  TCharacterHeader header;
  header.Version = in.I32();
  in.Skip(16);
  header.FileSize = in.I32();
  header.FrameWidth = in.I32();
  header.FrameHeight = in.I32();
  in.Skip(4);
  header.GestureCount = in.U16();
  return header;
}

// Once this passes, FileSize equals the real size and can serve as the upper limit for all later
// blocks and offsets.
void CheckHeader(const TCharacterHeader& header, std::int64_t realSize) {
  using enum TCharacterGuard;
  const auto inFrameRange = [](std::int32_t size) { return size >= 1 && size <= 0x7FFF; };
  if (header.Version != kCharacterVersion1 && header.Version != kCharacterVersion2)
    throw ECharacterFormat("a version no reader knows", Version);
  if (header.FileSize != realSize) throw ECharacterFormat("a stored size other than the file's", StoredSize);
  if (!inFrameRange(header.FrameWidth) || !inFrameRange(header.FrameHeight))
    throw ECharacterFormat("a frame size no figure has", FrameSize);
}

TCharacterHeader ReadHeader(TFileBlocks& file, std::int64_t realSize) {
  const std::vector<BYTE> bytes = file.Take(kCharacterHeaderSize);
  TCharacterCursor in(bytes.data(), bytes.size());
  const TCharacterHeader header = ReadHeaderFields(in);
  CheckHeader(header, realSize);
  return header;
}

// Ten gestures end the directory at 54 + 10 * 21 = 264. The largest count, 65535, gives 1,376,289,
// so nothing overflows.
std::size_t DirectoryEnd(const TCharacterHeader& header) {
  return kCharacterHeaderSize + std::size_t(header.GestureCount) * kDirectoryEntrySize;
}

// A gesture lies after the directory, with room for its head.
bool OffsetIsSound(const TCharacterHeader& header, std::int32_t offset) {
  // Compared in 64 bits, so an offset near the 32-bit limit cannot wrap when the 35-byte head is
  // added. With ten entries in a 1000-byte file, offsets 264 to 965 pass; negative ones fail the
  // first test.
  return offset >= std::int64_t(DirectoryEnd(header)) &&
         std::int64_t(offset) + std::int64_t(kGestureHeadSize) <= header.FileSize;
}

void CheckOffset(const TCharacterHeader& header, std::int32_t offset) {
  if (!OffsetIsSound(header, offset))
    throw ECharacterFormat("a gesture outside the file", TCharacterGuard::Offset);
}

std::vector<TDirectoryEntry> ReadDirectory(TFileBlocks& file, const TCharacterHeader& header) {
  // Tested ahead of Take so that the refusal is reported as Directory and not as Cut.
  if (std::int64_t(DirectoryEnd(header)) > header.FileSize)
    throw ECharacterFormat("more entries than the file holds", TCharacterGuard::Directory);
  const std::vector<BYTE> bytes = file.Take(std::size_t(header.GestureCount) * kDirectoryEntrySize);
  TCharacterCursor in(bytes.data(), bytes.size());
  std::vector<TDirectoryEntry> entries(header.GestureCount);
  for (TDirectoryEntry& entry : entries) {
    entry.Name = NameOf(in.Bytes(kGestureNameSize));
    entry.Offset = in.I32();
    entry.Reversible = in.U8();
    // One bad offset refuses the whole directory, not just its entry.
    CheckOffset(header, entry.Offset);
  }
  return entries;
}

// What stands in front of a gesture's frames.
struct TGestureStart {
  TGestureHead Head;
  std::uint16_t FrameCount = 0;
};

// Leaves the blocks positioned at the first frame, where ReadGesture goes on.
TGestureStart ReadStart(TFileBlocks& file) {
  const std::vector<BYTE> bytes = file.Take(kGestureHeadSize);
  TCharacterCursor in(bytes.data(), bytes.size());
  TGestureStart start;
  start.Head.LoopMode = in.U8();
  start.Head.EntryName = NameOf(in.Bytes(kGestureNameSize));
  start.Head.ExitName = NameOf(in.Bytes(kGestureNameSize));
  start.FrameCount = in.U16();
  return start;
}

TFileBlocks GestureBlocks(TStream& file, const TCharacterHeader& header, const TDirectoryEntry& entry) {
  // Checked again although ReadDirectory did so, because the header and entry now come from the
  // caller.
  CheckOffset(header, entry.Offset);
  return TFileBlocks(file, entry.Offset, header.FileSize);
}

// Every frame needs its own fields and a DEX header.
void CheckFrameCount(std::uint16_t frameCount, const TFileBlocks& file) {
  // Only a lower limit on the space needed, but it bounds the reserve in ReadGesture. Frames that
  // turn out larger are caught by Take.
  if (frameCount == 0 ||
      std::int64_t(frameCount) * std::int64_t(kFrameHeadSize + kDexHeaderSize) > file.Left())
    throw ECharacterFormat("no frame, or more than the file holds", TCharacterGuard::FrameCount);
}

[[noreturn]] void RefusePicture() {
  throw ECharacterFormat("a frame that is no 8-bit DEX picture", TCharacterGuard::Picture);
}

// The 8-bit picture that the bytes hold, all of them.
std::unique_ptr<TDibBaseObj> EightBitPicture(const std::vector<BYTE>& bytes) {
  const BYTE* pointer = bytes.data();
  SIZE_T length = bytes.size();
  HGLOBAL color = 0, alpha = 0;
  const DWORD bitCount = LoadDibExFromBuffer(pointer, length, color, alpha);
  if (bitCount != 8) {
    // No picture object has been made yet to hold these handles, so they are released here before
    // the throw.
    GlobalFree(color);
    GlobalFree(alpha);
    RefusePicture();
  }
  std::unique_ptr<TDibBaseObj> picture(MakeDibObject(bitCount, color, alpha));
  // A length left above 0 means the picture ended before its stored size did.
  if (length != 0 || !picture || !picture->HasImage()) RefusePicture();
  return picture;
}

// One DEX picture: its header, already read, tells its whole size, which
// must fit the file and be exactly what the picture reader takes.
std::unique_ptr<TDibBaseObj> ReadFramePicture(TFileBlocks& file, const BYTE* dexHeader) {
  const TDexHeader dex = ReadDexHeader(dexHeader);
  // A total below the header's own size would wrap the subtraction below into a huge count.
  if (!DexHeaderIsValid(dex) || dex.TotalSize < kDexHeaderSize) RefusePicture();
  // The picture reader wants the image from its first byte, so the header already read goes back
  // in front of the rest.
  std::vector<BYTE> bytes(dexHeader, dexHeader + kDexHeaderSize);
  const std::vector<BYTE> rest = file.Take(dex.TotalSize - kDexHeaderSize);
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return EightBitPicture(bytes);
}

TFrameData ReadFrame(TFileBlocks& file) {
  const std::vector<BYTE> bytes = file.Take(kFrameHeadSize + kDexHeaderSize);
  TCharacterCursor in(bytes.data(), bytes.size());
  TFrameData frame;
  frame.Duration = in.I32();
  frame.DX = in.I32();
  frame.DY = in.I32();
  frame.Dib = ReadFramePicture(file, in.Bytes(kDexHeaderSize));
  return frame;
}

// The wave behind the frames; none for a size of 0 or below.
std::vector<BYTE> ReadWave(TFileBlocks& file) {
  const std::vector<BYTE> bytes = file.Take(4);
  // The four size bytes must be present even when there is no wave. The size is signed, so a
  // negative one means no wave rather than a huge block.
  const std::int32_t size = TCharacterCursor(bytes.data(), bytes.size()).I32();
  return size > 0 ? file.Take(std::size_t(size)) : std::vector<BYTE>();
}

}  // namespace

bool ReadCharacterIndex(TStream& file, TCharacterHeader& header, std::vector<TDirectoryEntry>& directory) {
  TRefusal<TCharacterGuard>::Clear();
  return RefusedAsFalse<TCharacterGuard>([&] {
    const std::int64_t realSize = file.Size();
    TFileBlocks blocks(file, 0, realSize);
    const TCharacterHeader read = ReadHeader(blocks, realSize);
    directory = ReadDirectory(blocks, read);
    header = read;
    return true;
  });
}

bool ReadGestureHead(TStream& file, const TCharacterHeader& header, const TDirectoryEntry& entry,
                     TGestureHead& head) {
  TRefusal<TCharacterGuard>::Clear();
  return RefusedAsFalse<TCharacterGuard>([&] {
    TFileBlocks blocks = GestureBlocks(file, header, entry);
    // The frame count is read along with the head but judged only in ReadGesture.
    head = ReadStart(blocks).Head;
    return true;
  });
}

bool ReadGesture(TStream& file, const TCharacterHeader& header, const TDirectoryEntry& entry,
                 TGestureData& gesture) {
  TRefusal<TCharacterGuard>::Clear();
  return RefusedAsFalse<TCharacterGuard>([&] {
    TFileBlocks blocks = GestureBlocks(file, header, entry);
    TGestureStart start = ReadStart(blocks);
    CheckFrameCount(start.FrameCount, blocks);
    TGestureData read;
    read.Head = std::move(start.Head);
    read.Frames.reserve(start.FrameCount);
    // Frames have no offsets of their own: each starts where the last picture ended, so they can
    // only be read in order.
    for (std::uint16_t i = 0; i < start.FrameCount; ++i) read.Frames.push_back(ReadFrame(blocks));
    read.Wave = ReadWave(blocks);
    gesture = std::move(read);
    return true;
  });
}

}  // namespace vxscene
