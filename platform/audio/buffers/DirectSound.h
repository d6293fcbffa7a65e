// Sound buffers in the shape of DirectSound: a device object that makes
// secondary buffers of a PCM format, buffers that are filled through
// Lock/Unlock and played once or looping, and notification positions that
// signal events (Events.h) as the play cursor passes them. Objects count
// references: a buffer lives while anyone holds it, and releasing the last
// reference of a playing buffer stops it.
#pragma once

#include <atomic>
#include <vector>

#include "platform/audio/buffers/Mixer.h"
#include "platform/audio/wave/WaveFormat.h"

using HRESULT = LONG;
using ULONG = std::uint32_t;

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_GENERIC = HRESULT(0x80004005);
constexpr HRESULT DSERR_OUTOFMEMORY = HRESULT(0x8007000E);
constexpr HRESULT DSERR_INVALIDPARAM = HRESULT(0x80070057);
constexpr HRESULT DSERR_CONTROLUNAVAIL = HRESULT(0x8878001E);
constexpr HRESULT DSERR_INVALIDCALL = HRESULT(0x88780032);
constexpr HRESULT DSERR_BADFORMAT = HRESULT(0x88780064);
constexpr HRESULT DSERR_UNINITIALIZED = HRESULT(0x887800AA);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;
constexpr DWORD DSSCL_EXCLUSIVE = 3;
constexpr DWORD DSSCL_WRITEPRIMARY = 4;

constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr DWORD DSBCAPS_CTRLPOSITIONNOTIFY = 0x00000100;
constexpr DWORD DSBCAPS_STICKYFOCUS = 0x00004000;
constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x00008000;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

constexpr DWORD DSBPLAY_LOOPING = 0x00000001;
constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;
constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;
constexpr LONG DSBPAN_LEFT = -10000;
constexpr LONG DSBPAN_RIGHT = 10000;
constexpr DWORD DSBFREQUENCY_ORIGINAL = 0;
constexpr DWORD DSBFREQUENCY_MIN = 100;
constexpr DWORD DSBFREQUENCY_MAX = 200000;
constexpr DWORD DSBSIZE_MIN = 4;
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;
constexpr DWORD DSBPN_OFFSETSTOP = 0xFFFFFFFF;

struct DSBUFFERDESC {
  DWORD dwSize = sizeof(DSBUFFERDESC);
  DWORD dwFlags = 0;
  DWORD dwBufferBytes = 0;
  DWORD dwReserved = 0;
  const WAVEFORMATEX* lpwfxFormat = nullptr;
};

struct DSBPOSITIONNOTIFY {
  DWORD dwOffset = 0;
  HANDLE hEventNotify = 0;
};

class IDirectSoundBuffer;

// The notification interface of one buffer; it shares the buffer's
// reference count.
class IDirectSoundNotify final {
 public:
  ULONG AddRef();
  ULONG Release();
  // Replaces the buffer's positions; only while the buffer is stopped.
  HRESULT SetNotificationPositions(DWORD count, const DSBPOSITIONNOTIFY* positions);

 private:
  friend class IDirectSoundBuffer;
  explicit IDirectSoundNotify(IDirectSoundBuffer& buffer) : buffer_(buffer) {}
  IDirectSoundBuffer& buffer_;
};

class IDirectSoundBuffer final {
 public:
  ULONG AddRef();
  ULONG Release();
  // The buffer's notification interface (made with
  // DSBCAPS_CTRLPOSITIONNOTIFY only), with a reference added.
  HRESULT QueryNotify(IDirectSoundNotify** notify);

  HRESULT GetFormat(WAVEFORMATEX* format);
  HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
               DWORD flags);
  HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2);
  // Plays from the current position, once or with DSBPLAY_LOOPING.
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags);
  // Stops where it is; the next Play goes on from there.
  HRESULT Stop();
  HRESULT GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor);
  HRESULT SetCurrentPosition(DWORD playCursor);
  HRESULT GetStatus(DWORD* status);
  // Hundredths of a decibel: volume DSBVOLUME_MIN to 0, pan left to right.
  HRESULT SetVolume(LONG volume);
  HRESULT GetVolume(LONG* volume);
  HRESULT SetPan(LONG pan);
  HRESULT GetPan(LONG* pan);
  // Samples per second; DSBFREQUENCY_ORIGINAL is the format's rate.
  HRESULT SetFrequency(DWORD frequency);
  HRESULT GetFrequency(DWORD* frequency);

 private:
  friend class IDirectSound;
  friend class IDirectSoundNotify;
  IDirectSoundBuffer(DWORD flags, const WAVEFORMATEX& format, DWORD bytes);
  ~IDirectSoundBuffer();
  void UpdateGains();

  std::atomic<ULONG> references_{1};
  const DWORD flags_;
  IDirectSoundNotify notify_{*this};
  vxaudio::Voice voice_;
  LONG volume_ = 0;
  LONG pan_ = 0;
  // What Lock handed out; Unlock copies it into the buffer.
  std::vector<BYTE> locked_;
  DWORD lockedOffset_ = 0;
  DWORD lockedFirst_ = 0;
  bool isLocked_ = false;
};

class IDirectSound final {
 public:
  ULONG AddRef();
  ULONG Release();
  HRESULT SetCooperativeLevel(HWND window, DWORD level);
  // Secondary buffers of PCM with 8 or 16 bits; the bytes start silent.
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer, void* outer);

 private:
  friend HRESULT DirectSoundCreate(const void* device, IDirectSound** sound, void* outer);
  IDirectSound() = default;
  ~IDirectSound() = default;
  std::atomic<ULONG> references_{1};
};

// The default device (`device` must be null); opens the output on first use.
HRESULT DirectSoundCreate(const void* device, IDirectSound** sound, void* outer);
