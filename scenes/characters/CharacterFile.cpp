#include "scenes/characters/CharacterFile.h"

#include <cstring>

#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/formats/DexImage.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Streams.h"

namespace vxscene {
namespace {

// The head of a gesture: loop mode, entry and exit names, frame count.
constexpr std::size_t kGestureHeadSize = 1 + 2 * kGestureNameSize + 2;

struct ECharacterFormat {};

// Reads the file from a position up to its stored size; anything that would
// run past it, or a short read, throws ECharacterFormat.
class TFileCursor final {
 public:
  TFileCursor(TStream& file, std::int64_t position, std::int64_t end)
      : file_(file), position_(position), end_(end) {}

  std::vector<BYTE> Take(std::size_t count) {
    if (std::int64_t(count) > end_ - position_) throw ECharacterFormat();
    std::vector<BYTE> bytes(count);
    file_.SetPosition(position_);
    if (count > 0 && file_.Read(bytes.data(), std::int32_t(count)) != std::int32_t(count))
      throw ECharacterFormat();
    position_ += std::int64_t(count);
    return bytes;
  }
  BYTE U8() { return Take(1)[0]; }
  std::uint16_t U16() { return le::Get16(Take(2).data()); }
  std::int32_t I32() { return le::GetI32(Take(4).data()); }
  std::string Name() { return NameOf(Take(kGestureNameSize).data()); }
  std::int64_t Left() const { return end_ - position_; }

  // A name field: up to its NUL, all 16 bytes without one.
  static std::string NameOf(const BYTE* bytes) {
    const void* nul = std::memchr(bytes, 0, kGestureNameSize);
    const std::size_t length = nul ? std::size_t(static_cast<const BYTE*>(nul) - bytes) : kGestureNameSize;
    return std::string(reinterpret_cast<const char*>(bytes), length);
  }

 private:
  TStream& file_;
  std::int64_t position_;
  std::int64_t end_;
};

bool SignatureMatches(const BYTE* bytes) {
  return std::memcmp(bytes, kCharacterSignature, sizeof kCharacterSignature) == 0;
}

TCharacterHeader ReadHeader(TFileCursor& cursor) {
  const std::vector<BYTE> bytes = cursor.Take(kCharacterHeaderSize);
  if (!SignatureMatches(bytes.data())) throw ECharacterFormat();
  TCharacterHeader header;
  header.Version = le::GetI32(&bytes[16]);
  header.FileSize = le::GetI32(&bytes[36]);
  header.FrameWidth = le::GetI32(&bytes[40]);
  header.FrameHeight = le::GetI32(&bytes[44]);
  header.GestureCount = le::Get16(&bytes[52]);
  return header;
}

bool HeaderIsSound(const TCharacterHeader& header, std::int64_t realSize) {
  const auto inFrameRange = [](std::int32_t size) { return size >= 1 && size <= 0x7FFF; };
  return (header.Version == kCharacterVersion1 || header.Version == kCharacterVersion2) &&
         header.FileSize == realSize && inFrameRange(header.FrameWidth) && inFrameRange(header.FrameHeight);
}

std::size_t DirectoryEnd(const TCharacterHeader& header) {
  return kCharacterHeaderSize + std::size_t(header.GestureCount) * kDirectoryEntrySize;
}

// A gesture lies after the directory, with room for its head.
bool OffsetIsSound(const TCharacterHeader& header, std::int32_t offset) {
  return offset >= std::int64_t(DirectoryEnd(header)) &&
         std::int64_t(offset) + std::int64_t(kGestureHeadSize) <= header.FileSize;
}

TGestureHead ReadHead(TFileCursor& cursor) {
  TGestureHead head;
  head.LoopMode = cursor.U8();
  head.EntryName = cursor.Name();
  head.ExitName = cursor.Name();
  return head;
}

// One DEX picture: its header tells its whole size, which must fit the file
// and be exactly what the picture reader takes.
std::unique_ptr<TDibBaseObj> ReadFramePicture(TFileCursor& cursor) {
  std::vector<BYTE> bytes = cursor.Take(kDexHeaderSize);
  const TDexHeader dex = ReadDexHeader(bytes.data());
  if (!DexHeaderIsValid(dex) || dex.TotalSize < kDexHeaderSize ||
      std::int64_t(dex.TotalSize - kDexHeaderSize) > cursor.Left())
    throw ECharacterFormat();
  const std::vector<BYTE> rest = cursor.Take(dex.TotalSize - kDexHeaderSize);
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  const BYTE* pointer = bytes.data();
  SIZE_T length = bytes.size();
  HGLOBAL color = 0, alpha = 0;
  const DWORD bitCount = LoadDibExFromBuffer(pointer, length, color, alpha);
  if (bitCount != 8) {
    GlobalFree(color);
    GlobalFree(alpha);
    throw ECharacterFormat();
  }
  std::unique_ptr<TDibBaseObj> picture(MakeDibObject(bitCount, color, alpha));
  if (length != 0 || !picture || !picture->HasImage()) throw ECharacterFormat();
  return picture;
}

TFrameData ReadFrame(TFileCursor& cursor) {
  TFrameData frame;
  frame.Duration = cursor.I32();
  frame.DX = cursor.I32();
  frame.DY = cursor.I32();
  frame.Dib = ReadFramePicture(cursor);
  return frame;
}

template <typename F>
bool Guarded(F&& read) {
  try {
    read();
    return true;
  } catch (const ECharacterFormat&) {
    return false;
  } catch (const EStreamError&) {
    return false;
  }
}

}  // namespace

bool ReadCharacterIndex(TStream& file, TCharacterHeader& header, std::vector<TDirectoryEntry>& directory) {
  return Guarded([&] {
    const std::int64_t realSize = file.Size();
    TFileCursor cursor(file, 0, realSize);
    const TCharacterHeader read = ReadHeader(cursor);
    if (!HeaderIsSound(read, realSize) || std::int64_t(DirectoryEnd(read)) > realSize)
      throw ECharacterFormat();
    std::vector<TDirectoryEntry> entries(read.GestureCount);
    for (TDirectoryEntry& entry : entries) {
      entry.Name = cursor.Name();
      entry.Offset = cursor.I32();
      entry.Reversible = cursor.U8();
      if (!OffsetIsSound(read, entry.Offset)) throw ECharacterFormat();
    }
    header = read;
    directory = std::move(entries);
  });
}

bool ReadGestureHead(TStream& file, const TCharacterHeader& header, const TDirectoryEntry& entry,
                     TGestureHead& head) {
  return Guarded([&] {
    if (!OffsetIsSound(header, entry.Offset)) throw ECharacterFormat();
    TFileCursor cursor(file, entry.Offset, header.FileSize);
    head = ReadHead(cursor);
  });
}

bool ReadGesture(TStream& file, const TCharacterHeader& header, const TDirectoryEntry& entry,
                 TGestureData& gesture) {
  return Guarded([&] {
    if (!OffsetIsSound(header, entry.Offset)) throw ECharacterFormat();
    TFileCursor cursor(file, entry.Offset, header.FileSize);
    TGestureData read;
    read.Head = ReadHead(cursor);
    const std::uint16_t frameCount = cursor.U16();
    if (frameCount == 0 ||
        std::int64_t(frameCount) * std::int64_t(kFrameHeadSize + kDexHeaderSize) > cursor.Left())
      throw ECharacterFormat();
    read.Frames.reserve(frameCount);
    for (std::uint16_t i = 0; i < frameCount; ++i) read.Frames.push_back(ReadFrame(cursor));
    const std::int32_t waveSize = cursor.I32();
    if (waveSize > 0) read.Wave = cursor.Take(std::size_t(waveSize));
    gesture = std::move(read);
  });
}

}  // namespace vxscene
