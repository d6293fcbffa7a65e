// The media device under the class library's media player: one wave file
// at a time, played, paused, stopped and sought by milliseconds, with the
// multimedia notification MM_MCINOTIFY posted to a window when it has
// played to its end.
#pragma once

#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

constexpr UINT MM_MCINOTIFY = 0x03B9;
constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 0x0001;

// The modes in the class library's order.
enum TMPModes { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };

class MediaPlayer {
 public:
  MediaPlayer();
  ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  // Closes what was open; false (and mpNotReady) when the file is not a
  // playable wave file ('\' and any letter case accepted).
  bool Open(const std::string& fileName);
  void Close();
  // From the current position; a player at its end starts again from the
  // beginning. False when nothing is open.
  bool Play();
  void Pause();
  // Stops where it is.
  void Stop();
  // Stops and moves to `milliseconds` (clipped to the length).
  void Seek(DWORD milliseconds);
  DWORD Position() const;
  DWORD Length() const;
  TMPModes Mode() const;
  // Where MM_MCINOTIFY goes (wParam MCI_NOTIFY_SUCCESSFUL, lParam the
  // device id) at the end of playing; 0 for nowhere.
  void SetNotifyWindow(HWND window);
  UINT DeviceID() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};
