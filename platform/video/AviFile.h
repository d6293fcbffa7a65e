// Video files in the shape of the platform's AVIFile calls: open a file,
// take its first video stream, read its information and frame count, and
// get each frame as a packed DIB that DrawDib draws. Files are read through
// FFmpeg's demuxers and decoders, so any container and codec they know
// opens; the file is opened as given.
#pragma once

#include "platform/audio/wave/Mmio.h"
#include "platform/gdi/Gdi.h"

using HRESULT = LONG;
using ULONG = DWORD;
using PAVIFILE = HANDLE;
using PAVISTREAM = HANDLE;
using PGETFRAME = HANDLE;

constexpr HRESULT AVIERR_OK = 0;
constexpr HRESULT AVIERR_UNSUPPORTED = HRESULT(0x80044065);
constexpr HRESULT AVIERR_BADFORMAT = HRESULT(0x80044066);
constexpr HRESULT AVIERR_BADPARAM = HRESULT(0x8004406A);
constexpr HRESULT AVIERR_BADSIZE = HRESULT(0x8004406B);
constexpr HRESULT AVIERR_BADHANDLE = HRESULT(0x8004406C);
constexpr HRESULT AVIERR_FILEOPEN = HRESULT(0x8004406F);
constexpr HRESULT AVIERR_NODATA = HRESULT(0x80044073);

constexpr DWORD streamtypeVIDEO = mmioFOURCC('v', 'i', 'd', 's');
constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_SHARE_DENY_WRITE = 0x0020;

struct AVIFILEINFOW {
  DWORD dwMaxBytesPerSec = 0;
  DWORD dwFlags = 0;
  DWORD dwCaps = 0;
  DWORD dwStreams = 0;
  DWORD dwSuggestedBufferSize = 0;
  DWORD dwWidth = 0;
  DWORD dwHeight = 0;
  DWORD dwScale = 0;  // frames a second = dwRate / dwScale
  DWORD dwRate = 0;
  DWORD dwLength = 0;  // frames
  DWORD dwEditCount = 0;
  WCHAR szFileType[64] = {};
};

struct AVISTREAMINFOW {
  DWORD fccType = 0;
  DWORD fccHandler = 0;
  DWORD dwFlags = 0;
  DWORD dwCaps = 0;
  WORD wPriority = 0;
  WORD wLanguage = 0;
  DWORD dwScale = 0;
  DWORD dwRate = 0;
  DWORD dwStart = 0;
  DWORD dwLength = 0;
  DWORD dwInitialFrames = 0;
  DWORD dwSuggestedBufferSize = 0;
  DWORD dwQuality = 0;
  DWORD dwSampleSize = 0;
  RECT rcFrame;
  DWORD dwEditCount = 0;
  DWORD dwFormatChangeCount = 0;
  WCHAR szName[64] = {};
};

// The checks a video file meets, in the order it meets them: opening,
// then a frame reader on its video stream, then each frame. What refused a
// file or a frame is LastRefusal<TAviGuard>().
enum class TAviGuard {
  None,
  File,       // no regular file of that name
  Container,  // no container the demuxers know
  Streams,    // its streams cannot be read
  NoVideo,    // no video stream
  Decoder,    // no decoder for the stream's codec
  Codec,      // the decoder does not open on the stream, or gives no size
  Frame,      // the data ends or breaks before the frame
  FrameForm,  // the frame is not of the stream's size, or of no pixel
              // format the converter takes
};

void AVIFileInit();
void AVIFileExit();
// AVIERR_FILEOPEN when the file cannot be opened, AVIERR_BADFORMAT when it
// holds no video the decoders know.
HRESULT AVIFileOpenW(PAVIFILE* file, const WCHAR* path, UINT mode, void* handler);
HRESULT AVIFileInfoW(PAVIFILE file, AVIFILEINFOW* info, LONG size);
inline HRESULT AVIFileOpen(PAVIFILE* file, const WCHAR* path, UINT mode, void* handler) {
  return AVIFileOpenW(file, path, mode, handler);
}
inline HRESULT AVIFileInfo(PAVIFILE file, AVIFILEINFOW* info, LONG size) {
  return AVIFileInfoW(file, info, size);
}
// Stream `index` of the type (0: any type); AVIERR_NODATA when there is none.
HRESULT AVIFileGetStream(PAVIFILE file, PAVISTREAM* stream, DWORD type, LONG index);
HRESULT AVIStreamInfoW(PAVISTREAM stream, AVISTREAMINFOW* info, LONG size);
inline HRESULT AVIStreamInfo(PAVISTREAM stream, AVISTREAMINFOW* info, LONG size) {
  return AVIStreamInfoW(stream, info, size);
}
// Frames; -1 for a bad handle.
LONG AVIStreamLength(PAVISTREAM stream);
// Frames come as 24-bit DIBs; a wanted format other than null or a
// 24-bit one of the stream's size gives 0.
PGETFRAME AVIStreamGetFrameOpen(PAVISTREAM stream, const BITMAPINFOHEADER* wanted);
// A packed DIB (header, bottom-up rows), valid until the next call with
// this handle or its close; null past the end or for a bad handle.
void* AVIStreamGetFrame(PGETFRAME frames, LONG position);
HRESULT AVIStreamGetFrameClose(PGETFRAME frames);
// 0 once released; a stream or frame reader keeps its file open until it
// is released itself.
ULONG AVIStreamRelease(PAVISTREAM stream);
ULONG AVIFileRelease(PAVIFILE file);
