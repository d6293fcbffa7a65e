/*
 * Plays the first video stream of a file by moving frameIndex_ on a window timer and drawing each
 * decoded frame into displayRect_. OpenFile takes over the file, stream and frame reader and sets
 * mode_ to avmOpen; Play turns that into avmPlaying, Step runs on WM_TIMER, and EndPlaying goes
 * back to avmOpen. GetFrame yields nothing in other modes. ReleaseVideo gives the handles back on
 * close, on loss of the window and on destruction.
 */
#include "ui/avi/AVIControl.h"

#include <algorithm>
#include <cmath>

#include "platform/base/TextEncodings.h"
#include "platform/windows/WinUser.h"

namespace {

constexpr UINT_PTR kStepTimer = 1;
constexpr std::size_t kMostNameCharacters = 255;
constexpr UINT kNotFirstFrame = 0x200;

int RoundEven(double value) { return int(std::lrint(value)); }

// The first video stream's file, stream and frame reader, released in
// reverse order by whoever holds them.
struct OpenedVideo {
  PAVIFILE file = 0;
  PAVISTREAM stream = 0;
  PGETFRAME frames = 0;
  // avmOpen here means that nothing failed; otherwise it is the mode the control takes on.
  TAVIMode failure = avmOpen;
};

// After a failure the result may be partly filled, for example a file without a stream, so callers
// pass it to Release in that case too.
OpenedVideo OpenVideo(const std::string& fileName) {
  OpenedVideo video;
  const std::u16string wide = Utf8ToUtf16(fileName);
  if (AVIFileOpenW(&video.file, wide.c_str(), OF_READ | OF_SHARE_DENY_WRITE, nullptr) != AVIERR_OK) {
    video.failure = avmCannotOpen;
    return video;
  }
  if (AVIFileGetStream(video.file, &video.stream, streamtypeVIDEO, 0) == AVIERR_OK)
    video.frames = AVIStreamGetFrameOpen(video.stream, nullptr);
  if (video.frames == 0) video.failure = avmNoVideo;
  return video;
}

// The frame reader goes before its stream and the stream before its file, as each depends on the
// next. The reset makes a second call do nothing.
void Release(OpenedVideo& video) {
  if (video.frames != 0) AVIStreamGetFrameClose(video.frames);
  if (video.stream != 0) AVIStreamRelease(video.stream);
  if (video.file != 0) AVIFileRelease(video.file);
  video = OpenedVideo{};
}

// Rounds to whole frames: 30000 / 1001 gives 30. A stream whose header cannot be read, or whose
// scale is 0, plays at 1.
WORD FrameRateOf(PAVISTREAM stream) {
  AVISTREAMINFOW info;
  if (AVIStreamInfoW(stream, &info, sizeof info) != AVIERR_OK || info.dwScale == 0) return 1;
  const double rate = std::round(double(info.dwRate) / info.dwScale);
  // A rate that rounds to 0 would give no timer interval: one frame a second.
  return WORD(std::clamp(rate, 1.0, 65535.0));
}

}  // namespace

bool GetAVIFrameSize(const std::string& fileName, int& width, int& height) {
  OpenedVideo video = OpenVideo(fileName);
  const auto* frame = video.failure == avmOpen
                          ? static_cast<const BITMAPINFOHEADER*>(AVIStreamGetFrame(video.frames, 0))
                          : nullptr;
  const bool read = frame != nullptr;
  // Copied before Release, since the frame's memory belongs to the frame reader. A top-down DIB
  // has a negative height, hence abs.
  if (read) {
    width = frame->biWidth;
    height = std::abs(frame->biHeight);
  }
  Release(video);
  return read;
}

RECT AVIDisplayRect(int frameWidth, int frameHeight, int clientWidth, int clientHeight) {
  int width = 0;
  int height = 0;
  // A wide or square frame takes the client's width first, a tall one its height; if the other
  // side overflows, that side is fixed instead. For 320 x 240 in 400 x 200, width 400 would need
  // height 300, so height becomes 200 and width 267, from left 66 to right 333. A frame without
  // size gives an empty rectangle.
  if (frameWidth > 0 && frameHeight > 0) {
    const auto widthFor = [&](int h) { return RoundEven(double(h) * frameWidth / frameHeight); };
    const auto heightFor = [&](int w) { return RoundEven(double(w) * frameHeight / frameWidth); };
    if (frameWidth < frameHeight) {
      height = clientHeight;
      width = widthFor(height);
      if (width > clientWidth) height = heightFor(width = clientWidth);
    } else {
      width = clientWidth;
      height = heightFor(width);
      if (height > clientHeight) width = widthFor(height = clientHeight);
    }
  }
  const int left = (clientWidth - width) / 2;
  const int top = (clientHeight - height) / 2;
  return RECT{left, top, left + width, top + height};
}

TAVIControl::TAVIControl(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 320, 240); }

TAVIControl::~TAVIControl() {
  if (mode_ == avmPlaying) EndPlaying();
  ReleaseVideo();
}

void TAVIControl::SetActive(bool active) {
  if (active == Active()) return;
  if (!active) {
    CloseFile();
  } else if (!filename_.empty()) {
    OpenFile(filename_);
  }
}

void TAVIControl::SetFilename(const std::string& filename) {
  const std::string name = filename.substr(0, kMostNameCharacters);
  if (name == filename_) return;
  SetActive(false);
  filename_ = name;
}

void TAVIControl::SetFrameIndex(DWORD index) {
  if (index == frameIndex_) return;
  frameIndex_ = index;
  if (mode_ != avmOpen || !HandleAllocated()) return;
  const HDC dc = GetDC(Handle());
  DrawFrame(dc, frameIndex_);
  ReleaseDC(Handle(), dc);
}

void TAVIControl::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  if (autoSize_ && Active()) AdjustSize();
}

const BITMAPINFOHEADER* TAVIControl::GetFrame(DWORD index) {
  if (!Active() || index >= frameCount_) return nullptr;
  return static_cast<const BITMAPINFOHEADER*>(AVIStreamGetFrame(frames_, LONG(index)));
}

void TAVIControl::OpenFile(const std::string& fileName) {
  CloseFile();
  OpenedVideo video = OpenVideo(fileName);
  if (video.failure != avmOpen) {
    mode_ = video.failure;
    Release(video);
    return;
  }
  file_ = video.file;
  stream_ = video.stream;
  frames_ = video.frames;
  // Set before AdjustSize, whose GetFrame(0) returns null unless the control is active.
  mode_ = avmOpen;
  const LONG length = AVIStreamLength(stream_);
  frameCount_ = length > 0 ? DWORD(length) : 0;
  frameIndex_ = 0;
  drawDib_ = DrawDibOpen();
  AdjustSize();
  frameRate_ = FrameRateOf(stream_);
  Invalidate();
}

void TAVIControl::ReleaseVideo() {
  OpenedVideo video{file_, stream_, frames_};
  Release(video);
  file_ = stream_ = frames_ = 0;
  if (drawDib_ != 0) DrawDibClose(drawDib_);
  drawDib_ = 0;
}

void TAVIControl::CloseFile() {
  Stop();
  ReleaseVideo();
  mode_ = avmClosed;
  frameIndex_ = 0;
  frameCount_ = 0;
  if (HandleAllocated()) Invalidate();
}

void TAVIControl::AdjustSize() {
  if (const BITMAPINFOHEADER* frame = GetFrame(0)) {
    frameWidth_ = frame->biWidth;
    frameHeight_ = std::abs(frame->biHeight);
  }
  // The display rectangle depends on the client size, so the bounds change first.
  if (autoSize_) SetBounds(Left(), Top(), frameWidth_, frameHeight_);
  displayRect_ = AVIDisplayRect(frameWidth_, frameHeight_, ClientWidth(), ClientHeight());
}

void TAVIControl::Resize() {
  if (Active()) displayRect_ = AVIDisplayRect(frameWidth_, frameHeight_, ClientWidth(), ClientHeight());
  TCustomControl::Resize();
}

void TAVIControl::DrawFrame(HDC dc, DWORD index) {
  const BITMAPINFOHEADER* frame = GetFrame(index);
  if (frame == nullptr) return;
  const RECT& r = displayRect_;
  DrawDibDraw(drawDib_, dc, r.left, r.top, r.right - r.left, r.bottom - r.top, frame, nullptr, 0, 0,
              frameWidth_, frameHeight_, index == 0 ? 0 : kNotFirstFrame);
}

void TAVIControl::Paint() {
  const HDC dc = Canvas()->Handle();
  if (mode_ == avmOpen) {
    DrawFrame(dc, frameIndex_);
    ExcludeClipRect(dc, displayRect_.left, displayRect_.top, displayRect_.right, displayRect_.bottom);
  }
  const RECT client = ClientRect();
  FillRect(dc, &client, HBRUSH(GetStockObject(BLACK_BRUSH)));
}

void TAVIControl::Play() {
  if (mode_ != avmOpen || frameCount_ == 0) return;
  StartPlaying();
  // 25 frames a second give 40 ms, 30 give 33 ms.
  SetTimer(Handle(), kStepTimer, UINT(std::lround(1000.0 / frameRate_)), nullptr);
}

void TAVIControl::Stop() {
  if (mode_ == avmPlaying) EndPlaying();
}

void TAVIControl::StartPlaying() {
  playDC_ = GetDC(Handle());
  mode_ = avmPlaying;
  // Playing on from the end starts over: with 100 frames, forwards from 99 begins at 0 and
  // backwards from 0 at 99. Play has ruled out an empty stream, where the subtraction would wrap.
  if (reversed_ && frameIndex_ == 0) frameIndex_ = frameCount_ - 1;
  if (!reversed_ && frameIndex_ + 1 >= frameCount_) frameIndex_ = 0;
  if (sysCapture_) {
    if (CanFocus()) SetFocus();
    SetMouseCapture(true);
  }
  if (OnNotifyMode) OnNotifyMode(this);
}

void TAVIControl::EndPlaying() {
  if (HandleAllocated()) {
    KillTimer(Handle(), kStepTimer);
    ReleaseDC(Handle(), playDC_);
  }
  playDC_ = 0;
  // Changed before OnNotifyMode, so that a handler reading Mode() sees that playing has ended.
  mode_ = avmOpen;
  if (sysCapture_) SetMouseCapture(false);
  if (OnNotifyMode) OnNotifyMode(this);
}

void TAVIControl::Step() {
  const DWORD last = frameCount_ - 1;
  const bool atEnd = reversed_ ? frameIndex_ == 0 : frameIndex_ >= last;
  if (!atEnd) {
    frameIndex_ = reversed_ ? frameIndex_ - 1 : frameIndex_ + 1;
    DrawFrame(playDC_, frameIndex_);
  } else {
    // At the end the index moves to the opposite end. When repeating, that frame is drawn;
    // otherwise the final frame stays on screen while OnPosition reports the new index.
    frameIndex_ = reversed_ ? last : 0;
    if (autoRepeat_) {
      DrawFrame(playDC_, frameIndex_);
    } else {
      EndPlaying();
    }
  }
  if (OnPosition) OnPosition(this);
}

// Cleans up without EndPlaying, so OnNotifyMode is not raised here. The timer and the DC go before
// the inherited call, while the window handle still exists.
void TAVIControl::DestroyWnd() {
  if (mode_ == avmPlaying) KillTimer(Handle(), kStepTimer);
  if (playDC_ != 0) ReleaseDC(Handle(), playDC_);
  playDC_ = 0;
  ReleaseVideo();
  mode_ = avmClosed;
  TCustomControl::DestroyWnd();
}

void TAVIControl::Dispatch(TMessage& message) {
  const bool capturing = sysCapture_ && mode_ == avmPlaying;
  switch (message.Msg) {
    case WM_TIMER:
      // A WM_TIMER already queued can still arrive after KillTimer, hence the check of the mode.
      if (message.WParam == kStepTimer && mode_ == avmPlaying) Step();
      return;
    case WM_ERASEBKGND:
      message.Result = 1;
      return;
    case WM_GETDLGCODE:
      if (capturing) {
        // Otherwise a dialog could keep keys such as Tab and the arrows for itself, and they would
        // not stop playing.
        message.Result = DLGC_WANTALLKEYS;
        return;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (capturing) {
        Stop();
        return;
      }
      break;
    default:
      break;
  }
  TCustomControl::Dispatch(message);
}
