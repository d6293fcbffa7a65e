// The frame-by-frame player of the first video stream of a file, without
// sound: each frame scaled into the control with its aspect kept, centred
// on black; a timer steps forwards or backwards at the stream's frame
// rate, once or repeating.
#pragma once

#include <string>

#include "platform/gdi/bitmaps/DrawDib.h"
#include "platform/vcl/controls/base/WinControl.h"
#include "platform/video/AviFile.h"

// The frame size of the file's first video stream, read from its frame 0;
// false when any step fails.
bool GetAVIFrameSize(const std::string& fileName, int& width, int& height);

// The rectangle a W x H frame takes in a CW x CH client: as large as fits
// with the aspect kept (halves rounded to even), centred.
RECT AVIDisplayRect(int frameWidth, int frameHeight, int clientWidth, int clientHeight);

enum TAVIMode { avmOpen = 0, avmClosed = 1, avmCannotOpen = 2, avmNoVideo = 4, avmPlaying = 5 };

class TAVIControl final : public TCustomControl {
 public:
  explicit TAVIControl(TComponent* owner);
  ~TAVIControl() override;

  // True while a file with a video stream is open (a file without one
  // leaves the control inactive).
  bool Active() const { return mode_ == avmOpen || mode_ == avmPlaying; }
  void SetActive(bool active);
  const std::string& Filename() const { return filename_; }
  // At most 255 characters; a change first closes the file.
  void SetFilename(const std::string& filename);
  DWORD FrameIndex() const { return frameIndex_; }
  // Shown at once while open and idle; while playing only the next step
  // starts from it.
  void SetFrameIndex(DWORD index);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool AutoRepeat() const { return autoRepeat_; }
  void SetAutoRepeat(bool autoRepeat) { autoRepeat_ = autoRepeat; }
  bool ReversedPlaying() const { return reversed_; }
  void SetReversedPlaying(bool reversed) { reversed_ = reversed; }
  // While playing: the focus and the mouse held, every key wanted, and any
  // click or key stops playing.
  bool SysCapture() const { return sysCapture_; }
  void SetSysCapture(bool sysCapture) { sysCapture_ = sysCapture; }

  TNotifyEvent OnPosition;
  TNotifyEvent OnNotifyMode;

  TAVIMode Mode() const { return mode_; }
  DWORD FrameCount() const { return frameCount_; }
  // Frames a second, at least 1.
  WORD FrameRate() const { return frameRate_; }
  const RECT& DisplayRect() const { return displayRect_; }
  // The decoded frame as a packed DIB; null when not open or past the end.
  const BITMAPINFOHEADER* GetFrame(DWORD index);

  void OpenFile(const std::string& fileName);
  void CloseFile();
  void Play();
  void Stop();

  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;
  void Resize() override;
  void DestroyWnd() override;

 private:
  void AdjustSize();
  void DrawFrame(HDC dc, DWORD index);
  void StartPlaying();
  void EndPlaying();
  void Step();
  void ReleaseVideo();

  std::string filename_;
  DWORD frameIndex_ = 0;
  bool autoSize_ = false;
  bool autoRepeat_ = false;
  bool reversed_ = false;
  bool sysCapture_ = false;
  TAVIMode mode_ = avmClosed;
  PAVIFILE file_ = 0;
  PAVISTREAM stream_ = 0;
  PGETFRAME frames_ = 0;
  DWORD frameCount_ = 0;
  WORD frameRate_ = 1;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  RECT displayRect_{};
  HDRAWDIB drawDib_ = 0;
  HDC playDC_ = 0;
};
