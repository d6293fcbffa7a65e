// How a library changes, so that it changes whole and one writer at a time
// (two processes adding to one library both land, and a killed add loses
// nothing):
// 1. An add opens the library (a link's target) for reading and writing and
//    holds it alone: an open-file-description lock over the whole file,
//    waited for kInPlaceWriteWait in all, then the add fails (EBUSY). Once
//    held, the file must still be the one at the name; if another add
//    replaced it meanwhile, the add goes on to the new file and holds that.
// 2. Under the hold, a kept copy that a killed in-place add left beside the
//    library is put back before a byte is read; one that cannot be put back
//    refuses the add (KeptCopy), nothing written.
// 3. Under the same hold: the header is read and must hold, the item is
//    built and must read back as a picture of the library's kind.
// 4. Still under the hold, the library is replaced whole (FileReplacement.h):
//    a new file renamed over it or, where a rename would change what the
//    file is (a second hard link, an owner or a group the adder cannot give
//    a new file), written in place after a synced kept copy of its old bytes
//    beside it, which goes once the new bytes are on disk.
// 5. The hold ends when the add lets go of the file.
// A reader holds the library shared from its header to its last byte, after
// the same restore (the copy put back under the library's lock), so it waits
// for an add written in place and never reads its mix; one that holds a
// library an add then renames over reads the old file, whole. A library
// built from a list over one already there holds it as an add does. Where
// the file system has no locks, the library is read and written unheld, and
// no add is written in place (its kept copy could not be held).
#include "graphics/formats/PictureLibrary.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/formats/DexImage.h"
#include "graphics/formats/FileRefusal.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileReplacement.h"
#include "platform/files/HeldFile.h"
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

using ELibraryFormat = EReadRefusal<TPictureLibraryGuard>;
// A field past the bytes read is a header cut short.
using TLibCursor = TByteCursor<ELibraryFormat, TPictureLibraryGuard::Header>;

constexpr DWORD kLargestHeaderSize = std::ranges::max(kKinds, {}, &TLibKind::HeaderSize).HeaderSize;

// The first bytes of the file, as many as the largest header, fewer when the
// file is shorter.
std::vector<BYTE> ReadHeaderBytes(TStream& file) {
  std::vector<BYTE> bytes(kLargestHeaderSize);
  file.SetPosition(0);
  bytes.resize(std::size_t(std::max(file.Read(bytes.data(), std::int32_t(bytes.size())), 0)));
  return bytes;
}

// The header from the start of the file; throws for an unknown signature, a
// file shorter than its kind's header, or a count beyond its kind's index.
TLibHeader ReadLibHeader(TStream& file) {
  using enum TPictureLibraryGuard;
  const std::vector<BYTE> bytes = ReadHeaderBytes(file);
  TLibCursor in(bytes.data(), bytes.size());
  TLibHeader header;
  header.Kind = KindOf(in.U32());
  if (header.Kind == nullptr) throw ELibraryFormat("no kind of library", Signature);
  in.Need(header.Kind->HeaderSize - sizeof(DWORD), Header);
  header.Count = in.U16();
  header.TotalSize = in.U32();
  if (header.Count > header.Kind->MaxEntries) throw ELibraryFormat("more items than the index holds", Count);
  for (WORD i = 0; i < header.Count; ++i) {
    TLibEntry& entry = header.Entries.emplace_back();
    entry.Offset = in.U32();
    entry.Size = in.U32();
    if (header.Kind->EntrySize > 8) entry.Alpha = in.U8();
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

// Throws unless the total size field equals the file size.
void CheckTotalSize(const TLibHeader& header, TStream& file) {
  if (std::int64_t(header.TotalSize) != file.Size())
    throw ELibraryFormat("a total size other than the file's", TPictureLibraryGuard::TotalSize);
}

// Item N's stored bytes; throws unless the library is whole, N is in
// 1..count and the item lies inside.
std::vector<BYTE> ReadItemBytes(TStream& file, const TLibHeader& header, LONG n) {
  using enum TPictureLibraryGuard;
  CheckTotalSize(header, file);
  if (n < 1 || n > header.Count) throw ELibraryFormat("no such item", ItemNumber);
  const TLibEntry& entry = header.Entries[std::size_t(n - 1)];
  if (std::int64_t(entry.Offset) + entry.Size > file.Size())
    throw ELibraryFormat("an item past the end", ItemPlace);
  std::vector<BYTE> bytes(entry.Size);
  file.SetPosition(entry.Offset);
  if (entry.Size > INT32_MAX || file.Read(bytes.data(), std::int32_t(entry.Size)) != std::int32_t(entry.Size))
    throw ELibraryFormat("an item that cannot be read whole", ItemPlace);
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

// Runs `body` on the library held for `use` (HeldFile.h), once a kept copy
// that a killed add left is put back; `refused`, as LastRefusal names, when
// the library cannot be opened or held or a kept copy stands that cannot be
// put back (errno then says why).
template <class Result, class Body>
Result FromHeldLibrary(const char* fileName, THeldFile::TUse use, Result refused, Body&& body) {
  return RefusedFromStream<TPictureLibraryGuard>(refused, [&]() -> Result {
    using enum TPictureLibraryGuard;
    if (fileName == nullptr) throw ELibraryFormat("no file name", Open);
    THeldFile library;
    TKeptCopyCheck left;
    if (!library.Take(fileName, use, left)) {
      if (left.Clear) throw ELibraryFormat("the library cannot be opened or held", Open);
      throw ELibraryFormat("an unfinished add's kept copy that cannot be put back: " + left.Copy, KeptCopy);
    }
    return body(library);
  });
}

template <class Result, class Body>
Result FromReadLibrary(const char* fileName, Result refused, Body&& body) {
  return FromHeldLibrary(fileName, THeldFile::TUse::Read, refused,
                         [&](THeldFile& library) -> Result { return body(library.Stream()); });
}

// The bit count of item N with its blocks, 0 (both blocks 0) when it cannot
// be read.
DWORD ReadItem(const char* fileName, LONG n, HGLOBAL& color, HGLOBAL& alpha) {
  color = alpha = 0;
  return FromReadLibrary(fileName, DWORD(0), [&](TStream& file) {
    const TLibHeader header = ReadLibHeader(file);
    const DWORD bitCount = DecodeItem(ReadItemBytes(file, header, n), *header.Kind, color, alpha);
    if (bitCount == 0) throw ELibraryFormat("an item that is no sound picture", TPictureLibraryGuard::Item);
    return bitCount;
  });
}

// Whether the index has an entry left and the library stays within 4 GB.
bool HasRoomFor(const TLibHeader& header, std::size_t itemSize) {
  return header.Count < header.Kind->MaxEntries && std::uint64_t(header.TotalSize) + itemSize <= 0xFFFFFFFFu;
}

// Appends one item at the library's total size and records it in the index;
// false when there is no room for it.
bool AppendItem(TStream& file, TLibHeader& header, const std::vector<BYTE>& item, BYTE alpha) {
  if (!HasRoomFor(header, item.size())) return false;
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

// A BMP file's picture as the library's kind stores it; empty when the
// file cannot be read.
std::vector<BYTE> PictureItem(const char* bmpFileName, const TLibKind& kind) {
  const HGLOBAL picture = LoadDIBFile(bmpFileName);
  std::vector<BYTE> item = LibraryItemOf(picture, kind);
  GlobalFree(picture);
  return item;
}

// Appends a BMP file's picture when it can be read and the index has room
// for it, and skips it otherwise; false only when the write fails.
bool AppendPicture(TStream& file, TLibHeader& header, const char* bmpFileName) {
  const std::vector<BYTE> item = PictureItem(bmpFileName, *header.Kind);
  return item.empty() || !HasRoomFor(header, item.size()) || AppendItem(file, header, item, 0);
}

// Throws unless the header describes a library an add can extend: a total
// no smaller than the header and every item inside it. An add copies the
// library up to its total, so a total that lies would cut it.
void CheckHeaderHolds(const TLibHeader& header) {
  using enum TPictureLibraryGuard;
  if (header.TotalSize < header.Kind->HeaderSize)
    throw ELibraryFormat("a total size below the header", TotalSize);
  for (const TLibEntry& entry : header.Entries) {
    if (entry.Offset < header.Kind->HeaderSize || std::uint64_t(entry.Offset) + entry.Size > header.TotalSize)
      throw ELibraryFormat("an item outside the library's total size", ItemPlace);
  }
}

// A library or a picture an add turns down for what its bytes hold, not
// for a call that failed (whose errno stands) or a kept copy in the way.
bool RefusedForItsBytes(TPictureLibraryGuard guard) {
  using enum TPictureLibraryGuard;
  return guard != None && guard != Open && guard != KeptCopy;
}

struct TNewItem {
  std::vector<BYTE> bytes;
  BYTE alpha = 0;
};

// Throws unless the library's readers read the item back as a picture: an
// add answers success only for what can be read.
void CheckItemReadsBack(const TNewItem& item, const TLibKind& kind) {
  HGLOBAL color = 0, alpha = 0;
  const DWORD bitCount = DecodeItem(item.bytes, kind, color, alpha);
  GlobalFree(color);
  GlobalFree(alpha);
  if (bitCount == 0) throw ELibraryFormat("an item that is no sound picture", TPictureLibraryGuard::Item);
}

// Writes the library again, whole, with one more item: its bytes up to the
// total size, the item, then the header with the item's entry, all under
// the library's hold (the protocol at the top). `itemFor` gives the item the
// library's kind takes, or nothing to refuse. 0, errno kept from the write,
// when the library cannot be held or written; 0, the file untouched and
// errno EINVAL, when its header does not hold or the item would not read
// back. Bytes past a sound total (what an add ended half-way left) are not
// copied.
BOOL AddToLibrary(const char* libraryFileName,
                  const std::function<std::optional<TNewItem>(const TLibKind&)>& itemFor) {
  std::optional<int> writeError;
  const BOOL added =
      FromHeldLibrary(libraryFileName, THeldFile::TUse::Replace, BOOL(0), [&](THeldFile& held) -> BOOL {
        TStream& library = held.Stream();
        TLibHeader header = ReadLibHeader(library);
        if (library.Size() < std::int64_t(header.TotalSize))
          throw ELibraryFormat("a total size past the file's end", TPictureLibraryGuard::TotalSize);
        CheckHeaderHolds(header);
        const std::optional<TNewItem> item = itemFor(*header.Kind);
        if (!item || !HasRoomFor(header, item->bytes.size())) return 0;
        CheckItemReadsBack(*item, *header.Kind);
        const bool written = ReplaceFileWith(
            held.Target(),
            [&](TStream& file) {
              library.SetPosition(0);
              file.CopyFrom(library, header.TotalSize);
              return AppendItem(file, header, item->bytes, item->alpha) && WriteLibHeader(file, header);
            },
            TFileHold::HeldByCaller);
        if (!written) writeError = errno;
        return written ? kWritten : 0;
      });
  if (writeError)
    errno = *writeError;
  else if (!added && RefusedForItsBytes(LastRefusal<TPictureLibraryGuard>()))
    errno = EINVAL;
  return added;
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
  return FromReadLibrary(FileName, false, [](TStream& file) {
    const TLibHeader header = ReadLibHeader(file);
    if (header.Kind->Signature == DIBLIB_SIG_V2) CheckTotalSize(header, file);
    return true;
  });
}

// Any signature is counted; a known kind's count must fit its index.
DWORD LibDibCount(const char* FileName) {
  return FromReadLibrary(FileName, DWORD(0), [](TStream& file) -> DWORD {
    const std::vector<BYTE> bytes = ReadHeaderBytes(file);
    TLibCursor in(bytes.data(), bytes.size());
    in.Need(kIndexOffset, TPictureLibraryGuard::Header);
    const TLibKind* kind = KindOf(in.U32());
    const WORD count = in.U16();
    if (kind != nullptr && count > kind->MaxEntries)
      throw ELibraryFormat("more items than the index holds", TPictureLibraryGuard::Count);
    return count;
  });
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
  if (Bitmap == nullptr) return false;
  const HGLOBAL picture = GetDibBitmap(FileName, N);
  const bool loaded = picture != 0 && LoadBitmapFromDIB(*Bitmap, picture);
  GlobalFree(picture);
  return loaded;
}

BOOL AddDEXFile(const char* DexFileName, const char* LibraryFileName) {
  return AddToLibrary(LibraryFileName, [&](const TLibKind& kind) -> std::optional<TNewItem> {
    if (kind.Signature != DIBLIB_SIG_V2) return std::nullopt;
    std::optional<std::vector<BYTE>> dex = ReadFileBytes(DexFileName, kMaxFileBytes);
    if (!dex || !IsRawDexFile(*dex)) return std::nullopt;
    const BYTE alpha = ReadDexHeader(dex->data()).AlphaSize > 0 ? 1 : 0;
    return TNewItem{std::move(*dex), alpha};
  });
}

BOOL AddDibFile(const char* BmpFileName, const char* LibraryFileName) {
  return AddToLibrary(LibraryFileName, [&](const TLibKind& kind) -> std::optional<TNewItem> {
    std::vector<BYTE> item = PictureItem(BmpFileName, kind);
    if (item.empty()) return std::nullopt;
    return TNewItem{std::move(item), 0};
  });
}

// A library already there is built over under its hold, as an add is: the
// two never write over each other's half.
BOOL CreateArrayDibFile(const char* ListFileName, const char* LibraryFileName) {
  const std::optional<std::vector<BYTE>> list = ReadFileBytes(ListFileName, kMaxFileBytes);
  if (!list || LibraryFileName == nullptr) return 0;
  THeldFile held;
  TKeptCopyCheck left;
  const bool there = held.Take(LibraryFileName, THeldFile::TUse::Replace, left);
  if (!there && (!left.Clear || errno != ENOENT)) return 0;
  const bool written = ReplaceFileWith(
      there ? held.Target() : std::string(LibraryFileName),
      [&](TStream& library) {
        TLibHeader header;
        header.Kind = KindOf(DIBLIB_SIG_V2);
        header.TotalSize = header.Kind->HeaderSize;
        if (!WriteLibHeader(library, header)) return false;
        for (const std::string& line : ListLines(*list))
          if (!line.empty() && !AppendPicture(library, header, line.c_str())) return false;
        return WriteLibHeader(library, header);
      },
      there ? TFileHold::HeldByCaller : TFileHold::Take);
  return written ? kWritten : 0;
}
