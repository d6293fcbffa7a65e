/*
 * Wraps a media device and a hidden window that receives its notifications. Opening sets the flag
 * that the playing calls require, while the queries answer with 0 or mpNotReady when it is clear.
 */
#include "platform/vcl/media/MPlayer.h"

#include <algorithm>

#include "platform/vcl/components/UtilWindow.h"
#include "platform/windows/WinUser.h"

TMediaPlayer::TMediaPlayer(TComponent* owner) : TComponent(owner), device_(new MediaPlayer) {
  window_ = AllocateHWnd([this](TMessage& message) { WndProc(message); });
  device_->SetNotifyWindow(window_);
}

TMediaPlayer::~TMediaPlayer() {
  // The device is detached from the window before closing, so it has no handle to a destroyed
  // window left to notify.
  device_->SetNotifyWindow(0);
  device_->Close();
  DeallocateHWnd(window_);
}

void TMediaPlayer::WndProc(TMessage& message) {
  if (message.Msg == MM_MCINOTIFY) {
    if (notify_ && OnNotify) OnNotify(this);
    return;
  }
  message.Result = DefWindowProcW(window_, message.Msg, message.WParam, message.LParam);
}

void TMediaPlayer::Open() {
  // A failed open clears the flag even if an earlier file was open, so later calls to Play throw.
  open_ = device_->Open(fileName_);
  if (!open_) throw EMCIDeviceError("The media file cannot be opened: " + fileName_);
}

void TMediaPlayer::Close() {
  device_->Close();
  open_ = false;
}

void TMediaPlayer::RequireOpen() const {
  if (!open_) throw EMCIDeviceError("No media device is open");
}

void TMediaPlayer::Play() {
  RequireOpen();
  device_->Play();
}

void TMediaPlayer::Pause() {
  RequireOpen();
  device_->Pause();
}

void TMediaPlayer::Stop() {
  RequireOpen();
  device_->Stop();
}

int TMediaPlayer::Position() const { return open_ ? int(device_->Position()) : 0; }

void TMediaPlayer::SetPosition(int milliseconds) {
  RequireOpen();
  // Clamping comes before the cast: -5 becomes 0, not a huge unsigned position.
  device_->Seek(DWORD(std::max(0, milliseconds)));
}

int TMediaPlayer::Length() const { return open_ ? int(device_->Length()) : 0; }

TMPModes TMediaPlayer::Mode() const { return open_ ? device_->Mode() : mpNotReady; }

UINT TMediaPlayer::DeviceID() const { return open_ ? device_->DeviceID() : 0; }
