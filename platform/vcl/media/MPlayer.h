// The media player component over the platform's media device: a wave file
// opened by name, played, paused, stopped and positioned in milliseconds,
// with OnNotify when playing has reached its end.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/players/MediaPlayer.h"
#include "platform/vcl/components/Component.h"
#include "platform/vcl/components/Messages.h"
#include "platform/vcl/core/SysUtils.h"

class EMCIDeviceError final : public Exception {
 public:
  using Exception::Exception;
};

class TMediaPlayer final : public TComponent {
 public:
  explicit TMediaPlayer(TComponent* owner);
  ~TMediaPlayer() override;

  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& fileName) { fileName_ = fileName; }
  // Throws EMCIDeviceError when the file cannot be opened.
  void Open();
  void Close();
  // Throw EMCIDeviceError when nothing is open.
  void Play();
  void Pause();
  void Stop();
  int Position() const;
  void SetPosition(int milliseconds);
  int Length() const;
  TMPModes Mode() const;
  // 0 while nothing is open.
  UINT DeviceID() const;
  // Whether the end of playing fires OnNotify.
  bool Notify() const { return notify_; }
  void SetNotify(bool notify) { notify_ = notify; }
  // Stored; the component shows no buttons.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  TNotifyEvent OnNotify;

 private:
  void RequireOpen() const;
  void WndProc(TMessage& message);

  std::unique_ptr<MediaPlayer> device_;
  std::string fileName_;
  bool open_ = false;
  bool notify_ = true;
  bool visible_ = true;
  HWND window_ = 0;
};
