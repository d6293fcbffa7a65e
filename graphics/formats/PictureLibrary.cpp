#include "graphics/formats/PictureLibrary.h"

#include <optional>
#include <string>
#include <vector>

#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/formats/DexImage.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/FileBytes.h"
#include "platform/base/FileReplacement.h"
#include "platform/base/GlobalMemory.h"
#include "platform/vcl/graphics/Bitmap.h"

namespace {

// Header on disk: u32 signature, u16 item count, u32 total file size, then
// the index: per entry u32 offset (from the file start), u32 size and, in
// V2 only, u8 alpha flag (1 when the DEX image has an alpha block).
constexpr DWORD kCountOffset = 4;
constexpr DWORD kTotalSizeOffset = 6;
constexpr DWORD kIndexOffset = 10;

struct TLibKind {
  DWORD Signature;
  DWORD HeaderSize;
  WORD MaxEntries;
  DWORD EntrySize;
};

constexpr TLibKind kKinds[] = {
    {DIBLIB_SIG_V0, 410, 50, 8},
    {DIBLIB_SIG_V1, 1610, 200, 8},
    {DIBLIB_SIG_V2, 1810, 200, 9},
};

constexpr BOOL kWritten = -1;

struct TLibEntry {
  DWORD Offset = 0;
  DWORD Size = 0;
  BYTE Alpha = 0;
};

struct TLibHeader {
  const TLibKind* Kind = nullptr;
  WORD Count = 0;
  DWORD TotalSize = 0;
  std::vector<TLibEntry> Entries;
};

const TLibKind* KindOf(DWORD signature) {
  for (const TLibKind& kind : kKinds)
    if (kind.Signature == signature) return &kind;
  return nullptr;
}

// Nothing, with the check that refused recorded.
std::nullopt_t Refused(TPictureLibraryGuard guard) {
  Refuse(guard);
  return std::nullopt;
}

bool ReadExactly(TStream& stream, void* buffer, std::int64_t count) {
  return count >= 0 && count <= INT32_MAX && stream.Read(buffer, std::int32_t(count)) == std::int32_t(count);
}

// The header from the start of the file; nothing for an unknown signature, a
// file shorter than its kind's header, or a count beyond its kind's index.
std::optional<TLibHeader> ReadLibHeader(TStream& file) {
  using enum TPictureLibraryGuard;
  BYTE signature[4];
  file.SetPosition(0);
  if (!ReadExactly(file, signature, sizeof signature)) return Refused(Header);
  TLibHeader header;
  header.Kind = KindOf(le::Get32(signature));
  if (header.Kind == nullptr) return Refused(Signature);
  std::vector<BYTE> bytes(header.Kind->HeaderSize);
  file.SetPosition(0);
  if (!ReadExactly(file, bytes.data(), std::int64_t(bytes.size()))) return Refused(Header);
  header.Count = le::Get16(&bytes[kCountOffset]);
  header.TotalSize = le::Get32(&bytes[kTotalSizeOffset]);
  if (header.Count > header.Kind->MaxEntries) return Refused(Count);
  for (WORD i = 0; i < header.Count; ++i) {
    const BYTE* entry = &bytes[kIndexOffset + i * header.Kind->EntrySize];
    header.Entries.push_back(
        {le::Get32(entry), le::Get32(entry + 4), header.Kind->EntrySize > 8 ? entry[8] : BYTE(0)});
  }
  return header;
}

std::vector<BYTE> EncodeLibHeader(const TLibHeader& header) {
  std::vector<BYTE> bytes(header.Kind->HeaderSize);
  le::Put32(&bytes[0], header.Kind->Signature);
  le::Put16(&bytes[kCountOffset], header.Count);
  le::Put32(&bytes[kTotalSizeOffset], header.TotalSize);
  for (WORD i = 0; i < header.Count; ++i) {
    BYTE* entry = &bytes[kIndexOffset + i * header.Kind->EntrySize];
    le::Put32(entry, header.Entries[i].Offset);
    le::Put32(entry + 4, header.Entries[i].Size);
    if (header.Kind->EntrySize > 8) entry[8] = header.Entries[i].Alpha;
  }
  return bytes;
}

// Item N's stored bytes; nothing unless the library is whole (its total size
// field equals the file size), N is in 1..count and the item lies inside.
std::optional<std::vector<BYTE>> ReadItemBytes(TStream& file, const TLibHeader& header, LONG n) {
  using enum TPictureLibraryGuard;
  const std::int64_t fileSize = file.Size();
  if (std::int64_t(header.TotalSize) != fileSize) return Refused(TotalSize);
  if (n < 1 || n > header.Count) return Refused(ItemNumber);
  const TLibEntry& entry = header.Entries[std::size_t(n - 1)];
  if (std::int64_t(entry.Offset) + entry.Size > fileSize) return Refused(ItemPlace);
  std::vector<BYTE> bytes(entry.Size);
  file.SetPosition(entry.Offset);
  if (!ReadExactly(file, bytes.data(), entry.Size)) return Refused(ItemPlace);
  return bytes;
}

// The picture an item holds: a DEX image in V2, a bare packed DIB before.
DWORD DecodeItem(const std::vector<BYTE>& item, const TLibKind& kind, HGLOBAL& color, HGLOBAL& alpha) {
  if (kind.Signature == DIBLIB_SIG_V2) {
    const BYTE* pointer = item.data();
    SIZE_T length = item.size();
    return LoadDibExFromBuffer(pointer, length, color, alpha);
  }
  color = TakePackedDib(BlockOfBytes(item));
  TPackedDibLayout layout;
  return PackedDibLayout(color, layout) ? layout.BitCount : 0;
}

// The bit count of item N with its blocks, 0 (both blocks 0) when it cannot
// be read.
DWORD ReadItem(const char* fileName, LONG n, HGLOBAL& color, HGLOBAL& alpha) {
  color = alpha = 0;
  TRefusal<TPictureLibraryGuard>::Clear();
  try {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    const std::optional<TLibHeader> header = ReadLibHeader(file);
    if (!header) return 0;
    const std::optional<std::vector<BYTE>> item = ReadItemBytes(file, *header, n);
    if (!item) return 0;
    const DWORD bitCount = DecodeItem(*item, *header->Kind, color, alpha);
    if (bitCount == 0) Refuse(TPictureLibraryGuard::Item);
    return bitCount;
  } catch (const EStreamError&) {
    Refuse(TPictureLibraryGuard::Open);
    return 0;
  }
}

// Appends one item at the library's total size and records it in the index;
// false when the index is full or the library would pass 4 GB.
bool AppendItem(TStream& file, TLibHeader& header, const std::vector<BYTE>& item, BYTE alpha) {
  if (header.Count >= header.Kind->MaxEntries || std::uint64_t(header.TotalSize) + item.size() > 0xFFFFFFFFu)
    return false;
  file.SetPosition(header.TotalSize);
  if (file.Write(item.data(), std::int32_t(item.size())) != std::int32_t(item.size())) return false;
  header.Entries.push_back({header.TotalSize, DWORD(item.size()), alpha});
  ++header.Count;
  header.TotalSize += DWORD(item.size());
  return true;
}

bool WriteLibHeader(TStream& file, const TLibHeader& header) {
  const std::vector<BYTE> bytes = EncodeLibHeader(header);
  file.SetPosition(0);
  return file.Write(bytes.data(), std::int32_t(bytes.size())) == std::int32_t(bytes.size());
}

// A raw DEX file as AddDEXFile takes it: signature, raw version, total size
// equal to the file's and a 24-byte header.
bool IsRawDexFile(const std::vector<BYTE>& bytes) {
  if (bytes.size() < kDexHeaderSize) return false;
  const TDexHeader dex = ReadDexHeader(bytes.data());
  return DexHeaderIsValid(dex) && dex.Version == DEX_VERSION_RAW && dex.TotalSize == bytes.size();
}

// A picture as the library's kind stores it: a raw DEX image in V2, the bare
// packed DIB in the older kinds.
std::vector<BYTE> LibraryItemOf(HGLOBAL picture, const TLibKind& kind) {
  if (kind.Signature == DIBLIB_SIG_V2) return EncodeRawDex(picture);
  TPackedDibLayout layout;
  if (!PackedDibLayout(picture, layout)) return {};
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(picture));
  std::vector<BYTE> item(bytes, bytes + PictureSize(layout));
  GlobalUnlock(picture);
  return item;
}

bool AppendPicture(TStream& file, TLibHeader& header, const char* bmpFileName) {
  const HGLOBAL picture = LoadDIBFile(bmpFileName);
  const std::vector<BYTE> item = LibraryItemOf(picture, *header.Kind);
  GlobalFree(picture);
  return !item.empty() && AppendItem(file, header, item, 0);
}

std::vector<std::string> ListLines(const std::vector<BYTE>& text) {
  std::vector<std::string> lines(1);
  for (BYTE c : text) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back().push_back(char(c));
  }
  return lines;
}

}  // namespace

bool ValidDibLib(const char* FileName) {
  TRefusal<TPictureLibraryGuard>::Clear();
  try {
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    const std::optional<TLibHeader> header = ReadLibHeader(file);
    if (!header) return false;
    return header->Kind->Signature != DIBLIB_SIG_V2 || std::int64_t(header->TotalSize) == file.Size() ||
           Refuse(TPictureLibraryGuard::TotalSize);
  } catch (const EStreamError&) {
    return Refuse(TPictureLibraryGuard::Open);
  }
}

DWORD LibDibCount(const char* FileName) {
  try {
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    BYTE head[kIndexOffset];
    if (!ReadExactly(file, head, sizeof head)) return 0;
    const WORD count = le::Get16(&head[kCountOffset]);
    const TLibKind* kind = KindOf(le::Get32(head));
    return kind != nullptr && count > kind->MaxEntries ? 0 : count;
  } catch (const EStreamError&) {
    return 0;
  }
}

HGLOBAL GetDibBitmap(const char* FileName, LONG N) {
  HGLOBAL color = 0, alpha = 0;
  ReadItem(FileName, N, color, alpha);
  GlobalFree(alpha);
  return color;
}

DWORD GetDibFromLib(const char* FileName, LONG N, HGLOBAL& Color, HGLOBAL& Alpha) {
  return ReadItem(FileName, N, Color, Alpha);
}

TDibBaseObj* DibObjectFromLib(const char* FileName, LONG N) {
  HGLOBAL color = 0, alpha = 0;
  const DWORD bitCount = ReadItem(FileName, N, color, alpha);
  return MakeDibObject(bitCount, color, alpha);
}

bool GetDibToStream(TStream* Stream, const char* FileName, LONG N) {
  const HGLOBAL picture = GetDibBitmap(FileName, N);
  bool written = false;
  if (picture != 0 && Stream != nullptr) {
    Stream->SetPosition(0);
    written = WriteBitmapImage(*Stream, picture);
  }
  GlobalFree(picture);
  return written;
}

bool GetDibToBitmap(TBitmap* Bitmap, const char* FileName, LONG N) {
  TMemoryStream stream;
  if (Bitmap == nullptr || !GetDibToStream(&stream, FileName, N)) return false;
  stream.SetPosition(0);
  try {
    Bitmap->LoadFromStream(stream);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

BOOL AddDEXFile(const char* DexFileName, const char* LibraryFileName) {
  try {
    TFileStream library(LibraryFileName, fmOpenReadWrite);
    std::optional<TLibHeader> header = ReadLibHeader(library);
    if (!header || header->Kind->Signature != DIBLIB_SIG_V2) return 0;
    const std::optional<std::vector<BYTE>> dex = ReadFileBytes(DexFileName, kMaxFileBytes);
    if (!dex || !IsRawDexFile(*dex)) return 0;
    const BYTE alpha = ReadDexHeader(dex->data()).AlphaSize > 0 ? 1 : 0;
    return AppendItem(library, *header, *dex, alpha) && WriteLibHeader(library, *header) ? kWritten : 0;
  } catch (const EStreamError&) {
    return 0;
  }
}

BOOL AddDibFile(const char* BmpFileName, const char* LibraryFileName) {
  try {
    TFileStream library(LibraryFileName, fmOpenReadWrite);
    std::optional<TLibHeader> header = ReadLibHeader(library);
    if (!header) return 0;
    return AppendPicture(library, *header, BmpFileName) && WriteLibHeader(library, *header) ? kWritten : 0;
  } catch (const EStreamError&) {
    return 0;
  }
}

BOOL CreateArrayDibFile(const char* ListFileName, const char* LibraryFileName) {
  const std::optional<std::vector<BYTE>> list = ReadFileBytes(ListFileName, kMaxFileBytes);
  if (!list) return 0;
  const bool written = ReplaceFileWith(LibraryFileName, [&](TStream& library) {
    TLibHeader header;
    header.Kind = KindOf(DIBLIB_SIG_V2);
    header.TotalSize = header.Kind->HeaderSize;
    if (!WriteLibHeader(library, header)) return false;
    for (const std::string& line : ListLines(*list))
      if (!line.empty()) AppendPicture(library, header, line.c_str());
    return WriteLibHeader(library, header);
  });
  return written ? kWritten : 0;
}
