// Multimedia file input: RIFF chunk walking over a file or over a block of
// memory, read-only. Every descent is bounded by its parent chunk and by the
// end of what the file or block holds.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/files/ReadRefusal.h"

using HMMIO = HANDLE;
using FOURCC = DWORD;
using MMRESULT = UINT;

constexpr FOURCC mmioFOURCC(char a, char b, char c, char d) {
  return FOURCC(BYTE(a)) | (FOURCC(BYTE(b)) << 8) | (FOURCC(BYTE(c)) << 16) | (FOURCC(BYTE(d)) << 24);
}
constexpr FOURCC FOURCC_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
constexpr FOURCC FOURCC_LIST = mmioFOURCC('L', 'I', 'S', 'T');
constexpr FOURCC FOURCC_MEM = mmioFOURCC('M', 'E', 'M', ' ');

constexpr DWORD MMIO_READ = 0x00000000;
constexpr DWORD MMIO_WRITE = 0x00000001;
constexpr DWORD MMIO_READWRITE = 0x00000002;
constexpr DWORD MMIO_ALLOCBUF = 0x00010000;
constexpr UINT MMIO_FINDCHUNK = 0x0010;
constexpr UINT MMIO_FINDRIFF = 0x0020;
constexpr UINT MMIO_FINDLIST = 0x0040;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMIOERR_FILENOTFOUND = 257;
constexpr MMRESULT MMIOERR_CANNOTOPEN = 259;
constexpr MMRESULT MMIOERR_CANNOTREAD = 261;
constexpr MMRESULT MMIOERR_CANNOTSEEK = 263;
constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 265;

constexpr int SEEK_SET_MMIO = 0;
constexpr int SEEK_CUR_MMIO = 1;
constexpr int SEEK_END_MMIO = 2;

// With fccIOProc FOURCC_MEM, pchBuffer and cchBuffer name the memory to read
// (it stays the caller's and must outlive the handle).
struct MMIOINFO {
  DWORD dwFlags = 0;
  FOURCC fccIOProc = 0;
  UINT wErrorRet = 0;
  LONG cchBuffer = 0;
  const char* pchBuffer = nullptr;
};

struct MMCKINFO {
  FOURCC ckid = 0;
  DWORD cksize = 0;
  FOURCC fccType = 0;
  DWORD dwDataOffset = 0;
  DWORD dwFlags = 0;
};

// A file name ('\' and any letter case accepted) or, with `info` naming
// memory, that memory. 0 on failure, with info->wErrorRet set when given.
HMMIO mmioOpenA(const char* fileName, MMIOINFO* info, DWORD flags);
MMRESULT mmioClose(HMMIO mmio, UINT flags);
// Bytes read (fewer at the end), -1 on a bad handle or count.
LONG mmioRead(HMMIO mmio, char* buffer, LONG count);
// The new position, -1 when it would leave the file.
LONG mmioSeek(HMMIO mmio, LONG offset, int origin);
// The checks of the chunk walk; the one that refused a descent is
// LastRefusal<TMmioGuard>().
enum class TMmioGuard {
  None,
  Missing,  // the walk reached the end of the parent or file without a match
  Cut,      // a chunk header, a form type or a chunk runs past that end
};

// Reads the chunk header at the current position, or with a FIND flag walks
// the chunks up to the end of `parent` until one matches ck->ckid (or, for
// RIFF and LIST, ck->fccType). On success the position is the chunk's data
// (after the form type for RIFF and LIST); MMIOERR_CHUNKNOTFOUND, the
// position unmoved, otherwise.
MMRESULT mmioDescend(HMMIO mmio, MMCKINFO* ck, const MMCKINFO* parent, UINT flags);
// Moves past the chunk and its pad byte.
MMRESULT mmioAscend(HMMIO mmio, MMCKINFO* ck, UINT flags);
