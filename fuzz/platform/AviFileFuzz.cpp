// Video files as the video players open them: the file, its first video
// stream, its information and its first frames.
#include <algorithm>

#include "fuzz/FuzzTargets.h"
#include "platform/base/TextEncodings.h"
#include "platform/video/AviFile.h"

namespace {

// Frames past these are not read: each costs a decode.
constexpr LONG kMostFrames = 8;
constexpr long long kMostFramePixels = 1 << 22;

void ReadFrames(PAVISTREAM stream) {
  AVISTREAMINFOW info;
  if (AVIStreamInfoW(stream, &info, sizeof info) != AVIERR_OK) return;
  if ((long long)info.rcFrame.right * info.rcFrame.bottom > kMostFramePixels) return;
  const PGETFRAME frames = AVIStreamGetFrameOpen(stream, nullptr);
  if (frames == 0) return;
  const LONG count = std::min(AVIStreamLength(stream), kMostFrames);
  for (LONG n = 0; n < count; ++n) {
    const auto* dib = static_cast<const BITMAPINFOHEADER*>(AVIStreamGetFrame(frames, n));
    if (dib != nullptr) {
      const auto* bits = reinterpret_cast<const volatile BYTE*>(dib) + dib->biSize;
      (void)bits[dib->biSizeImage - 1];
    }
  }
  AVIStreamGetFrameClose(frames);
}

}  // namespace

VX_FUZZ_TARGET(AviFile)(const std::uint8_t* data, std::size_t size) {
  const std::string path = vxfuzz::WriteTempFile("video.avi", data, size);
  PAVIFILE file = 0;
  if (AVIFileOpenW(&file, Utf8ToUtf16(path).c_str(), OF_READ, nullptr) != AVIERR_OK) return 0;
  AVIFILEINFOW info;
  AVIFileInfoW(file, &info, sizeof info);
  PAVISTREAM stream = 0;
  if (AVIFileGetStream(file, &stream, streamtypeVIDEO, 0) == AVIERR_OK) {
    ReadFrames(stream);
    AVIStreamRelease(stream);
  }
  AVIFileRelease(file);
  return 0;
}
