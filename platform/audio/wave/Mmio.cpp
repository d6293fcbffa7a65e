/*
 * Walks and reads RIFF chunks through handles. An open makes an MmioFile, over bytes loaded from
 * disk or over the caller's memory, and puts it in the table behind Files(); later calls find it
 * there by handle until mmioClose takes it out. Reads, seeks, descents and ascents move one shared
 * position, which stays between 0 and the size. Inside a descent TakeChunk throws its refusal, and
 * mmioDescend turns that into an error code.
 */
#include "platform/audio/wave/Mmio.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/FileNames.h"

namespace {

// One open multimedia file: a file is read into memory at open, so that both
// kinds share the same bounds-checked reading.
struct MmioFile {
  std::vector<BYTE> owned;
  // Points into owned for a file from disk, and into the caller's memory otherwise, where owned
  // stays empty.
  const BYTE* data = nullptr;
  std::uint64_t size = 0;
  std::uint64_t position = 0;
};

HandleTable<MmioFile>& Files() {
  static HandleTable<MmioFile> table;
  return table;
}

bool ReadWholeFile(const char* fileName, std::vector<BYTE>& out) {
  std::FILE* file = std::fopen(LocalPath(fileName).c_str(), "rb");
  if (file == nullptr) return false;
  BYTE chunk[65536];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.insert(out.end(), chunk, chunk + n);
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

HMMIO Fail(MMIOINFO* info, MMRESULT error) {
  if (info != nullptr) info->wErrorRet = error;
  return 0;
}

bool IsForm(FOURCC id) { return id == FOURCC_RIFF || id == FOURCC_LIST; }

// Flags are tried in this order and the first one set decides; with none set the chunk at the
// position matches, whatever it is.
bool Matches(const MMCKINFO& wanted, FOURCC id, FOURCC type, UINT flags) {
  if (flags & MMIO_FINDRIFF) return id == FOURCC_RIFF && type == wanted.fccType;
  if (flags & MMIO_FINDLIST) return id == FOURCC_LIST && type == wanted.fccType;
  if (flags & MMIO_FINDCHUNK) return id == wanted.ckid;
  return true;
}

using EMmioFormat = EReadRefusal<TMmioGuard>;
using TChunkCursor = TByteCursor<EMmioFormat, TMmioGuard::Cut>;

// Where a walk below `parent` ends: the parent's end, or the file's when
// that comes first.
std::uint64_t WalkEnd(const MmioFile& file, const MMCKINFO* parent) {
  if (parent == nullptr) return file.size;
  // Added in 64 bits, since a declared size near the 32-bit limit would wrap around and put the
  // end before the data.
  const std::uint64_t parentEnd = std::uint64_t(parent->dwDataOffset) + parent->cksize;
  return parentEnd < file.size ? parentEnd : file.size;
}

// The first chunk from the position on that matches, the position moved to
// its data; throws where the walk stops before `end`.
MMCKINFO TakeChunk(MmioFile& file, std::uint64_t end, const MMCKINFO& wanted, UINT flags) {
  std::uint64_t at = file.position;
  // Compared with != so that a size leading beyond the end still reaches the cursor and counts as
  // Cut; with < it would pass for Missing.
  while (at != end) {
    TChunkCursor in(file.data, end, at);
    MMCKINFO found;
    found.ckid = in.U32();
    found.cksize = in.U32();
    const std::uint64_t dataOffset = in.Position();
    found.dwDataOffset = DWORD(dataOffset);
    if (IsForm(found.ckid)) found.fccType = in.U32();
    // A match is returned without looking at its size, so the caller has to hold that against the
    // bytes really there.
    if (Matches(wanted, found.ckid, found.fccType, flags)) {
      file.position = in.Position();
      return found;
    }
    // Counted from the data offset, as a form's size includes the type just read. Size 3 at offset
    // 20 leads to 20 + 3 + 1 = 24.
    at = dataOffset + found.cksize + (found.cksize & 1);
  }
  throw EMmioFormat("no chunk matches before the end", TMmioGuard::Missing);
}

}  // namespace

HMMIO mmioOpenA(const char* fileName, MMIOINFO* info, DWORD flags) {
  if (flags & (MMIO_WRITE | MMIO_READWRITE)) return Fail(info, MMIOERR_CANNOTOPEN);
  auto file = std::make_unique<MmioFile>();
  if (info != nullptr && info->fccIOProc == FOURCC_MEM) {
    if (info->pchBuffer == nullptr || info->cchBuffer < 0) return Fail(info, MMIOERR_CANNOTOPEN);
    file->data = reinterpret_cast<const BYTE*>(info->pchBuffer);
    file->size = std::uint64_t(info->cchBuffer);
  } else {
    if (fileName == nullptr || !ReadWholeFile(fileName, file->owned)) return Fail(info, MMIOERR_FILENOTFOUND);
    file->data = file->owned.data();
    file->size = file->owned.size();
  }
  if (info != nullptr) info->wErrorRet = MMSYSERR_NOERROR;
  return Files().Add(std::move(file));
}

MMRESULT mmioClose(HMMIO mmio, UINT) {
  return Files().Remove(mmio) ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

LONG mmioRead(HMMIO mmio, char* buffer, LONG count) {
  MmioFile* file = Files().Find(mmio);
  if (file == nullptr || count < 0) return -1;
  const std::uint64_t left = file->size - file->position;
  const std::uint64_t n = std::uint64_t(count) < left ? std::uint64_t(count) : left;
  // An empty file may have a null data pointer, which memcpy must not be given even for 0 bytes.
  if (n > 0) std::memcpy(buffer, file->data + file->position, n);
  file->position += n;
  return LONG(n);
}

LONG mmioSeek(HMMIO mmio, LONG offset, int origin) {
  MmioFile* file = Files().Find(mmio);
  if (file == nullptr) return -1;
  std::int64_t base = 0;
  if (origin == SEEK_CUR_MMIO) base = std::int64_t(file->position);
  if (origin == SEEK_END_MMIO) base = std::int64_t(file->size);
  const std::int64_t target = base + offset;
  if (target < 0 || std::uint64_t(target) > file->size) return -1;
  file->position = std::uint64_t(target);
  return LONG(target);
}

MMRESULT mmioDescend(HMMIO mmio, MMCKINFO* ck, const MMCKINFO* parent, UINT flags) {
  MmioFile* file = Files().Find(mmio);
  if (file == nullptr || ck == nullptr) return MMSYSERR_INVALHANDLE;
  TRefusal<TMmioGuard>::Clear();
  // What ck holds is the request and then the answer; a throw leaves before the assignment, so a
  // refused request comes back as it was.
  return RefusedAs<TMmioGuard>(MMIOERR_CHUNKNOTFOUND, [&] {
    *ck = TakeChunk(*file, WalkEnd(*file, parent), *ck, flags);
    return MMSYSERR_NOERROR;
  });
}

MMRESULT mmioAscend(HMMIO mmio, MMCKINFO* ck, UINT) {
  MmioFile* file = Files().Find(mmio);
  if (file == nullptr || ck == nullptr) return MMSYSERR_INVALHANDLE;
  // Worked out from the chunk, not from the position, so it does not matter how much of it was
  // read.
  const std::uint64_t next = std::uint64_t(ck->dwDataOffset) + ck->cksize + (ck->cksize & 1);
  if (next > file->size) return MMIOERR_CANNOTSEEK;
  file->position = next;
  return MMSYSERR_NOERROR;
}
