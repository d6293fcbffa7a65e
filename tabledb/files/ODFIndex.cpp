/*
 * Reads a table's index file and answers which record stands at a given entry. Construction and
 * Reload both go through Load, which ends either with an attached stream and a checked header or
 * with an empty index that cannot be written. RecordOf is the single source of entries: it reads
 * them from the stream or, after FollowKeyOrder, from an order built in memory, and Skip, Entries
 * and InsertRecord all rely on it. Changes are never patched into the open stream: Rewrite
 * replaces the whole file and then reloads it.
 */
#include "tabledb/files/ODFIndex.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileReads.h"
#include "platform/files/FileReplacement.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/Streams.h"
#include "tabledb/streams/BufferedStream.h"
#include "tabledb/streams/FileCopy.h"

namespace {

using EIndexRefusal = EReadRefusal<TODFIndexGuard>;
using TIndexReads = TFileReads<TODFIndexGuard>;

std::unique_ptr<TStream> WholeInMemory(TStream& File) {
  TIndexReads file(File, TODFIndexGuard::Open);
  auto memory = std::make_unique<TFileCopy>(file.Size());
  file.Read(0, memory->Memory(), static_cast<std::int32_t>(file.Size()), TODFIndexGuard::Open);
  return memory;
}

}  // namespace

TODFIndex::TODFIndex(const std::string& FileName, TStreamOpener Opener, std::shared_ptr<TBlockCache> Cache)
    : TODFIndex(FileName, std::move(Opener), false, std::move(Cache)) {}

std::unique_ptr<TODFIndex> TODFIndex::CreateInMemory(const std::string& FileName, TStreamOpener Opener) {
  return std::unique_ptr<TODFIndex>(new TODFIndex(FileName, std::move(Opener), true, nullptr));
}

TODFIndex::TODFIndex(const std::string& FileName, TStreamOpener Opener, bool InMemory,
                     std::shared_ptr<TBlockCache> Cache)
    : fileName_(FileName), opener_(std::move(Opener)), cache_(std::move(Cache)), inMemory_(InMemory) {
  Load();
}

void TODFIndex::Load() {
  followsTable_ = false;
  buildOrder_ = nullptr;
  keyOrder_.clear();
  // The look is taken before the file is opened, so a file replaced between the two steps still
  // shows as changed in ChangedOnDisk. Taken afterwards, it would describe the new file while the
  // old one was being read.
  read_ = LookAtName();
  TRefusal<TODFIndexGuard>::Clear();
  const bool attached = RefusedAsFalse<TODFIndexGuard>([&] {
    Attach();
    return true;
  });
  if (!attached) {
    // A file that did not read as an index is nobody's index to write.
    Stream.reset();
    // ReadHeader stores Count before checking it, so a refused count would otherwise stay here and
    // let Skip move through entries that cannot be read.
    Header = TODFIndexHeader();
    writable_ = false;
  }
}

// An index written in place (it has a second name) by a writer that was
// killed is put back from its kept copy first; one whose copy cannot be put
// back is not read. Where the file system has no locks nothing is put back
// (no writer's death can be told) and the index is read as it is.
void TODFIndex::Attach() {
  if (!RestoreKeptCopies(LocalPath(fileName_), TFileHold::Take).FileUsable())
    throw EIndexRefusal("a kept copy that cannot be put back", TODFIndexGuard::Open);
  std::unique_ptr<TStream> file = opener_(fileName_, fmOpenReadWrite | fmShareDenyNone);
  writable_ = file != nullptr;
  if (!file) file = opener_(fileName_, fmOpenRead | fmShareDenyNone);
  if (!file) throw EIndexRefusal("the file cannot be opened", TODFIndexGuard::Open);
  // The in-memory copy leaves the opened file to the local pointer, which closes it when Attach
  // returns; the buffered stream takes it over instead.
  if (inMemory_)
    Stream = WholeInMemory(*file);
  else
    Stream = std::make_unique<TBufferedStream>(std::move(file), cache_, TBlockCache::kIndex);
  ReadHeader();
}

void TODFIndex::Reload() {
  KeyTexts.Clear();
  Stream.reset();
  Header = TODFIndexHeader();
  Current = 0;
  Load();
}

TODFIndex::~TODFIndex() = default;

void TODFIndex::ReadHeader() {
  TIndexReads file(*Stream, TODFIndexGuard::Open);
  BYTE bytes[kIndexHeaderSize];
  file.Read(0, bytes, kIndexHeaderSize, TODFIndexGuard::Header);
  TByteCursor<EIndexRefusal, TODFIndexGuard::Header> header(bytes, kIndexHeaderSize);
  std::memcpy(Header.KeyField, header.Bytes(sizeof Header.KeyField), sizeof Header.KeyField);
  // The field may hold eleven bytes without a NUL, and KeyField() reads it as a C string.
  Header.KeyField[sizeof Header.KeyField - 1] = '\0';
  Header.Count = header.I32();
  if (Header.Count < 0) throw EIndexRefusal("a negative count", TODFIndexGuard::Count);
  file.Need(kIndexHeaderSize, 4 * std::int64_t(Header.Count), TODFIndexGuard::Count);
}

std::string TODFIndex::KeyField() const { return Header.KeyField; }

std::int32_t TODFIndex::RecordOf(std::int32_t N) {
  if (N < 1 || N > Header.Count) return -1;
  if (followsTable_) {
    // The builder is taken out of buildOrder_ before it runs, so later calls find it empty and use
    // the stored order.
    if (buildOrder_) std::exchange(buildOrder_, nullptr)().swap(keyOrder_);
    // Entries past the end of the built order stand for themselves: with Count 5 and three built
    // entries, entry 4 gives record 4.
    return std::size_t(N) <= keyOrder_.size() ? keyOrder_[std::size_t(N - 1)] : N;
  }
  if (!Stream) return -1;
  return RefusedAs<TODFIndexGuard>(-1, [&] {
    TIndexReads entries(*Stream, TODFIndexGuard::Open, kIndexHeaderSize + 4 * std::int64_t(Header.Count));
    BYTE entry[4];
    entries.Read(kIndexHeaderSize + 4 * std::int64_t(N - 1), entry, 4, TODFIndexGuard::Open);
    return le::GetI32(entry);
  });
}

std::int32_t TODFIndex::Skip(std::int32_t Delta) {
  if (Header.Count <= 0) return 0;
  // The sum is made in 64 bits so that a large Delta cannot wrap before it is clamped. With Count
  // 10, Current 8 and Delta 5, next is 13, becomes 9, and entry 10 is read.
  std::int64_t next = std::int64_t(Current) + Delta;
  if (next < 0) next = 0;
  if (next > Header.Count - 1) next = Header.Count - 1;
  Current = static_cast<std::int32_t>(next);
  const std::int32_t record = RecordOf(Current + 1);
  return record < 0 ? 0 : record;
}

std::optional<std::vector<std::int32_t>> TODFIndex::Entries() {
  std::vector<std::int32_t> entries;
  for (std::int32_t n = 1; n <= Header.Count; ++n) {
    const std::int32_t record = RecordOf(n);
    // One unreadable entry voids the whole list, since InsertRecord would otherwise write a
    // shortened index back over the file.
    if (record < 0) return std::nullopt;
    entries.push_back(record);
  }
  return entries;
}

std::vector<BYTE> TODFIndex::FileBytes(const std::vector<std::int32_t>& Entries) const {
  std::vector<BYTE> bytes(kIndexHeaderSize + 4 * Entries.size());
  std::memcpy(bytes.data(), Header.KeyField, sizeof Header.KeyField);
  le::Put32(bytes.data() + 11, static_cast<DWORD>(Entries.size()));
  for (std::size_t i = 0; i < Entries.size(); ++i)
    le::Put32(bytes.data() + kIndexHeaderSize + 4 * i, static_cast<DWORD>(Entries[i]));
  return bytes;
}

bool TODFIndex::Rewrite(const std::vector<std::int32_t>& Entries) {
  KeyTexts.Clear();
  if (!writable_) return false;
  const std::vector<BYTE> bytes = FileBytes(Entries);
  const bool written = ReplaceFileWith(fileName_, [&](TStream& file) {
    file.WriteBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return true;
  });
  // Reloading also sets Current to 0 and ends an order set by FollowKeyOrder. When the write
  // fails, both stay as they were.
  if (written) Reload();
  return written;
}

void TODFIndex::FollowKeyOrder(std::int32_t Records, std::function<std::vector<std::int32_t>()> Build) {
  KeyTexts.Clear();
  // Without a stream InsertRecord refuses, but Rewrite needs only writable_ and can still replace
  // the file. The key field in Header is kept for that.
  Stream.reset();
  Header.Count = Records;
  Current = 0;
  followsTable_ = true;
  buildOrder_ = std::move(Build);
  keyOrder_.clear();
}

TODFIndex::TLook TODFIndex::LookAtName() const {
  vxfile::TFileFacts info;
  // The default look has Size -1, which no existing file has, so a file that appears or vanishes
  // counts as a change, even an empty one.
  if (vxfile::Stat(LocalPath(fileName_), &info) != 0) return {};
  return {info.Id.Device, info.Id.Inode, info.Size, info.ModifiedNs};
}

bool TODFIndex::ChangedOnDisk() const { return LookAtName() != read_; }

bool TODFIndex::InsertRecord(std::int32_t Position, std::int32_t RecordNo) {
  // The table's records moved, whatever becomes of the entries.
  KeyTexts.Clear();
  if (!writable_ || !Stream || Position < 1 || Position > Header.Count + 1) return false;
  std::optional<std::vector<std::int32_t>> entries = Entries();
  if (!entries) return false;
  // Existing entries are shifted before the new one goes in, or the new one would be shifted too.
  // Entries 2, 3, 1 with RecordNo 2 at Position 1 become 3, 4, 1 and then 2, 3, 4, 1.
  for (std::int32_t& record : *entries) {
    if (record >= RecordNo) ++record;
  }
  entries->insert(entries->begin() + (Position - 1), RecordNo);
  return Rewrite(*entries);
}
