// The wave player behind the library's exports: a sound slot playing wave
// images from global memory blocks and a file slot playing wave files, each
// one sound at a time, each telling a window when its sound has ended.
#pragma once

#include <memory>

#include "platform/audio/buffers/DirectSound.h"
#include "platform/windows/window/UserTypes.h"

constexpr UINT WAVE_NOTIFY_SOUND = 1000;
constexpr UINT WAVE_NOTIFY_FILE = 1005;

// lParam of the end notification, laid out as the window layer's
// notification header (NMHDR): the window, id 0, the slot's code.
struct WaveNotifyHeader {
  HWND hwndFrom = 0;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};

// How the end of a sound is found: a waiting thread per sound on the
// buffer's notification events (sends the notification), or a 250 ms
// multimedia timer polling the buffer (posts it; on Windows NT 4 and older).
enum class EndWatch { kEvents, kTimer };

class TWavePlayer {
 public:
  // Takes over the caller's reference of `sound`.
  TWavePlayer(IDirectSound* sound, EndWatch watch);
  // Stops both slots.
  ~TWavePlayer();
  TWavePlayer(const TWavePlayer&) = delete;
  TWavePlayer& operator=(const TWavePlayer&) = delete;

  // Stops the slot's sound and plays the wave image of `block` (a wave file
  // in a global memory block; 0 plays nothing) once. True when it plays.
  bool PlaySound(HGLOBAL block, HWND window);
  // The same for a wave file, looping when asked.
  bool PlayFile(const char* fileName, bool loop, HWND window);
  // Slot 0 the sound slot, any other the file slot. Pausing stops the
  // buffer where it is; resuming plays on from there once, without looping.
  void Pause(int slot, bool pause);

  struct State;

 private:
  std::shared_ptr<State> state_;
};
